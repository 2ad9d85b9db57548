// The PDF information window ("PDF INFO").
#pragma once

#include <QPointer>

#include "shell/module_window.h"

class pdf_info : public ModuleWindow {
  Q_OBJECT
 public:
  // The one window of its kind: the open one, or a new one (whose open
  // handler runs now) when none is open. A closed window deletes itself.
  static pdf_info* get();
  // The open window, or nullptr.
  static pdf_info* existing();

 private:
  explicit pdf_info(QWidget* parent = nullptr);
  void Event_Open();

  static QPointer<pdf_info> instance_;
};
