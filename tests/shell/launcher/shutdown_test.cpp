/*
 * Tests what the launcher does when it is closed. It asks whether to save preferences on a first
 * start, or when the unit, tolerance or view box differ from what was loaded. It writes pref.txt
 * as a single line of "key~value" items joined by "|", and it keeps the old file and reports a
 * failed save. It also covers a close with module windows open: the open-windows question, the
 * order the windows close in, and a busy window that stops the close. Each test starts the
 * launcher through the fixture's start(), whose scripted dialogs record questions and messages and
 * answer with the answers list in the order the questions come. Module1 state lasts across
 * launchers, so loops reset it before each start.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <functional>

#include "common/text_functions.h"
#include "defaults/defaults.h"
#include "launcher_fixture.h"
#include "single_copy/single_copy.h"
#include "support/file_kinds.h"
#include "support/modal.h"
#include "support/write_limits.h"

namespace {

// Both questions are compared to the recorded ones by exact text, so any change of wording fails
// every test that checks them.
const QString kCloseQuestion = "There are Open Windows. Do you wish to close them and logout?";
const QString kSaveQuestion = "Save Preferences ?";

using Shutdown = LauncherTest;

// With no pref.txt the start is a first start, so closing asks to save even though nothing
// changed. Yes writes the first-run values (unit mm, tolerance 1, box unticked) as one line ending
// in "\n".
TEST_F(Shutdown, FirstCloseAlwaysOffersToSaveAndYesWritesTheFile) {
  start();
  dialogs.answers = {true};
  click(launcher.get(), "PushButton1");
  EXPECT_EQ(dialogs.questions, QStringList{kSaveQuestion});
  EXPECT_EQ(readAll(data("pref.txt")), "pref_unit~mm|tolerance~1|view_imposed~0\n");
  EXPECT_TRUE(Module1::pref_change);
}

// The answer No still lets the close go ahead (close() returns true); it only skips the write.
TEST_F(Shutdown, NoToSavingLeavesNoFile) {
  start();
  dialogs.answers = {false};
  EXPECT_TRUE(launcher->close());
  EXPECT_EQ(dialogs.questions, QStringList{kSaveQuestion});
  EXPECT_FALSE(QFileInfo::exists(data("pref.txt")));
}

// Each case compares against the loaded values, not against whether a control was touched, so a
// change that is undone asks nothing. The stored line ends in "\r\n" and the answer is No, so the
// file must stay byte for byte as written.
TEST_F(Shutdown, OnlyAChangedUnitViewBoxOrToleranceOffersToSave) {
  const QByteArray stored = "pref_unit~mm|tolerance~0|view_imposed~0\r\n";
  struct Case {
    const char* name;
    std::function<void(main_menu&)> act;
    bool asks;
  };
  const Case cases[] = {
      {"nothing changed", [](main_menu&) {}, false},
      {"unit changed and back",
       [](main_menu& w) {
         // Index 0 is mm, the stored unit, so going to 1 and back leaves the unit as loaded.
         control<QComboBox>(&w, "unit_menu")->setCurrentIndex(1);
         control<QComboBox>(&w, "unit_menu")->setCurrentIndex(0);
       },
       false},
      {"unit changed",
       [](main_menu& w) { control<QComboBox>(&w, "unit_menu")->setCurrentIndex(2); }, true},
      {"box ticked",
       [](main_menu& w) { control<QCheckBox>(&w, "view_imposed_pdf")->setChecked(true); }, true},
      {"box ticked and unticked",
       [](main_menu& w) {
         control<QCheckBox>(&w, "view_imposed_pdf")->setChecked(true);
         control<QCheckBox>(&w, "view_imposed_pdf")->setChecked(false);
       },
       false},
      {"tolerance alone", [](main_menu& w) { control<QLineEdit>(&w, "tolerance")->setText("5"); },
       true},
      {"tolerance changed and back",
       [](main_menu& w) {
         // "0" is the stored tolerance~0, so this case ends where it began.
         control<QLineEdit>(&w, "tolerance")->setText("5");
         control<QLineEdit>(&w, "tolerance")->setText("0");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case rewrites the file and resets Module1, so no case sees the values or the
    // pref_change flag left by the one before it.
    writePrefs(stored);
    Module1::reset_state();
    dialogs.questions.clear();
    dialogs.answers = {false};
    main_menu& w = start();
    c.act(w);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(dialogs.questions.size(), c.asks ? 1 : 0);
    EXPECT_EQ(readAll(data("pref.txt")), stored);
  }
}

TEST_F(Shutdown, SavedPreferencesComeBackAtTheNextStart) {
  main_menu& first = start();
  // Index 1 is "in"; the saved line shows that pref_unit follows the combo while the tolerance is
  // stored as a number.
  control<QComboBox>(&first, "unit_menu")->setCurrentIndex(1);
  control<QLineEdit>(&first, "tolerance")->setText("10mm");
  control<QCheckBox>(&first, "view_imposed_pdf")->setChecked(true);
  dialogs.answers = {true};
  ASSERT_TRUE(first.close());
  // The text "10mm" is not saved as typed: the file holds 28.35, the same value that size_tol
  // carries at the next start.
  EXPECT_EQ(readAll(data("pref.txt")), "pref_unit~in|tolerance~28.35|view_imposed~1\n");

  Module1::reset_state();
  dialogs.questions.clear();
  main_menu& second = start();
  EXPECT_EQ(Module1::pref_unit, "in");
  EXPECT_EQ(control<QComboBox>(&second, "unit_menu")->currentIndex(), 1);
  EXPECT_DOUBLE_EQ(Module1::size_tol, 28.35);
  EXPECT_EQ(control<QLineEdit>(&second, "tolerance")->text(), "28.35");
  EXPECT_TRUE(control<QCheckBox>(&second, "view_imposed_pdf")->isChecked());
  EXPECT_TRUE(Module1::view_imposed);
  // The second launcher's values equal what it loaded, so its close asks nothing.
  EXPECT_TRUE(second.close());
  EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(Shutdown, PastedLineBreaksInTheToleranceKeepTheFileOneLine) {
  // A spreadsheet cell copies with a line end; what follows it in the file
  // must still be read at the next start.
  main_menu& first = start();
  control<QCheckBox>(&first, "view_imposed_pdf")->setChecked(true);
  // The clipboard text ends in "\r\n"; size_tol still reads 28.35, and the saved file must stay
  // one line so that view_imposed~1 after the tolerance is found again.
  QApplication::clipboard()->setText("28.35\r\n");
  control<QLineEdit>(&first, "tolerance")->setFocus();
  control<QLineEdit>(&first, "tolerance")->selectAll();
  control<QLineEdit>(&first, "tolerance")->paste();
  EXPECT_DOUBLE_EQ(Module1::size_tol, 28.35);
  dialogs.answers = {true};
  ASSERT_TRUE(first.close());
  EXPECT_EQ(split_text_lines(readAll(data("pref.txt"))).size(), 1);

  Module1::reset_state();
  main_menu& second = start();
  EXPECT_TRUE(control<QCheckBox>(&second, "view_imposed_pdf")->isChecked());
  EXPECT_DOUBLE_EQ(Module1::size_tol, 28.35);
}

// A tolerance text the next start would read otherwise is saved as the
// number in force: a "|" would start an item of its own, and a line longer
// than the start reads would lose what follows it.
TEST_F(Shutdown, AToleranceTheNextStartWouldReadOtherwiseIsSavedAsItsNumber) {
  struct Case {
    const char* what;
    QString tolerance;
    bool view;
    double size_tol;
  };
  // In the first case the text holds "|pref_unit~cm": unit mm at the next start shows it did not
  // become an item of its own. The second case is "3" followed by 30000 three-byte UTF-8
  // characters (90000 bytes), and the ticked box after it must survive.
  const Case cases[] = {
      {"an item inside the text", "1|pref_unit~cm|x", false, 1},
      {"a text longer than a line is read", "3" + QString(30000, QChar(0x20AC)), true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Module1::reset_state();
    main_menu& first = start();
    control<QLineEdit>(&first, "tolerance")->setText(c.tolerance);
    control<QCheckBox>(&first, "view_imposed_pdf")->setChecked(c.view);
    dialogs.answers = {true};
    ASSERT_TRUE(first.close());

    Module1::reset_state();
    main_menu& second = start();
    EXPECT_EQ(Module1::pref_unit, "mm");
    EXPECT_EQ(control<QCheckBox>(&second, "view_imposed_pdf")->isChecked(), c.view);
    EXPECT_DOUBLE_EQ(Module1::size_tol, c.size_tol);
    // The field shows the number that is in force (formatted by number_text), not the text that
    // was typed.
    EXPECT_EQ(control<QLineEdit>(&second, "tolerance")->text(), number_text(c.size_tol));
  }
}

TEST_F(Shutdown, FailedSaveKeepsTheOldFileAndSaysSo) {
  const QByteArray stored = "pref_unit~cm|tolerance~3|view_imposed~0\n";
  writePrefs(stored);
  main_menu& w = start();
  control<QComboBox>(&w, "unit_menu")->setCurrentIndex(1);
  dialogs.answers = {true};
  {
    // The size limit of 8 bytes is below the length of the new line, so the write fails; it
    // applies only inside this block.
    FileSizeLimit limit(8);
    EXPECT_TRUE(w.close());
  }
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(
      dialogs.messages[0].startsWith("Unable to save the preferences file " + data("pref.txt")));
  EXPECT_EQ(readAll(data("pref.txt")), stored);
  // Only the three earlier entries remain, so the failed save leaves no other file behind in the
  // data folder.
  EXPECT_EQ(entriesOf(dir.dataFolder()), (QStringList{"pref.txt", "scripts", "start_pdfo.pdf"}));
}

// A save replaces a regular file or makes a new one in the data folder; a
// link is followed to a regular file only, and what else stands at the path
// is left as it is, with the save's message.
TEST_F(Shutdown, SavesOnlyOverARegularFile) {
  const QByteArray saved = "pref_unit~mm|tolerance~1|view_imposed~0\n";
  int n = 0;
  // Each case gets its own "elsewhere N" path from ++n, so a target that one case places does not
  // meet the next case.
  for (const file_kinds::SaveCase& c : file_kinds::kSaveCases) {
    SCOPED_TRACE(c.what);
    Module1::reset_state();
    dialogs.messages.clear();
    // Clearing pref.txt makes each start a first start, so close always reaches the save and its
    // outcome can be checked.
    file_kinds::clear(data("pref.txt"));  // a first start: closing offers to save
    main_menu& w = start();
    const file_kinds::SaveScene scene(c, data("pref.txt"),
                                      dir.file(QString("elsewhere %1").arg(++n)));
    dialogs.answers = {true};
    EXPECT_TRUE(w.close());
    if (c.saves) {
      EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
    } else {
      ASSERT_EQ(dialogs.messages.size(), 1);
      EXPECT_TRUE(dialogs.messages[0].startsWith("Unable to save the preferences file " +
                                                 data("pref.txt")));
    }
    scene.expect_after_save(saved);
  }
}

TEST_F(Shutdown, CloseRequestWhileAModuleWindowIsOpenAsksFirst) {
  main_menu& w = start();
  // "No": both windows stay open.
  dialogs.answers = {false};
  bool closed = true;
  // whenModal runs the callback once the module window is modal inside its exec(). The click on
  // menu button 3 (the single_copy window) returns only after that window closes, so `closed` is
  // checked after the click.
  testing_modal::whenModal([&](QWidget* modal) {
    closed = w.close();
    EXPECT_TRUE(modal->isVisible());
    EXPECT_EQ(Module1::openwindows, QStringList{"single_copy"});
    modal->close();
  });
  member<QPushButton>(&w, "menu", 3)->click();
  EXPECT_FALSE(closed);
  EXPECT_EQ(dialogs.questions, QStringList{kCloseQuestion});

  // "Yes": the module window closes, then the launcher offers to save.
  dialogs.questions.clear();
  // The first answer (Yes) closes the module window; the second (No) declines the save question
  // that follows.
  dialogs.answers = {true, false};
  testing_modal::whenModal([&](QWidget* modal) {
    closed = w.close();
    EXPECT_FALSE(modal->isVisible());
    EXPECT_TRUE(Module1::openwindows.isEmpty());
  });
  member<QPushButton>(&w, "menu", 3)->click();
  EXPECT_TRUE(closed);
  EXPECT_EQ(dialogs.questions, (QStringList{kCloseQuestion, kSaveQuestion}));
  EXPECT_TRUE(Module1::openwindows.isEmpty());
}

TEST_F(Shutdown, OpenWindowsCloseLastListedFirst) {
  main_menu& w = start();
  QStringList order;
  // Both windows are shown without exec() and listed in the order single_copy, defaults; the
  // finished signal records the order in which they close.
  for (ModuleWindow* m : {static_cast<ModuleWindow*>(single_copy::get()),
                          static_cast<ModuleWindow*>(defaults::get())}) {
    Module1::openwindows.append(m->windowName());
    QObject::connect(m, &QDialog::finished, [&order, m] { order << m->windowName(); });
    m->show();
  }
  dialogs.answers = {true};
  // close_app closes the windows last-listed first but still returns false; called again with
  // nothing open, it asks no question.
  EXPECT_FALSE(w.close_app());
  EXPECT_EQ(order, (QStringList{"defaults", "single_copy"}));
  EXPECT_TRUE(Module1::openwindows.isEmpty());
  EXPECT_EQ(dialogs.questions, QStringList{kCloseQuestion});
  EXPECT_FALSE(w.close_app());  // nothing open: no question
  EXPECT_EQ(dialogs.questions.size(), 1);
}

TEST_F(Shutdown, WindowRunningAJobKeepsTheLauncherOpen) {
  main_menu& w = start();
  single_copy* job = single_copy::get();
  Module1::openwindows = {"single_copy"};
  job->show();
  // A busy window makes the launcher stay open even after Yes: the window stays visible and stays
  // listed.
  job->setBusy(true);
  dialogs.answers = {true};
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(job->isVisible());
  EXPECT_EQ(Module1::openwindows, QStringList{"single_copy"});
  EXPECT_EQ(dialogs.questions, QStringList{kCloseQuestion});
  // Busy is cleared first so that the window can be closed before the test ends.
  job->setBusy(false);
  job->close();
}

}  // namespace
