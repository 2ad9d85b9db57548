// The option interlocks of the multiple-up window: grid spacing and rotation,
// sheet sides, marks, the cut-mark colour and the job description editor.
//
// The handlers run on every change of their control's value, by the user or
// by code, so that a value written here runs the handler of that control
// before the next step: the order of the steps below is the order the user's
// options settle in.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "common/measure.h"
#include "dialogs/color_picker.h"
#include "dialogs/get_input.h"
#include "multiple_up/ups.h"
#include "window_kit/corner_marks.h"

namespace {

void set_texts_empty(std::initializer_list<QLineEdit*> fields) {
  for (QLineEdit* field : fields) field->setText(QString());
}

void set_enabled(std::initializer_list<QWidget*> controls, bool enabled) {
  for (QWidget* control : controls) control->setEnabled(enabled);
}

}  // namespace

// --- Grid spacing and rotation ----------------------------------------------

// Centred pages and equal margins both work the gutters and margins out
// themselves: while either is on, the four fields are empty and locked, and
// cut marks go round every cell.
void ups::lock_spacing(bool locked) {
  if (locked) {
    set_texts_empty({xg, yg, left_margin, bottom_margin});
  } else {
    set_texts_empty({xg, yg});
  }
  set_enabled({xg, yg, left_margin, bottom_margin}, !locked);
  inner->setChecked(locked);
}

void ups::centre_page_Action() {
  const bool centred = centre_page->isChecked();
  lock_spacing(centred);
  sheet_centre->setChecked(centred);
  sheet_centre->setVisible(centred);
  if (centred) equal_margins->setChecked(false);
}

void ups::equal_margins_Action() {
  const bool equal = equal_margins->isChecked();
  lock_spacing(equal);
  if (equal) centre_page->setChecked(false);
}

// A typed row or column count fixes the grid, so the rotation is switched
// off; with both counts empty the grid may turn again.
void ups::rows_TextChange() {
  const bool count_given = !rows->text().isEmpty() || !columns->text().isEmpty();
  auto_rotate->setChecked(!count_given);
  auto_rotate->setText(count_given ? "Rotate" : "Auto Rotate");
}

void ups::columns_TextChange() { rows_TextChange(); }

// --- Sheet sides --------------------------------------------------------------

// Work and turn and work and tumble share one way in and one way out; they
// differ in head to head, which only work and turn offers.
void ups::enter_work_and_back(QCheckBox* other_mode, bool head_to_head) {
  centre_page->setChecked(false);
  auto_rotate->setChecked(true);
  auto_rotate->setEnabled(true);
  head->setChecked(head_to_head);
  head->setEnabled(head_to_head);
  other_mode->setChecked(false);
  sheet_centre->setChecked(true);
  sheet_centre->show();
  fill_blanks->show();
  fill_blanks->setChecked(true);
  duplex->setChecked(true);
  duplex->setEnabled(false);
}

void ups::leave_work_and_back() {
  auto_rotate->setEnabled(true);
  auto_rotate->setChecked(true);
  head->setEnabled(true);
  sheet_centre->setChecked(false);
  sheet_centre->hide();
  fill_blanks->hide();
  duplex->setChecked(true);
  duplex->setEnabled(true);
}

// Unchecked by the other mode's handler, the window stays in that mode.
void ups::turn_Action() {
  if (turn->isChecked())
    enter_work_and_back(tumble, true);
  else if (!tumble->isChecked())
    leave_work_and_back();
}

void ups::tumble_Action() {
  if (tumble->isChecked())
    enter_work_and_back(turn, false);
  else if (!turn->isChecked())
    leave_work_and_back();
}

void ups::head_Action() {
  if (!head->isChecked()) set_enabled({turn, tumble}, true);
}

// Back sides can be flipped only in duplex jobs.
void ups::duplex_Action() {
  if (duplex->isChecked()) {
    flip_back->setEnabled(true);
  } else {
    flip_back->setChecked(false);
    flip_back->setEnabled(false);
  }
}

// --- Marks ----------------------------------------------------------------------

void ups::cut_marks_Action() {
  if (!cut_marks->isChecked()) inner->setChecked(false);
}

// The engines read the colour only from the hidden field. A row without a
// colour value (no row selected) leaves the colour in force.
void ups::cut_color_picker_Change() { cut_color_picker->store_value_in(cut_mark_color); }

void ups::opa_Action() { window_kit::opa_changed({opa, lmark, opalabel4, w_margin}); }

void ups::lmark_Action() { window_kit::lmark_changed({opa, lmark, opalabel4, w_margin}); }

// --- Job description ---------------------------------------------------------------

bool ups::Label38_MouseDown(int, int) {
  // Cancelling the editor gives the text back as it was.
  job_desc->setText(get_input::edit(this, job_desc->text()));
  return false;
}
