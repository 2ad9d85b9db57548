// A window's controls reached by their names, as the user and the design know
// them, and the user's small acts on them.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>

template <class T = QWidget>
T* control(QWidget* window, const char* name) {
  T* c = window->findChild<T*>(name);
  EXPECT_NE(c, nullptr) << name;
  return c;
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
