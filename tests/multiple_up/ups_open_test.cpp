// Opening and closing the multiple-up window.

#include "multiple_up/ups_window_support.h"
#include "support/window_checks.h"
#include "window_kit/help_windows.h"

namespace {

using namespace ups_testing;

// Adds nothing of its own: the setup and the restoring of the default engines come from
// UpsWindowTest.
class UpsOpenTest : public UpsWindowTest {};

// Without presets, "Custom" is the only set. Its lengths are shown in inches with two decimals:
// 320 mm / 25.4 = 12.598, shown as 12.60, and 450 mm gives 17.716, shown as 17.72. For the
// margins, 4 mm gives 0.157, shown as 0.16, and 12.5 mm gives 0.492, shown as 0.49.
TEST_F(UpsOpenTest, OpensInThePreferredUnitWithCustomWhenThereAreNoPresets) {
  Module1::pref_unit = "in";
  ups* w = open();
  const QList<QLabel*> unit_labels = w->findChildren<QLabel*>("unit_label");
  // Twelve unit labels, and every one shows the preferred unit.
  EXPECT_EQ(unit_labels.size(), 12);
  for (QLabel* label : unit_labels) EXPECT_EQ(label->text(), "in");
  // 4, 3, 12.5 and 2 mm in inches.
  EXPECT_EQ(control<measure>(w, "opa_dia")->text(), "0.16");
  EXPECT_EQ(control<measure>(w, "s_margin")->text(), "0.12");
  EXPECT_EQ(control<measure>(w, "t_margin")->text(), "0.49");
  EXPECT_EQ(control<measure>(w, "w_margin")->text(), "0.08");
  // "Custom" in inches.
  ASSERT_EQ(control<QComboBox>(w, "set_names")->count(), 1);
  EXPECT_EQ(control<QComboBox>(w, "set_names")->currentText(), "Custom");
  EXPECT_EQ(control<measure>(w, "sh_wd")->text(), "12.60");
  EXPECT_EQ(control<measure>(w, "sh_ht")->text(), "18.70");
  EXPECT_EQ(control<measure>(w, "prt_wd")->text(), "12.20");
  EXPECT_EQ(control<measure>(w, "prt_ht")->text(), "17.72");
  // A bleed length and offset of 1 mm are 0.039 in, shown as 0.04. The offset is read through
  // control<measure_n>, unlike the other lengths.
  EXPECT_EQ(control<measure>(w, "bleed_length")->text(), "0.04");
  EXPECT_EQ(control<measure_n>(w, "bleed_offset")->text(), "0.04");
  EXPECT_EQ(control<measure>(w, "bleed")->text(), "0.00");
  // The cursor waits in the sheet width with its text selected.
  EXPECT_EQ(w->focusWidget(), control<measure>(w, "sh_wd"));
  EXPECT_EQ(control<measure>(w, "sh_wd")->selectedText(), "12.60");
}

// Index 0 is "Custom" and the presets follow it, so two presets make three entries. Opening picks
// index 1, the first preset, and its "Red" cut mark colour is written as the CMYK text "0 1 1 0".
TEST_F(UpsOpenTest, OpensOnTheFirstPresetWithTheWindowInItsStartState) {
  add_preset("SRA3", {"pref_unit:mm", "sh_wd:320", "sh_ht:450", "prt_wd:300", "prt_ht:430",
                      "bleed:3", "bleed_length:5", "bleed_offset:2", "cut_mark_color:Red"});
  add_preset("B2", {"pref_unit:mm", "sh_wd:500", "sh_ht:700"});
  ups* w = open();
  ASSERT_EQ(control<QComboBox>(w, "set_names")->count(), 3);
  EXPECT_EQ(control<QComboBox>(w, "set_names")->currentIndex(), 1);
  EXPECT_EQ(control<measure>(w, "sh_wd")->text(), "320.00");
  EXPECT_EQ(control<measure>(w, "prt_ht")->text(), "430.00");
  EXPECT_EQ(control<measure>(w, "bleed")->text(), "3.00");
  EXPECT_EQ(control<QLineEdit>(w, "cut_mark_color")->text(), "0 1 1 0");

  // The check boxes start in a fixed state that no preset line touches.
  EXPECT_TRUE(control<QCheckBox>(w, "duplex")->isChecked());
  EXPECT_TRUE(control<QCheckBox>(w, "auto_rotate")->isChecked());
  EXPECT_TRUE(control<QCheckBox>(w, "sheet_centre")->isHidden());
  EXPECT_TRUE(control<QCheckBox>(w, "fill_blanks")->isHidden());
  EXPECT_FALSE(control<QCheckBox>(w, "fill_blanks")->isChecked());
  EXPECT_FALSE(action_button(w)->isProgressVisible());
  // Nothing of a job yet.
  EXPECT_TRUE(w->pdf_in.isEmpty());
  EXPECT_TRUE(w->pdf_out.isEmpty());
  EXPECT_EQ(w->ocol, 0);
  EXPECT_EQ(w->orow, 0);
}

// The snapshot is taken right after opening and covers the kOptions controls. The rows, turn and
// job_desc changes then have to be gone in the second window.
TEST_F(UpsOpenTest, ReopeningStartsAfresh) {
  ups* first = open();
  const Snapshot fresh = snapshot(first);
  type(first, "rows", "4");
  click(first, "turn");
  control<QLineEdit>(first, "job_desc")->setText("Job [date]");
  action_button(first)->setProgressVisible(true);
  first->close();
  // Closing removes "ups" from the open windows and clears the instance returned by
  // ups::existing().
  EXPECT_FALSE(Module1::openwindows.contains("ups"));
  EXPECT_EQ(ups::existing(), nullptr);
  // Runs the pending deferred deletions, so the first window object is destroyed before the second
  // one opens.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  ups* second = open();
  EXPECT_EQ(snapshot(second), fresh);
  EXPECT_FALSE(action_button(second)->isProgressVisible());
}

// Each pass puts "ups" between two other names. The check then shows that only that name leaves
// and the others keep their order.
TEST_F(UpsOpenTest, EveryWayOfClosingTakesTheNameOutOfTheOpenWindows) {
  const std::pair<const char*, std::function<void(ups*)>> ways[] = {
      {"close box", [](ups* w) { w->close(); }},
      {"reject", [](ups* w) { w->reject(); }},
      {"done", [](ups* w) { w->done(0); }},
  };
  for (const auto& [way, close_it] : ways) {
    SCOPED_TRACE(way);
    Module1::openwindows = {"defaults", "ups", "pdf_info"};
    // ups::get() plus show() opens a fresh window in each pass, because the one before was deleted
    // at the end of its pass.
    ups* w = ups::get();
    w->show();
    close_it(w);
    EXPECT_TRUE(w->isClosed());
    EXPECT_EQ(Module1::openwindows, QStringList({"defaults", "pdf_info"}));
    EXPECT_FALSE(help::exists("help_ups"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The help window opened through the window steps is called "help_ups"; closing the multiple-up
// window closes it too.
TEST_F(UpsOpenTest, HelpShowsItsWindowAndClosingTakesItAlong) {
  ups* w = open();
  w->show();
  window_steps::expect_help_shown(w, "MULTIPLE COPIES - Help");
  w->close();
  EXPECT_FALSE(help::exists("help_ups"));
}

}  // namespace
