// Starting a multiple-up job and driving it: the PDF files dropped on the
// action button or chosen in its open dialog, the size checks, one engine run
// per file, the result message and the viewing of the last output.
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>

#include "common/measure.h"
#include "common/module1.h"
#include "multiple_up/step_repeat.h"
#include "multiple_up/tumble.h"
#include "multiple_up/turn.h"
#include "multiple_up/ups.h"
#include "platform/ui/drop_button.h"
#include "window_kit/job_driver.h"

namespace {

// An engine run on the shared document object. The start-up thread creates
// that object; a job needs it.
ups::Engine on_shared_document(bool (*write)(const multiple_up::UpsJob&, pdf::Document&,
                                             imposition::RunDisplay&, multiple_up::UpsResult&)) {
  // The shared document is looked up at each run, not when the engines are built. Without one the
  // run returns false and the engine is never called.
  return [write](const multiple_up::UpsJob& job, imposition::RunDisplay& display,
                 multiple_up::UpsResult& result) {
    pdf::Document* doc = window_kit::shared_document();
    return doc && write(job, *doc, display, result);
  };
}

}  // namespace

// --- The engines ------------------------------------------------------------------

ups::Engines ups::Engines::defaults() {
  Engines e;
  e.write_pdf = on_shared_document(multiple_up::write_pdf);
  e.write_turn = on_shared_document(multiple_up::write_turn);
  e.write_tumble = on_shared_document(multiple_up::write_tumble);
  return e;
}

ups::Engines& ups::engines() {
  // Built once, on first use. Tests replace its members through the returned reference, and every
  // later run sees the replacement.
  static Engines engines = Engines::defaults();
  return engines;
}

multiple_up::UpsJob ups::read_job() const {
  // Every field of the job is set from a control, hidden ones such as sheet_centre and fill_blanks
  // included, so UpsJob's own defaults never reach an engine from here.
  multiple_up::UpsJob job;
  // pdf_in is the window's working value, which the impose step sets just before the engine runs.
  job.pdf_in = pdf_in;
  job.sh_wd = sh_wd->text();
  job.sh_ht = sh_ht->text();
  job.prt_wd = prt_wd->text();
  job.prt_ht = prt_ht->text();
  job.cut_marks = cut_marks->isChecked();
  job.bleed = bleed->text();
  job.bleed_length = bleed_length->text();
  job.bleed_offset = bleed_offset->text();
  job.cut_mark_color = cut_mark_color->text();
  job.inner = inner->isChecked();
  job.fold_h = fold_h->text();
  job.fold_v = fold_v->text();
  job.xg = xg->text();
  job.yg = yg->text();
  job.columns = columns->text();
  job.rows = rows->text();
  job.auto_rotate = auto_rotate->isChecked();
  job.left_margin = left_margin->text();
  job.bottom_margin = bottom_margin->text();
  job.centre_page = centre_page->isChecked();
  job.equal_margins = equal_margins->isChecked();
  job.duplex = duplex->isChecked();
  job.flip_back = flip_back->isChecked();
  job.head = head->isChecked();
  job.fill_blanks = fill_blanks->isChecked();
  job.sheet_centre = sheet_centre->isChecked();
  job.opa = opa->isChecked();
  job.lmark = lmark->isChecked();
  job.s_margin = s_margin->text();
  job.t_margin = t_margin->text();
  job.opa_dia = opa_dia->text();
  job.w_margin = w_margin->text();
  job.job_desc = job_desc->text();
  job.job_desc_size = job_desc_size->text();
  return job;
}

bool ups::run_engine(const Engine& engine) {
  window_kit::ButtonRunDisplay display(action_button);
  multiple_up::UpsResult result;
  // The controls are read afresh for each file's run, so every file gets the settings as they
  // stand when its run starts.
  const bool written = engine(read_job(), display, result);
  // Results are copied whether or not the run succeeded, so the message and viewing steps see the
  // latest run's path and grid.
  pdf_out = result.pdf_out;
  ocol = result.ocol;
  orow = result.orow;
  return written;
}

bool ups::write_pdf() { return run_engine(engines().write_pdf); }
bool ups::write_turn() { return run_engine(engines().write_turn); }
bool ups::write_tumble() { return run_engine(engines().write_tumble); }

// --- Starting a job -------------------------------------------------------------------

bool ups::sizes_given() { return window_kit::sizes_given({sh_wd, sh_ht, prt_wd, prt_ht}); }

void ups::action_button_DropObject(const QStringList& files) {
  // Drops made while a job runs are ignored, and so is an empty drop. The hold keeps the window
  // busy until this handler returns, whichever way it leaves.
  if (isBusy() || files.isEmpty()) return;
  const window_kit::JobHold hold(*this, action_button);
  action_button->setCaptionColor(Qt::black);
  if (!sizes_given()) return;
  Module1::files = files;
  run_job();
}

void ups::action_button_Action() {
  if (isBusy()) return;
  const window_kit::JobHold hold(*this, action_button);
  if (!sizes_given()) return;
  // The open dialog appears only after the sizes pass, and an empty choice runs nothing.
  const QStringList chosen = window_kit::choose_pdf_files();
  if (chosen.isEmpty()) return;
  Module1::files = chosen;
  run_job();
}

// Runs on whatever list Module1::files already holds.
void ups::do_action() {
  if (isBusy()) return;
  const window_kit::JobHold hold(*this, action_button);
  run_job();
}

void ups::run_job() {
  // do_action arrives without a size check, so the check is made here; the drop and click paths
  // pass it a second time. The print area must then fit on the sheet.
  if (!sizes_given()) return;
  if (!window_kit::print_area_fits(sh_wd, sh_ht, prt_wd, prt_ht)) return;
  window_kit::run_files(
      Module1::files,
      {.file_field = pdf_file,
       .impose =
           [this](const QString& file) {
             // Set before the engine because read_job copies it into the job. Turn wins when both
             // Turn and Tumble are checked; with neither, the plain step-and-repeat engine runs.
             pdf_in = file;
             if (turn->isChecked()) return write_turn();
             if (tumble->isChecked()) return write_tumble();
             return write_pdf();
           },
       .one_file_message =
           [this] {
             // For example, an input out.pdf imposed on a 3 × 4 grid gives "out_ups.pdf file
             // created with 3 columns and 4 rows."
             return QFileInfo(pdf_out).fileName() + " file created with " + QString::number(ocol) +
                    " columns and " + QString::number(orow) + " rows.";
           },
       .output = [this] { return pdf_out; },
       .reset = [this] { window_kit::reset_action_button(action_button, "Impose Pages"); }});
}
