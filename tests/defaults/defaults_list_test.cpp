/*
 * Tests the defaults window's list of sheet presets: moving rows with the arrows, deleting, adding
 * and replacing, adding standard sizes, and saving or clearing the defaults file. Edits change
 * Module1's name and record lists in memory and enable Save Defaults. The file changes only when
 * save_button or clear_button is clicked, and the tests read it back through defaults_file::read
 * or as raw bytes. The window's rows must match Module1::default_group_name and the names that
 * lead the records in default_group_val. Dialog answers are queued on the fixture's `dialogs`,
 * which also records the questions and messages the window raises. Other tests check how saving
 * and clearing treat whatever stands at the defaults path, including links and a file the window
 * could not read.
 */
#include <QDir>
#include <QFileInfo>
#include <QToolButton>
#include <climits>

#include "common/text_functions.h"
#include "defaults_window_support.h"
#include "common/defaults_file.h"
#include "support/file_kinds.h"

namespace {

using namespace defaults_testing;
using DefaultsList = DefaultsWindowTest;

// The five preset names in file order, which most cases in this file start from.
const QStringList kFive = {"A", "B", "C", "D", "E"};

// Why a sheet preset may not be named "Custom".
const QString kCustomTaken =
    "\"Custom\", in any letter case, names the sheet size the imposition windows offer first. "
    "Choose another name.";

// One mm sheet record per name in kFive. Its only length is the code of the name's first
// character, so "A" gets "65", and no two records are alike.
QStringList fiveRecords() {
  QStringList records;
  for (const QString& n : kFive)
    records << sheet_record(n, "mm", {QString::number(n[0].unicode())});
  return records;
}

// The names of the sheet records in the shared list, read from the records.
QStringList recordNames() {
  QStringList names;
  // The text before a record's first ':' is its name: "B:type:sheet\r..." gives "B". This checks
  // that records moved together with their names.
  for (const QString& r : Module1::default_group_val) names << r.section(':', 0, 0);
  return names;
}

TEST_F(DefaultsList, MovingUpAndDown) {
  struct Case {
    const char* what;
    int selected;
    int up, down;  // presses
    QStringList order;
    int selected_after;
    bool changed;
  };
  // A trace of "row n up n times": row 3 ("D") goes up three times, to rows 2, 1 and 0, giving D A
  // B C E with row 0 selected. A press that cannot move anything, at the top or bottom or with no
  // selection, changes nothing and leaves Save Defaults disabled.
  const std::vector<Case> cases = {
      {"third up once", 2, 1, 0, {"A", "C", "B", "D", "E"}, 1, true},
      {"row n up n times reaches the top", 3, 3, 0, {"D", "A", "B", "C", "E"}, 0, true},
      {"top row up, again", 0, 2, 0, kFive, 0, false},
      {"no row up and down", -1, 1, 1, kFive, -1, false},
      {"first down once", 0, 0, 1, {"B", "A", "C", "D", "E"}, 1, true},
      {"last row down", 4, 0, 1, kFive, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeDefaults(fiveRecords());
    const QByteArray file = defaultsFile();
    defaults* w = open();
    select_row(paper_list(w), c.selected);
    for (int i = 0; i < c.up; ++i) click(w, "UpDownArrows1_Up");
    for (int i = 0; i < c.down; ++i) click(w, "UpDownArrows1_Down");
    EXPECT_EQ(rows(paper_list(w)), c.order);
    EXPECT_EQ(Module1::default_group_name, c.order);
    EXPECT_EQ(recordNames(), c.order);
    EXPECT_EQ(selected_row(paper_list(w)), c.selected_after);
    if (c.selected_after >= 0) {
      // Moving a row keeps the moved preset loaded in the name field.
      EXPECT_EQ(control<QLineEdit>(w, "set_name")->text(), c.order[c.selected_after]);
    }
    EXPECT_EQ(enabled(w, "save_button"), c.changed);
    // Moves stay in memory until Save Defaults is clicked.
    EXPECT_EQ(defaultsFile(), file);
    click(w, "save_button");
    // Saved, the new order is the file's.
    defaults_file::Content content;
    ASSERT_EQ(defaults_file::read(Module1::defaults_folder, &content),
              defaults_file::ReadStatus::ok);
    EXPECT_EQ(content.presets.sheet_names, c.order);
    delete w;
  }
}

TEST_F(DefaultsList, Deleting) {
  struct Case {
    const char* what;
    int selected;
    const char* typed;  // into the name field before deleting
    bool answer;
    QStringList left;
    const char* name_after;
    bool changed;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"No keeps everything", 1, nullptr, false, kFive, "B", false},
      {"Yes removes it and loads the first", 1, nullptr, true, {"A", "C", "D", "E"}, "A", true},
      {"the selected one, whatever the name field holds", 2, "D", true, {"A", "B", "D", "E"},
       "A", true},
      {"no row selected: nothing", -1, nullptr, true, kFive, "", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeDefaults(fiveRecords());
    defaults* w = open();
    select_row(paper_list(w), c.selected);
    // The name field is emptied so that the expected empty name shows nothing was loaded.
    if (c.selected < 0) control<QLineEdit>(w, "set_name")->clear();
    if (c.typed) control<QLineEdit>(w, "set_name")->setText(c.typed);
    dialogs.questions.clear();
    dialogs.answers = {c.answer};
    click(w, "del_paper");
    if (c.selected >= 0)
      EXPECT_EQ(dialogs.questions, QStringList{"Delete " + kFive[c.selected] + " ?"});
    else
      EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(rows(paper_list(w)), c.left);
    EXPECT_EQ(Module1::default_group_name, c.left);
    EXPECT_EQ(recordNames(), c.left);
    EXPECT_EQ(control<QLineEdit>(w, "set_name")->text(), c.name_after);
    EXPECT_EQ(enabled(w, "save_button"), c.changed);
    delete w;
    // Cleared so that an answer the no-selection case never used does not reach the next case.
    dialogs.answers.clear();
  }
}

TEST_F(DefaultsList, DeletingTheOnlyPreset) {
  writeDefaults({sheet_record("A4", "mm", kA4)});
  const QByteArray file = defaultsFile();
  defaults* w = open();
  // Two answers: one for the delete question, one for the quit question that closing with unsaved
  // changes asks.
  dialogs.answers = {true, true};
  click(w, "del_paper");
  EXPECT_TRUE(rows(paper_list(w)).isEmpty());
  EXPECT_EQ(editor(w), (Editor{"", "mm", "      ", "Black", "   ", true}));
  // Once the last preset is gone, focus moves to the name field.
  EXPECT_EQ(w->focusWidget(), control<QLineEdit>(w, "set_name"));
  EXPECT_TRUE(enabled(w, "save_button"));
  w->close();
  EXPECT_EQ(dialogs.questions, (QStringList{"Delete A4 ?", "Quit without saving changes ?"}));
  // Closing without saving leaves the file as it was.
  EXPECT_EQ(defaultsFile(), file);
}

TEST_F(DefaultsList, Saving) {
  writeDefaults({sheet_record("A4", "mm", kA4)}, {plate_record("Pl", "mm", {"5"})});
  defaults* w = open();
  control<QLineEdit>(w, "set_name")->setText("New");
  click(w, "add_button");
  // The arrows are disabled while an added preset is unsaved and come back once it is saved.
  EXPECT_FALSE(enabled(w, "UpDownArrows1"));
  click(w, "save_button");
  EXPECT_FALSE(enabled(w, "save_button"));
  EXPECT_TRUE(enabled(w, "UpDownArrows1"));
  defaults_file::Content content;
  ASSERT_EQ(defaults_file::read(Module1::defaults_folder, &content), defaults_file::ReadStatus::ok);
  EXPECT_EQ(content.font.font, "Nimbus Mono");
  EXPECT_EQ(content.presets.sheet_names, (QStringList{"A4", "New"}));
  // The file's records must equal the module's in-memory lists, plates included.
  EXPECT_EQ(content.presets.sheet_records, Module1::default_group_val);
  EXPECT_EQ(content.presets.plate_records, Module1::default_plate_val);
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DefaultsList, FailedSaveKeepsTheOldFileAndTheChanges) {
  writeDefaults({sheet_record("A4", "mm", kA4)});
  defaults* w = open();
  control<QLineEdit>(w, "set_name")->setText("New");
  click(w, "add_button");
  // The file's place taken by a folder: the save cannot replace it.
  const QString folder = Module1::defaults_folder;
  const QByteArray file = defaultsFile();
  // The old file is moved aside and a folder takes its path, so the save cannot replace it.
  ASSERT_TRUE(QFile::rename(folder, dir.file("kept.txt")));
  ASSERT_TRUE(QDir().mkdir(folder));
  click(w, "save_button");
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].startsWith("Unable to save the defaults file"));
  EXPECT_TRUE(enabled(w, "save_button"));
  // After the failure the changes stay unsaved, and the arrows stay disabled.
  EXPECT_FALSE(enabled(w, "UpDownArrows1"));
  // The moved-aside file keeps its bytes.
  EXPECT_EQ(readAll(dir.file("kept.txt")), file);
}

