// Starting a multiple-up job and driving it: the PDF files dropped on the
// action button or chosen in its open dialog, the size checks, one engine run
// per file, the result message and the viewing of the last output.
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <algorithm>
#include <limits>

#include "common/measure.h"
#include "common/module1.h"
#include "common/text_functions.h"
#include "multiple_up/tumble.h"
#include "multiple_up/turn.h"
#include "multiple_up/ups.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/drop_button.h"
#include "shell/file_types.h"

namespace {

int to_int(qint64 v) {
  return static_cast<int>(std::clamp<qint64>(v, std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()));
}

// The run display of a job: the action button's caption and the progress
// bar inside it, redrawn at once (the job holds the user-interface thread).
class ButtonRunDisplay : public multiple_up::UpsRunDisplay {
 public:
  explicit ButtonRunDisplay(ui::DropButton* button) : button_(button) {}
  void set_caption(const QString& caption) override {
    button_->setText(caption);
    button_->repaint();
  }
  void set_progress_maximum(qint64 maximum) override {
    button_->setProgressRange(to_int(maximum));
    button_->repaint();
  }
  void set_progress_value(qint64 value) override {
    button_->setProgressValue(to_int(value));
    button_->repaint();
  }
  void set_progress_visible(bool visible) override {
    button_->setProgressVisible(visible);
    button_->repaint();
  }

 private:
  ui::DropButton* button_;
};

// An engine run on the shared document object. The start-up thread creates
// that object; a job needs it.
ups::Engine on_shared_document(bool (*write)(const multiple_up::UpsJob&, pdf::Document&,
                                             multiple_up::UpsRunDisplay&,
                                             multiple_up::UpsResult&)) {
  return [write](const multiple_up::UpsJob& job, multiple_up::UpsRunDisplay& display,
                 multiple_up::UpsResult& result) {
    if (!Module1::pdfo) {
      ui::dialogs().message("The PDF engine is still starting. Please try again.");
      return false;
    }
    return write(job, *Module1::pdfo, display, result);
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
  static Engines engines = Engines::defaults();
  return engines;
}

multiple_up::UpsJob ups::read_job() const {
  multiple_up::UpsJob job;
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
  ButtonRunDisplay display(action_button);
  multiple_up::UpsResult result;
  const bool written = engine(read_job(), display, result);
  pdf_out = result.pdf_out;
  ocol = result.ocol;
  orow = result.orow;
  return written;
}

bool ups::write_pdf() { return run_engine(engines().write_pdf); }
bool ups::write_turn() { return run_engine(engines().write_turn); }
bool ups::write_tumble() { return run_engine(engines().write_tumble); }

// --- Starting a job -------------------------------------------------------------------

ups::JobHold::JobHold(ups* window) : window_(window), was_running_(window->job_running_) {
  window_->set_job_running(true);
}

ups::JobHold::~JobHold() { window_->set_job_running(was_running_); }

void ups::set_job_running(bool running) {
  job_running_ = running;
  setBusy(running);
  action_button->setBusy(running);
}

bool ups::sizes_given() {
  for (const QLineEdit* size : {sh_wd, sh_ht, prt_wd, prt_ht}) {
    if (leading_number(size->text()) == 0) {
      ui::dialogs().message("Please specify Sheet size and Print area");
      return false;
    }
  }
  return true;
}

void ups::action_button_DropObject(const QStringList& files) {
  if (job_running_ || files.isEmpty()) return;
  const JobHold hold(this);
  action_button->setCaptionColor(Qt::black);
  if (!sizes_given()) return;
  Module1::files = files;
  run_job();
}

void ups::action_button_Action() {
  if (job_running_) return;
  const JobHold hold(this);
  if (!sizes_given()) return;
  const QStringList chosen = ui::dialogs().openFiles(
      "Select PDF files to be modified", FileTypes1::Pdf().nameFilter(),
      QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
  if (chosen.isEmpty()) return;
  Module1::files = chosen;
  run_job();
}

void ups::do_action() {
  if (job_running_) return;
  const JobHold hold(this);
  run_job();
}

void ups::reset_action_button() {
  action_button->setText("Impose Pages");
  action_button->setCaptionColor(Qt::black);
  action_button->setProgressValue(0);
  action_button->setProgressVisible(false);
  action_button->repaint();
}

// True when the path names something an engine must not be given: a folder,
// a device or a FIFO (whose reading would hang the job). A missing file is
// left to the engine, which says why it cannot open it.
static bool not_a_regular_file(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && !info.isFile();
}

void ups::run_job() {
  if (!sizes_given()) return;
  if (leading_number(prt_wd->text()) > leading_number(sh_wd->text()) ||
      leading_number(prt_ht->text()) > leading_number(sh_ht->text())) {
    ui::dialogs().message("Improper Print area");
    return;
  }

  const QStringList job_files = Module1::files;
  bool written = false;  // the last engine run of this job wrote its output
  for (qsizetype i = 0; i < job_files.size(); ++i) {
    pdf_in = job_files.at(i);
    pdf_file->setText(QString());
    if (pdf_in.isEmpty()) return;
    pdf_file->setText(QFileInfo(pdf_in).fileName());
    pdf_file->repaint();

    if (not_a_regular_file(pdf_in)) {
      ui::dialogs().message(QFileInfo(pdf_in).fileName() + " is not a PDF file.");
      written = false;
    } else if (turn->isChecked()) {
      written = write_turn();
    } else if (tumble->isChecked()) {
      written = write_tumble();
    } else {
      written = write_pdf();
    }
    if (!written) {
      reset_action_button();
      return;
    }

    if (i == job_files.size() - 1) {
      if (job_files.size() == 1)
        ui::dialogs().message(QFileInfo(pdf_out).fileName() + " file created with " +
                              QString::number(ocol) + " columns and " + QString::number(orow) +
                              " rows.");
      else
        ui::dialogs().message(QString::number(job_files.size()) + " files imposed.");
    }
    reset_action_button();
  }
  pdf_file->setText(QString());

  // Only an output this job has just written is opened, never an older one.
  if (Module1::view_imposed && written && QFileInfo(pdf_out).isFile())
    ui::dialogs().openWithDefaultApp(pdf_out);
}
