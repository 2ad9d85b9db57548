// The option interlocks of the single-copy window: centring, sheet sides,
// cut marks and "Inner", rotation, the cut-mark colour, OPA and L marks and
// the job description editor.
//
// The handlers run on every change of their control's value, by the user or
// by code, so that a value written here runs the handler of that control
// before the next step: the order of the steps below is the order the user's
// options settle in. Where this window differs from the multiple-up window,
// the difference is this window's design: the sheet centre mark is always
// shown, centring a page ticks "Inner" once more at its end, duplex brings
// cut-and-stack back, and "Inner" is locked while cut marks are off or a
// manual layout is given.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "common/measure.h"
#include "dialogs/color_picker.h"
#include "dialogs/get_input.h"
#include "single_copy/single_copy.h"
#include "window_kit/corner_marks.h"

namespace {

void set_enabled(std::initializer_list<QWidget*> controls, bool enabled) {
  for (QWidget* control : controls) control->setEnabled(enabled);
}

}  // namespace

// --- Centring ----------------------------------------------------------------------

// Centred pages and equal margins both work the gutters and margins out
// themselves: while either is on, the four fields are empty and locked, and
// cut marks go round every cell.
void single_copy::lock_spacing(bool locked) {
  xg->setText(QString());
  yg->setText(QString());
  if (locked) {
    left_margin->setText(QString());
    bottom_margin->setText(QString());
  }
  set_enabled({xg, yg, left_margin, bottom_margin}, !locked);
  inner->setChecked(locked);
}

void single_copy::centre_page_Action() {
  const bool centred = centre_page->isChecked();
  lock_spacing(centred);
  if (centred) equal_margins->setChecked(false);
  sheet_centre->setChecked(centred);
  sheet_centre->show();
  // Leaving equal margins on the way unticked "Inner": centred pages want it.
  if (centred) inner->setChecked(true);
}

void single_copy::equal_margins_Action() {
  const bool equal = equal_margins->isChecked();
  lock_spacing(equal);
  if (equal) centre_page->setChecked(false);
}

// --- Rows and columns ------------------------------------------------------------------

// A typed row or column count fixes the grid, so the caption turns to
// "Rotate" (every cell turned when ticked); with both counts empty the grid
// may turn as a whole again. The engine reads the caption.
void single_copy::columns_TextChange() {
  const bool count_given = !rows->text().isEmpty() || !columns->text().isEmpty();
  auto_rotate->setChecked(!count_given);
  auto_rotate->setText(count_given ? "Rotate" : "Auto Rotate");
}

// --- Sheet sides -----------------------------------------------------------------------

// Back sides can be flipped only in duplex jobs, and a duplex job is cut and
// stacked unless the user says otherwise afterwards.
void single_copy::duplex_Action() {
  const bool two_sided = duplex->isChecked();
  flip_back->setChecked(false);
  flip_back->setEnabled(two_sided);
  if (two_sided) cut_stack->setChecked(true);
  cut_stack->setEnabled(true);
}

// --- Cut marks and "Inner" -----------------------------------------------------------------

// Without cut marks there are no inner marks; a manual layout needs them on
// every cell edge.
void single_copy::cut_marks_Action() {
  if (!cut_marks->isChecked()) {
    inner->setChecked(false);
    inner->setEnabled(false);
  } else if (!layout->text().isEmpty()) {
    inner->setChecked(true);
    inner->setEnabled(false);
  } else {
    inner->setEnabled(true);
  }
}

void single_copy::layout_TextChange() {
  const bool forced = cut_marks->isChecked() && !layout->text().isEmpty();
  inner->setChecked(forced);
  inner->setEnabled(cut_marks->isChecked() && !forced);
}

// --- OPA and L marks ----------------------------------------------------------------------

void single_copy::opa_Action() { window_kit::opa_changed({opa, lmark, opalabel4, w_margin}); }

void single_copy::lmark_Action() { window_kit::lmark_changed({opa, lmark, opalabel4, w_margin}); }

// --- Job description -----------------------------------------------------------------------

bool single_copy::Label40_MouseDown(int, int) {
  // Cancelling the editor gives the text back as it was.
  job_desc->setText(get_input::edit(this, job_desc->text()));
  return false;
}