// "Save Defaults" and "Clear Defaults" replace a regular file or make a new
// one; a link is followed to a regular file only, and what else stands at the
// path is left as it is, with the button's message.
TEST_F(DefaultsList, SavingAndClearingWriteOnlyOverARegularFile) {
  struct Action {
    const char* button;
    const char* refusal;
  };
  const Action actions[] = {{"save_button", "Unable to save the defaults file "},
                            {"clear_button", "Unable to clear the defaults file "}};
  // The counter gives every scene, across both buttons, its own "elsewhere n" target.
  int n = 0;
  for (const Action& a : actions) {
    for (const file_kinds::SaveCase& c : file_kinds::kSaveCases) {
      SCOPED_TRACE(a.button);
      file_kinds::clear(Module1::defaults_folder);
      writeDefaults({sheet_record("A4", "mm", kA4)});
      defaults* w = open();
      control<QLineEdit>(w, "set_name")->setText("New");
      click(w, "add_button");
      const file_kinds::SaveScene scene(c, Module1::defaults_folder,
                                        dir.file(QString("elsewhere %1").arg(++n)));
      // Save writes the current presets. Clear writes the font with empty presets.
      const QByteArray bytes =
          defaults_file::compose(defaults_file::module_font(), QString(a.button) == "save_button"
                                                                   ? defaults_file::module_presets()
                                                                   : defaults_file::Presets{});
      dialogs.messages.clear();
      // Confirms the question that clearing asks.
      dialogs.answers = {true};
      click(w, a.button);
      if (c.saves) {
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
      } else {
        ASSERT_EQ(dialogs.messages.size(), 1);
        // The refusal is followed by the defaults path.
        EXPECT_TRUE(dialogs.messages[0].startsWith(a.refusal + Module1::defaults_folder))
            << dialogs.messages[0].toStdString();
      }
      scene.expect_after_save(bytes);
      delete w;
    }
  }
}

