// The parts of a job driver every module window repeats: the busy hold, the
// run display in the action button, the size checks, choosing the input
// files, and the file loop with its result message.
//
// A module window's job driver, in outline:
//
//   void my_window::action_button_DropObject(const QStringList& files) {
//     if (isBusy() || files.isEmpty()) return;
//     const window_kit::JobHold hold(*this, action_button);
//     action_button->setCaptionColor(Qt::black);
//     if (!window_kit::sizes_given({sh_wd, sh_ht, prt_wd, prt_ht})) return;
//     Module1::files = files;
//     run_job();  // window_kit::run_files(Module1::files, {...})
//   }
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

#include "imposition/run_display.h"

class QLineEdit;
class ModuleWindow;
namespace pdf {
class Document;
}
namespace ui {
class DropButton;
}

namespace window_kit {

// Holds a module window busy while it lives (no drop, click or close request
// is taken, the action button refuses drops and clicks) and gives back the
// state it found, so that holds nest.
class JobHold {
 public:
  JobHold(ModuleWindow& window, ui::DropButton* action_button);
  ~JobHold();
  JobHold(const JobHold&) = delete;
  JobHold& operator=(const JobHold&) = delete;

 private:
  ModuleWindow& window_;
  ui::DropButton* button_;
  bool was_busy_;
};

// The run display of a job: the action button's caption and the progress bar
// inside it, redrawn at once (the job holds the user-interface thread).
class ButtonRunDisplay : public imposition::RunDisplay {
 public:
  explicit ButtonRunDisplay(ui::DropButton* button) : button_(button) {}
  void set_caption(const QString& caption) override;
  void set_progress_maximum(qint64 maximum) override;
  void set_progress_value(qint64 value) override;
  void set_progress_visible(bool visible) override;

 private:
  ui::DropButton* button_;
};

// The shared document object the engines write through, or nullptr after
// the message "The PDF engine is still starting. Please try again." while
// the start-up thread has not made it yet.
pdf::Document* shared_document();

// Puts the action button back to rest: that caption, black, no bar.
void reset_action_button(ui::DropButton* button, const QString& caption);

// False after "Please specify Sheet size and Print area" when a field's
// leading number is 0.
bool sizes_given(std::initializer_list<const QLineEdit*> sizes);
// False after "Improper Print area" when the print area is wider or higher
// than the sheet.
bool print_area_fits(const QLineEdit* sh_wd, const QLineEdit* sh_ht, const QLineEdit* prt_wd,
                     const QLineEdit* prt_ht);

// The PDF files the user chooses in the open dialog with that title,
// starting on the desktop; empty when cancelled.
QStringList choose_pdf_files(const QString& title = "Select PDF files to be modified");

// What the user is told when the path names something an engine must not be
// given, in the engines' and PDF INFO's words: "<name> is a folder, not a
// PDF file." (a device or a named pipe, whose reading would hang the job,
// likewise); empty for a file. A missing file is left to the engine, which
// says why it cannot open it.
QString not_a_file(const QString& path);

// What the file loop needs of its window.
struct FileLoop {
  // The read-only field that names the file being imposed.
  QLineEdit* file_field = nullptr;
  // One engine run on that input; false after the engine's own message.
  std::function<bool(const QString& pdf_in)> impose;
  // The message after a job of one file ("x_ups.pdf file created with ...").
  std::function<QString()> one_file_message;
  // The output of the latest run (opened when the preferences say so).
  std::function<QString()> output;
  // Puts the action button back to rest.
  std::function<void()> reset;
  // False: the first failure ends the job. True: the job goes on with the
  // next file (the failed file has had its own message).
  bool go_on_after_failure = false;
  // When set, the result message in place of one_file_message and "<n> files
  // imposed.", given the number of files and of outputs the job wrote.
  std::function<QString(qsizetype files, qsizetype written)> summary;
};

// Imposes each file in turn, showing its name: something that is no file is
// refused with not_a_file's words; a failure ends the job unless
// the loop goes on after failures. When the last file's run wrote its output,
// the result message ("<n> files imposed." for more than one, unless the
// loop has a summary of its own), and that output viewed (view_output; never
// an older one). An entry without a file ends the job at once. The button is
// reset after every file.
void run_files(QStringList files, const FileLoop& loop);

// After a job that has just written `output`: when the preferences ask for
// it and the file is there, opens it with the desktop's application, and
// when none could open it says "<path> was written, but no PDF viewer could
// open it." (after the result message, or later, when the desktop's
// launcher ends in failure without having shown it; never once the program
// is quitting). The viewer lives apart from the program and outlives it.
void view_output(const QString& output);

}  // namespace window_kit
