// The option interlocks of the multiple-up window as tables of user steps
// and the state of every option control after them. Values that handlers
// write run the handlers of the controls they write, so each table also
// checks the nested runs by their outcome.
#include <QPlainTextEdit>

#include "dialogs/cmyk_values.h"
#include "dialogs/get_input.h"
#include "multiple_up/ups_window_support.h"
#include "support/modal_script.h"
#include "support/window_checks.h"

namespace {

using namespace ups_testing;

// The freshly opened window (preferred unit mm, "Custom" loaded).
// clang-format off
const Snapshot kFresh = {
    {"centre_page", "off"},   {"equal_margins", "off"}, {"auto_rotate", "on 'Auto Rotate'"},
    {"inner", "off"},         {"cut_marks", "on"},      {"duplex", "on"},
    {"flip_back", "off"},     {"turn", "off"},          {"tumble", "off"},
    {"head", "off"},          {"fill_blanks", "off hidden"}, {"sheet_centre", "off hidden"},
    {"opa", "off"},           {"lmark", "off"},         {"rows", "''"},
    {"columns", "''"},        {"xg", "''"},             {"yg", "''"},
    {"left_margin", "''"},    {"bottom_margin", "''"},  {"w_margin", "'2.00'"},
    {"cut_mark_color", "'0 0 0 1' hidden"},             {"job_desc", "''"},
    {"opalabel4", "OPA Dia"}};
// clang-format on

class UpsInterlockTest : public UpsWindowTest {
 protected:
  // Each case lists only the controls whose state differs from kFresh, so an empty expectation
  // means the window is back to its fresh state; kOptions is passed along unchanged.
  void run_cases(const std::vector<Case>& cases) {
    UpsWindowTest::run_cases(cases, kFresh, kOptions);
  }
};

// Every case expectation is a difference from this snapshot, so if this check fails, the other
// tables fail with it.
TEST_F(UpsInterlockTest, TheFreshWindow) { EXPECT_EQ(snapshot(open()), kFresh); }

// Centring empties and disables both gutters and both margins and checks inner; sheet_centre goes
// from "off hidden" in kFresh to plain "on", so it is also shown.
const Snapshot kCentred = {{"centre_page", "on"},
                           {"xg", "'' disabled"},
                           {"yg", "'' disabled"},
                           {"left_margin", "'' disabled"},
                           {"bottom_margin", "'' disabled"},
                           {"inner", "on"},
                           {"sheet_centre", "on"}};

TEST_F(UpsInterlockTest, GridSpacing) {
  // Leaving either mode empties the gutters typed while they were disabled but keeps margins typed
  // meanwhile. Of the two modes the later click wins: equal_margins then centre_page ends centred
  // with enabled fields, and the reverse ends in equal_margins without the sheet centre mark.
  // Leaving centring also unchecks inner, even when it was checked by hand.
  run_cases({
      {"checking centre_page loses the typed gutters and margins",
       {Put("xg", "5.00"), Put("yg", "6.00"), Put("left_margin", "7.00"),
        Put("bottom_margin", "8.00"), Click("centre_page")},
       kCentred},
      {"unchecking centre_page empties the gutters and enables the four fields",
       {Click("centre_page"), Click("centre_page")},
       {}},
      {"unchecking centre_page keeps margins written meanwhile, not gutters",
       {Click("centre_page"), Put("left_margin", "7.00"), Put("yg", "6.00"), Click("centre_page")},
       {{"left_margin", "'7.00'"}}},
      {"checking equal_margins",
       {Put("yg", "6.00"), Click("equal_margins")},
       {{"equal_margins", "on"},
        {"xg", "'' disabled"},
        {"yg", "'' disabled"},
        {"left_margin", "'' disabled"},
        {"bottom_margin", "'' disabled"},
        {"inner", "on"}}},
      {"unchecking equal_margins keeps margins written meanwhile, not gutters",
       {Click("equal_margins"), Put("bottom_margin", "8.00"), Put("xg", "5.00"),
        Click("equal_margins")},
       {{"bottom_margin", "'8.00'"}}},
      {"equal_margins, then centre_page: the fields end enabled",
       {Click("equal_margins"), Click("centre_page")},
       {{"centre_page", "on"}, {"sheet_centre", "on"}}},
      {"centre_page, then equal_margins: the sheet centre mark goes",
       {Click("centre_page"), Click("equal_margins")},
       {{"equal_margins", "on"}}},
      {"centring checks inner also without cut marks",
       {Click("cut_marks"), Click("centre_page")},
       with(kCentred, {{"cut_marks", "off"}})},
      {"leaving centring unchecks a hand-checked inner",
       {Click("inner"), Click("equal_margins"), Click("equal_margins")},
       {}},
      {"work and turn, then centring on and off: no sheet centre mark",
       {Click("turn"), Click("centre_page"), Click("centre_page")},
       {{"turn", "on"}, {"head", "on"}, {"fill_blanks", "on"}, {"duplex", "on disabled"}}},
  });
}

TEST_F(UpsInterlockTest, RowAndColumnCountsSwitchTheRotation) {
  // Any text in rows or columns, even a single blank, unchecks auto_rotate and renames it
  // "Rotate". Emptying both fields gives back "on 'Auto Rotate'".
  const Snapshot counted = {{"auto_rotate", "off 'Rotate'"}};
  // A hand check under "Rotate" lasts only until the next keystroke in a count field, which
  // unchecks it again.
  run_cases({
      {"a typed row count", {Type("rows", "4")}, with(counted, {{"rows", "'4'"}})},
      {"typing on", {Type("rows", "4"), Type("rows", "2")}, with(counted, {{"rows", "'42'"}})},
      {"deleting one of two digits",
       {Type("rows", "42"), Backspace("rows")},
       with(counted, {{"rows", "'4'"}})},
      {"deleting the last digit", {Type("rows", "4"), Backspace("rows")}, {}},
      {"rows emptied while columns hold a count",
       {Type("rows", "4"), Type("columns", "3"), Backspace("rows")},
       with(counted, {{"columns", "'3'"}})},
      {"both emptied",
       {Type("rows", "4"), Type("columns", "3"), Backspace("rows"), Backspace("columns")},
       {}},
      {"a single blank counts", {Type("columns", " ")}, with(counted, {{"columns", "' '"}})},
      {"checked by hand under Rotate",
       {Type("rows", "4"), Click("auto_rotate")},
       {{"rows", "'4'"}, {"auto_rotate", "on 'Rotate'"}}},
      {"the next keystroke unchecks it again",
       {Type("rows", "4"), Click("auto_rotate"), Type("rows", "2")},
       with(counted, {{"rows", "'42'"}})},
      {"unchecked by hand with no count",
       {Click("auto_rotate")},
       {{"auto_rotate", "off 'Auto Rotate'"}}},
  });
}

// Work and turn checks head; both modes check and show fill_blanks and sheet_centre, and force
// duplex on and disable it.
const Snapshot kWorkAndTurn = {{"turn", "on"},
                               {"head", "on"},
                               {"sheet_centre", "on"},
                               {"fill_blanks", "on"},
                               {"duplex", "on disabled"}};
// Unlike work and turn, work and tumble unchecks head and disables it, so a click on head changes
// nothing.
const Snapshot kWorkAndTumble = {{"tumble", "on"},
                                 {"head", "off disabled"},
                                 {"sheet_centre", "on"},
                                 {"fill_blanks", "on"},
                                 {"duplex", "on disabled"}};

// Switching from turn to tumble checks sheet_centre and fill_blanks again after the user unchecked
// them. Leaving either mode leaves fill_blanks checked but hidden, and leaving turn checks
// auto_rotate again. Unchecking duplex disables flip_back, and a turn round trip re-checks it.
TEST_F(UpsInterlockTest, SheetSides) {
  // clang-format off
  run_cases({
      {"work and turn", {Click("turn")}, kWorkAndTurn},
      {"work and tumble", {Click("tumble")}, kWorkAndTumble},
      {"turn, then tumble: marks and filling checked again",
       {Click("turn"), Click("sheet_centre"), Click("fill_blanks"), Click("tumble")},
       kWorkAndTumble},
      {"tumble, then turn", {Click("tumble"), Click("turn")}, kWorkAndTurn},
      {"leaving work and turn", {Click("turn"), Click("turn")},
       {{"head", "on"}, {"fill_blanks", "on hidden"}}},
      {"leaving work and turn checks auto_rotate again",
       {Click("turn"), Click("auto_rotate"), Click("head"), Click("turn")},
       {{"fill_blanks", "on hidden"}}},
      {"leaving work and tumble", {Click("tumble"), Click("tumble")},
       {{"fill_blanks", "on hidden"}}},
      {"head under work and turn", {Click("turn"), Click("head")},
       with(kWorkAndTurn, {{"head", "off"}})},
      {"head under work and turn, twice", {Click("turn"), Click("head"), Click("head")},
       kWorkAndTurn},
      {"head cannot be clicked under work and tumble", {Click("tumble"), Click("head")},
       kWorkAndTumble},
      {"unchecking duplex", {Click("flip_back"), Click("duplex")},
       {{"duplex", "off"}, {"flip_back", "off disabled"}}},
      {"checking duplex again", {Click("flip_back"), Click("duplex"), Click("duplex")}, {}},
      {"work and turn undoes an unchecked duplex",
       {Click("duplex"), Click("turn"), Click("turn")},
       {{"head", "on"}, {"fill_blanks", "on hidden"}}},
      {"work and turn leaves centring first",
       {Put("left_margin", "7.00"), Click("centre_page"), Click("turn")}, kWorkAndTurn},
      {"work and turn keeps the caption Rotate", {Type("rows", "4"), Click("turn")},
       with(kWorkAndTurn, {{"rows", "'4'"}, {"auto_rotate", "on 'Rotate'"}})},
      {"flip back stays available under work and tumble", {Click("tumble"), Click("flip_back")},
       with(kWorkAndTumble, {{"flip_back", "on"}})},
  });
  // clang-format on
}

// L marks empty and disable the white margin and rename opalabel4 from "OPA Dia" to "Mark Length".
const Snapshot kLMarks = {
    {"lmark", "on"}, {"opalabel4", "Mark Length"}, {"w_margin", "'' disabled"}};

TEST_F(UpsInterlockTest, Marks) {
  // OPA and L marks exclude each other and the later click wins. OPA writes the fresh 2.00 over a
  // typed white margin, and leaving L marks also writes 2.00 rather than the margin typed before.
  run_cases({
      {"cut marks off takes inner along",
       {Click("inner"), Click("cut_marks")},
       {{"cut_marks", "off"}}},
      {"cut marks on again leaves inner off",
       {Click("inner"), Click("cut_marks"), Click("cut_marks")},
       {}},
      {"inner can be checked without cut marks",
       {Click("cut_marks"), Click("inner")},
       {{"cut_marks", "off"}, {"inner", "on"}}},
      {"OPA resets a typed white margin", {Put("w_margin", "5.00"), Click("opa")}, {{"opa", "on"}}},
      {"unchecking OPA keeps a typed white margin",
       {Click("opa"), Put("w_margin", "5.00"), Click("opa")},
       {{"w_margin", "'5.00'"}}},
      {"L marks", {Click("lmark")}, kLMarks},
      {"L marks over OPA", {Click("opa"), Click("lmark")}, kLMarks},
      {"OPA over L marks", {Click("lmark"), Click("opa")}, {{"opa", "on"}}},
      {"L marks off gives 2 mm back, not the old margin",
       {Put("w_margin", "5.00"), Click("lmark"), Click("lmark")},
       {}},
  });
}

TEST_F(UpsInterlockTest, TheWhiteMarginIsTwoMillimetresInThePreferredUnit) {
  // The same 2 mm in each unit to two decimals: 2 / 25.4 × 72 = 5.669 gives 5.67 pt, 2 / 25.4 =
  // 0.0787 gives 0.08 in, and 2 mm is 0.20 cm.
  for (auto [unit, margin] : {std::pair{"pt", "5.67"}, {"in", "0.08"}, {"cm", "0.20"}}) {
    SCOPED_TRACE(unit);
    // Set before reopening so that the new window reads this unit.
    Module1::pref_unit = unit;
    ups* w = reopen();
    // 9.00 first, so the check sees OPA write the margin rather than the value from opening.
    control<measure>(w, "w_margin")->setText("9.00");
    click(w, "opa");
    EXPECT_EQ(control<measure>(w, "w_margin")->text(), margin);
  }
}

TEST_F(UpsInterlockTest, TheCutMarkColourFollowsTheChosenRow) {
  ups* w = open();
  // A named colour row writes its four CMYK fractions, while Gradient and None write their own
  // names.
  const std::pair<const char*, const char*> rows[] = {{"Red", "0 1 1 0"},
                                                      {"Cyan", "1 0 0 0"},
                                                      {"Gradient", "Gradient"},
                                                      {"None", "None"},
                                                      {"Black", "0 0 0 1"}};
  auto* picker = control<color_picker>(w, "cut_color_picker");
  for (auto [row, value] : rows) {
    picker->setCurrentIndex(picker->findText(row));
    EXPECT_EQ(control<QLineEdit>(w, "cut_mark_color")->text(), value) << row;
  }
}

TEST_F(UpsInterlockTest, CustomColourComesFromTheCmykDialog) {
  ups* w = open();
  // The queued steps run in order, one for each opening of the CMYK dialog, and shown counts the
  // openings.
  ModalScript<cmyk_values> script;
  // Cancelled at the first opening in a run: black.
  script.then([](cmyk_values& d) { click(&d, "PushButton1"); });
  // Entered: 25 5 50 0.
  script.then([](cmyk_values& d) {
    control<QLineEdit>(&d, "cyan")->setText("25");
    control<QLineEdit>(&d, "magenta")->setText("5");
    control<QLineEdit>(&d, "yellow")->setText("50");
    control<QLineEdit>(&d, "black")->setText("0");
    // The percentages 25 5 50 0 come back as fractions, ".25 .05 .50 0", and a zero stays a bare
    // "0".
    click(&d, "PushButton2");
  });
  control<color_picker>(w, "cut_color_picker")->setCurrentIndex(color_picker::custom_row);
  EXPECT_EQ(control<QLineEdit>(w, "cut_mark_color")->text(), "0 0 0 1");
  // Choosing row 0 first makes the next choice of the custom row a real index change; setting the
  // same index again would not signal a change, and the dialog would not open.
  control<color_picker>(w, "cut_color_picker")->setCurrentIndex(0);
  control<color_picker>(w, "cut_color_picker")->setCurrentIndex(color_picker::custom_row);
  EXPECT_EQ(control<QLineEdit>(w, "cut_mark_color")->text(), ".25 .05 .50 0");
  // One opening for each choice of the custom row, cancelled or entered.
  EXPECT_EQ(script.shown, 2);
}

TEST_F(UpsInterlockTest, TheJobLabelEditsTheDescription) {
  ups* w = open();
  // Each entry gives a case name, the description before Label38 is clicked, the steps taken in
  // the get_input dialog and the description expected afterwards.
  expect_description_edits(
      w, "Label38",
      {
          {"OK with an edited text", "Job",
           [](get_input& d) {
             // The bracketed placeholders are stored as typed, with nothing filled in.
             control<QPlainTextEdit>(&d, "TextArea1")->setPlainText("Job [filename] [date]");
             click(&d, "PushButton1");
           },
           "Job [filename] [date]"},
          {"CANCEL keeps the text and its placeholders", "A [page] of [pageof]",
           [](get_input& d) {
             control<QPlainTextEdit>(&d, "TextArea1")->setPlainText("changed");
             // CANCEL discards the edited text, so the old text comes back with its brackets
             // intact.
             click(&d, "PushButton2");
           },
           "A [page] of [pageof]"},
          {"OK on an empty text", "", [](get_input& d) { click(&d, "PushButton1"); }, ""},
      });
}

}  // namespace
