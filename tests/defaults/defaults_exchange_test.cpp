/*
 * Tests exporting the defaults window's font and presets to an exchange file and importing them
 * back. Export writes to the path the scripted save dialog returns and leaves the defaults file
 * alone. Import replaces the presets, and the font when the file has a font line, from the path
 * the scripted chooser returns, and leaves them unsaved. Each test writes a defaults file through
 * the fixture, opens the window and clicks named buttons. Before each click it queues the answers
 * the `dialogs` double hands out, then compares the messages and questions recorded there and the
 * shared Module1 lists with the window's rows.
 */
#include <QDir>
#include <QFileInfo>
#include <unistd.h>

#include "defaults_window_support.h"
#include "support/file_kinds.h"
#include "window_kit/file_types.h"

namespace {

using namespace defaults_testing;
using DefaultsExchange = DefaultsWindowTest;

// The message a successful import shows; "\r" splits it into two lines, as in the other messages
// these tests expect.
const QString kImported = "Defaults imported.\rClick the Save Defaults Button to confirm.";

TEST_F(DefaultsExchange, ExportCarriesUnsavedEditsAndImportBringsThemBack) {
  writeDefaults({sheet_record("A4", "mm", kA4)}, {plate_record("Pl", "in", {"20", "30"})});
  const QByteArray file = defaultsFile();
  defaults* w = open();
  control<QLineEdit>(w, "set_name")->setText("B5");
  click(w, "add_button");
  control<QLineEdit>(w, "font_size")->setText("14");
  // Taken after the unsaved add and the typed font size, so the comparison after import proves the
  // export carried those edits rather than the file's own content.
  const defaults_file::Presets before = defaults_file::module_presets();

  const QString path = dir.file("out/" + defaults_file::kExchangeName);
  ASSERT_TRUE(QDir().mkdir(dir.file("out")));
  // The one path the scripted save dialog returns for the export click.
  dialogs.saved_file = {path};
  click(w, "export_button");
  ASSERT_EQ(dialogs.save_file_calls.size(), 1u);
  EXPECT_EQ(dialogs.save_file_calls[0].default_name, "trelm_impose defaults.txt");
  EXPECT_EQ(dialogs.save_file_calls[0].filter, FileTypes1::Text().nameFilter());
  EXPECT_EQ(dialogs.messages, QStringList{"Defaults saved as trelm_impose defaults.txt"});
  // The header line comes first, then the font line, which already holds the size 14 typed above
  // though it was never saved.
  EXPECT_TRUE(
      readAll(path).startsWith("TRELM IMPOSE Defaults\ndefault_font~Nimbus Mono,Italic,14\n"));
  EXPECT_EQ(defaultsFile(), file);  // the defaults file is not touched
  EXPECT_TRUE(enabled(w, "save_button"));

  // Saved and cleared, then imported: the same presets, order and font.
  click(w, "save_button");
  // Clearing asks a question; this one queued answer confirms it.
  dialogs.answers = {true};
  click(w, "clear_button");
  // Changed to 8 so that finding 14 after the import proves the import set the font size.
  Module1::default_size = 8;
  // Saving the cleared state first leaves nothing unsaved, so the import below asks no question
  // and needs no queued answer.
  click(w, "save_button");
  dialogs.chosen_file = {path};
  dialogs.messages.clear();
  click(w, "import_button");
  EXPECT_EQ(dialogs.messages, QStringList{kImported});
  const defaults_file::Presets after = defaults_file::module_presets();
  EXPECT_EQ(after.sheet_names, before.sheet_names);
  EXPECT_EQ(after.sheet_records, before.sheet_records);
  EXPECT_EQ(after.plate_names, before.plate_names);
  EXPECT_EQ(after.plate_records, before.plate_records);
  EXPECT_EQ(rows(paper_list(w)), (QStringList{"A4", "B5"}));
  EXPECT_EQ(rows(control<QTreeWidget>(w, "plate_names")), QStringList{"Pl"});
  EXPECT_EQ(Module1::default_size, 14);
  // The imported presets are unsaved, and no row is selected after the import.
  EXPECT_TRUE(enabled(w, "save_button"));
  EXPECT_EQ(selected_row(paper_list(w)), -1);
  // Saving writes the imported presets, plates after sheets.
  click(w, "save_button");
  // Read straight from disk to check what Save Defaults wrote.
  defaults_file::Content content;
  ASSERT_EQ(defaults_file::read(Module1::defaults_folder, &content), defaults_file::ReadStatus::ok);
  EXPECT_EQ(content.presets.sheet_records, before.sheet_records);
  EXPECT_EQ(content.presets.plate_records, before.plate_records);
}

// Every case starts from a freshly written file holding sheet A4, plate Old and the font
// Liberation Serif, Bold, 12. An import replaces the sheet and plate lists as a whole. The font
// changes only when a font line comes with at least one preset. A file with a header and a font
// line but no record leaves everything as it was and says no presets were found.
TEST_F(DefaultsExchange, ImportingFiles) {
  const QString none = "No presets found in exchange.txt";
  struct Case {
    const char* what;
    QByteArray bytes;  // nullptr-like empty with `missing`
    bool missing;
    QStringList messages, sheets, plates;
    const char* font;  // the default font afterwards
    // Whether Save Defaults is enabled afterwards, that is, whether the import changed anything.
    bool changed;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"header in other letter case", "trelm impose defaults\nB5:type:sheet\n", false,
       {kImported}, {"B5"}, {}, "Liberation Serif", true},
      {"header, font line and a plate", "TRELM IMPOSE Defaults\r\n"
       "default_font~Nimbus Mono,Bold,8\r\nPl:type:plate\rPl:pl_wd:510\r\n",
       false, {kImported}, {}, {"Pl"}, "Nimbus Mono", true},
      // Nothing to import: the presets and the font stay as they were.
      {"header and font line", "TRELM IMPOSE Defaults\r\ndefault_font~Nimbus Mono,Bold,8\r\n",
       false, {none}, {"A4"}, {"Old"}, "Liberation Serif", false},
      {"header only", "TRELM IMPOSE Defaults\n", false, {none}, {"A4"}, {"Old"},
       "Liberation Serif", false},
      {"header, then text", "TRELM IMPOSE Defaults\nDear printer,\nplease find attached\n",
       false, {none}, {"A4"}, {"Old"}, "Liberation Serif", false},
      {"header, font line, then bytes", QByteArray("TRELM IMPOSE Defaults\n"
       "default_font~Nimbus Mono,Bold,8\n\x89PNG\x1a\x00\x01:\xff\xfe:\x02\n", 67),
       false, {none}, {"A4"}, {"Old"}, "Liberation Serif", false},
      {"a blank after the header", "TRELM IMPOSE Defaults \nB5:type:sheet\n", false,
       {"Invalid Default File"}, {"A4"}, {"Old"}, "Liberation Serif", false},
      {"a blank before the header", " TRELM IMPOSE Defaults\nB5:type:sheet\n", false,
       {"Invalid Default File"}, {"A4"}, {"Old"}, "Liberation Serif", false},
      {"a defaults file", "default_font~Nimbus Mono,Bold,8\nB5:type:sheet\n", false,
       {"Invalid Default File"}, {"A4"}, {"Old"}, "Liberation Serif", false},
      {"a missing file", "", true, {"Unable to find gone.txt"}, {"A4"}, {"Old"},
       "Liberation Serif", false},
      // The user's own preset, under the built-in sheet size's name.
      {"a sheet preset named custom", "TRELM IMPOSE Defaults\ncustom:type:sheet\r"
       "custom:sh_wd:100\n", false, {kImported}, {"custom"}, {}, "Liberation Serif", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    // For example, "header, font line and a plate" ends with no sheets, plates {"Pl"} and the font
    // Nimbus Mono. Its plate record has its two fields joined by a bare "\r" inside a line ended
    // by "\r\n".
    SCOPED_TRACE(c.what);
    // Rewritten for each case so that no case sees an earlier case's import.
    writeDefaults({sheet_record("A4", "mm", kA4)}, {plate_record("Old", "mm", {"1"})},
                  {"Liberation Serif", "Bold", 12});
    defaults* w = open();
    // The missing case uses a path that is never written.
    const QString path = dir.file(c.missing ? "gone.txt" : "exchange.txt");
    if (!c.missing) {
      ASSERT_TRUE(writeAll(path, c.bytes));
    }
    dialogs.chosen_file = {path};
    dialogs.messages.clear();
    click(w, "import_button");
    // The window opens with nothing unsaved, so no case asks before replacing.
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(dialogs.messages, c.messages);
    EXPECT_EQ(rows(paper_list(w)), c.sheets);
    // The Module1 name lists must match the rows shown, with one record per name.
    EXPECT_EQ(Module1::default_group_name, c.sheets);
    EXPECT_EQ(Module1::default_group_val.size(), c.sheets.size());
    EXPECT_EQ(rows(control<QTreeWidget>(w, "plate_names")), c.plates);
    EXPECT_EQ(Module1::default_plate_name, c.plates);
    EXPECT_EQ(Module1::default_plate_val.size(), c.plates.size());
    EXPECT_EQ(Module1::default_font, c.font);
    EXPECT_EQ(enabled(w, "save_button"), c.changed);
    // Deleted so that the next case opens a new window on the rewritten file.
    delete w;
  }
}

TEST_F(DefaultsExchange, ImportAsksBeforeReplacingUnsavedEdits) {
  writeDefaults({sheet_record("A4", "mm", kA4)});
  const QString path = dir.file("exchange.txt");
  ASSERT_TRUE(writeAll(path, "TRELM IMPOSE Defaults\nB5:type:sheet\n"));
  defaults* w = open();
  control<QLineEdit>(w, "set_name")->setText("New");
  click(w, "add_button");
  dialogs.chosen_file = {path, path};
  // The first import is answered No and keeps the unsaved "New" row. The second is answered Yes
  // and takes the file's single B5.
  dialogs.answers = {false, true};
  click(w, "import_button");
  EXPECT_EQ(rows(paper_list(w)), (QStringList{"A4", "New"}));
  click(w, "import_button");
  EXPECT_EQ(rows(paper_list(w)), QStringList{"B5"});
  EXPECT_EQ(dialogs.questions.size(), 2);
  // A cancelled chooser does nothing.
  dialogs.messages.clear();
  click(w, "import_button");
  click(w, "export_button");
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_EQ(rows(paper_list(w)), QStringList{"B5"});
}

TEST_F(DefaultsExchange, ExportThatCannotWriteSaysSo) {
  defaults* w = open();
  // The folder does not exist, so the export cannot write.
  dialogs.saved_file = {dir.file("no such folder/x.txt")};
  click(w, "export_button");
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].startsWith("Unable to save x.txt"));
  // A failed export must not create the missing folder.
  EXPECT_FALSE(QFileInfo::exists(dir.file("no such folder")));
}

