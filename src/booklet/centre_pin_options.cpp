// The handlers that keep the booklet window's options consistent while the
// user types and ticks: saddle stitch or sections, the odd sections and the
// section marker, "Rotate Last Page" with the binding direction, external cut
// marks with the cut marks, the units of the bleed and creep fields, the
// colour popups and the description's focus.
//
// The handlers show no message and refuse no text: the job driver checks the
// section sizes when a job starts.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <iterator>

#include "booklet/centre_pin.h"
#include "common/measure.h"
#include "common/module1.h"
#include "common/text_functions.h"
#include "dialogs/color_picker.h"
#include "platform/ui/drop_button.h"

void centre_pin::wire_handlers() {
  connect(help_button, &QPushButton::clicked, this, &centre_pin::help_button_Action);
  connect(action_button, &ui::DropButton::filesDropped, this,
          &centre_pin::action_button_DropObject);
  connect(action_button, &QPushButton::clicked, this, &centre_pin::action_button_Action);

  const std::pair<QLineEdit*, void (centre_pin::*)()> edits[] = {
      {sec_pages, &centre_pin::sec_pages_TextChange},
      {custom_sec, &centre_pin::custom_sec_TextChange},
      {min_pages, &centre_pin::min_pages_TextChange},
      {odd_sec_no, &centre_pin::odd_sec_no_TextChange},
      {bleed, &centre_pin::bleed_TextChange},
      {thick, &centre_pin::thick_TextChange}};
  for (const auto& [field, handler] : edits) connect(field, &QLineEdit::textChanged, this, handler);

  connect(cut_marks, &QCheckBox::toggled, this, &centre_pin::cut_marks_Action);
  for (int i = 0; i < std::ssize(hor); ++i)
    connect(hor[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) hor_Action(i);
    });
  desc->installEventFilter(this);

  const std::pair<color_picker*, void (centre_pin::*)()> pickers[] = {
      {cut_color_picker, &centre_pin::cut_color_picker_Change},
      {ecut_color_picker, &centre_pin::ecut_color_picker_Change},
      {scut_color_picker, &centre_pin::scut_color_picker_Change}};
  for (const auto& [picker, handler] : pickers) {
    connect(picker, &QComboBox::currentIndexChanged, this, handler);
    // The popup selects "Black" again, now that its handler listens.
    picker->Event_Open();
  }
}

// --- Sections -------------------------------------------------------------------------------

void centre_pin::update_mode_label() {
  const bool saddle = leading_number(sec_pages->text()) == 0 && custom_sec->text().isEmpty();
  Label13->setText(saddle ? "SADDLE STITCH" : "SECTION SEWED");
}

void centre_pin::show_marker_group(bool shown, const QString& width_text) {
  sec_mark->setVisible(shown);
  sec_mark->setChecked(shown);
  unit_label[3]->setVisible(shown);
  sm_width->setVisible(shown);
  sm_width->setText(width_text);
  Label17->setVisible(shown);
  scut_color_picker->setCurrentIndex(0);
  scut_color_picker->setVisible(shown);
}

void centre_pin::sec_pages_TextChange() {
  update_mode_label();
  if (leading_number(sec_pages->text()) > 0) {
    min_pages->setText("4");
    min_pages->setEnabled(true);
    odd_sec_no->setEnabled(true);
    custom_sec->setText(QString());
    custom_sec->setEnabled(false);
    show_marker_group(true, Module1::convert_units("3mm"));
    if (hor[1]->isChecked()) last_rotate->setChecked(false);
  } else if (custom_sec->text().isEmpty()) {
    min_pages->setText(QString());
    min_pages->setEnabled(false);
    odd_sec_no->setEnabled(false);
    show_marker_group(false, Module1::convert_units("3mm"));
    custom_sec->setText(QString());
    custom_sec->setEnabled(true);
  }
}

void centre_pin::custom_sec_TextChange() {
  update_mode_label();
  if (!custom_sec->text().isEmpty()) {
    min_pages->setText("4");
    min_pages->setEnabled(true);
    odd_sec_no->setEnabled(true);
    // Here the width is 3 in the preferred unit, not 3 mm.
    show_marker_group(true, "3");
  } else if (leading_number(sec_pages->text()) < 2) {
    min_pages->setText(QString());
    min_pages->setEnabled(false);
    odd_sec_no->setEnabled(false);
    show_marker_group(false, "3");
  }
}

void centre_pin::min_pages_TextChange() {
  if (leading_number(min_pages->text()) > 1) {
    show_marker_group(true, "3");
    if (hor[1]->isChecked()) last_rotate->setChecked(false);
  } else if (leading_number(sec_pages->text()) < 2) {
    show_marker_group(false, "3");
  }
}

void centre_pin::odd_sec_no_TextChange() {
  Label23->setText(leading_number(odd_sec_no->text()) == 1 ? "section before last"
                                                           : "sections before last");
}

// --- Binding direction and marks ---------------------------------------------------------

void centre_pin::hor_Action(int index) {
  if (index == 0) {
    last_rotate->setChecked(false);
    last_rotate->setEnabled(false);
  } else {
    // The last page of a saddle-stitched book lies upside down on the first
    // sheet side; with sections it does not.
    last_rotate->setChecked(leading_number(sec_pages->text()) < 2);
    last_rotate->setEnabled(true);
  }
}

void centre_pin::cut_marks_Action() {
  ecut_marks->setChecked(cut_marks->isChecked() && leading_number(extra->text()) > 0);
}

// --- Bleed and creep ------------------------------------------------------------------------

void centre_pin::convert_typed_unit(QLineEdit* field, int decimals) {
  const QString unit = field->text().right(2);
  for (const char* suffix : {"in", "mm", "cm"}) {
    if (unit.compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0) {
      // Runs the field's handler again for the converted text.
      field->setText(decimals == 2 ? Module1::convert_units(field->text())
                                   : Module1::convert_unitsd(field->text(), decimals));
      return;
    }
  }
}

void centre_pin::bleed_TextChange() {
  convert_typed_unit(bleed, 2);
  const bool given = leading_number(bleed->text()) > 0;
  centre_bleed->setChecked(given);
  centre_bleed->setEnabled(given);
}

void centre_pin::thick_TextChange() {
  convert_typed_unit(thick, 3);
  if (leading_number(thick->text()) > 0) {
    creep_scale->setEnabled(true);
  } else {
    creep_scale->setChecked(false);
    creep_scale->setEnabled(false);
  }
}

// --- Colours and description --------------------------------------------------------------

// A popup's row into its hidden colour field; no row (or a cancelled choice)
// keeps the colour the field has.
void centre_pin::cut_color_picker_Change() { cut_color_picker->store_value_in(cut_color); }
void centre_pin::ecut_color_picker_Change() { ecut_color_picker->store_value_in(ecut_color); }
void centre_pin::scut_color_picker_Change() { scut_color_picker->store_value_in(scut_color); }

void centre_pin::desc_GotFocus() { desc->selectAll(); }
