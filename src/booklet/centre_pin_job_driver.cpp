// Starting a booklet job and driving it: the PDF files dropped on the action
// button or chosen in its open dialog, the section checks, one engine run per
// file in the chosen binding direction, the result message and the viewing of
// the output.
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "booklet/centre_pin.h"
#include "common/measure.h"
#include "common/module1.h"
#include "common/text_functions.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/drop_button.h"
#include "window_kit/job_driver.h"

namespace {

// An engine run on the shared document object. The start-up thread creates
// that object; a job needs it.
centre_pin::Engine on_shared_document(bool (*write)(const booklet::BookletJob&, pdf::Document&,
                                                    imposition::RunDisplay&,
                                                    booklet::BookletResult&)) {
  return [write](const booklet::BookletJob& job, imposition::RunDisplay& display,
                 booklet::BookletResult& result) {
    if (!Module1::pdfo) {
      ui::dialogs().message("The PDF engine is still starting. Please try again.");
      return false;
    }
    return write(job, *Module1::pdfo, display, result);
  };
}

// A section size as the job reads it: the number the text starts with, cut
// toward zero (an empty or unreadable text counts 0).
double section_count(const QString& text) { return std::trunc(leading_number(text)); }

// A section size the engines can work with: a multiple of 4 and at least 4.
bool usable_section(const QString& text) {
  const double count = section_count(text);
  return count >= 4 && std::fmod(count, 4.0) == 0;
}

// A section size that is given must be a whole multiple of 4 pages and at
// least 4: a size of 0 or less would leave the engine nothing to divide by.
// An empty "Pages / section" means saddle stitch. False after the message
// that says why.
bool sections_valid(const booklet::BookletJob& job) {
  if (!job.sec_pages.isEmpty() && !usable_section(job.sec_pages)) {
    ui::dialogs().message("Pages per section should be in multiples of 4.");
    return false;
  }
  if (!job.min_pages.isEmpty() && !usable_section(job.min_pages)) {
    ui::dialogs().message("Minimum pages per section should be in multiples of 4.");
    return false;
  }
  if (!job.custom_sec.isEmpty()) {
    for (const QString& item : split_fields(job.custom_sec, ",")) {
      // An empty item ("8x16,") adds no section.
      if (trim_blanks(item).isEmpty()) continue;
      if (!usable_section(field_at(item, "x", 2))) {
        ui::dialogs().message("Pages/Section should be in multiples of 4.");
        return false;
      }
    }
  }
  return true;
}

}  // namespace

// --- The engines ------------------------------------------------------------------------------

centre_pin::Engines centre_pin::Engines::defaults() {
  return {on_shared_document(booklet::write_pdf_hor), on_shared_document(booklet::write_pdf_ver)};
}

centre_pin::Engines& centre_pin::engines() {
  static Engines engines = Engines::defaults();
  return engines;
}

booklet::BookletJob centre_pin::read_job() const {
  booklet::BookletJob job;
  job.pdf_in = pdf_in;
  job.custom_sec = custom_sec->text();
  job.sec_pages = sec_pages->text();
  job.min_pages = min_pages->text();
  job.odd_sec_no = odd_sec_no->text();
  job.before_last = before_last->isChecked();
  job.hor = hor[0]->isChecked();
  job.last_rotate = last_rotate->isChecked();
  job.cut_marks = cut_marks->isChecked();
  job.ecut_marks = ecut_marks->isChecked();
  job.extra = extra->text();
  job.bleed = bleed->text();
  job.centre_bleed = centre_bleed->isChecked();
  job.thick = thick->text();
  job.creep_scale = creep_scale->isChecked();
  job.sec_mark = sec_mark->isChecked();
  job.sm_width = sm_width->text();
  job.scut_color = scut_color->text();
  job.cut_color = cut_color->text();
  job.ecut_color = ecut_color->text();
  job.desc = desc->text();
  return job;
}

bool centre_pin::run_engine(const Engine& engine) {
  window_kit::ButtonRunDisplay display(action_button);
  booklet::BookletResult result;
  const bool written = engine(read_job(), display, result);
  pdf_out = result.pdf_out;
  sec_details = result.sec_details;
  return written;
}

bool centre_pin::write_pdf_hor() { return run_engine(engines().write_pdf_hor); }
bool centre_pin::write_pdf_ver() { return run_engine(engines().write_pdf_ver); }

// --- Starting a job ---------------------------------------------------------------------------

void centre_pin::action_button_DropObject(const QStringList& files) {
  if (isBusy() || files.isEmpty()) return;
  const window_kit::JobHold hold(*this, action_button);
  action_button->setCaptionColor(Qt::black);
  Module1::files = files;
  run_job();
}

void centre_pin::action_button_Action() {
  if (isBusy()) return;
  const window_kit::JobHold hold(*this, action_button);
  const QStringList chosen = window_kit::choose_pdf_files();
  if (chosen.isEmpty()) return;
  Module1::files = chosen;
  run_job();
}

void centre_pin::do_action() {
  if (isBusy()) return;
  const window_kit::JobHold hold(*this, action_button);
  run_job();
}

void centre_pin::run_job() {
  if (!sections_valid(read_job())) return;

  const QStringList job_files = Module1::files;
  qsizetype imposed = 0;
  bool last_written = false;  // the last engine run of this job wrote its output
  for (qsizetype i = 0; i < job_files.size(); ++i) {
    pdf_in = job_files.at(i);
    pdf_file->setText(QString());
    pdf_file->setText(QFileInfo(pdf_in).fileName());
    pdf_file->repaint();
    sec_details.clear();

    if (const QString refusal = window_kit::not_a_file(pdf_in); !refusal.isEmpty()) {
      ui::dialogs().message(refusal);
      last_written = false;
    } else {
      last_written = hor[0]->isChecked() ? write_pdf_hor() : write_pdf_ver();
    }
    if (last_written) ++imposed;

    if (last_written && i == job_files.size() - 1) {
      if (imposed == 1) {
        QString text = "Imposed file " + QFileInfo(pdf_out).fileName() + " created.";
        if (!sec_details.isEmpty()) text += "\rSection details : " + sec_details;
        ui::dialogs().message(text);
      } else {
        ui::dialogs().message(QString::number(imposed) + " files imposed.");
      }
    }
    window_kit::reset_action_button(action_button, "Impose Pages");
  }
  pdf_file->setText(QString());

  // Only an output this job has just written is opened, never an older one.
  if (last_written) window_kit::view_output(pdf_out);
}
