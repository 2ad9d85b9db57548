// The colour popup of the imposition and defaults windows: the user picks the
// colour of one kind of mark by name, or enters CMYK values in the CMYK dialog
// through the row "Custom".
//
// Twelve rows, always these, in this order:
//   "Black" "0 0 0 1", "White" "0 0 0 0", "Red" "0 1 1 0", "Green" "1 0 1 0",
//   "Blue" "1 1 0 0", "Cyan" "1 0 0 0", "Magenta" "0 1 0 0", "Yellow" "0 0 1 0",
//   "Custom" (the colour entered in the CMYK dialog), "Gradient", "Random",
//   "None" (the last three carry their own name as their colour value).
//
// How a window uses it:
//   auto* picker = new color_picker(this);
//   connect(picker, &QComboBox::currentIndexChanged, this, [=] {
//     const QString v = picker->color_value(picker->currentIndex());
//     if (!v.isEmpty()) hidden_colour_field->setText(v);
//   });
//   picker->Event_Open();   // selects "Black": the handler runs once now
// (store_values_in(field) makes exactly that connection.)
//
// The popup reports a change (currentIndexChanged) whenever its selected row
// changes, by the user or by code (Event_Open, set_color). A user who chooses
// "Custom" again while it is already selected gets a change report as well, so
// that the CMYK dialog opens every time the row is chosen.
#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

class QLineEdit;

class color_picker : public QComboBox {
  Q_OBJECT
 public:
  // The row whose colour comes from the CMYK dialog.
  static constexpr int custom_row = 8;

  explicit color_picker(QWidget* parent = nullptr);

  // Discards whatever rows the popup holds, adds the twelve rows and selects
  // row 0 ("Black") with one change report. The constructor already did this
  // once; a window calls it again after connecting its change handler so that
  // the handler runs for the first row.
  void Event_Open();

  // The colour value of row index. For "Custom" it shows the CMYK dialog
  // (cmyk_values) modally, at every call, and returns Module1::cmyk as the
  // dialog leaves it (never empty). For an index that is no row, -1 (no row
  // selected) included, it returns an empty text and shows nothing: the
  // caller keeps the colour it has.
  QString color_value(int index);

  // Selects the row called name (letter case ignored), which reports a change
  // when the row differs from the selected one. A name that is no row leaves
  // no row selected (index -1); color_value(-1) is empty, so the window's
  // colour field keeps its colour.
  void set_color(const QString& name);

  // Stores the colour value of the selected row in field, unless it is empty
  // (no row selected, or a cancelled choice): the field keeps its colour.
  void store_value_in(QLineEdit* field);
  // Keeps field's text at the colour value of the selected row: every change
  // report runs store_value_in(field).
  void store_values_in(QLineEdit* field);

  void showPopup() override;

 private:
  void row_activated(int index);

  QStringList cname;   // row names, in row order
  QStringList cvalue;  // colour value of each row, parallel to cname

  // A choice from the open list that did not change the row is a choice of
  // the same row again.
  bool popup_choice_pending_ = false;
  bool changed_since_popup_ = false;
};
