// The sheet-size defaults window ("SET DEFAULTS").
#pragma once

#include <QPointer>

#include "shell/module_window.h"

class defaults : public ModuleWindow {
  Q_OBJECT
 public:
  // The one window of its kind: the open one, or a new one (whose open
  // handler runs now) when none is open. A closed window deletes itself.
  static defaults* get();
  // The open window, or nullptr.
  static defaults* existing();

  // The preferred unit when the window opened. The window's own unit popup
  // changes Module1::pref_unit while it is open; closing puts this back, so
  // the launcher keeps its unit.
  const QString& start_unit() const { return start_unit_; }

 protected:
  void Event_Close() override;

 private:
  explicit defaults(QWidget* parent = nullptr);
  void Event_Open();

  static QPointer<defaults> instance_;
  QString start_unit_;
};
