// The booklet window ("CENTRE PIN").
#pragma once

#include "window_kit/module_window.h"

// At most one is open (get(), existing()); a closed window deletes itself.
class centre_pin : public ModuleWindow, public OneWindow<centre_pin> {
  Q_OBJECT
  friend OneWindow<centre_pin>;

 private:
  explicit centre_pin(QWidget* parent = nullptr);
};
