// Checks a built window against the design table it was built from: every
// control of the table is there under its name, on the window or on the tab
// panel's page, at its place in the window's coordinates, with its caption or
// text and its state. What opening the window changes is given apart, so the
// table stays the one place of the design.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTextEdit>
#include <QTreeWidget>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "support/print_qt.h"
#include "window_kit/design.h"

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
  return std::string();
}

inline std::string state_of(QWidget* c) {
  QStringList flags;
  if (auto* box = qobject_cast<QCheckBox*>(c); box && box->isChecked()) flags << "ticked";
  if (!c->isEnabled()) flags << "disabled";
  if (c->isHidden()) flags << "hidden";
  return flags.join(' ').toStdString();
}

inline std::string designed_state(unsigned look) {
  QStringList flags;
  if (look & window_kit::kTicked) flags << "ticked";
  if (look & window_kit::kDisabled) flags << "disabled";
  if (look & window_kit::kHidden) flags << "hidden";
  return flags.join(' ').toStdString();
}

inline QRect in_window(QWidget* window, QWidget* c) {
  return QRect(c->mapTo(window, QPoint(0, 0)), c->size());
}

// Call with the window shown: the panel lays its page out only then.
template <class Form>
void expect_built_as_designed(QWidget* window, QWidget* page,
                              std::span<const window_kit::Placed<Form>> design,
                              const std::map<std::string, Opened>& opened = {}) {
  std::map<std::string, int> seen;  // members of a set share their name
  for (const window_kit::Placed<Form>& p : design) {
    SCOPED_TRACE(p.name);
    QWidget* parent = (p.look & window_kit::kOverPanel) ? window : page;
    const QList<QWidget*> named =
        parent->findChildren<QWidget*>(p.name, Qt::FindDirectChildrenOnly);
    const int index = seen[p.name]++;
    ASSERT_LT(index, named.size()) << "missing";
    QWidget* c = named[index];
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
    if (p.text_px > 0) {
      EXPECT_EQ(c->font().pixelSize(), p.text_px);
    }
    if (auto* field = qobject_cast<QLineEdit*>(c)) {
      EXPECT_TRUE(field->alignment() & window_kit::text_side(p.look, Qt::AlignRight));
      EXPECT_EQ(field->isReadOnly(), bool(p.look & window_kit::kReadOnly));
    }
    if (auto* label = qobject_cast<QLabel*>(c)) {
      EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask,
                window_kit::text_side(p.look, Qt::AlignLeft));
    }
    if (auto* area = qobject_cast<QTextEdit*>(c)) {
      EXPECT_EQ(area->isReadOnly(), bool(p.look & window_kit::kReadOnly));
    }
    if (p.look & window_kit::kNoFocus) {
      EXPECT_EQ(c->focusPolicy(), Qt::NoFocus);
    }
  }
}

}  // namespace design_testing
