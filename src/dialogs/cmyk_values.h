// The CMYK dialog "CMYK Color Values": a custom mark colour entered as four
// ink percentages, each with a field and a slider that follow each other, and
// an indicative screen preview.
//
// It exchanges its colour only through Module1::cmyk: it opens with that
// colour ("0 0 0 1" when it is empty, which it stores), "OK" stores the new
// colour there and "Cancel" leaves it. No close box, and Escape does nothing:
// "Cancel" and "OK" are the only ways out.
//
// A colour value is four parts C M Y K joined by one blank, each "0", "1" or
// a fraction of two decimals without its leading zero (".25").
#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

#include "dialogs/cmyk_values_form.h"

class cmyk_values : public QDialog, private input_dialogs::CmykValuesForm {
  Q_OBJECT
 public:
  explicit cmyk_values(QWidget* parent = nullptr);

  // Shows a new dialog modally and returns when it has closed; the caller
  // then reads Module1::cmyk.
  static void run(QWidget* parent = nullptr);

  // --- Value rules (no Qt widgets involved) ---
  // An ink percentage as a field holds it: the text's leading number, 0 when
  // it has none, held to 0..100.
  static double ink_percent(const QString& field_text);
  // The part of a colour value for a percentage: "0", "1" or ".NN".
  static QString cmyk_part(double percent);
  // The field text for a part of a colour value: the part times 100, held to
  // 0..100 and rounded to two decimals, without decimals when whole ("29" for
  // ".29", "100" for "1", "0" for a missing or unreadable part).
  static QString percent_text(const QString& part);
  // The preview colour of four whole percentages.
  static QColor preview_of(int c, int m, int y, int k);

  // The colour the preview shows now.
  QColor preview_color() const { return preview_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void follow_each_other(QLineEdit* field, QSlider* slider);
  void PushButton1_Action();  // leaves Module1::cmyk as it is
  void PushButton2_Action();
  void Event_Open();
  void show_color();

  QColor preview_ = Qt::white;
};
