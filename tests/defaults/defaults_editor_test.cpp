/*
 * Tests the defaults editor window, where sheet and plate presets are named, loaded and edited.
 * Each test opens a window, fills either the saved defaults or the Module1 preset lists, and
 * drives controls by their object names. It then compares the editor's visible state with an
 * Editor value: name, unit, the seven sheet lengths joined by spaces, colour, the four plate
 * lengths, and whether the sheet part is shown. Module1::pref_unit is shared state that the editor
 * rewrites whenever a unit is loaded or chosen.
 */
#include "defaults_window_support.h"
#include "dialogs/cmyk_values.h"
#include "support/modal_script.h"

namespace {

using namespace defaults_testing;
using DefaultsEditor = DefaultsWindowTest;

// The editor's state for a new preset in millimetres: every sheet length is empty except bleed
// 0.00, bleed length 1.00 and bleed offset 1.00, which is 1 mm each.
const Editor kNewInMm{"", "mm", "    0.00 1.00 1.00", "Black", "   ", true};

// Typing a name letter by letter: each text that is no preset's name gives
// the values of a new preset, the one that is loads it.
TEST_F(DefaultsEditor, TypedNameLoadsPresetOrStartsANewOne) {
  // One sheet preset (A4, red) and one plate preset (Pl), so that typed names can hit either kind
  // or neither.
  writeDefaults({sheet_record("A4", "mm", kA4, "Red")},
                {plate_record("Pl", "mm", {"510", "400", "5", "10"})});
  defaults* w = open();
  // Emptying the name and typing 99 into sh_wd lets the first step show that a new name replaces
  // typed lengths with the new-preset values.
  control<QLineEdit>(w, "set_name")->clear();
  control<QLineEdit>(w, "sh_wd")->setText("99");
  struct Step {
    const char* typed;
    Editor expected;
  };
  // Name matching ignores letter case ("a4" loads A4), but the name field keeps the text as typed.
  const std::vector<Step> steps = {
      {"N", {"N", "mm", "    0.00 1.00 1.00", "Black", "   ", true}},
      {"a", {"a", "mm", "    0.00 1.00 1.00", "Black", "   ", true}},
      {"a4", {"a4", "mm", "210.00 297.00 210.00 297.00 0.00 1.00 1.00", "Red", "   ", true}},
      {"Pl", {"Pl", "mm", "      ", "Black", "510.00 400.00 5.00 10.00", false}},
      {"A4", {"A4", "mm", "210.00 297.00 210.00 297.00 0.00 1.00 1.00", "Red", "   ", true}},
      {"Pl", {"Pl", "mm", "      ", "Black", "510.00 400.00 5.00 10.00", false}},
      // A new name while a plate preset is shown: back to the sheet part.
      {"New", {"New", "mm", "    0.00 1.00 1.00", "Black", "   ", true}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.typed);
    control<QLineEdit>(w, "set_name")->setText(s.typed);
    EXPECT_EQ(editor(w), s.expected);
    // Loading or starting a preset by typing never enables saving.
    EXPECT_FALSE(enabled(w, "save_button"));
  }
  // The hidden colour field holds Black's CMYK once the last step falls back to Black.
  EXPECT_EQ(control<QLineEdit>(w, "cut_mark_color")->text(), "0 0 0 1");
}

TEST_F(DefaultsEditor, LoadingARecord) {
  struct Case {
    const char* what;
    const char* editor_unit;
    // The loop prepends "X:type:sheet" and joins the lines with carriage returns, the separator a
    // stored record uses.
    QStringList lines;  // after "X:type:sheet"
    Editor expected;
    const char* pref_unit;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"A4 in mm while the editor is in inches", "in",
       sheet_record("X", "mm", kA4).split('\r').mid(1),
       {"X", "mm", "210.00 297.00 210.00 297.00 0.00 1.00 1.00", "Black", "   ", true}, "mm"},
      {"the same while already in mm", "mm",
       sheet_record("X", "mm", kA4).split('\r').mid(1),
       {"X", "mm", "210.00 297.00 210.00 297.00 0.00 1.00 1.00", "Black", "   ", true}, "mm"},
      {"keys and name in other letter case", "mm",
       {"x:SH_WD:100", "X:Cut_Mark_Color:blue", "x:PREF_UNIT:CM"},
       {"X", "cm", "10.00    0.00 0.10 0.10", "Blue", "   ", true}, "cm"},
      {"a key twice: the later value", "mm", {"X:sh_wd:1", "X:sh_wd:2"},
       {"X", "mm", "2.00    0.00 1.00 1.00", "Black", "   ", true}, "mm"},
      {"a unit line after the lengths converts them", "mm",
       {"X:sh_wd:25.4", "X:bleed_offset:-1", "X:pref_unit:in"},
       {"X", "in", "1.00    0.00 0.04 -0.04", "Black", "   ", true}, "in"},
      {"suffixes dropped, words read as 0, empty values empty", "mm",
       {"X:sh_wd:12.5mm", "X:sh_ht:abc", "X:bleed:", "X:bleed_offset:-1", "X:other:5",
        "Y:sh_ht:7"},
       {"X", "mm", "12.50 0.00    1.00 -1.00", "Black", "   ", true}, "mm"},
      {"a unit the popup lacks keeps the editor's", "in", {"X:pref_unit:furlong", "X:sh_wd:3"},
       {"X", "in", "3.00    0.00 0.04 0.04", "Black", "   ", true}, "in"},
      {"a record in points", "mm", {"X:pref_unit:pt", "X:sh_wd:595.28"},
       {"X", "pt", "595.28    0.00 2.83 2.83", "Black", "   ", true}, "pt"},
      {"a colour no row has is Black", "mm", {"X:cut_mark_color:Mauve"},
       {"X", "mm", "    0.00 1.00 1.00", "Black", "   ", true}, "mm"},
      {"an empty colour is Black", "mm", {"X:cut_mark_color:Red", "X:cut_mark_color:"},
       {"X", "mm", "    0.00 1.00 1.00", "Black", "   ", true}, "mm"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    defaults* w = open();
    Module1::default_group_name = {"X"};
    Module1::default_group_val = {(QStringList{"X:type:sheet"} + c.lines).join("\r")};
    // The editor's unit is set before the record loads, so the cases show how lengths convert from
    // it.
    control<QComboBox>(w, "unit")->setCurrentIndex(
        control<QComboBox>(w, "unit")->findText(c.editor_unit));
    control<QLineEdit>(w, "set_name")->setText("X");
    EXPECT_EQ(editor(w), c.expected);
    EXPECT_EQ(Module1::pref_unit, c.pref_unit);
    // All six unit captions follow the unit of the loaded record.
    EXPECT_EQ(unit_captions(w), QStringList(6, c.pref_unit));
    // After loading, focus moves to the sheet width with its whole text selected, ready to be
    // overwritten.
    EXPECT_EQ(w->focusWidget(), control<QLineEdit>(w, "sh_wd"));
    EXPECT_EQ(control<QLineEdit>(w, "sh_wd")->selectedText(),
              control<QLineEdit>(w, "sh_wd")->text());
    // Each case gets a fresh window so that no state carries over between cases.
    delete w;
  }
}

// A sheet preset and a plate preset share a name; the sheet one wins, and the typed lower-case
// name is kept.
TEST_F(DefaultsEditor, SheetPresetComesBeforeAPlatePresetOfItsName) {
  defaults* w = open();
  Module1::default_group_name = {"Same"};
  Module1::default_group_val = {sheet_record("Same", "mm", {"100"})};
  Module1::default_plate_name = {"Same"};
  Module1::default_plate_val = {plate_record("Same", "mm", {"900"})};
  control<QLineEdit>(w, "set_name")->setText("same");
  EXPECT_EQ(editor(w), (Editor{"same", "mm", "100.00      ", "Black", "   ", true}));
}

TEST_F(DefaultsEditor, EmptyNameAndFieldStates) {
  defaults* w = open();  // no presets: a new one under an empty name
  EXPECT_EQ(editor(w), kNewInMm);
  EXPECT_EQ(w->focusWidget(), control<QLineEdit>(w, "set_name"));

  control<QLineEdit>(w, "pl_ht")->setText("5");  // a plate field alone: the sheet part goes
  EXPECT_EQ(editor(w), (Editor{"", "mm", "      ", "Black", " 5  ", false}));
  control<QLineEdit>(w, "pl_ht")->setText("");  // back: the sheet part's start values
  EXPECT_EQ(editor(w),
            (Editor{"", "mm", "320.00 475.00 315.00 450.00 0.00 1.00 1.00", "Black", "   ", true}));
  control<QLineEdit>(w, "pl_o")->setText("1in");  // a unit typed into a plate field is converted
  EXPECT_EQ(control<QLineEdit>(w, "pl_o")->text(), "25.40");

  // Queues a single yes for the question that clearing asks.
  dialogs.answers = {true};
  click(w, "clear_button");
  EXPECT_EQ(editor(w), (Editor{"", "mm", "      ", "Black", "   ", true}));
  // Clearing is the first step here that enables saving.
  EXPECT_TRUE(enabled(w, "save_button"));

  // enable_sheet writes plain numbers: one unit of the editor's unit.
  control<QComboBox>(w, "unit")->setCurrentIndex(1);
  // Typing into a plate field and then emptying it is what brings the sheet part back, now in
  // inches.
  control<QLineEdit>(w, "pl_wd")->setText("3");
  control<QLineEdit>(w, "pl_wd")->clear();
  EXPECT_EQ(editor(w),
            (Editor{"", "in", "320.00 475.00 315.00 450.00 0.00 1.00 1.00", "Black", "   ", true}));
  control<QLineEdit>(w, "set_name")->setText("n");
  // A new name converts the 1 mm bleed lengths into inches: 1 / 25.4 = 0.039, shown as 0.04.
  EXPECT_EQ(editor(w), (Editor{"n", "in", "    0.00 0.04 0.04", "Black", "   ", true}));
}

TEST_F(DefaultsEditor, UnitSwitch) {
  struct Case {
    const char* from;
    const char* to;
    QStringList before;  // sh_wd, sh_ht, prt_wd, prt_ht, bleed, bleed_length, bleed_offset
    const char* after;
  };
  // For example, mm to in gives 320 / 25.4 = 12.598, shown as 12.60, and "abc" becomes 0.00; the
  // way back gives 12.60 × 25.4 = 320.04, so rounding does not undo itself. Empty fields stay
  // empty.
  const std::vector<Case> cases = {
      {"mm",
       "in",
       {"320.00", "475.00", "", "abc", "0.00", "1.00", "-1.00"},
       "12.60 18.70  0.00 0.00 0.04 -0.04"},
      {"in", "mm", {"12.60", "18.70", "", "", "", "0.04", ""}, "320.04 474.98    1.02 "},
      {"mm", "pt", {"320.00", "", "", "", "", "", ""}, "907.09      "},
      {"pt", "mm", {"907.09", "", "", "", "", "", ""}, "320.00      "},
      {"cm", "cm", {"1", "", "", "", "", "", ""}, "1.00      "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    defaults* w = open();
    auto* unit = control<QComboBox>(w, "unit");
    unit->setCurrentIndex(unit->findText(c.from));
    const char* fields[] = {"sh_wd", "sh_ht",        "prt_wd",      "prt_ht",
                            "bleed", "bleed_length", "bleed_offset"};
    for (int i = 0; i < 7; ++i) control<QLineEdit>(w, fields[i])->setText(c.before[i]);
    const int row = unit->findText(c.to);
    // The same unit again, chosen after a moment without a row: only rewritten.
    if (row == unit->currentIndex()) unit->setCurrentIndex(-1);
    unit->setCurrentIndex(row);
    EXPECT_EQ(editor(w).lengths, c.after);
    // last_units reports the unit that was switched away from.
    EXPECT_EQ(w->last_units(), c.from);
    EXPECT_EQ(unit_captions(w), QStringList(6, c.to));
    EXPECT_EQ(Module1::pref_unit, c.to);
    // A unit switch alone leaves saving disabled.
    EXPECT_FALSE(enabled(w, "save_button"));
    delete w;
  }
}

TEST_F(DefaultsEditor, UnitPopupWithoutRowChangesNothing) {
  defaults* w = open();
  control<QLineEdit>(w, "sh_wd")->setText("320.00");
  // Index -1 means no row is selected; the fields, the captions and the preferred unit must all
  // stay as they were.
  control<QComboBox>(w, "unit")->setCurrentIndex(-1);
  EXPECT_EQ(control<QLineEdit>(w, "sh_wd")->text(), "320.00");
  EXPECT_EQ(unit_captions(w), QStringList(6, "mm"));
  EXPECT_EQ(Module1::pref_unit, "mm");
  // After a switch to cm a typed inch converts into cm, and a preset records cm.
  control<QComboBox>(w, "unit")->setCurrentIndex(2);
  control<QLineEdit>(w, "sh_wd")->setText("1in");
  EXPECT_EQ(control<QLineEdit>(w, "sh_wd")->text(), "2.54");
  control<QLineEdit>(w, "set_name")->setText("C");
  // The stored record names the editor's current unit in its pref_unit line.
  click(w, "add_button");
  EXPECT_TRUE(Module1::default_group_val.last().contains("C:pref_unit:cm\r"));
}

TEST_F(DefaultsEditor, ColourPopup) {
  defaults* w = open();
  // Row 2 of the colour popup writes the CMYK text "0 1 1 0" into the hidden field.
  control<color_picker>(w, "cut_color_picker")->setCurrentIndex(2);
  EXPECT_EQ(control<QLineEdit>(w, "cut_mark_color")->text(), "0 1 1 0");
  // No row selected: the hidden value stays.
  control<color_picker>(w, "cut_color_picker")->setCurrentIndex(-1);
  EXPECT_EQ(control<QLineEdit>(w, "cut_mark_color")->text(), "0 1 1 0");

  // A record whose colour is "Custom" opens the CMYK dialog while it loads;
  // the preset stores the row's name, not the value.
  Module1::cmyk = "0.5 0 0 0";
  Module1::default_group_name = {"C"};
  Module1::default_group_val = {"C:type:sheet\rC:cut_mark_color:Custom"};
  // Counts how many CMYK dialogs are shown and rejects the expected one; any other modal dialog is
  // counted as unexpected.
  ModalScript<cmyk_values> cmyk;
  cmyk.then([](cmyk_values& d) { d.reject(); });
  control<QLineEdit>(w, "set_name")->setText("C");
  EXPECT_EQ(cmyk.shown, 1);
  EXPECT_EQ(control<color_picker>(w, "cut_color_picker")->currentText(), "Custom");
  EXPECT_EQ(control<QLineEdit>(w, "cut_mark_color")->text(), "0.5 0 0 0");
  dialogs.answers = {true};
  click(w, "add_button");
  // The saved record keeps "Custom" rather than the CMYK numbers.
  EXPECT_TRUE(Module1::default_group_val.first().endsWith("C:cut_mark_color:Custom"));
  EXPECT_EQ(cmyk.unexpected, 0);
}

}  // namespace
