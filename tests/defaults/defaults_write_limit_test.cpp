// The defaults window under a file-size limit, in a child process set up as
// the program sets itself up: saving, clearing and exporting fail with their
// messages instead of killing the program (with every unsaved preset), and
// the old files stay whole.
#include <QDir>

#include "defaults_window_support.h"
#include "support/child_process.h"

namespace {

using namespace defaults_testing;
using DefaultsWriteLimit = DefaultsWindowTest;

TEST_F(DefaultsWriteLimit, SavesFailWithTheirMessages) {
  struct Case {
    const char* button;
    QString message_start;
  };
  const QString exported = dir.file("out/" + defaults_file::kExchangeName);
  const Case cases[] = {
      {"save_button", "Unable to save the defaults file " + Module1::defaults_folder + "\r"},
      {"clear_button", "Unable to clear the defaults file " + Module1::defaults_folder + "\r"},
      {"export_button", "Unable to save " + defaults_file::kExchangeName + "\r"},
  };
  ASSERT_TRUE(QDir().mkpath(dir.file("out")));
  ASSERT_TRUE(writeAll(exported, "the older export\n"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    TearDown();
    SetUp();
    writeDefaults({sheet_record("A4", "mm", kA4)});
    const QByteArray stored = defaultsFile();
    defaults* w = open();
    control<QLineEdit>(w, "set_name")->setText("B5");
    click(w, "add_button");  // an unsaved preset
    const QStringList before = entriesOf(dir.path()), out_before = entriesOf(dir.file("out"));
    dialogs.messages.clear();
    dialogs.answers = {true};
    dialogs.saved_file = {exported};
    const int status = child_process::save_under_write_limit(
        [&] {
          click(w, c.button);
          return true;
        },
        dialogs.messages, c.message_start);
    ASSERT_TRUE(WIFEXITED(status)) << child_process::describe(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(defaultsFile(), stored);
    EXPECT_EQ(readAll(exported), "the older export\n");
    EXPECT_EQ(entriesOf(dir.path()), before);
    EXPECT_EQ(entriesOf(dir.file("out")), out_before);
  }
}

}  // namespace
