/*
 * Tests what opening and closing the defaults window does. Each test sets Module1's globals and
 * the defaults file, opens the window through the fixture's open(), then checks the editor, the
 * lists, the font controls, the Save button and the scripted dialogs. Closing puts back the
 * launcher's unit, empties Module1::openwindows, and asks first when changes are unsaved. Loops
 * flush DeferredDelete events after close() so one case's window is deleted before the next case
 * opens one.
 */
#include <QKeyEvent>
#include <QPointer>
#include <QToolButton>

#include "defaults_window_support.h"
#include "support/file_kinds.h"
#include "support/modal.h"
#include "window_kit/help_windows.h"

namespace {

using namespace defaults_testing;
using DefaultsOpen = DefaultsWindowTest;

// The launcher's unit and the file's presets decide the first preset shown and the unit the window
// works in. The worked numbers are 1 mm shown as 1/25.4 = 0.0394, printed 0.04 in, and 72/25.4 =
// 2.834, printed 2.83 pt.
TEST_F(DefaultsOpen, FirstPresetAndUnit) {
  // launcher_unit is Module1::pref_unit before opening, pref_unit is the unit while the window is
  // open, and expected is the editor as shown.
  struct Case {
    const char* what;
    const char* launcher_unit;
    QStringList sheets, plates;
    Editor expected;
    const char* pref_unit;
  };
  const QString a4_mm = sheet_record("A4", "mm", kA4);
  // clang-format off
  const std::vector<Case> cases = {
      {"no file", "mm", {}, {},
       {"", "mm", "    0.00 1.00 1.00", "Black", "   ", true}, "mm"},
      // Opened in mm and switched once: "1mm" is not converted twice.
      {"no presets, launcher in inches", "in", {}, {},
       {"", "in", "    0.00 0.04 0.04", "Black", "   ", true}, "in"},
      {"no presets, launcher in points", "pt", {}, {},
       {"", "pt", "    0.00 2.83 2.83", "Black", "   ", true}, "pt"},
      {"preset in mm, launcher in mm", "mm", {a4_mm}, {},
       {"A4", "mm", "210.00 297.00 210.00 297.00 0.00 1.00 1.00", "Black", "   ", true}, "mm"},
      {"preset in mm, launcher in inches", "in", {a4_mm}, {},
       {"A4", "in", "8.27 11.69 8.27 11.69 0.00 0.04 0.04", "Black", "   ", true}, "in"},
      {"preset in inches, launcher in mm", "mm", {sheet_record("B", "in", {"12.60", "18.70"})},
       {}, {"B", "in", "12.60 18.70     ", "Black", "   ", true}, "in"},
      {"preset in points", "mm", {sheet_record("P", "pt", {"595.28", "841.89"})}, {},
       {"P", "pt", "595.28 841.89     ", "Black", "   ", true}, "pt"},
      {"plate presets only", "mm", {}, {plate_record("Plate", "mm", {"510", "400", "5", "10"})},
       {"Plate", "mm", "      ", "Black", "510.00 400.00 5.00 10.00", false}, "mm"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The unit set here is the one close() must restore, as checked below.
    Module1::pref_unit = c.launcher_unit;
    // Only the "no file" case removes the file; the other cases without presets still write a file
    // that holds just the font line.
    if (c.sheets.isEmpty() && c.plates.isEmpty() && std::string(c.what) == "no file")
      QFile::remove(Module1::defaults_folder);
    else
      writeDefaults(c.sheets, c.plates);
    defaults* w = open();
    EXPECT_EQ(editor(w), c.expected);
    // A preset stored in another unit switches the window to that unit: the preset B in inches
    // with the launcher in mm gives "in".
    EXPECT_EQ(Module1::pref_unit, c.pref_unit);
    // All six unit labels show the window's unit.
    EXPECT_EQ(unit_captions(w), QStringList(6, c.pref_unit));
    // The first sheet row is selected when there are sheet presets; the plate-only case has no
    // paper row selected.
    EXPECT_EQ(selected_row(paper_list(w)), c.sheets.isEmpty() ? -1 : 0);
    // Switching units while opening is not an unsaved change.
    EXPECT_FALSE(enabled(w, "save_button"));
    EXPECT_EQ(w->start_unit(), c.launcher_unit);
    w->close();
    // close() restores the unit that start_unit() remembered.
    EXPECT_EQ(Module1::pref_unit, c.launcher_unit);
    EXPECT_TRUE(Module1::openwindows.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_TRUE(dialogs.questions.isEmpty());
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Stale values left in Module1 ("unsaved") are replaced by the file's lists. The font controls
// show the font line that writeDefaults writes by default, Nimbus Mono Italic 9.
TEST_F(DefaultsOpen, ReadsTheFileAfreshAndItsFont) {
  writeDefaults({sheet_record("A4", "mm", kA4)}, {plate_record("Pl", "mm", {"1"})});
  Module1::default_group_name = {"unsaved"};
  Module1::default_group_val = {"unsaved:type:sheet"};
  defaults* w = open();
  EXPECT_EQ(rows(paper_list(w)), QStringList{"A4"});
  EXPECT_EQ(rows(control<QTreeWidget>(w, "plate_names")), QStringList{"Pl"});
  EXPECT_EQ(Module1::default_group_name, QStringList{"A4"});
  EXPECT_EQ(Module1::default_plate_name, QStringList{"Pl"});
  EXPECT_EQ(control<QComboBox>(w, "font_menu")->currentText(), "Nimbus Mono");
  EXPECT_EQ(control<QComboBox>(w, "style_menu")->currentText(), "Italic");
  EXPECT_EQ(control<QLineEdit>(w, "font_size")->text(), "9");
}

// Opening reads only a regular defaults file of bounded size: what else
// stands there is reported, never waited on, and the lists open empty.
TEST_F(DefaultsOpen, UnreadableDefaultsFileIsReported) {
  for (const file_kinds::ReadCase& c : file_kinds::kReadCases) {
    SCOPED_TRACE(c.what);
    // The content would read as preset B5 and font size 8 if the window read it. The empty list
    // and SetUp's Liberation Serif 12 show that nothing was read. The message puts "\r" between
    // its title and the reason.
    file_kinds::place_unreadable(c, Module1::defaults_folder,
                                 "default_font~Nimbus Mono,Normal,8\nB5:type:sheet\n");
    Module1::default_group_name = {"unsaved"};
    Module1::default_group_val = {"unsaved:type:sheet"};
    dialogs.messages.clear();
    defaults* w = open();
    EXPECT_EQ(dialogs.messages,
              QStringList{"Unable to open defaults folder\r" + file_kinds::unread_reason(c)});
    EXPECT_TRUE(rows(paper_list(w)).isEmpty());
    EXPECT_TRUE(Module1::default_group_name.isEmpty());
    EXPECT_EQ(control<QComboBox>(w, "font_menu")->currentText(), "Liberation Serif");
    EXPECT_EQ(control<QLineEdit>(w, "font_size")->text(), "12");
    delete w;
  }
}

// There is no file, so the controls come straight from Module1's font globals. Names match
// case-insensitively. An empty or unknown font leaves the menu blank. An unknown style shows
// Normal. A size of 0 shows 10, and a negative size shows as it stands.
TEST_F(DefaultsOpen, DefaultFontControls) {
  struct Case {
    const char* font;
    const char* style;
    qint64 size;
    const char* shown_font;
    const char* shown_style;
    const char* shown_size;
  };
  const std::vector<Case> cases = {
      {"Liberation Serif", "Bold", 12, "Liberation Serif", "Bold", "12"},
      {"", "", 0, "", "Normal", "10"},
      {"No Such Font Qx7", "Heavy", -3, "", "Normal", "-3"},
      {"liberation SERIF", "italic", 0, "Liberation Serif", "Italic", "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    QFile::remove(Module1::defaults_folder);
    Module1::default_font = c.font;
    Module1::default_style = c.style;
    Module1::default_size = c.size;
    defaults* w = open();
    EXPECT_EQ(control<QComboBox>(w, "font_menu")->currentText(), c.shown_font);
    // The font is the job's: opening leaves it as it was.
    EXPECT_EQ(Module1::default_font, c.font);
    EXPECT_EQ(control<QComboBox>(w, "style_menu")->currentText(), c.shown_style);
    // Unlike the font name, the style global takes the style shown.
    EXPECT_EQ(Module1::default_style, c.shown_style);
    EXPECT_EQ(control<QLineEdit>(w, "font_size")->text(), c.shown_size);
    EXPECT_FALSE(enabled(w, "save_button"));
    delete w;
  }
}

// The popup shows the family a stored name prints in, or no row and the
// name as not found; the stored name stays until the user picks a font, so
// that a job still says which font stands in for a missing one.
TEST_F(DefaultsOpen, AStoredNameShowsTheFamilyItPrintsIn) {
  // Helvetica finds row 2, Nimbus Sans. An unknown name gives row -1 and a "Not found:"
  // placeholder.
  Module1::fonts = {"C059", "DejaVu Sans", "Nimbus Sans"};
  const struct {
    const char* font;
    int row;
    const char* placeholder;
  } cases[] = {
      {"Helvetica", 2, ""},  // printed in its metric twin, as before
      {"dejavu sans", 1, ""},
      {"No Such Font Qx7", -1, "Not found: No Such Font Qx7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.font);
    writeDefaults({sheet_record("A4", "mm", kA4)}, {}, {c.font, "Bold", 12});
    defaults* w = open();
    auto* menu = control<QComboBox>(w, "font_menu");
    EXPECT_EQ(menu->currentIndex(), c.row);
    EXPECT_EQ(menu->placeholderText(), c.placeholder);
    EXPECT_EQ(Module1::default_font, c.font);
    EXPECT_FALSE(enabled(w, "save_button"));
    w->close();
    EXPECT_EQ(Module1::default_font, c.font);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_TRUE(dialogs.questions.isEmpty());
  // Picking a font makes it the default font, an unsaved change.
  defaults* w = open();
  control<QComboBox>(w, "font_menu")->setCurrentIndex(0);
  EXPECT_EQ(Module1::default_font, "C059");
  EXPECT_TRUE(enabled(w, "save_button"));
  delete w;
}

TEST_F(DefaultsOpen, FontEditsAreUnsavedChanges) {
  struct Case {
    const char* size_text;
    qint64 size;
  };
  // The size is the text's leading number cut to an integer: 12.7 gives 12, -4.5 gives -4, and
  // text without a number gives 0.
  for (const Case& c :
       {Case{"12.7", 12}, Case{"12pt", 12}, Case{"abc", 0}, Case{"", 0}, Case{"-4.5", -4}}) {
    SCOPED_TRACE(c.size_text);
    defaults* w = open();
    control<QLineEdit>(w, "font_size")->setText(c.size_text);
    EXPECT_EQ(Module1::default_size, c.size);
    EXPECT_TRUE(enabled(w, "save_button"));
    delete w;
  }
  // The loop left the size at -4, so it is reset here for the font line saved below.
  Module1::default_size = 12;
  defaults* w = open();
  // Row 2 of SetUp's font list is Nimbus Mono.
  control<QComboBox>(w, "font_menu")->setCurrentIndex(2);
  EXPECT_EQ(Module1::default_font, "Nimbus Mono");
  EXPECT_TRUE(enabled(w, "save_button"));
  click(w, "save_button");
  // Saving clears the unsaved state; the style change re-enables Save.
  EXPECT_FALSE(enabled(w, "save_button"));
  control<QComboBox>(w, "style_menu")->setCurrentIndex(3);
  EXPECT_EQ(Module1::default_style, "BoldItalic");
  EXPECT_TRUE(enabled(w, "save_button"));
  click(w, "save_button");
  // No defaults file existed and no preset was added, so the save writes only the font line.
  EXPECT_EQ(defaultsFile(), "default_font~Nimbus Mono,BoldItalic,12\n");
}

TEST_F(DefaultsOpen, EveryWayOfClosingAsksWhileChangesAreUnsaved) {
  // The A4 preset is in inches, so opening switches the window from the launcher's "cm" to "in".
  writeDefaults({sheet_record("A4", "in", kA4)});
  const QByteArray file = defaultsFile();
  for (const testing_modal::CloseWay& way : testing_modal::closeWays()) {
    SCOPED_TRACE(way.name);
    Module1::pref_unit = "cm";
    defaults* w = open();
    w->show();
    click(w, "UpDownArrows1_Down");  // one row: nothing to move, nothing changed
    EXPECT_FALSE(enabled(w, "save_button"));
    control<QLineEdit>(w, "set_name")->setText("New");
    click(w, "add_button");
    ASSERT_TRUE(enabled(w, "save_button"));

    // Declining the question keeps the window open, in its own unit and still listed in
    // openwindows.
    dialogs.answers = {false};
    way.close(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isClosed());
    EXPECT_EQ(Module1::pref_unit, "in");
    EXPECT_EQ(Module1::openwindows, QStringList{"defaults"});

    // The guard becomes null once the deferred deletion has run, which shows that closing deleted
    // the window.
    QPointer<defaults> guard(w);
    dialogs.answers = {true};
    way.close(w);
    EXPECT_TRUE(w->isClosed());
    // One question comes from the declined close and one from the accepted close.
    EXPECT_EQ(dialogs.questions,
              (QStringList{"Quit without saving changes ?", "Quit without saving changes ?"}));
    dialogs.questions.clear();
    EXPECT_EQ(Module1::pref_unit, "cm");
    EXPECT_TRUE(Module1::openwindows.isEmpty());
    // The unsaved preset stays for the other windows; the file is untouched.
    EXPECT_EQ(Module1::default_group_name, (QStringList{"A4", "New"}));
    EXPECT_EQ(defaultsFile(), file);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
  }
  // Without unsaved changes no question.
  defaults* w = open();
  // A freshly opened window without edits closes without a question.
  w->show();
  w->close();
  EXPECT_TRUE(w->isClosed());
  EXPECT_TRUE(dialogs.questions.isEmpty());
}

// Closing the defaults window also closes the help window "help_defaults".
TEST_F(DefaultsOpen, ClosingTakesTheHelpWindowAlong) {
  defaults* w = open();
  help::window("help_defaults");
  ASSERT_TRUE(help::exists("help_defaults"));
  w->close();
  EXPECT_FALSE(help::exists("help_defaults"));
}

}  // namespace
