// Starting a single-copy job and driving it: the PDF files dropped on the
// action button or chosen in its open dialog, the size checks, one engine run
// per file (a failed file does not stop the job), the result message and the
// viewing of the last output.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include "common/measure.h"
#include "common/module1.h"
#include "platform/ui/drop_button.h"
#include "single_copy/single_copy.h"
#include "window_kit/job_driver.h"

namespace {

// The run display of a job: the action button's caption, redrawn at once
// (the job holds the user-interface thread).
class ButtonDisplay : public single::SingleRunDisplay {
 public:
  // Keeps the button without owning it; the display lives only for one engine run inside
  // write_pdf, while the button belongs to the window.
  explicit ButtonDisplay(ui::DropButton* button) : button_(button) {}
  void set_caption(const QString& caption) override {
    button_->setText(caption);
    button_->repaint();
  }
  void hide_progress() override {
    button_->setProgressVisible(false);
    button_->repaint();
  }
  void show_progress(qint64 value, qint64 maximum) override {
    button_->setProgressRange(static_cast<int>(maximum));
    button_->setProgressValue(static_cast<int>(value));
    button_->setProgressVisible(true);
    button_->repaint();
  }

 private:
  ui::DropButton* button_;
};

// The caption the action button gets back when a job ends, the same text the design table gives
// it.
const QString kActionCaption = "Impose Single Copy";

}  // namespace

// --- The engine ------------------------------------------------------------------------

single_copy::Engine single_copy::real_engine() {
  // The shared document is fetched on every run, not once; without one the lambda returns false
  // and the engine is never called.
  return [](const single::SingleJob& job, single::SingleRunDisplay& display,
            single::SingleResult& result) {
    pdf::Document* doc = window_kit::shared_document();
    return doc && single::write_pdf(job, *doc, display, result);
  };
}

single_copy::Engine& single_copy::engine() {
  // Built on the first call and kept for the program's life; whatever is assigned through the
  // returned reference is what every later write_pdf runs.
  static Engine engine = real_engine();
  return engine;
}

// Copies the controls' text as it stands, unparsed, so the engine does all the checking of
// numbers.
single::SingleJob single_copy::read_job() const {
  single::SingleJob job;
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
  job.columns = columns->text();
  job.rows = rows->text();
  job.xg = xg->text();
  job.yg = yg->text();
  job.auto_rotate = auto_rotate->isChecked();
  job.auto_rotate_caption = auto_rotate->text();
  job.left_margin = left_margin->text();
  job.bottom_margin = bottom_margin->text();
  job.centre_page = centre_page->isChecked();
  job.equal_margins = equal_margins->isChecked();
  job.duplex = duplex->isChecked();
  job.flip_back = flip_back->isChecked();
  job.cut_stack = cut_stack->isChecked();
  job.sheet_centre = sheet_centre->isChecked();
  job.opa = opa->isChecked();
  job.lmark = lmark->isChecked();
  job.s_margin = s_margin->text();
  job.t_margin = t_margin->text();
  job.opa_dia = opa_dia->text();
  job.w_margin = w_margin->text();
  job.job_desc = job_desc->text();
  job.job_desc_size = job_desc_size->text();
  // Any index other than kBottomRight, including -1 when nothing is selected, becomes
  // kRightBottom.
  job.job_location = job_location->currentIndex() == single::kBottomRight ? single::kBottomRight
                                                                          : single::kRightBottom;
  return job;
}

bool single_copy::write_pdf() {
  ButtonDisplay display(action_button);
  single::SingleResult result;
  // pdf_out is taken from the result even when the run fails, so it names the latest run's output,
  // written or not.
  const bool written = engine()(read_job(), display, result);
  pdf_out = result.pdf_out;
  return written;
}

// --- Starting a job ------------------------------------------------------------------------

void single_copy::action_button_DropObject(const QStringList& files) {
  // A drop while a job runs, or with no files, is ignored. JobHold keeps the window busy until
  // this method returns, on every path.
  if (isBusy() || files.isEmpty()) return;
  const window_kit::JobHold hold(*this, action_button);
  action_button->setCaptionColor(Qt::black);
  // Checked before Module1::files is replaced, so a refused drop leaves the previous file list in
  // place.
  if (!window_kit::sizes_given({sh_wd, sh_ht, prt_wd, prt_ht})) return;
  Module1::files = files;
  run_job();
}

void single_copy::action_button_Action() {
  if (isBusy()) return;
  const window_kit::JobHold hold(*this, action_button);
  // The sizes are checked before the open dialog, so the user is not asked for files that cannot
  // be imposed. A cancelled dialog leaves Module1::files unchanged.
  if (!window_kit::sizes_given({sh_wd, sh_ht, prt_wd, prt_ht})) return;
  const QStringList chosen =
      window_kit::choose_pdf_files("Select PDF files to be imposed for Single Copy");
  if (chosen.isEmpty()) return;
  Module1::files = chosen;
  run_job();
}

// Reruns the job on the current Module1::files without asking for files.
void single_copy::do_action() {
  if (isBusy()) return;
  const window_kit::JobHold hold(*this, action_button);
  run_job();
}

void single_copy::run_job() {
  // Checked again here because do_action reaches run_job without either starter's check. After
  // that, the print area must fit the sheet.
  if (!window_kit::sizes_given({sh_wd, sh_ht, prt_wd, prt_ht})) return;
  if (!window_kit::print_area_fits(sh_wd, sh_ht, prt_wd, prt_ht)) return;

  window_kit::FileLoop loop;
  loop.file_field = pdf_file;
  // pdf_in must be set before write_pdf, because read_job copies it into the job.
  loop.impose = [this](const QString& file) {
    pdf_in = file;
    return write_pdf();
  };
  // A failed file has had its own message; the others still get imposed.
  loop.go_on_after_failure = true;
  // For example, 3 files with 2 written give "2 files imposed for single copy."; one file, or one
  // written, names the file in pdf_out.
  loop.summary = [this](qsizetype files, qsizetype written) {
    if (files == 1 || written == 1)
      return "Imposed PDF " + QFileInfo(pdf_out).fileName() + " created.";
    return QString::number(written) + " files imposed for single copy.";
  };
  // The output offered for viewing is the one from the latest run.
  loop.output = [this] { return pdf_out; };
  loop.reset = [this] { window_kit::reset_action_button(action_button, kActionCaption); };
  window_kit::run_files(Module1::files, loop);
}
