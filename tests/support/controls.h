// A window's controls reached by their names, as the user and the design know
// them, and the user's small acts on them.
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/ui/control_set.h"

template <class T = QWidget>
T* control(QWidget* window, const char* name) {
  T* c = window->findChild<T*>(name);
  EXPECT_NE(c, nullptr) << name;
  return c;
}

// Member `index` of the control set `name` (its members share the name).
template <class T = QWidget>
T* member(QWidget* window, const char* name, int index) {
  for (T* c : window->findChildren<T*>(name))
    if (auto* m = dynamic_cast<ControlSetMember<T>*>(c); m && m->index() == index) return c;
  ADD_FAILURE() << "no member " << index << " of " << name;
  return nullptr;
}

// A user's click (does nothing on a disabled control, as for a user).
inline void click(QWidget* window, const char* name) {
  control<QAbstractButton>(window, name)->click();
}
// The user types text at the end of a field.
inline void type(QWidget* window, const char* name, const QString& text) {
  auto* field = control<QLineEdit>(window, name);
  field->end(false);
  field->insert(text);
}
// The user deletes the last character of a field.
inline void backspace(QWidget* window, const char* name) {
  auto* field = control<QLineEdit>(window, name);
  field->end(false);
  field->backspace();
}
