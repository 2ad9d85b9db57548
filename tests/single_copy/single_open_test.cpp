// Opening and closing the single-copy window, and its sheet-size sets.
#include "single_copy/single_window_support.h"
#include "support/modal_script.h"
#include "support/window_checks.h"
#include "window_kit/help_windows.h"

namespace {

using namespace single_testing;

class SingleOpenTest : public SingleWindowTest {};

// With no presets, Custom's 320 × 475 mm sheet and 315 × 450 mm print area are shown in each unit.
// For example, 475 / 25.4 gives 18.70 in, and 320 × 72 / 25.4 gives 907.09 pt.
TEST_F(SingleOpenTest, WithoutPresetsCustomOpensInEveryUnit) {
  struct Unit {
    const char* unit;
    // Nine texts: sheet width and height, print width and height, bleed, bleed length, bleed
    // offset, left margin and bottom margin.
    Fields custom;
    QString opa_dia, s_margin, t_margin, w_margin;
  };
  // clang-format off
  const Unit units[] = {
      {"mm", {"320.00", "475.00", "315.00", "450.00", "0.00", "1.00", "1.00", "", ""},
       "4.00", "3.00", "12.50", "2.00"},
      {"in", {"12.60", "18.70", "12.40", "17.72", "0.00", "0.04", "0.04", "", ""},
       "0.16", "0.12", "0.49", "0.08"},
      {"cm", {"32.00", "47.50", "31.50", "45.00", "0.00", "0.10", "0.10", "", ""},
       "0.40", "0.30", "1.25", "0.20"},
      {"pt", {"907.09", "1346.46", "892.91", "1275.59", "0.00", "2.83", "2.83", "", ""},
       "11.34", "8.50", "35.43", "5.67"},
  };
  // clang-format on
  for (const Unit& u : units) {
    SCOPED_TRACE(u.unit);
    // Set before reopen, so each pass opens a window in that unit.
    Module1::pref_unit = u.unit;
    single_copy* w = reopen();
    // Without presets, the set list holds Custom alone.
    ASSERT_EQ(control<QComboBox>(w, "set_names")->count(), 1);
    EXPECT_EQ(control<QComboBox>(w, "set_names")->currentText(), "Custom");
    EXPECT_EQ(fields_of(w), u.custom);
    EXPECT_EQ(control<color_picker>(w, "cut_color_picker")->currentText(), "Black");
    EXPECT_EQ(control<QLineEdit>(w, "cut_mark_color")->text(), "0 0 0 1");
    // The OPA lengths open at 4, 3, 12.5 and 2 mm.
    EXPECT_EQ(control<measure>(w, "opa_dia")->text(), u.opa_dia);
    EXPECT_EQ(control<measure>(w, "s_margin")->text(), u.s_margin);
    EXPECT_EQ(control<measure>(w, "t_margin")->text(), u.t_margin);
    EXPECT_EQ(control<measure>(w, "w_margin")->text(), u.w_margin);
    const QList<QLabel*> unit_labels = w->findChildren<QLabel*>("unit_label");
    // The twelve unit labels all take the preferred unit, shown or not.
    EXPECT_EQ(unit_labels.size(), 12);
    for (QLabel* label : unit_labels) EXPECT_EQ(label->text(), u.unit);
    // The cursor waits in the sheet width with its text selected.
    EXPECT_EQ(w->focusWidget(), control<measure>(w, "sh_wd"));
    // The whole sheet width text is selected, so typing replaces it.
    EXPECT_EQ(control<measure>(w, "sh_wd")->selectedText(), u.custom[0]);
  }
}

TEST_F(SingleOpenTest, OpensOnTheFirstPresetWithTheOptionsInTheirStartState) {
  add_preset("SRA3",
             {"type:sheet", "pref_unit:mm", "pl_wd:30", "sh_wd:320", "sh_ht:450", "prt_wd:300",
              "prt_ht:430", "bleed:3", "bleed_length:5", "bleed_offset:-2", "cut_mark_color:Red"});
  add_preset("B2", {"pref_unit:mm", "sh_wd:500", "sh_ht:700"});
  single_copy* w = open();
  // Custom plus the two presets. Row 1, the first preset, is loaded, so Custom sits in row 0.
  ASSERT_EQ(control<QComboBox>(w, "set_names")->count(), 3);
  EXPECT_EQ(control<QComboBox>(w, "set_names")->currentIndex(), 1);
  EXPECT_EQ(fields_of(w),
            Fields({"320.00", "450.00", "300.00", "430.00", "3.00", "5.00", "-2.00", "", ""}));
  // The preset's Red is shown as its CMYK text.
  EXPECT_EQ(control<QLineEdit>(w, "cut_mark_color")->text(), "0 1 1 0");

  // The options as always; the preset's colour.
  EXPECT_EQ(snapshot(w), with(kFresh, {{"cut_mark_color", "'0 1 1 0' hidden"}}));
  EXPECT_EQ(control<QLineEdit>(w, "fold_h")->text(), "0");
  EXPECT_EQ(control<QLineEdit>(w, "fold_v")->text(), "0");
  EXPECT_EQ(control<QComboBox>(w, "job_location")->currentIndex(), 0);
  EXPECT_FALSE(action_button(w)->isProgressVisible());
  EXPECT_TRUE(w->pdf_in.isEmpty());
  EXPECT_TRUE(w->pdf_out.isEmpty());
}

TEST_F(SingleOpenTest, PresetRecordsAreReadInTheirOwnUnit) {
  struct Record {
    const char* what;
    const char* unit;   // preferred unit
    QStringList lines;  // of the preset "P"
    // Lines a record lacks keep Custom's values. For example, 12.6 in × 25.4 gives 320.04 mm and
    // -0.1 in gives -2.54 mm. A later cm line makes 45 read as 450 mm.
    Fields expected;    // after loading "P" over "Custom"
  };
  // clang-format off
  const Record records[] = {
      {"recorded in inches, shown in mm", "mm",
       {"pref_unit:in", "sh_wd:12.6", "sh_ht:18", "prt_wd:12", "prt_ht:17", "bleed:0.5",
        "bleed_length:0.25", "bleed_offset:-0.1"},
       {"320.04", "457.20", "304.80", "431.80", "12.70", "6.35", "-2.54", "", ""}},
      {"no unit line: read in the preferred unit", "in",
       {"sh_wd:320", "prt_wd:300"},
       {"320.00", "18.70", "300.00", "17.72", "0.00", "0.04", "0.04", "", ""}},
      {"a unit line counts for the lines after it", "mm",
       {"sh_wd:320", "pref_unit:cm", "sh_ht:45"},
       {"320.00", "450.00", "315.00", "450.00", "0.00", "1.00", "1.00", "", ""}},
      {"margins a record carries", "mm",
       {"pref_unit:mm", "left_margin:10", "bottom_margin:12.5"},
       {"320.00", "475.00", "315.00", "450.00", "0.00", "1.00", "1.00", "10.00", "12.50"}},
  };
  // clang-format on
  for (const Record& r : records) {
    SCOPED_TRACE(r.what);
    // Emptied so the previous pass's "P" is gone before this pass adds its own.
    Module1::default_group_name.clear();
    Module1::default_group_val.clear();
    Module1::pref_unit = r.unit;
    add_preset("P", r.lines);
    single_copy* w = reopen();
    // Custom first, so that "P" is laid over Custom's values rather than over whatever was loaded
    // at opening.
    pick(w, "Custom");
    pick(w, "P");
    EXPECT_EQ(fields_of(w), r.expected);
  }
}

TEST_F(SingleOpenTest, TypedMarginsSurviveASetWithoutMarginLinesAndCustomEmptiesThem) {
  add_preset("A", {"pref_unit:mm", "sh_wd:500"});
  add_preset("B", {"pref_unit:mm", "sh_wd:600"});
  single_copy* w = open();
  // 10 has no unit and stays as typed, while 20mm is converted on typing to 20.00. Preset B has no
  // margin lines, so both survive the load, and only Custom empties them.
  type(w, "left_margin", "10");
  type(w, "bottom_margin", "20mm");
  pick(w, "B");
  EXPECT_EQ(control<measure>(w, "sh_wd")->text(), "600.00");
  EXPECT_EQ(control<measure>(w, "left_margin")->text(), "10");
  EXPECT_EQ(control<measure>(w, "bottom_margin")->text(), "20.00");
  pick(w, "Custom");
  EXPECT_EQ(control<measure>(w, "left_margin")->text(), "");
  EXPECT_EQ(control<measure>(w, "bottom_margin")->text(), "");
}

TEST_F(SingleOpenTest, EveryRowLoadsItsOwnSetWhateverItsName) {
  add_presets_named_alike();
  expect_each_row_loads_its_own_set(open());
}

TEST_F(SingleOpenTest, EveryLoadEmptiesTheCountsAndPutsTheCursorInTheSheetWidth) {
  add_preset("A", {"pref_unit:mm", "sh_wd:500"});
  single_copy* w = open();
  expect_each_load_empties_the_counts(w, {"Custom", "A"});
}

TEST_F(SingleOpenTest, APresetColourThePopupLacksKeepsTheColourInForce) {
  add_preset("Red set", {"cut_mark_color:red"});
  add_preset("Grey set", {"cut_mark_color:Grey"});
  expect_preset_colours(open());
}

TEST_F(SingleOpenTest, SwitchTurnsSheetAndPrintAQuarterTurn) {
  single_copy* w = open();
  const Fields before = fields_of(w);
  // Swaps width with height for both the sheet and the print area, then puts the cursor back in
  // the sheet width with its text selected. A second click restores the start.
  click(w, "BevelButton1");
  EXPECT_EQ(control<measure>(w, "sh_wd")->text(), "475.00");
  EXPECT_EQ(control<measure>(w, "sh_ht")->text(), "320.00");
  EXPECT_EQ(control<measure>(w, "prt_wd")->text(), "450.00");
  EXPECT_EQ(control<measure>(w, "prt_ht")->text(), "315.00");
  EXPECT_EQ(w->focusWidget(), control<measure>(w, "sh_wd"));
  EXPECT_EQ(control<measure>(w, "sh_wd")->selectedText(), "475.00");
  click(w, "BevelButton1");
  EXPECT_EQ(fields_of(w), before);
  // Texts move unchanged, an empty one too.
  control<measure>(w, "sh_ht")->setText("");
  click(w, "BevelButton1");
  EXPECT_EQ(control<measure>(w, "sh_wd")->text(), "");
  EXPECT_EQ(control<measure>(w, "sh_ht")->text(), "320.00");
}

TEST_F(SingleOpenTest, ReopeningStartsAfresh) {
  single_copy* first = open();
  const Snapshot fresh = snapshot(first);
  type(first, "rows", "4");
  click(first, "centre_page");
  click(first, "lmark");
  type(first, "layout", "x");
  control<QLineEdit>(first, "job_desc")->setText("Job [date]");
  first->close();
  EXPECT_FALSE(Module1::openwindows.contains("single_copy"));
  EXPECT_EQ(single_copy::existing(), nullptr);
  // Runs the pending deferred deletes so that the closed window is gone before open builds the
  // second one.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  single_copy* second = open();
  // None of the first window's edits reach the new one.
  EXPECT_EQ(snapshot(second), fresh);
}

TEST_F(SingleOpenTest, EveryWayOfClosingTakesTheNameOutOfTheOpenWindows) {
  const std::pair<const char*, std::function<void(single_copy*)>> ways[] = {
      {"close box", [](single_copy* w) { w->close(); }},
      {"reject", [](single_copy* w) { w->reject(); }},
      {"done", [](single_copy* w) { w->done(0); }},
      {"deleted", [](single_copy* w) { delete w; }},
  };
  for (const auto& [way, close_it] : ways) {
    SCOPED_TRACE(way);
    // Names on both sides of single_copy show that closing removes only its own entry and keeps
    // the order of the rest.
    Module1::openwindows = {"defaults", "single_copy", "pdf_info"};
    single_copy* w = single_copy::get();
    w->show();
    close_it(w);
    EXPECT_EQ(single_copy::existing(), nullptr);
    EXPECT_EQ(Module1::openwindows, QStringList({"defaults", "pdf_info"}));
    // No help window outlives the window by any of the four ways.
    EXPECT_FALSE(help::exists("help_single"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(SingleOpenTest, HelpShowsTheSingleCopyHelp) {
  single_copy* w = open();
  w->show();
  // Catches the help dialog when it is shown modally.
  ModalScript<QDialog> script;
  QString title;
  script.then([&](QDialog& help) {
    title = help.windowTitle();
    help.reject();
  });
  click(w, "help_button");
  EXPECT_EQ(script.shown, 1);
  EXPECT_EQ(title, "SINGLE COPY - Help");
  EXPECT_FALSE(w->isClosed());

  // Closing the window takes its help window along.
  script.then([&](QDialog&) { w->close(); });
  click(w, "help_button");
  EXPECT_TRUE(w->isClosed());
  // The help window goes with the window that opened it.
  EXPECT_FALSE(help::exists("help_single"));
}

}  // namespace
