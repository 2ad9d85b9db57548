// The length fields of the imposition and defaults windows.
//
// A length typed or assigned with a unit suffix ("12in", "320.00mm", in any
// letter case) is converted into the preferred unit the moment the text
// changes, before setText returns; leaving the field writes a non-zero number
// with two decimals; entering it selects the whole text, so that the first key
// typed replaces it. "max", "min" and texts beginning with "W" are words of
// their own and are never reformatted.
//
// `measure` leaves a zero value as typed when the user leaves it; `measure_n`
// (the cut-mark offset, which may be zero or negative) writes it "0.00", or
// "-0.00" when the text begins with "-", and leaves an empty text empty.
// Neither class is the other: each is a length field of its own.
#pragma once

#include <QLineEdit>
#include <QString>

class QFocusEvent;
class QMouseEvent;

// The rules as functions of the text.
// The text after a change (both classes): converted when it ends in a unit suffix.
QString measure_text_after_change(const QString& text);
// The text after the user left a `measure` field.
QString measure_text_after_focus_loss(const QString& text);
// The text after the user left a `measure_n` field.
QString measure_n_text_after_focus_loss(const QString& text);

namespace length_field {

// What the two classes share: the change rule on every change of the text,
// the focus-loss rule of the class when the field loses the focus, and
// select-all when it gains it. The field keeps its own validator for the
// change rule; windows set none of their own.
class Field : public QLineEdit {
  Q_OBJECT
 public:
  // The field's rules; the focus events run them, every change of the text
  // runs the change rule before textChanged is emitted (Event_TextChange
  // applies it to the text as it stands).
  void Event_LostFocus();
  void Event_TextChange();
  void Event_GotFocus();

 protected:
  explicit Field(QWidget* parent);
  virtual QString textAfterFocusLoss(const QString& text) const = 0;

  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Set when a click brought the focus: the click's own press put the caret
  // where the mouse was, so the whole text is selected once it is released.
  bool select_on_release_ = false;
};

}  // namespace length_field

class measure : public length_field::Field {
  Q_OBJECT
 public:
  explicit measure(QWidget* parent = nullptr);

 protected:
  QString textAfterFocusLoss(const QString& text) const override;
};

class measure_n : public length_field::Field {
  Q_OBJECT
 public:
  explicit measure_n(QWidget* parent = nullptr);

 protected:
  QString textAfterFocusLoss(const QString& text) const override;
};
