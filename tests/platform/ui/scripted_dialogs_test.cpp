/*
 * Tests the scripted dialogs: constructing one makes ui::dialogs() return it, and destroying it
 * restores whatever was installed before, so nested instances stack. Questions and file pickers
 * take their answers from the scripted lists front first, and every call's arguments are recorded
 * for the test to check. With nothing scripted, questions answer no, pickers return empty, and the
 * unanswered count rises.
 */
#include "platform/ui/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptedDialogs, InstallsItselfAndRestoresThePreviousDialogs) {
  ui::Dialogs* before = &ui::dialogs();
  // Before any script is installed, the current dialogs are the Qt-backed ones.
  EXPECT_NE(dynamic_cast<ui::QtDialogs*>(before), nullptr);
  {
    ui::ScriptedDialogs outer;
    EXPECT_EQ(&ui::dialogs(), &outer);
    {
      ui::ScriptedDialogs inner;
      EXPECT_EQ(&ui::dialogs(), &inner);
      // A call through ui::dialogs() reaches only the innermost instance, so outer's messages stay
      // empty (checked at 21).
      ui::dialogs().message("to the inner one");
      EXPECT_EQ(inner.messages, QStringList{"to the inner one"});
    }
    // Destroying inner restores outer, not the Qt dialogs.
    EXPECT_EQ(&ui::dialogs(), &outer);
    EXPECT_TRUE(outer.messages.isEmpty());
  }
  EXPECT_EQ(&ui::dialogs(), before);
}

TEST(ScriptedDialogs, AnswersFromTheScriptAndRecordsWhatWasShown) {
  ui::ScriptedDialogs d;
  // Each list is consumed from the front, one entry per call: the first question gets true and the
  // second gets false.
  d.answers = {true, false};
  d.chosen_files = {QStringList{"/a/1.pdf", "/a/2.pdf"}};
  d.chosen_file = {"/a/info.pdf"};
  d.saved_file = {"/b/out.txt"};
  // A false result makes openWithDefaultApp run its failure callback, counted once at 51.
  d.open_with_result = false;
  QStringList seen_in_callback;
  d.on_message = [&](const QString& text) {
    // Recorded before the callback runs.
    EXPECT_EQ(d.messages.last(), text);
    seen_in_callback.append(text);
  };

  ui::Dialogs& dialogs = ui::dialogs();
  dialogs.message("Done.");
  EXPECT_TRUE(dialogs.question("Save Preferences ?"));
  EXPECT_FALSE(dialogs.question("Quit without saving changes ?"));
  EXPECT_EQ(
      dialogs.openFiles("Select PDF files to be modified", "PDF (*.pdf *.PDF)", "/home/u/Desktop"),
      (QStringList{"/a/1.pdf", "/a/2.pdf"}));
  EXPECT_EQ(dialogs.openFile("PDF (*.pdf *.PDF)"), "/a/info.pdf");
  EXPECT_EQ(dialogs.saveFile("Text (*.txt)", "trelm_impose defaults.txt"), "/b/out.txt");
  int could_not_open = 0;
  dialogs.openWithDefaultApp("/a/1_ups.pdf", [&] { ++could_not_open; });
  EXPECT_EQ(could_not_open, 1);

  EXPECT_EQ(d.messages, QStringList{"Done."});
  EXPECT_EQ(seen_in_callback, QStringList{"Done."});
  EXPECT_EQ(d.questions, (QStringList{"Save Preferences ?", "Quit without saving changes ?"}));
  ASSERT_EQ(d.open_files_calls.size(), 1u);
  EXPECT_EQ(d.open_files_calls[0].title, "Select PDF files to be modified");
  EXPECT_EQ(d.open_files_calls[0].filter, "PDF (*.pdf *.PDF)");
  EXPECT_EQ(d.open_files_calls[0].folder, "/home/u/Desktop");
  EXPECT_EQ(d.open_file_filters, QStringList{"PDF (*.pdf *.PDF)"});
  ASSERT_EQ(d.save_file_calls.size(), 1u);
  EXPECT_EQ(d.save_file_calls[0].filter, "Text (*.txt)");
  EXPECT_EQ(d.save_file_calls[0].default_name, "trelm_impose defaults.txt");
  EXPECT_EQ(d.opened_with_default_app, QStringList{"/a/1_ups.pdf"});
  // Every call found a scripted answer, and every scripted entry was used.
  EXPECT_EQ(d.unanswered, 0);
  EXPECT_TRUE(d.answers.empty() && d.chosen_files.empty() && d.chosen_file.empty() &&
              d.saved_file.empty());
}

TEST(ScriptedDialogs, AnEmptyScriptAnswersNoOrCancelAndCountsIt) {
  ui::ScriptedDialogs d;
  ui::Dialogs& dialogs = ui::dialogs();
  // The question is still recorded even though no answer is scripted for it.
  EXPECT_FALSE(dialogs.question("Ok to proceed ?"));
  EXPECT_TRUE(dialogs.openFiles("t", "f", "/").isEmpty());
  EXPECT_TRUE(dialogs.openFile("f").isEmpty());
  EXPECT_TRUE(dialogs.saveFile("f", "n").isEmpty());
  dialogs.message("a message needs no answer");
  dialogs.openWithDefaultApp("/x.pdf", [] { ADD_FAILURE() << "opened by default"; });
  // The four are the question and the three pickers; the message needs no answer, and
  // openWithDefaultApp neither counts nor runs its failure callback.
  EXPECT_EQ(d.unanswered, 4);
  EXPECT_EQ(d.questions, QStringList{"Ok to proceed ?"});
}

}  // namespace
