// Checks of what every imposition window does alike through the window kit:
// drags and drops on the action button, its file chooser, the size check
// before a job, a window that takes nothing while a job runs, the loading of
// a sheet-size set, the job description editor and the help button.
#pragma once

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <functional>
#include <initializer_list>
#include <string>

#include "dialogs/color_picker.h"
#include "dialogs/get_input.h"
#include "support/modal_script.h"
#include "support/window_steps.h"
#include "window_kit/file_types.h"

namespace window_steps {

// A drag over the action button colours its caption: green while it holds a
// PDF file, red otherwise; black again once the drag leaves.
inline void expect_drag_colours(QWidget* w,
                                std::initializer_list<std::pair<QStringList, QColor>> drags) {
  for (const auto& [paths, colour] : drags) {
    SCOPED_TRACE(paths.join(' ').toStdString());
    action_button(w)->simulateDragEnter(drag_of(paths).get());
    EXPECT_EQ(action_button(w)->captionColor(), colour);
    action_button(w)->simulateDragLeave();
    EXPECT_EQ(action_button(w)->captionColor(), QColor(Qt::black));
  }
}

// The one file chooser a click on the action button opened: for PDF files,
// on the desktop, under the window's own title.
inline void expect_pdf_chooser(const ui::ScriptedDialogs& dialogs, const QString& title) {
  ASSERT_EQ(dialogs.open_files_calls.size(), 1u);
  const auto& call = dialogs.open_files_calls.front();
  EXPECT_EQ(call.title, title);
  EXPECT_EQ(call.filter, FileTypes1::Pdf().nameFilter());
  EXPECT_EQ(call.folder, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

// A click on the action button opens the PDF chooser titled `title`: a
// cancel keeps the earlier job input and runs nothing; the next click's
// choice runs the engine on the files as chosen, in that order.
template <class Engine>
void expect_cancel_then_choice(QWidget* w, ui::ScriptedDialogs& dialogs, const Engine& engine,
                               const QString& title, const QStringList& chosen) {
  Module1::files = {"/earlier/job.pdf"};
  dialogs.chosen_files.push_back({});  // cancelled
  dialogs.chosen_files.push_back(chosen);

  click(w, "action_button");
  expect_pdf_chooser(dialogs, title);
  EXPECT_EQ(Module1::files, QStringList({"/earlier/job.pdf"}));
  EXPECT_TRUE(engine.runs.empty());
  EXPECT_TRUE(dialogs.messages.isEmpty());

  click(w, "action_button");
  EXPECT_EQ(Module1::files, chosen);
  EXPECT_EQ(engine.inputs(), chosen);
}

// With a sheet or print size missing, a drop and a click on the action
// button each say so, and nothing else happens: no file chooser, the job
// input of the last job kept. (The caller checks that no engine ran.)
inline void expect_drop_and_click_stopped(QWidget* w, const ui::ScriptedDialogs& dialogs,
                                          const QString& file) {
  Module1::files = {"/earlier/job.pdf"};
  drop(w, {file});
  click(w, "action_button");
  EXPECT_EQ(dialogs.messages, QStringList({"Please specify Sheet size and Print area",
                                           "Please specify Sheet size and Print area"}));
  EXPECT_TRUE(dialogs.open_files_calls.empty());
  EXPECT_EQ(Module1::files, QStringList({"/earlier/job.pdf"}));
}

// With "View Imposed PDF" ticked and no viewer to open the output a job
// writes (`impose` runs the job), the job tries to open it, then says after
// its result message (which begins with `result`) where the file was written.
inline void expect_told_no_viewer(ui::ScriptedDialogs& dialogs,
                                  const std::function<void()>& impose, const QString& output,
                                  const QString& result) {
  Module1::view_imposed = true;
  dialogs.open_with_result = false;
  dialogs.messages.clear();
  dialogs.opened_with_default_app.clear();
  impose();
  EXPECT_EQ(dialogs.opened_with_default_app, QStringList({output}));
  ASSERT_EQ(dialogs.messages.size(), 2);
  EXPECT_TRUE(dialogs.messages[0].startsWith(result)) << dialogs.messages[0].toStdString();
  EXPECT_EQ(dialogs.messages[1], output + " was written, but no PDF viewer could open it.");
}

// Everything that could start a job or close the window, tried while a job
// runs: a drop and a click, the button's signals raised past its own guard,
// the job driver and a close request. None of them may do anything.
template <class Window>
void expect_nothing_starts_or_closes(Window* w, const QString& file) {
  drop(w, {file});
  action_button(w)->click();
  emit action_button(w)->filesDropped({file});
  emit action_button(w)->clicked();
  w->do_action();
  w->close();
  EXPECT_TRUE(w->jobRunning());
  EXPECT_FALSE(w->isClosed());
}

// Each load of a set empties the row and column counts, which gives
// "Auto Rotate" back, and leaves the cursor in the sheet width with its text
// selected.
inline void expect_each_load_empties_the_counts(QWidget* w,
                                                std::initializer_list<const char*> sets) {
  for (const char* set : sets) {
    SCOPED_TRACE(set);
    control<QLineEdit>(w, "rows")->setText("4");
    control<QLineEdit>(w, "columns")->setText("3");
    control<QLineEdit>(w, "prt_wd")->setFocus();
    pick(w, set);
    EXPECT_EQ(control<QLineEdit>(w, "rows")->text(), "");
    EXPECT_EQ(control<QLineEdit>(w, "columns")->text(), "");
    EXPECT_TRUE(control<QCheckBox>(w, "auto_rotate")->isChecked());
    EXPECT_EQ(control<QCheckBox>(w, "auto_rotate")->text(), "Auto Rotate");
    auto* sheet_width = control<QLineEdit>(w, "sh_wd");
    EXPECT_EQ(w->focusWidget(), sheet_width);
    EXPECT_EQ(sheet_width->selectedText(), sheet_width->text());
  }
}

// A preset's colour selects its row of the colour popup and stores its value;
// a colour the popup lacks selects no row and keeps the colour in force; the
// set "Custom" gives "Black" back. The window opened with the presets
// "Red set" (cut_mark_color "red") and "Grey set" ("Grey"), and loaded the
// first.
inline void expect_preset_colours(QWidget* w) {
  auto* popup = control<color_picker>(w, "cut_color_picker");
  auto* colour = control<QLineEdit>(w, "cut_mark_color");
  EXPECT_EQ(popup->currentText(), "Red");
  EXPECT_EQ(colour->text(), "0 1 1 0");
  pick(w, "Grey set");
  EXPECT_EQ(popup->currentIndex(), -1);
  EXPECT_EQ(colour->text(), "0 1 1 0");
  pick(w, "Red set");
  EXPECT_EQ(popup->currentText(), "Red");
  EXPECT_EQ(colour->text(), "0 1 1 0");
  pick(w, "Grey set");
  pick(w, "Custom");
  EXPECT_EQ(popup->currentText(), "Black");
  EXPECT_EQ(colour->text(), "0 0 0 1");
}

// Sheet presets whose names are not theirs alone: the built-in set's name in
// three letter cases, then a name twice and once more in another case. Each
// has its own sheet width, 101 mm for the first to 106 mm for the last.
inline void add_presets_named_alike() {
  const char* names[] = {"custom", "CUSTOM", "Custom", "Twin", "Twin", "twin"};
  int width = 100;
  for (const char* name : names) {
    const QString n = name;
    Module1::default_group_name << n;
    Module1::default_group_val << n + ":type:sheet\r" + n + ":pref_unit:mm\r" + n +
                                      ":sh_wd:" + QString::number(++width);
  }
}

// A defaults file whose first sheet preset is named "custom": a sheet of
// 100 x 200 mm with a print area of 95 x 195 mm, and a second one after it.
inline const QByteArray kPresetNamedCustomFile =
    "default_font~DejaVu Sans,Book,10\n"
    "custom:type:sheet\rcustom:pref_unit:mm\rcustom:pl_wd:\rcustom:pl_ht:\rcustom:pl_o:\r"
    "custom:pl_g:\rcustom:sh_wd:100\rcustom:sh_ht:200\rcustom:prt_wd:95\rcustom:prt_ht:195\r"
    "custom:bleed:0\rcustom:bleed_length:1\rcustom:bleed_offset:1\rcustom:cut_mark_color:Black\n"
    "A4:type:sheet\nA4:pref_unit:mm\nA4:sh_wd:210\nA4:sh_ht:297\n";

// Every row of the sheet-size popup loads its own set, whatever its name:
// row 0 the built-in "Custom", each other row its own preset. The window
// opened with add_presets_named_alike's presets and loaded the first.
inline void expect_each_row_loads_its_own_set(QWidget* w) {
  auto* sets = control<QComboBox>(w, "set_names");
  auto* sheet_width = control<QLineEdit>(w, "sh_wd");
  ASSERT_EQ(sets->count(), 7);
  EXPECT_EQ(sets->currentIndex(), 1);
  EXPECT_EQ(sheet_width->text(), "101.00");
  // Down the popup and back up, so that each row is loaded after others.
  for (const int row : {0, 2, 3, 4, 5, 6, 5, 4, 3, 1, 0, 3}) {
    SCOPED_TRACE(sets->itemText(row).toStdString() + " in row " + std::to_string(row));
    sets->setCurrentIndex(row);
    EXPECT_EQ(sheet_width->text(),
              row == 0 ? QString("320.00") : QString::number(100 + row) + ".00");
  }
}

// One use of the job description editor: the description before, what the
// user does in the editor, and the description after.
struct DescriptionEdit {
  const char* what;
  QString before;
  std::function<void(get_input&)> in_dialog;
  QString after;
};

// A press on the job label opens the editor on the description; the
// description is what the editor gives back.
inline void expect_description_edits(QWidget* w, const char* job_label,
                                     std::initializer_list<DescriptionEdit> edits) {
  for (const DescriptionEdit& e : edits) {
    SCOPED_TRACE(e.what);
    control<QLineEdit>(w, "job_desc")->setText(e.before);
    ModalScript<get_input> script;
    QString shown;
    script.then([&](get_input& d) {
      shown = control<QPlainTextEdit>(&d, "TextArea1")->toPlainText();
      e.in_dialog(d);
    });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control<QLabel>(w, job_label), &press);
    EXPECT_EQ(script.shown, 1);
    EXPECT_EQ(shown, e.before);
    EXPECT_EQ(control<QLineEdit>(w, "job_desc")->text(), e.after);
  }
}

// A click on "HELP" shows the window's help window, titled `title`, and
// waits until it is closed; the module window stays open.
inline void expect_help_shown(QDialog* w, const QString& title) {
  ModalScript<QDialog> script;
  QString shown;
  script.then([&](QDialog& help) {
    shown = help.windowTitle();
    help.reject();
  });
  click(w, "help_button");
  EXPECT_EQ(script.shown, 1);
  EXPECT_EQ(shown, title);
  EXPECT_TRUE(w->isVisible());
}

}  // namespace window_steps
