// The launcher under a file-size limit, in a child process set up as the
// program sets itself up: saving pref.txt fails with its message instead of
// killing the program, and the old file stays whole.
#include <QComboBox>

#include "launcher_fixture.h"
#include "support/child_process.h"

namespace {

using WriteLimit = LauncherTest;

TEST_F(WriteLimit, SavingThePreferencesFailsWithItsMessage) {
  const QByteArray stored = "pref_unit~cm|tolerance~3|view_imposed~0\n";
  writePrefs(stored);
  main_menu& w = start();
  const QStringList before = entriesOf(dir.dataFolder());
  control<QComboBox>(&w, "unit_menu")->setCurrentIndex(1);
  dialogs.answers = {true};
  const int status = child_process::save_under_write_limit(
      [&] { return w.close(); }, dialogs.messages,
      "Unable to save the preferences file " + data("pref.txt"));
  ASSERT_TRUE(WIFEXITED(status)) << child_process::describe(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readAll(data("pref.txt")), stored);
  EXPECT_EQ(entriesOf(dir.dataFolder()), before);
}

}  // namespace
