// The option interlocks of the single-copy window as tables of user steps
// and the state of every option control after them. Values that handlers
// write run the handlers of the controls they write, so each table also
// checks the nested runs by their outcome.
#include <QPlainTextEdit>

#include "dialogs/cmyk_values.h"
#include "dialogs/get_input.h"
#include "single_copy/single_window_support.h"
#include "support/modal_script.h"
#include "support/window_checks.h"

namespace {

using namespace single_testing;

// Runs every table with kFresh as the base and kOptions as the controls compared, so a case's
// expectation names only the controls that end up differing from a freshly opened window, and an
// empty one means nothing differs.
class SingleInterlockTest : public SingleWindowTest {
 protected:
  void run_cases(const std::vector<Case>& cases) {
    SingleWindowTest::run_cases(cases, kFresh, kOptions);
  }
};

// The tables below rely on this base, so a change to what opening sets must change kFresh first.
TEST_F(SingleInterlockTest, TheFreshWindow) { EXPECT_EQ(snapshot(open()), kFresh); }

// The state that centring or equal margins gives: both gutter lists and both margin fields emptied
// and disabled, and Inner ticked. Quoted parts are field texts, and on or off is a check box's
// tick.
const Snapshot kLocked = {{"xg", "'' disabled"},
                          {"yg", "'' disabled"},
                          {"left_margin", "'' disabled"},
                          {"bottom_margin", "'' disabled"},
                          {"inner", "on"}};

TEST_F(SingleInterlockTest, Centring) {
  // A margin put into a field while centring holds survives the release, but the gutter lists come
  // back empty. Centre page and equal margins exclude each other, and neither expectation for a
  // switch between them uses kLocked. Only centre page leaves Inner and the centre mark ticked
  // when it takes over.
  run_cases({
      {"centre page loses the typed gutter lists and margins",
       {Put("xg", "5,10"), Put("yg", "6"), Put("left_margin", "7.00"), Put("bottom_margin", "8.00"),
        Click("centre_page")},
       with(kLocked, {{"centre_page", "on"}, {"sheet_centre", "on"}})},
      {"centre page off empties the gutters, frees the fields, the centre mark stays shown",
       {Click("centre_page"), Put("left_margin", "7.00"), Put("yg", "6"), Click("centre_page")},
       {{"left_margin", "'7.00'"}}},
      {"the centre mark alone, by hand", {Click("sheet_centre")}, {{"sheet_centre", "on"}}},
      {"equal margins",
       {Put("yg", "6"), Click("equal_margins")},
       with(kLocked, {{"equal_margins", "on"}})},
      {"equal margins off keeps margins typed meanwhile, not gutters",
       {Click("equal_margins"), Put("bottom_margin", "8.00"), Put("xg", "5"),
        Click("equal_margins")},
       {{"bottom_margin", "'8.00'"}}},
      {"centre page over equal margins: Inner and the centre mark stay ticked",
       {Click("equal_margins"), Click("centre_page")},
       {{"centre_page", "on"}, {"inner", "on"}, {"sheet_centre", "on"}}},
      {"equal margins over centre page: Inner and the centre mark go",
       {Click("centre_page"), Click("equal_margins")},
       {{"equal_margins", "on"}}},
      {"centring ticks Inner although cut marks are off",
       {Click("cut_marks"), Click("centre_page")},
       with(kLocked, {{"centre_page", "on"},
                      {"sheet_centre", "on"},
                      {"cut_marks", "off"},
                      {"inner", "on disabled"}})},
  });
}

TEST_F(SingleInterlockTest, CutMarksManualLayoutAndInner) {
  // Inner ticked and disabled: what any text in the layout field gives while cut marks are on.
  const Snapshot locked_on = {{"inner", "on disabled"}};
  // Inner follows both cut marks and the layout field. Turning cut marks back on reads the layout
  // again, so the order of the two steps decides whether Inner ends locked on, keeps a tick that
  // centring gave, or is freed unticked.
  run_cases({
      {"cut marks off unticks and locks Inner",
       {Click("inner"), Click("cut_marks")},
       {{"cut_marks", "off"}, {"inner", "off disabled"}}},
      {"cut marks on again frees Inner and leaves it unticked",
       {Click("inner"), Click("cut_marks"), Click("cut_marks")},
       {}},
      {"cut marks on again keeps the tick centring gave",
       {Click("cut_marks"), Click("equal_margins"), Click("cut_marks")},
       with(kLocked, {{"equal_margins", "on"}})},
      {"cut marks on again with a manual layout locks Inner on",
       {Click("cut_marks"), Type("layout", "2x2"), Click("cut_marks")},
       with(locked_on, {{"layout", "'2x2'"}})},
      {"typing a manual layout locks Inner on",
       {Type("layout", "a")},
       with(locked_on, {{"layout", "'a'"}})},
      {"a blank is a manual layout too",
       {Type("layout", " ")},
       with(locked_on, {{"layout", "' '"}})},
      {"deleting the layout frees Inner unticked",
       {Click("inner"), Type("layout", "a"), Backspace("layout")},
       {}},
      {"without cut marks a layout changes nothing",
       {Click("cut_marks"), Type("layout", "a")},
       {{"cut_marks", "off"}, {"inner", "off disabled"}, {"layout", "'a'"}}},
      {"Inner cannot be clicked while locked",
       {Type("layout", "a"), Click("inner")},
       with(locked_on, {{"layout", "'a'"}})},
  });
}

TEST_F(SingleInterlockTest, DuplexFlipBackAndCutAndStack) {
  // Duplex off unticks and disables Flip Back but leaves cut and stack as the user set it. Duplex
  // on ticks cut and stack again and frees Flip Back without ticking it.
  run_cases({
      {"duplex off unticks and locks Flip Back",
       {Click("flip_back"), Click("duplex")},
       {{"duplex", "off"}, {"flip_back", "off disabled"}}},
      {"cut and stack stays as the user set it without duplex",
       {Click("duplex"), Click("cut_stack")},
       {{"duplex", "off"}, {"flip_back", "off disabled"}, {"cut_stack", "off"}}},
      {"duplex on again ticks cut and stack again",
       {Click("cut_stack"), Click("duplex"), Click("duplex")},
       {}},
      {"duplex on frees Flip Back unticked",
       {Click("duplex"), Click("duplex"), Click("flip_back")},
       {{"flip_back", "on"}}},
      {"cut and stack may be unticked under duplex", {Click("cut_stack")}, {{"cut_stack", "off"}}},
  });
}

TEST_F(SingleInterlockTest, RowAndColumnCountsSetTheRotationAndItsCaption) {
  // Any text in rows or columns, even a blank, unticks Auto Rotate and renames it Rotate. Each
  // keystroke runs the handler again, so a tick given by hand lasts only until the next character.
  // Emptying both fields ticks it and restores the caption, whatever the user did before.
  const Snapshot counted = {{"auto_rotate", "off 'Rotate'"}};
  run_cases({
      {"a typed row count", {Type("rows", "3")}, with(counted, {{"rows", "'3'"}})},
      {"ticked by hand under Rotate",
       {Type("rows", "3"), Click("auto_rotate")},
       {{"rows", "'3'"}, {"auto_rotate", "on 'Rotate'"}}},
      {"the next digit unticks it again",
       {Type("rows", "3"), Click("auto_rotate"), Type("rows", "2")},
       with(counted, {{"rows", "'32'"}})},
      {"a column count", {Type("columns", "2")}, with(counted, {{"columns", "'2'"}})},
      {"rows emptied while columns hold a count",
       {Type("rows", "4"), Type("columns", "3"), Backspace("rows")},
       with(counted, {{"columns", "'3'"}})},
      {"both emptied tick Auto Rotate, also after the user unticked it",
       {Type("rows", "4"), Backspace("rows"), Click("auto_rotate"), Type("columns", "3"),
        Backspace("columns")},
       {}},
      {"a blank counts", {Type("rows", " ")}, with(counted, {{"rows", "' '"}})},
      {"unticked by hand with no count",
       {Click("auto_rotate")},
       {{"auto_rotate", "off 'Auto Rotate'"}}},
  });
}

TEST_F(SingleInterlockTest, TheEngineReadsTheRotationCaptionAsTheControlsHoldIt) {
  // One opening and its steps, with the tick and caption the job read from them must carry.
  struct Outcome {
    const char* what;
    std::vector<Step> steps;
    bool ticked;
    const char* caption;
  };
  const Outcome outcomes[] = {
      {"open", {}, true, "Auto Rotate"},
      {"a row count", {Type("rows", "2")}, false, "Rotate"},
      {"a row count, Rotate ticked", {Type("rows", "2"), Click("auto_rotate")}, true, "Rotate"},
  };
  for (const Outcome& o : outcomes) {
    SCOPED_TRACE(o.what);
    // A new window for each outcome, so no outcome's steps leak into the next.
    single_copy* w = reopen();
    for (const Step& step : o.steps) step(w);
    // read_job builds the job from the controls without running the engine, so the caption reaches
    // the job exactly as the check box shows it.
    const single::SingleJob job = w->read_job();
    EXPECT_EQ(job.auto_rotate, o.ticked);
    EXPECT_EQ(job.auto_rotate_caption, o.caption);
  }
}

// L marks rename the OPA diameter caption to Mark Length and empty and lock the white margin; OPA
// stays off, as in kFresh.
const Snapshot kLMarks = {
    {"lmark", "on"}, {"opalabel4", "Mark Length"}, {"w_margin", "'' disabled"}};

TEST_F(SingleInterlockTest, OpaAndLMarks) {
  // OPA writes the white margin back to 2.00, while unticking it leaves the field alone. OPA and L
  // marks exclude each other: the later click wins. Turning L marks off restores the 2 mm value,
  // not an earlier typed one.
  run_cases({
      {"OPA resets a typed white margin", {Put("w_margin", "5.00"), Click("opa")}, {{"opa", "on"}}},
      {"unticking OPA keeps a typed white margin",
       {Click("opa"), Put("w_margin", "5.00"), Click("opa")},
       {{"w_margin", "'5.00'"}}},
      {"L marks", {Click("lmark")}, kLMarks},
      {"L marks over OPA", {Click("opa"), Click("lmark")}, kLMarks},
      {"OPA over L marks", {Click("lmark"), Click("opa")}, {{"opa", "on"}}},
      {"L marks off gives 2 mm back",
       {Put("w_margin", "5.00"), Click("lmark"), Click("lmark")},
       {}},
  });
}

TEST_F(SingleInterlockTest, TheWhiteMarginIsTwoMillimetresInThePreferredUnit) {
  // 2 mm is 2 / 25.4 = 0.0787 in, shown as 0.08, and 2 × 72 / 25.4 = 5.669 pt, shown as 5.67.
  for (auto [unit, margin] : {std::pair{"in", "0.08"}, {"pt", "5.67"}, {"mm", "2.00"}}) {
    SCOPED_TRACE(unit);
    // Set before reopen, so each pass works on a window opened under that unit.
    Module1::pref_unit = unit;
    single_copy* w = reopen();
    // A value other than the default, so the check proves that OPA writes the margin.
    control<measure>(w, "w_margin")->setText("9.00");
    click(w, "opa");
    EXPECT_EQ(control<measure>(w, "w_margin")->text(), margin);
  }
}

TEST_F(SingleInterlockTest, TheCutMarkColourFollowsTheChosenRow) {
  single_copy* w = open();
  // The Custom row opens the cmyk_values dialog, and this single scripted step answers that one
  // opening.
  ModalScript<cmyk_values> script;
  // "Custom" cancelled at the first opening in a run: black.
  script.then([](cmyk_values& d) { click(&d, "PushButton1"); });
  // Rows in the order picked. None and Random reach the field and the job as those words, and
  // Yellow after Custom shows the picker keeps working after the cancelled dialog.
  const std::pair<const char*, const char*> rows[] = {{"Red", "0 1 1 0"},
                                                      {"Custom", "0 0 0 1"},
                                                      {"None", "None"},
                                                      {"Random", "Random"},
                                                      {"Yellow", "0 0 1 0"}};
  auto* picker = control<color_picker>(w, "cut_color_picker");
  for (auto [row, value] : rows) {
    picker->setCurrentIndex(picker->findText(row));
    EXPECT_EQ(control<QLineEdit>(w, "cut_mark_color")->text(), value) << row;
    EXPECT_EQ(w->read_job().cut_mark_color, value) << row;
  }
  // Only the Custom row opens the dialog, so exactly one showing is expected.
  EXPECT_EQ(script.shown, 1);
}

TEST_F(SingleInterlockTest, TheJobLabelEditsTheDescription) {
  single_copy* w = open();
  // Each entry gives the text the description starts with, what the script does in the get_input
  // dialog that clicking the label opens, and the text expected afterwards.
  expect_description_edits(
      w, "Label40",
      {
          {"OK with an edited text", "Job",
           [](get_input& d) {
             control<QPlainTextEdit>(&d, "TextArea1")->setPlainText("Job [filename] [stack]");
             // PushButton1 accepts the edited text, as the case name says.
             click(&d, "PushButton1");
           },
           "Job [filename] [stack]"},
          {"CANCEL keeps the text", "A [page] of [pageof]",
           [](get_input& d) {
             control<QPlainTextEdit>(&d, "TextArea1")->setPlainText("changed");
             // PushButton2 cancels, so the edit typed into the dialog must not reach the
             // description.
             click(&d, "PushButton2");
           },
           "A [page] of [pageof]"},
      });
}

TEST_F(SingleInterlockTest, GutterFieldsKeepWhatIsTyped) {
  // Plain comma lists: a unit typed there is the engine's to read.
  single_copy* w = open();
  type(w, "xg", "10mm");
  type(w, "yg", "5,10,2.5");
  // The texts must still stand as typed after the field loses focus.
  control<QLineEdit>(w, "xg")->clearFocus();
  EXPECT_EQ(control<QLineEdit>(w, "xg")->text(), "10mm");
  EXPECT_EQ(control<QLineEdit>(w, "yg")->text(), "5,10,2.5");
  // A length field next to them converts at once.
  Module1::pref_unit = "in";
  type(w, "left_margin", "10mm");
  EXPECT_EQ(control<measure>(w, "left_margin")->text(), "0.39");
}

}  // namespace
