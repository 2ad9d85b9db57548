#include "common/measure.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QValidator>

#include "common/module1.h"
#include "common/text_functions.h"

namespace {

bool is_max_or_min(const QString& text) {
  return same_text(text, QStringLiteral("max")) || same_text(text, QStringLiteral("min"));
}

// Words the focus-loss rules leave alone: "max", "min" and texts beginning with "W".
bool is_word(const QString& text) {
  return is_max_or_min(text) || same_text(left_part(text, 1), QStringLiteral("W"));
}

}  // namespace

QString measure_text_after_change(const QString& text) {
  if (is_max_or_min(text)) return text;
  const QString tail = right_part(text, 2);
  for (const char* unit : {"in", "mm", "cm", "pt"}) {
    if (find_in(tail, QLatin1String(unit)) > 0) return Module1::convert_units(text);
  }
  return text;
}

QString measure_text_after_focus_loss(const QString& text) {
  if (is_word(text)) return text;
  const double value = leading_number(text);
  return value != 0 ? format_number(value, QStringLiteral("-0.00")) : text;
}

QString measure_n_text_after_focus_loss(const QString& text) {
  if (is_word(text) || text.isEmpty()) return text;
  const double value = leading_number(text);
  if (value != 0) return format_number(value, QStringLiteral("-0.00"));
  return text.startsWith(u'-') ? QStringLiteral("-0.00") : QStringLiteral("0.00");
}

namespace length_field {

namespace {

// The change rule sits in the field's validator, which the line edit consults
// on every change of its text, typed, pasted or assigned by setText, before it
// announces the change. The converted text replaces the typed one (the
// validator runs once more on it and finds nothing left to convert), and
// textChanged goes out once, with the converted text only: a window that
// watches the field never sees "12mm" after it saw "12.00".
class ChangeRule : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    const QString changed = measure_text_after_change(input);
    if (changed != input) {
      input = changed;
      pos = static_cast<int>(input.size());
    }
    return Acceptable;
  }
};

}  // namespace

Field::Field(QWidget* parent) : QLineEdit(parent) { setValidator(new ChangeRule(this)); }

void Field::Event_TextChange() {
  const QString current = text();
  const QString changed = measure_text_after_change(current);
  if (changed != current) setText(changed);
}

void Field::Event_LostFocus() {
  const QString current = text();
  const QString changed = textAfterFocusLoss(current);
  if (changed != current) setText(changed);
}

void Field::Event_GotFocus() { selectAll(); }

// The field's own context menu takes the focus only for a moment; opening or
// closing it is no leaving or entering of the field.
void Field::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (event->reason() == Qt::PopupFocusReason) return;
  Event_GotFocus();
  select_on_release_ = event->reason() == Qt::MouseFocusReason;
}

void Field::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() == Qt::PopupFocusReason) return;
  select_on_release_ = false;
  Event_LostFocus();
}

void Field::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (!select_on_release_) return;
  select_on_release_ = false;
  // A drag that selected part of the text keeps its selection.
  if (!hasSelectedText()) Event_GotFocus();
}

}  // namespace length_field

measure::measure(QWidget* parent) : Field(parent) {}

QString measure::textAfterFocusLoss(const QString& text) const {
  return measure_text_after_focus_loss(text);
}

measure_n::measure_n(QWidget* parent) : Field(parent) {}

QString measure_n::textAfterFocusLoss(const QString& text) const {
  return measure_n_text_after_focus_loss(text);
}
