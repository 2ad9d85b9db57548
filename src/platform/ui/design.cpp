#include "platform/ui/design.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeWidget>

namespace ui {
namespace {

// The small hints are set in points, as type is. They were laid out for a
// narrow sans-serif face: at their size in points on a screen of 96 dots an
// inch, only a narrow face keeps the longest of them within its width.
void set_hint_face(QWidget* control, int points) {
  QFont font = control->font();
  font.setFamilies({"Nimbus Sans Narrow", "Liberation Sans Narrow", "Arial Narrow", "Helvetica",
                    "Arial", font.family()});
  font.setPointSize(points);
  control->setFont(font);
}

}  // namespace

void apply_look(QWidget* control, const char* text, unsigned look, int text_pt) {
  const QString words = QString::fromUtf8(text);
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(words);
    button->setChecked(look & kTicked);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(words);
    label->setAlignment(text_side(look, Qt::AlignLeft) | Qt::AlignVCenter);
  } else if (auto* field = qobject_cast<QLineEdit*>(control)) {
    field->setText(words);
    field->setAlignment(text_side(look, Qt::AlignRight) | Qt::AlignVCenter);
    field->setReadOnly(look & kReadOnly);
  } else if (auto* popup = qobject_cast<QComboBox*>(control)) {
    if (!words.isEmpty()) {
      popup->addItems(words.split('\n'));
      popup->setCurrentIndex(0);
    }
  } else if (auto* list = qobject_cast<QTreeWidget*>(control)) {
    list->setHeaderLabels({words});
  } else if (auto* area = qobject_cast<QTextEdit*>(control)) {
    area->setPlainText(words);
    area->setReadOnly(look & kReadOnly);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
    plain->setPlainText(words);
    plain->setReadOnly(look & kReadOnly);
  }
  if (text_pt > 0) set_hint_face(control, text_pt);
  if (look & kNoFocus) control->setFocusPolicy(Qt::NoFocus);
  if (look & kDisabled) control->setEnabled(false);
  if (look & kHidden) control->setVisible(false);
}

}  // namespace ui