// Reads the file name in folder from there: its path may be longer than a
// path can be.
QByteArray readFrom(const QString& folder, const QString& name) {
  const QString before = QDir::currentPath();
  // Returns empty if the folder cannot be entered, so the comparison fails rather than reading a
  // file of the same name elsewhere.
  if (!QDir::setCurrent(folder)) return {};
  const QByteArray bytes = readAll(name);
  // Restores the previous current folder so that the change does not outlast the call.
  QDir::setCurrent(before);
  return bytes;
}

// A defaults file the window could not read holds presets it never showed:
// "Save Defaults" and "Clear Defaults" keep it under a free name beside the
// new file and say where, never overwrite it.
TEST_F(DefaultsList, AFileThatWasNotReadIsKeptBesideTheNewOne) {
  const QByteArray unread = QByteArray("default_font~Nimbus Mono,Normal,8\n") +
                            sheet_record("Big", "mm", kA4).toUtf8() + "\n";
  // floor(kLargestDataFile / size) + 1 copies, which is always more than the limit, so the window
  // refuses to read the file when it opens.
  const QByteArray oversized = unread.repeated(kLargestDataFile / unread.size() + 1);
  // A readable defaults file holding one preset the window never showed.
  const QByteArray small = "default_font~Nimbus Mono,Normal,8\nHidden:type:sheet\n";
  struct Case {
    const char* what;
    const char* button;
    bool link;              // defaults.txt is a link to a file elsewhere
    bool kept_before;       // "defaults (unread).txt" is there already
    bool readable_at_save;  // made readable after the window opened
    const char* kept;       // the name it is kept under
    bool longest = false;   // the link's target has the longest path a path may have
  };
  // clang-format off
  const Case cases[] = {
      {"save", "save_button", false, false, false, "defaults (unread).txt"},
      {"clear", "clear_button", false, false, false, "defaults (unread).txt"},
      {"save, a name taken", "save_button", false, true, false, "defaults (unread 2).txt"},
      {"clear, through a link", "clear_button", true, false, false, "elsewhere/presets (unread).txt"},
      {"save, readable by then", "save_button", false, false, true, "defaults (unread).txt"},
      {"save, through a link to the longest path", "save_button", true, false, false, "", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes what the previous case left: the link targets and every "defaults*" entry, the kept
    // copies among them.
    QDir(dir.file("elsewhere")).removeRecursively();
    for (const QString& name :
         QDir(dir.path()).entryList({"defaults*"}, QDir::AllEntries | QDir::System))
      file_kinds::clear(dir.file(name));
    // The oversized bytes go in one of three places: a file whose path is PATH_MAX - 1 long in
    // "elsewhere", an ordinary file in "elsewhere" that the defaults path links to, or the
    // defaults path itself.
    const QString file = c.longest ? pathOfLength(dir.file("elsewhere"), PATH_MAX - 1, ".txt")
                         : c.link  ? dir.file("elsewhere/presets.txt")
                                   : Module1::defaults_folder;
    ASSERT_TRUE(QDir().mkpath(dir.file("elsewhere")));
    ASSERT_TRUE(writeAll(file, oversized));
    if (c.link) {
      ASSERT_TRUE(QFile::link(file, Module1::defaults_folder));
    }
    if (c.kept_before) {
      ASSERT_TRUE(writeAll(dir.file("defaults (unread).txt"), "kept before\n"));
    }
    dialogs.messages.clear();
    defaults* w = open();
    // Opening reports the oversized file and shows none of its presets.
    ASSERT_EQ(dialogs.messages, QStringList{"Unable to open defaults folder\rIt is " +
                                            defaults_file::over_largest_text(oversized.size())});
    control<QLineEdit>(w, "set_name")->setText("New");
    click(w, "add_button");
    if (c.readable_at_save) {
      // The file becomes small and readable after the window has opened. It is still kept, because
      // the window never read it.
      ASSERT_TRUE(writeAll(file, small));
    }
    const QByteArray expected_new =
        defaults_file::compose(defaults_file::module_font(), QString(c.button) == "save_button"
                                                                 ? defaults_file::module_presets()
                                                                 : defaults_file::Presets{});
    dialogs.messages.clear();
    dialogs.answers = {true};
    click(w, c.button);
    // The copy is kept beside the file itself, under its own base name plus " (unread)": "presets
    // (unread).txt" when going through a link, and " (unread 2).txt" when the first name is taken.
    const QString kept =
        c.longest
            ? QFileInfo(file).dir().filePath(QFileInfo(file).completeBaseName() + " (unread).txt")
            : dir.file(c.kept);
    EXPECT_EQ(dialogs.messages,
              QStringList{"The defaults file could not be read and was kept as " + kept});
    EXPECT_EQ(readFrom(QFileInfo(kept).path(), QFileInfo(kept).fileName()),
              c.readable_at_save ? small : oversized);
    // Reading through the defaults path, link or not, gives the new file.
    EXPECT_EQ(readAll(Module1::defaults_folder), expected_new);
    // A link stays a link: the new file is written where it points.
    EXPECT_EQ(QFileInfo(Module1::defaults_folder).isSymLink(), c.link);
    if (c.kept_before) {
      EXPECT_EQ(readAll(dir.file("defaults (unread).txt")), "kept before\n");
    }
    // The new file is the window's own: the next save replaces it as usual.
    const QStringList entries = entriesOf(dir.path());
    control<QLineEdit>(w, "set_name")->setText("Newer");
    click(w, "add_button");
    dialogs.messages.clear();
    click(w, "save_button");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
    EXPECT_EQ(entriesOf(dir.path()), entries);
    delete w;
  }
}

TEST_F(DefaultsList, AddingAndReplacing) {
  writeDefaults({sheet_record("A4", "mm", kA4)}, {plate_record("Pl", "mm", {"5"})});
  struct Case {
    const char* what;
    const char* name;
    const char* plate_width;  // written into the hidden plate field first
    std::deque<bool> answers;
    QStringList questions, messages, sheets, plates;
    bool stored;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"a new name is appended", "B5", nullptr, {}, {}, {}, {"A4", "B5"}, {"Pl"}, true},
      {"an existing name in other case, Yes", "a4", nullptr, {true}, {"Replace existing a4 ?"}, {},
       {"A4"}, {"Pl"}, true},
      {"an existing name, No", "A4", nullptr, {false}, {"Replace existing A4 ?"}, {}, {"A4"},
       {"Pl"}, false},
      {"a sheet preset under a plate preset's name", "Pl", "", {}, {}, {}, {"A4", "Pl"}, {"Pl"},
       true},
      {"a plate preset", "P2", "100", {}, {}, {}, {"A4"}, {"Pl", "P2"}, true},
      {"an empty name is refused", "", nullptr, {}, {}, {"Please enter a name for the setting."},
       {"A4"}, {"Pl"}, false},
      {"a colon in the name is refused", "A:4", nullptr, {}, {},
       {"Names and sizes may not contain \":\" or line breaks."}, {"A4"}, {"Pl"}, false},
      {"the built-in sheet size's name is refused", "Custom", nullptr, {}, {},
       {"Unable to add Custom\r" + kCustomTaken}, {"A4"}, {"Pl"}, false},
      {"in any letter case, blanks around it", " cUSTOM ", nullptr, {}, {},
       {"Unable to add  cUSTOM \r" + kCustomTaken}, {"A4"}, {"Pl"}, false},
      {"a plate preset may bear it", "Custom", "100", {}, {}, {}, {"A4"}, {"Pl", "Custom"}, true},
      {"a name that only holds it is free", "Custom 2", nullptr, {}, {}, {}, {"A4", "Custom 2"},
       {"Pl"}, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case opens a new window on the file written above. Nothing is saved, so every case
    // starts from A4 and Pl.
    defaults* w = open();
    // Adding must not change which row is selected.
    const int selected = selected_row(paper_list(w));
    const QStringList records = Module1::default_group_val;
    control<QLineEdit>(w, "set_name")->setText(c.name);
    if (c.plate_width) control<QLineEdit>(w, "pl_wd")->setText(c.plate_width);
    // A new sheet width, so that a replaced record shows the new length.
    control<QLineEdit>(w, "sh_wd")->setText("123.00");
    dialogs.answers = c.answers;
    dialogs.questions.clear();
    dialogs.messages.clear();
    click(w, "add_button");
    EXPECT_EQ(dialogs.questions, c.questions);
    EXPECT_EQ(dialogs.messages, c.messages);
    EXPECT_EQ(rows(paper_list(w)), c.sheets);
    EXPECT_EQ(Module1::default_group_name, c.sheets);
    EXPECT_EQ(rows(control<QTreeWidget>(w, "plate_names")), c.plates);
    EXPECT_EQ(Module1::default_plate_name, c.plates);
    EXPECT_EQ(Module1::default_group_val.size(), c.sheets.size());
    EXPECT_EQ(Module1::default_plate_val.size(), c.plates.size());
    EXPECT_EQ(selected_row(paper_list(w)), selected);
    EXPECT_EQ(enabled(w, "save_button"), c.stored);
    // The arrows are disabled exactly while something added is unsaved.
    EXPECT_EQ(enabled(w, "UpDownArrows1"), !c.stored);
    if (std::string(c.what).find("Yes") != std::string::npos) {
      // Replaced in place: the record's lines begin with the name as typed.
      EXPECT_TRUE(Module1::default_group_val[0].startsWith("a4:type:sheet\ra4:pref_unit:mm\r"));
      EXPECT_TRUE(Module1::default_group_val[0].contains("a4:sh_wd:123.00\r"));
    } else if (!c.stored) {
      // A refusal or a No leaves every record exactly as it was.
      EXPECT_EQ(Module1::default_group_val, records);
    }
    delete w;
  }
}

// A sheet preset named "custom" that a file brings is the user's: it shows
// and loads under its name and can be deleted, but not stored again.
TEST_F(DefaultsList, APresetNamedCustomFromTheFileShowsButIsNotUpdated) {
  // Seven lengths, which the editor shows joined by blanks when "custom" is loaded.
  const QStringList lengths = {"100.00", "200.00", "95.00", "195.00", "0.00", "1.00", "1.00"};
  writeDefaults({sheet_record("custom", "mm", lengths), sheet_record("A4", "mm", kA4)});
  const QByteArray file = defaultsFile();
  defaults* w = open();
  EXPECT_EQ(rows(paper_list(w)), (QStringList{"custom", "A4"}));
  EXPECT_EQ(editor(w), (Editor{"custom", "mm", lengths.join(' ').toStdString(), "Black", "   "}));
  const QStringList records = Module1::default_group_val;
  control<QLineEdit>(w, "sh_wd")->setText("150.00");
  dialogs.answers = {true};
  click(w, "add_button");
  EXPECT_TRUE(dialogs.questions.isEmpty());
  // Storing under "custom" is refused before any replace question is asked.
  EXPECT_EQ(dialogs.messages, QStringList{"Unable to update custom\r" + kCustomTaken});
  EXPECT_EQ(Module1::default_group_val, records);
  EXPECT_FALSE(enabled(w, "save_button"));
  EXPECT_EQ(defaultsFile(), file);
  dialogs.answers = {true};
  // Deleting the file's "custom" preset is allowed.
  click(w, "del_paper");
  EXPECT_EQ(rows(paper_list(w)), QStringList{"A4"});
  EXPECT_EQ(Module1::default_group_name, QStringList{"A4"});
}

TEST_F(DefaultsList, StandardSizes) {
  struct Case {
    const char* what;
    const char* unit;
    int row;
    const char* lengths;
  };
  // Lengths are converted into the unit: A4's 210 mm is 210 / 25.4 = 8.27 in and 210 × 72 / 25.4 =
  // 595.28 pt.
  const std::vector<Case> cases = {
      {"A4 in mm", "mm", 2, "210.00 297.00 210.00 297.00 0.00 1.00 1.00"},
      {"A4 in inches", "in", 2, "8.27 11.69 8.27 11.69 0.00 0.04 0.04"},
      {"A4 in points", "pt", 2, "595.28 841.89 595.28 841.89 0.00 2.83 2.83"},
      {"A5 in mm", "mm", 1, "148.50 210.00 148.50 210.00 0.00 1.00 1.00"},
      {"A3 in cm", "cm", 3, "29.70 42.00 29.70 42.00 0.00 0.10 0.10"},
      {"19x26 in inches: its offset is one inch", "in", 4,
       "25.98 18.90 25.00 17.91 0.00 0.04 1.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case with no defaults file, so the list is empty. pref_unit sets the unit of the
    // standard size that is added.
    QFile::remove(Module1::defaults_folder);
    Module1::pref_unit = c.unit;
    defaults* w = open();
    dialogs.answers = {true};
    dialogs.questions.clear();
    control<QComboBox>(w, "standard_sizes")->setCurrentIndex(c.row);
    // The popup's rows in order. Row 0 is blank and adds nothing.
    const QString name = QStringList{"", "A5", "A4", "A3", "19x26"}[c.row];
    EXPECT_EQ(dialogs.questions,
              QStringList{"Are you sure you want to add standard size : " + name + " ?"});
    EXPECT_EQ(editor(w), (Editor{name.toStdString(), c.unit, c.lengths, "Black", "   ", true}));
    EXPECT_EQ(rows(paper_list(w)), QStringList{name});
    EXPECT_EQ(selected_row(paper_list(w)), 0);
    // After adding, the popup goes back to its blank row.
    EXPECT_EQ(control<QComboBox>(w, "standard_sizes")->currentIndex(), 0);
    EXPECT_TRUE(enabled(w, "save_button"));
    EXPECT_TRUE(Module1::default_group_val[0].contains(name + ":pref_unit:" + c.unit + "\r"));
    delete w;
  }
}

TEST_F(DefaultsList, StandardSizeAlreadyStoredOrRefused) {
  writeDefaults({sheet_record("A4", "in", {"1", "2"}), sheet_record("Z", "mm", {"9"})});
  defaults* w = open();
  EXPECT_EQ(control<QComboBox>(w, "unit")->currentText(), "in");
  // No: nothing changes, the popup keeps the row.
  dialogs.answers = {false};
  // On No the popup keeps the chosen row, and nothing is stored.
  control<QComboBox>(w, "standard_sizes")->setCurrentIndex(2);
  EXPECT_EQ(control<QComboBox>(w, "standard_sizes")->currentIndex(), 2);
  EXPECT_FALSE(enabled(w, "save_button"));
  control<QComboBox>(w, "standard_sizes")->setCurrentIndex(0);
  // Going back to the blank row asks nothing.
  EXPECT_EQ(dialogs.questions.size(), 1);

  // The stored A4 is loaded with its unit, the standard texts converted into
  // it, and replacing asked; the last row is selected after either answer.
  control<QLineEdit>(w, "set_name")->setText("Z");  // another preset, in mm
  EXPECT_EQ(control<QComboBox>(w, "unit")->currentText(), "mm");
  dialogs.answers = {true, true};
  dialogs.questions.clear();
  // Yes to adding A4, then Yes to replacing the stored A4.
  control<QComboBox>(w, "standard_sizes")->setCurrentIndex(2);
  EXPECT_EQ(dialogs.questions, (QStringList{"Are you sure you want to add standard size : A4 ?",
                                            "Replace existing A4 ?"}));
  EXPECT_EQ(rows(paper_list(w)), (QStringList{"A4", "Z"}));
  // The replaced A4 keeps its stored unit "in": the standard sizes are converted into inches, and
  // the plate width stays empty.
  EXPECT_TRUE(Module1::default_group_val[0].contains("A4:pref_unit:in\rA4:pl_wd:\r"));
  EXPECT_TRUE(Module1::default_group_val[0].contains("A4:sh_wd:8.27\r"));
  // The last row is selected afterwards, and the name field still shows Z.
  EXPECT_EQ(selected_row(paper_list(w)), 1);
  EXPECT_EQ(control<QLineEdit>(w, "set_name")->text(), "Z");
}

TEST_F(DefaultsList, ClearingTheDefaults) {
  writeDefaults({sheet_record("A4", "mm", kA4)}, {plate_record("Pl", "mm", {"5"})});
  const QByteArray file = defaultsFile();
  defaults* w = open();
  control<QLineEdit>(w, "set_name")->setText("Pl");  // a plate preset on show
  // The sheet fields are disabled while a plate preset is on show.
  ASSERT_FALSE(control<QLineEdit>(w, "sh_wd")->isEnabled());

  dialogs.answers = {false};
  click(w, "clear_button");
  EXPECT_EQ(defaultsFile(), file);
  EXPECT_EQ(rows(paper_list(w)), QStringList{"A4"});
  EXPECT_FALSE(enabled(w, "save_button"));

  // Clearing an already empty list asks and writes again. With the first No, the questions come to
  // three.
  for (int round = 0; round < 2; ++round) {
    dialogs.answers = {true};
    click(w, "clear_button");
    // The question names the sizes: the default font stays in the file.
    EXPECT_EQ(defaultsFile(), "default_font~Nimbus Mono,Italic,9\n");
    EXPECT_TRUE(rows(paper_list(w)).isEmpty());
    EXPECT_TRUE(rows(control<QTreeWidget>(w, "plate_names")).isEmpty());
    EXPECT_TRUE(Module1::default_group_name.isEmpty());
    EXPECT_TRUE(Module1::default_group_val.isEmpty());
    EXPECT_TRUE(Module1::default_plate_name.isEmpty());
    EXPECT_TRUE(Module1::default_plate_val.isEmpty());
    EXPECT_EQ(editor(w), (Editor{"", "mm", "      ", "Black", "   ", true}));
    EXPECT_EQ(w->focusWidget(), control<QLineEdit>(w, "set_name"));
    EXPECT_TRUE(enabled(w, "save_button"));
    EXPECT_EQ(control<QComboBox>(w, "font_menu")->currentText(), "Nimbus Mono");
  }
  EXPECT_EQ(dialogs.questions, (QStringList(3, "Clear all Defaults sizes ?")));

  // A preset added and saved afterwards: the font line and that one record.
  control<QLineEdit>(w, "set_name")->setText("B5");
  click(w, "add_button");
  click(w, "save_button");
  defaults_file::Content content;
  ASSERT_EQ(defaults_file::read(Module1::defaults_folder, &content), defaults_file::ReadStatus::ok);
  EXPECT_EQ(content.font.font, "Nimbus Mono");
  EXPECT_EQ(content.presets.sheet_names, QStringList{"B5"});
  EXPECT_TRUE(content.presets.plate_names.isEmpty());
}

TEST_F(DefaultsList, ClearingThatCannotWriteClearsNothing) {
  writeDefaults({sheet_record("A4", "mm", kA4)});
  defaults* w = open();
  // Sets the defaults path into a missing folder after the window has opened, so that clearing
  // cannot write.
  Module1::defaults_folder = dir.file("no such folder/defaults.txt");
  dialogs.answers = {true};
  click(w, "clear_button");
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].startsWith("Unable to clear the defaults file"));
  // A failed clear keeps the list, the Module1 lists and the saved state.
  EXPECT_EQ(rows(paper_list(w)), QStringList{"A4"});
  EXPECT_EQ(Module1::default_group_name, QStringList{"A4"});
  EXPECT_FALSE(enabled(w, "save_button"));
}

}  // namespace