// The export writes over a regular file or makes a new one in the chosen
// folder; a link is followed to a regular file only, and nothing is made
// where a link points.
TEST_F(DefaultsExchange, ExportWritesOnlyOverARegularFile) {
  defaults* w = open();
  const QString path = dir.file("chosen/x.txt");
  ASSERT_TRUE(QDir().mkdir(dir.file("chosen")));
  // The bytes the export is expected to write: the module's current font and presets, composed as
  // an exchange file.
  const QByteArray bytes = defaults_file::compose_exchange(defaults_file::module_font(),
                                                           defaults_file::module_presets());
  int n = 0;
  for (const file_kinds::SaveCase& c : file_kinds::kSaveCases) {
    // Each case builds its own scene at the chosen path, and the counter gives each scene a
    // separate "elsewhere n" target, so no case reuses another case's link target.
    const file_kinds::SaveScene scene(c, path, dir.file(QString("elsewhere %1").arg(++n)));
    dialogs.saved_file = {path};
    dialogs.messages.clear();
    click(w, "export_button");
    ASSERT_EQ(dialogs.messages.size(), 1) << c.what;
    EXPECT_TRUE(dialogs.messages[0].startsWith(c.saves ? "Defaults saved as x.txt"
                                                       : "Unable to save x.txt"))
        << c.what << ": " << dialogs.messages[0].toStdString();
    // The scene checks what stands at the path and at its target after the click, given whether
    // this kind of entry may be written over.
    scene.expect_after_save(bytes);
  }
}

