// A benchmark drives a window as the user does: through its controls, found
// by the names the user knows them by.
#pragma once

#include <QFileInfo>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <vector>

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

// One `--set NAME=VALUE`: a control by its name (a member of a control set
// as NAME(INDEX), such as "hor(1)") and the value the user gives it.
struct ControlSetting {
  QString name;
  QString value;
};

// "NAME=VALUE" split at its first "="; none without a "=" or a name.
std::optional<ControlSetting> parse_setting(const QString& text);

// Gives the control of a shown window the value as a user does: a field the
// text typed over its whole text, key by key, then left (each key runs the
// field's change handler); a tick box 1 (ticked) or 0 (not ticked); a radio
// button 1; a popup the row of exactly that text. Each is done through a
// click or a choice, so the window's handlers run as for the user. Gives the
// empty text when done, else why it cannot be done, naming the control and
// the value: no such control, a control hidden, disabled or read-only, a
// value the control cannot take, a kind of control that holds no setting.
QString set_control(QWidget* window, const ControlSetting& setting);

// Shows the window, as the launcher does before the user touches it (only a
// shown window tells which controls a user can reach), and sets the controls
// in the order given. False after printing why the first that cannot be set
// cannot; the window is then left as it stands. Messages and questions the
// window shows meanwhile are printed (a question is answered No).
bool set_controls(QWidget* window, const std::vector<ControlSetting>& settings);
