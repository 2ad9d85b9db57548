/*
 * Shared steps of the module windows' imposition jobs. JobHold keeps the window and its action
 * button busy for its own lifetime, and ButtonRunDisplay shows a job's caption and progress on
 * that button. run_files takes a FileLoop through the chosen files: it refuses what is not a file,
 * imposes the rest, stops at a failure unless the loop says to go on, reports after the last file
 * and opens the latest output. The checks return false after telling the user why.
 */
#include "window_kit/job_driver.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "common/module1.h"
#include "common/text_functions.h"
#include "platform/pdf/page_reading.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/drop_button.h"
#include "window_kit/file_types.h"
#include "window_kit/module_window.h"

namespace window_kit {
namespace {

// Keeps the progress calls in int range: 5,000,000,000 becomes 2,147,483,647.
int to_int(qint64 v) {
  return static_cast<int>(
      std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

JobHold::JobHold(ModuleWindow& window, ui::DropButton* action_button)
    : window_(window), button_(action_button), was_busy_(window.isBusy()) {
  window_.setBusy(true);
  button_->setBusy(true);
}

JobHold::~JobHold() {
  window_.setBusy(was_busy_);
  button_->setBusy(was_busy_);
}

void ButtonRunDisplay::set_caption(const QString& caption) {
  button_->setText(caption);
  // repaint() draws at once instead of waiting for the event loop.
  button_->repaint();
}

void ButtonRunDisplay::set_progress_maximum(qint64 maximum) {
  button_->setProgressRange(to_int(maximum));
  button_->repaint();
}

void ButtonRunDisplay::set_progress_value(qint64 value) {
  button_->setProgressValue(to_int(value));
  button_->repaint();
}

void ButtonRunDisplay::set_progress_visible(bool visible) {
  button_->setProgressVisible(visible);
  button_->repaint();
}

pdf::Document* shared_document() {
  // Callers must check for nullptr; the user has already been told.
  if (!Module1::pdfo) {
    ui::dialogs().message("The PDF engine is still starting. Please try again.");
    return nullptr;
  }
  return Module1::pdfo.get();
}

void reset_action_button(ui::DropButton* button, const QString& caption) {
  button->setText(caption);
  button->setCaptionColor(Qt::black);
  button->setProgressValue(0);
  button->setProgressVisible(false);
  button->repaint();
}

bool sizes_given(std::initializer_list<const QLineEdit*> sizes) {
  for (const QLineEdit* size : sizes) {
    // A field whose leading number is 0 counts as empty; the first such field ends the check with
    // one message.
    if (leading_number(size->text()) == 0) {
      ui::dialogs().message("Please specify Sheet size and Print area");
      return false;
    }
  }
  return true;
}

bool print_area_fits(const QLineEdit* sh_wd, const QLineEdit* sh_ht, const QLineEdit* prt_wd,
                     const QLineEdit* prt_ht) {
  // An equal print area and sheet size passes; only a larger print area is refused.
  if (leading_number(prt_wd->text()) > leading_number(sh_wd->text()) ||
      leading_number(prt_ht->text()) > leading_number(sh_ht->text())) {
    ui::dialogs().message("Improper Print area");
    return false;
  }
  return true;
}

QStringList choose_pdf_files(const QString& title) {
  return ui::dialogs().openFiles(title, FileTypes1::Pdf().nameFilter(),
                                 QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

QString not_a_file(const QString& path) {
  const std::optional<std::string> refusal =
      pdf::NotAFile(path.toStdString(), QFileInfo(path).fileName().toStdString());
  // An empty result means the path may be imposed.
  return refusal ? QString::fromStdString(*refusal) : QString();
}

void run_files(QStringList files, const FileLoop& loop) {
  bool written = false;  // the last engine run of this job wrote its output
  qsizetype outputs = 0;
  for (qsizetype i = 0; i < files.size(); ++i) {
    const QString pdf_in = files.at(i);
    loop.file_field->setText(QString());
    // An empty entry ends the job at once, with no reset and no output opened.
    if (pdf_in.isEmpty()) return;
    loop.file_field->setText(QFileInfo(pdf_in).fileName());
    loop.file_field->repaint();

    if (const QString refusal = not_a_file(pdf_in); !refusal.isEmpty()) {
      ui::dialogs().message(refusal);
      written = false;
    } else {
      written = loop.impose(pdf_in);
    }
    if (written) ++outputs;
    // With files a, b and c and no going on, a failure on b resets the loop and returns, so c is
    // never tried and nothing opens.
    if (!written && !loop.go_on_after_failure) {
      loop.reset();
      return;
    }
    // The closing message comes only when the last file was written; a failed last file under
    // go_on_after_failure gets none.
    if (written && i == files.size() - 1) {
      if (loop.summary)
        ui::dialogs().message(loop.summary(files.size(), outputs));
      else if (files.size() == 1)
        ui::dialogs().message(loop.one_file_message());
      else
        ui::dialogs().message(QString::number(files.size()) + " files imposed.");
    }
    loop.reset();
  }
  loop.file_field->setText(QString());

  // Only an output this job has just written is opened, never an older one.
  if (written) view_output(loop.output());
}

void view_output(const QString& output) {
  // Opens nothing unless the user asked to view imposed files and the output is a regular file.
  if (!Module1::view_imposed || !QFileInfo(output).isFile()) return;
  // Where the desktop has no application for it (or no way to start one),
  // the user would otherwise see nothing at all.
  const QString shown = QDir::toNativeSeparators(QFileInfo(output).absoluteFilePath());
  ui::dialogs().openWithDefaultApp(output, [shown] {
    ui::dialogs().message(shown + " was written, but no PDF viewer could open it.");
  });
}

}  // namespace window_kit
