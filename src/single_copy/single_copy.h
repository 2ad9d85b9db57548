// The single-copy window ("SINGLE COPY").
#pragma once

#include "window_kit/module_window.h"

// At most one is open (get(), existing()); a closed window deletes itself.
class single_copy : public ModuleWindow, public OneWindow<single_copy> {
  Q_OBJECT
  friend OneWindow<single_copy>;

 private:
  explicit single_copy(QWidget* parent = nullptr);
};
