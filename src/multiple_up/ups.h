// The multiple-up window ("MULTIPLE COPIES").
#pragma once

#include <QPointer>

#include "shell/module_window.h"

class ups : public ModuleWindow {
  Q_OBJECT
 public:
  // The one multiple-up window: the existing one, or a new one (whose open
  // handler runs now) when none exists. A closed window is deleted.
  static ups* get();
  // The existing window, or nullptr.
  static ups* existing();

 private:
  explicit ups(QWidget* parent = nullptr);
  void Event_Open();

  static QPointer<ups> instance_;
};
