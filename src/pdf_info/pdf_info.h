// The PDF information window ("PDF INFO").
#pragma once

#include "window_kit/module_window.h"

// At most one is open (get(), existing()); a closed window deletes itself.
class pdf_info : public ModuleWindow, public OneWindow<pdf_info> {
  Q_OBJECT
  friend OneWindow<pdf_info>;

 private:
  explicit pdf_info(QWidget* parent = nullptr);
};
