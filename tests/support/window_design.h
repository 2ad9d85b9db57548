// Checks a built window against the design table it was built from: every
// control of the table is there under its name, on the window or on the tab
// panel's page, at its place in the window's coordinates, with its caption or
// text and its state. What opening the window changes is given apart, so the
// table stays the one place of the design.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "platform/ui/design.h"
#include "support/controls.h"
#include "support/modal_script.h"
#include "support/print_qt.h"

namespace design_testing {

// What opening changed of a control (all members of a set share the entry).
struct Opened {
  std::optional<std::string> text;   // its caption or text now
  std::optional<std::string> state;  // "ticked", "disabled", "hidden" as they apply
};

inline std::string caption_of(QWidget* c) {
  if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text().toStdString();
  if (auto* l = qobject_cast<QLabel*>(c)) return l->text().toStdString();
  if (auto* f = qobject_cast<QLineEdit*>(c)) return f->text().toStdString();
  if (auto* p = qobject_cast<QComboBox*>(c)) return p->currentText().toStdString();
  if (auto* t = qobject_cast<QTreeWidget*>(c)) return t->headerItem()->text(0).toStdString();
  if (auto* a = qobject_cast<QTextEdit*>(c)) return a->toPlainText().toStdString();
  if (auto* a = qobject_cast<QPlainTextEdit*>(c)) return a->toPlainText().toStdString();
  return std::string();
}

inline std::string state_of(QWidget* c) {
  QStringList flags;
  if (auto* box = qobject_cast<QAbstractButton*>(c); box && box->isCheckable() && box->isChecked())
    flags << "ticked";
  if (!c->isEnabled()) flags << "disabled";
  if (c->isHidden()) flags << "hidden";
  return flags.join(' ').toStdString();
}

inline std::string designed_state(unsigned look) {
  QStringList flags;
  if (look & ui::kTicked) flags << "ticked";
  if (look & ui::kDisabled) flags << "disabled";
  if (look & ui::kHidden) flags << "hidden";
  return flags.join(' ').toStdString();
}

inline QRect in_window(QWidget* window, QWidget* c) {
  return QRect(c->mapTo(window, QPoint(0, 0)), c->size());
}

// Call with the window shown: the panel lays its page out only then.
template <class Form>
void expect_built_as_designed(QWidget* window, QWidget* page,
                              std::span<const ui::Placed<Form>> design,
                              const std::map<std::string, Opened>& opened = {}) {
  std::map<std::string, int> seen;  // members of a set share their name
  QWidget* group = nullptr;         // the control the kInGroup entries lie in
  for (const ui::Placed<Form>& p : design) {
    SCOPED_TRACE(p.name);
    const bool in_group = p.look & ui::kInGroup;
    QWidget* parent = in_group ? group : (p.look & ui::kOverPanel) ? window : page;
    ASSERT_NE(parent, nullptr) << "a group member before any group";
    const QList<QWidget*> named =
        parent->findChildren<QWidget*>(p.name, Qt::FindDirectChildrenOnly);
    const int index = seen[p.name]++;
    ASSERT_LT(index, named.size()) << "missing";
    QWidget* c = named[index];
    if (!in_group) group = c;
    std::string text = p.text;
    // A popup's rows stand one a line; it shows the first.
    if (qobject_cast<QComboBox*>(c)) text = text.substr(0, text.find('\n'));
    std::string state = designed_state(p.look);
    if (auto it = opened.find(p.name); it != opened.end()) {
      if (it->second.text) text = *it->second.text;
      if (it->second.state) state = *it->second.state;
    }
    EXPECT_EQ(caption_of(c), text);
    EXPECT_EQ(state_of(c), state);
    EXPECT_EQ(in_window(window, c), p.place());
    if (p.text_pt > 0) {
      EXPECT_EQ(c->font().pointSize(), p.text_pt);
    }
    if (auto* field = qobject_cast<QLineEdit*>(c)) {
      EXPECT_TRUE(field->alignment() & ui::text_side(p.look, Qt::AlignRight));
      EXPECT_EQ(field->isReadOnly(), bool(p.look & ui::kReadOnly));
    }
    if (auto* label = qobject_cast<QLabel*>(c)) {
      EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask,
                ui::text_side(p.look, Qt::AlignLeft));
    }
    if (auto* area = qobject_cast<QTextEdit*>(c)) {
      EXPECT_EQ(area->isReadOnly(), bool(p.look & ui::kReadOnly));
    }
    if (auto* area = qobject_cast<QPlainTextEdit*>(c)) {
      EXPECT_EQ(area->isReadOnly(), bool(p.look & ui::kReadOnly));
    }
    if (p.look & ui::kNoFocus) {
      EXPECT_EQ(c->focusPolicy(), Qt::NoFocus);
    }
  }
}

// A module window: 900 x 600 pixels of fixed size under its title, with a
// close box and a minimise box and no maximise box.
inline void expect_module_window(QWidget* window, const char* title) {
  EXPECT_EQ(window->windowTitle(), title);
  EXPECT_EQ(window->minimumSize(), QSize(900, 600));
  EXPECT_EQ(window->maximumSize(), QSize(900, 600));
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
}

// Return typed in each of the named fields of a shown window presses none of
// its buttons (no button is a default button) and opens no window.
inline void expect_return_presses_no_button(QWidget* window,
                                            std::initializer_list<const char*> fields) {
  ModalScript<QDialog> help_or_other;  // closes any window that would appear
  int clicks = 0;
  for (QPushButton* b : window->findChildren<QPushButton*>()) {
    EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->objectName().toStdString();
    QObject::connect(b, &QPushButton::clicked, [&clicks] { ++clicks; });
  }
  for (const char* name : fields) {
    QLineEdit* field = control<QLineEdit>(window, name);
    field->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
  }
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(help_or_other.shown, 0);
}

}  // namespace design_testing
