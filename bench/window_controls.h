// A benchmark drives a window as the user does: through its controls, found
// by the names the user knows them by.
#pragma once

#include <QFileInfo>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <iostream>

#include "platform/ui/drop_button.h"

// A control of the window by its name.
template <class Control>
Control* named(QWidget* window, const char* name) {
  auto* control = window->findChild<Control*>(name);
  if (!control) {
    std::cerr << "the window has no control " << name << "\n";
    std::abort();
  }
  return control;
}

// The file dropped on the window's action button.
inline void drop_on_action_button(QWidget* window, const QString& file) {
  emit named<ui::DropButton>(window, "action_button")
      ->filesDropped({QFileInfo(file).absoluteFilePath()});
}