// An import neither waits on what is no regular file nor reads a huge file
// into memory: it says why the file cannot be read and keeps the presets.
TEST_F(DefaultsExchange, ImportReadsOnlyRegularFilesUpToTheLargest) {
  writeDefaults({sheet_record("A4", "mm", kA4)});
  defaults* w = open();
  const QString path = dir.file("x.txt");
  for (const file_kinds::ReadCase& c : file_kinds::kReadCases) {
    SCOPED_TRACE(c.what);
    // Puts at the path a kind of entry the import must refuse, holding an otherwise valid exchange
    // text.
    file_kinds::place_unreadable(c, path, "TRELM IMPOSE Defaults\nB5:type:sheet\r\n");
    dialogs.chosen_file = {path};
    dialogs.messages.clear();
    click(w, "import_button");
    // The file name, then after "\r" the reason that belongs to this kind of entry.
    EXPECT_EQ(dialogs.messages, QStringList{"Unable to read x.txt\r" + file_kinds::unread_reason(c)});
    EXPECT_EQ(rows(paper_list(w)), QStringList{"A4"});
    EXPECT_EQ(Module1::default_group_name, QStringList{"A4"});
    EXPECT_FALSE(enabled(w, "save_button"));
  }
}

// An exchange file as large as the program reads is imported; one byte more
// is refused with its size, and one the system will not open with its reason.
TEST_F(DefaultsExchange, ImportSaysWhyAFileCannotBeRead) {
  const QByteArray head =
      "TRELM IMPOSE Defaults\r\ndefault_font~Nimbus Mono,Bold,8\r\nBig:type:sheet\r\nBig:note:";
  // Builds an exchange file of exactly `size` bytes: the head, then 'x' padding, then "\r\n". The
  // "- 2" leaves room for those two final bytes.
  const auto exchange_of = [&head](qint64 size) {
    return head + QByteArray(size - head.size() - 2, 'x') + "\r\n";
  };
  struct Case {
    const char* what;
    QByteArray bytes;
    QFileDevice::Permissions permissions;
    QStringList messages, sheets;
  };
  const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  // clang-format off
  const std::vector<Case> cases = {
      {"as large as the program reads", exchange_of(kLargestDataFile), readable,
       {kImported}, {"Big"}},
      {"one byte larger", exchange_of(kLargestDataFile + 1), readable,
       {"Unable to read x.txt\rIt is 4,194,305 bytes, more than the 4,194,304 bytes (4 MiB) "
        "that the program reads."}, {"A4"}},
      {"not readable to the user", exchange_of(100), QFileDevice::WriteOwner,
       {"Unable to read x.txt\rPermission denied."}, {"A4"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Whoever may read every file reads this one too.
    if (c.permissions == QFileDevice::WriteOwner && ::geteuid() == 0) continue;
    writeDefaults({sheet_record("A4", "mm", kA4)});
    defaults* w = open();
    const QString path = dir.file("x.txt");
    // Removed first because the previous case left its file here.
    QFile::remove(path);
    ASSERT_TRUE(writeAll(path, c.bytes));
    // Checks that the builder hit the size exactly, since the limit test depends on it.
    ASSERT_EQ(QFileInfo(path).size(), c.bytes.size());
    ASSERT_TRUE(QFile::setPermissions(path, c.permissions));
    dialogs.chosen_file = {path};
    dialogs.messages.clear();
    click(w, "import_button");
    EXPECT_EQ(dialogs.messages, c.messages);
    EXPECT_EQ(rows(paper_list(w)), c.sheets);
    EXPECT_EQ(Module1::default_group_name, c.sheets);
    // Owner read and write restored so that the next case can remove the file and the temporary
    // folder can be cleaned up.
    ASSERT_TRUE(QFile::setPermissions(path, readable));
    delete w;
  }
}

}  // namespace
