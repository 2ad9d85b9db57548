// Sheet-size sets: "Custom", the sheet presets with their own record unit,
// and "Switch".
#include "dialogs/cmyk_values.h"
#include "multiple_up/ups_window_support.h"
#include "support/modal_script.h"
#include "support/window_checks.h"

namespace {

using namespace ups_testing;

// Adds nothing of its own: the setup comes from UpsWindowTest.
class UpsSheetSetsTest : public UpsWindowTest {};

// Fields lists sheet width and height, print width and height, bleed, bleed length, bleed offset,
// left margin and bottom margin. "Custom" is 320 x 475 mm with a 310 x 450 mm print area, and in
// points it is 320 / 25.4 * 72 = 907.09. The bleed is 0, the bleed length and offset are 1 mm, and
// the margins are empty.
TEST_F(UpsSheetSetsTest, CustomInEveryUnit) {
  const std::pair<const char*, Fields> units[] = {
      {"mm", {"320.00", "475.00", "310.00", "450.00", "0.00", "1.00", "1.00", "", ""}},
      {"pt", {"907.09", "1346.46", "878.74", "1275.59", "0.00", "2.83", "2.83", "", ""}},
      {"in", {"12.60", "18.70", "12.20", "17.72", "0.00", "0.04", "0.04", "", ""}},
      {"cm", {"32.00", "47.50", "31.00", "45.00", "0.00", "0.10", "0.10", "", ""}},
  };
  for (const auto& [unit, expected] : units) {
    SCOPED_TRACE(unit);
    Module1::pref_unit = unit;
    // The window is opened again for each unit, so it reads the new preferred unit.
    ups* w = reopen();
    EXPECT_EQ(fields_of(w), expected);
    EXPECT_EQ(control<color_picker>(w, "cut_color_picker")->currentText(), "Black");
    EXPECT_EQ(control<QLineEdit>(w, "cut_mark_color")->text(), "0 0 0 1");
  }
}

TEST_F(UpsSheetSetsTest, PresetRecordsAreReadLineByLine) {
  // Worked examples follow. Inches shown in mm: 12.6 * 25.4 = 320.04 and -0.1 gives -2.54. Without
  // a unit line, 320 is taken in the preferred pt. After "pref_unit:cm", 45 becomes 450.00 while
  // the earlier 320 stays mm. An unknown unit turns lengths into "0". An empty value is "0" before
  // any unit line and empty after one.
  struct Record {
    const char* what;
    const char* unit;   // preferred unit
    QStringList lines;  // of the preset "P"
    Fields expected;    // after loading "P" over "Custom"
  };
  // clang-format off
  const Record records[] = {
      {"a preset saved in inches, shown in mm", "mm",
       {"type:sheet", "pref_unit:in", "sh_wd:12.6", "sh_ht:18", "prt_wd:12", "prt_ht:17",
        "bleed:0.5", "bleed_length:0.25", "bleed_offset:-0.1", "pl_wd:30", "pl_o:1"},
       {"320.04", "457.20", "304.80", "431.80", "12.70", "6.35", "-2.54", "", ""}},
      {"no unit line: the lengths are in the preferred unit", "pt",
       {"sh_wd:320", "prt_wd:300"},
       {"320.00", "1346.46", "300.00", "1275.59", "0.00", "2.83", "2.83", "", ""}},
      {"a unit line applies only to the lines after it", "mm",
       {"sh_wd:320", "pref_unit:cm", "sh_ht:45"},
       {"320.00", "450.00", "310.00", "450.00", "0.00", "1.00", "1.00", "", ""}},
      {"an unknown unit gives 0, an empty margin stays empty", "mm",
       {"pref_unit:furlong", "sh_wd:320", "bleed:3", "left_margin:", "bottom_margin:5"},
       {"0", "475.00", "310.00", "450.00", "0", "1.00", "1.00", "", "0"}},
      {"empty values: empty with a unit, 0 without", "mm",
       {"prt_wd:", "pref_unit:mm", "prt_ht:"},
       {"320.00", "475.00", "0", "", "0.00", "1.00", "1.00", "", ""}},
      {"margins carried by the record", "mm",
       {"pref_unit:mm", "left_margin:10", "bottom_margin:12.5"},
       {"320.00", "475.00", "310.00", "450.00", "0.00", "1.00", "1.00", "10.00", "12.50"}},
      {"keys in any letter case", "mm", {"PREF_UNIT:cm", "Sh_Wd:35"},
       {"350.00", "475.00", "310.00", "450.00", "0.00", "1.00", "1.00", "", ""}},
  };
  // clang-format on
  for (const Record& r : records) {
    SCOPED_TRACE(r.what);
    // The preset lists are cleared, so each record loads only its own "P".
    Module1::default_group_name.clear();
    Module1::default_group_val.clear();
    Module1::pref_unit = r.unit;
    add_preset("P", r.lines);
    ups* w = reopen();
    // "Custom" is picked first, so that the fields the record lacks keep Custom's values.
    pick(w, "Custom");
    pick(w, "P");
    EXPECT_EQ(fields_of(w), r.expected);
  }
}

TEST_F(UpsSheetSetsTest, LineEndsOfEveryKind) {
  // Each entry of default_group_val holds the set's lines, each starting with the set name and
  // ":", split by LF, CR LF or a bare CR, with a trailing CR too.
  Module1::default_group_name = {"A", "B"};
  Module1::default_group_val = {"A:pref_unit:mm\nA:sh_wd:100\r\nA:sh_ht:200",
                                "B:pref_unit:mm\rB:sh_wd:300\rB:sh_ht:400\r"};
  ups* w = open();
  EXPECT_EQ(control<measure>(w, "sh_wd")->text(), "100.00");
  EXPECT_EQ(control<measure>(w, "sh_ht")->text(), "200.00");
  pick(w, "B");
  EXPECT_EQ(control<measure>(w, "sh_wd")->text(), "300.00");
  EXPECT_EQ(control<measure>(w, "sh_ht")->text(), "400.00");
}

// A load overwrites only the lines the preset has. B has no bleed or margin line, so A's 3 and 10
// stay. "Custom" sets the bleed and margins itself.
TEST_F(UpsSheetSetsTest, AMissingLineKeepsTheValueBeforeTheLoad) {
  add_preset("A", {"pref_unit:mm", "sh_wd:500", "bleed:3", "left_margin:10"});
  add_preset("B", {"pref_unit:mm", "sh_wd:600"});
  ups* w = open();
  EXPECT_EQ(control<measure>(w, "bleed")->text(), "3.00");
  pick(w, "B");
  EXPECT_EQ(control<measure>(w, "sh_wd")->text(), "600.00");
  EXPECT_EQ(control<measure>(w, "bleed")->text(), "3.00");
  EXPECT_EQ(control<measure>(w, "left_margin")->text(), "10.00");
  // "Custom" empties the margins again.
  pick(w, "Custom");
  EXPECT_EQ(control<measure>(w, "left_margin")->text(), "");
  EXPECT_EQ(control<measure>(w, "bleed")->text(), "0.00");
}

TEST_F(UpsSheetSetsTest, EveryRowLoadsItsOwnSetWhateverItsName) {
  add_presets_named_alike();
  expect_each_row_loads_its_own_set(open());
}

// The window opens on A at 200 mm. Picking "A:B" changes no length but clears the rows count.
TEST_F(UpsSheetSetsTest, ANameThatIsNoPresetLineLoadsNothingButEmptiesTheCounts) {
  add_preset("A", {"pref_unit:mm", "sh_wd:200"});
  add_preset("A:B", {"pref_unit:mm", "sh_wd:400"});
  ups* w = open();
  // A name with ":" matches none of its lines: only the counts are emptied.
  control<QLineEdit>(w, "rows")->setText("4");
  pick(w, "A:B");
  EXPECT_EQ(control<measure>(w, "sh_wd")->text(), "200.00");
  EXPECT_EQ(control<QLineEdit>(w, "rows")->text(), "");
}

TEST_F(UpsSheetSetsTest, EveryLoadEmptiesTheCountsAndPutsTheCursorInTheSheetWidth) {
  add_preset("A", {"pref_unit:mm", "sh_wd:500"});
  ups* w = open();
  expect_each_load_empties_the_counts(w, {"Custom", "A"});
}

TEST_F(UpsSheetSetsTest, APresetColourSelectsItsRow) {
  add_preset("Red set", {"cut_mark_color:red"});
  add_preset("Grey set", {"cut_mark_color:Grey"});
  expect_preset_colours(open());
}

// The script answers the CMYK dialog that opens while the window loads the first preset. Cyan 10
// and black 50 are written as ".10 0 0 .50".
TEST_F(UpsSheetSetsTest, ACustomPresetColourOpensTheCmykDialogWhileTheWindowOpens) {
  add_preset("Own colour", {"cut_mark_color:Custom"});
  ModalScript<cmyk_values> script;
  script.then([](cmyk_values& d) {
    control<QLineEdit>(&d, "cyan")->setText("10");
    control<QLineEdit>(&d, "black")->setText("50");
    click(&d, "PushButton2");
  });
  ups* w = open();
  EXPECT_EQ(script.shown, 1);
  EXPECT_EQ(control<QLineEdit>(w, "cut_mark_color")->text(), ".10 0 0 .50");
}

// equal_margins locks the margins after "Custom" emptied them. Picking A still fills both margins,
// and unlocking keeps the values A set.
TEST_F(UpsSheetSetsTest, ASetPickedWhileTheMarginsAreLockedFillsThem) {
  add_preset("A", {"pref_unit:mm", "left_margin:10", "bottom_margin:20"});
  ups* w = open();
  pick(w, "Custom");
  click(w, "equal_margins");
  pick(w, "A");
  EXPECT_EQ(control<measure>(w, "left_margin")->text(), "10.00");
  EXPECT_FALSE(control<measure>(w, "left_margin")->isEnabled());
  EXPECT_TRUE(control<QCheckBox>(w, "equal_margins")->isChecked());
  click(w, "equal_margins");
  EXPECT_TRUE(control<measure>(w, "left_margin")->isEnabled());
  EXPECT_EQ(control<measure>(w, "left_margin")->text(), "10.00");
  EXPECT_EQ(control<measure>(w, "bottom_margin")->text(), "20.00");
}

// BevelButton1 swaps sheet width with height and print width with height, and puts the cursor,
// text selected, in the sheet width. Clicking twice restores every field.
TEST_F(UpsSheetSetsTest, SwitchTurnsSheetAndPrintAQuarterTurn) {
  ups* w = open();
  const Fields before = fields_of(w);
  click(w, "BevelButton1");
  EXPECT_EQ(control<measure>(w, "sh_wd")->text(), "475.00");
  EXPECT_EQ(control<measure>(w, "sh_ht")->text(), "320.00");
  EXPECT_EQ(control<measure>(w, "prt_wd")->text(), "450.00");
  EXPECT_EQ(control<measure>(w, "prt_ht")->text(), "310.00");
  EXPECT_EQ(w->focusWidget(), control<measure>(w, "sh_wd"));
  EXPECT_EQ(control<measure>(w, "sh_wd")->selectedText(), "475.00");
  click(w, "BevelButton1");
  EXPECT_EQ(fields_of(w), before);

  // Texts move unchanged, an empty one too; the set stays selected.
  control<measure>(w, "sh_ht")->setText("");
  control<measure>(w, "prt_wd")->setText("max");
  // The texts move as they are, so an empty or non-numeric text such as "max" is not converted,
  // and the picked set does not change.
  click(w, "BevelButton1");
  EXPECT_EQ(control<measure>(w, "sh_wd")->text(), "");
  EXPECT_EQ(control<measure>(w, "sh_ht")->text(), "320.00");
  EXPECT_EQ(control<measure>(w, "prt_ht")->text(), "max");
  EXPECT_EQ(control<QComboBox>(w, "set_names")->currentText(), "Custom");
}

}  // namespace
