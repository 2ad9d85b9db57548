// The sheet-size defaults window ("SET DEFAULTS").
#pragma once

#include "shell/module_window.h"

// At most one is open (get(), existing()); a closed window deletes itself.
class defaults : public ModuleWindow, public OneWindow<defaults> {
  Q_OBJECT
  friend OneWindow<defaults>;

 public:
  // The preferred unit when the window opened. The window's own unit popup
  // changes Module1::pref_unit while it is open; closing puts this back, so
  // the launcher keeps its unit.
  const QString& start_unit() const { return start_unit_; }

 protected:
  void Event_Close() override;

 private:
  explicit defaults(QWidget* parent = nullptr);
  void Event_Open();

  QString start_unit_;
};
