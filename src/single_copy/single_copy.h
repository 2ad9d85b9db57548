// The single-copy window ("SINGLE COPY").
#pragma once

#include <QPointer>

#include "shell/module_window.h"

class single_copy : public ModuleWindow {
  Q_OBJECT
 public:
  // The one window of its kind: the open one, or a new one (whose open
  // handler runs now) when none is open. A closed window deletes itself.
  static single_copy* get();
  // The open window, or nullptr.
  static single_copy* existing();

 private:
  explicit single_copy(QWidget* parent = nullptr);
  void Event_Open();

  static QPointer<single_copy> instance_;
};
