// The booklet window ("CENTRE PIN").
#pragma once

#include <QPointer>

#include "shell/module_window.h"

class centre_pin : public ModuleWindow {
  Q_OBJECT
 public:
  // The one window of its kind: the open one, or a new one (whose open
  // handler runs now) when none is open. A closed window deletes itself.
  static centre_pin* get();
  // The open window, or nullptr.
  static centre_pin* existing();

 private:
  explicit centre_pin(QWidget* parent = nullptr);
  void Event_Open();

  static QPointer<centre_pin> instance_;
};
