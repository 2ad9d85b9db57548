// Opening and closing the booklet window.

#include "booklet_window_support.h"
#include "support/window_checks.h"
#include "window_kit/help_windows.h"
#include "window_kit/logo.h"

namespace {

using namespace booklet_testing;

// The opening tests need nothing beyond the shared booklet fixture.
class BookletOpenTest : public BookletWindowTest {};

// The state just after opening with the preferred unit "mm".
const Snapshot kOpened = {
    {"hor(0)", "on"},
    {"hor(1)", "off"},
    {"last_rotate", "off disabled"},
    {"before_last", "off"},
    {"Label13", "'SADDLE STITCH'"},
    {"sec_pages", "''"},
    {"custom_sec", "''"},
    {"min_pages", "'' disabled"},
    {"odd_sec_no", "'1' disabled"},
    {"Label23", "'section before last'"},
    {"sec_mark", "off hidden"},
    {"scut_color_picker", "Black hidden"},
    {"Label17", "'Width' hidden"},
    {"sm_width", "'1.00' hidden"},
    {"unit_label(3)", "'mm' hidden"},
    {"scut_color", "'0 0 0 1' hidden"},
    {"desc", "''"},
    {"bleed", "''"},
    {"centre_bleed", "off disabled"},
    {"extra", "'0'"},
    {"thick", "''"},
    {"creep_scale", "off disabled"},
    {"unit_label(0)", "'mm'"},
    {"unit_label(1)", "'mm'"},
    {"unit_label(2)", "'mm'"},
    {"cut_marks", "off"},
    {"cut_color_picker", "Black"},
    {"cut_color", "'0 0 0 1' hidden"},
    {"ecut_marks", "off"},
    {"ecut_color_picker", "Black"},
    {"ecut_color", "'0 0 0 1' hidden"},
    {"pdf_file", "'' disabled"},
};

TEST_F(BookletOpenTest, OpensWithEveryOptionInItsStartState) {
  Module1::copyright = "(c) TRELM RIVIVO";
  centre_pin* w = open();
  EXPECT_EQ(snapshot(w), kOpened);
  auto* action = control<ui::DropButton>(w, "action_button");
  EXPECT_EQ(action->text(), "Impose Pages");
  EXPECT_EQ(action->captionColor(), QColor(Qt::black));
  EXPECT_FALSE(action->isProgressVisible());
  EXPECT_TRUE(action->acceptDrops());
  EXPECT_EQ(control<QLabel>(w, "copyright_label")->text(), "(c) TRELM RIVIVO");
  // A new window holds no input, output or section details.
  EXPECT_TRUE(w->pdf_in.isEmpty());
  EXPECT_TRUE(w->pdf_out.isEmpty());
  EXPECT_TRUE(w->sec_details.isEmpty());
}

// Each unit labels the four unit labels, and the section marker width shows 1 mm in that unit to
// two decimals. For example, 1 / 25.4 = 0.0394 gives "0.04" in, 1 mm is 0.10 cm, and 72 / 25.4 =
// 2.835 gives "2.83" pt.
TEST_F(BookletOpenTest, UnitLabelsAndMarkerWidthFollowThePreferredUnit) {
  const struct {
    const char* unit;
    const char* width;  // 1 mm in that unit
  } cases[] = {{"mm", "1.00"}, {"in", "0.04"}, {"cm", "0.10"}, {"pt", "2.83"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    Module1::pref_unit = c.unit;
    centre_pin* w = open();
    for (int i = 0; i < kUnitLabels; ++i)
      EXPECT_EQ(member<QLabel>(w, "unit_label", i)->text(), c.unit) << i;
    // The fourth label sits beside the marker width and stays hidden in saddle stitch, which is
    // how the window opens.
    EXPECT_TRUE(member<QLabel>(w, "unit_label", 3)->isHidden());
    EXPECT_EQ(control<QLineEdit>(w, "sm_width")->text(), c.width);
    // The sets have no further members.
    EXPECT_EQ(w->findChildren<QLabel*>("unit_label").size(), kUnitLabels);
    EXPECT_EQ(w->findChildren<QRadioButton*>("hor").size(), 2);
    // Each unit needs its own window because the unit is read when the window opens.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Sections, Ver, a bleed, cut marks and a description set in the first window must not reach the
// second.
TEST_F(BookletOpenTest, ReopeningStartsAfresh) {
  centre_pin* first = open();
  control<QLineEdit>(first, "sec_pages")->setText("16");
  member<QRadioButton>(first, "hor", 1)->click();
  control<QLineEdit>(first, "bleed")->setText("3");
  click(first, "cut_marks");
  control<QLineEdit>(first, "desc")->setText("Job [date]");
  first->close();
  // Closing removes the window's name from the open list and leaves no existing instance.
  EXPECT_FALSE(Module1::openwindows.contains("centre_pin"));
  EXPECT_EQ(centre_pin::existing(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  centre_pin* second = open();
  EXPECT_EQ(snapshot(second), kOpened);
}

// Closing removes only "centre_pin" from the open list, keeps the list unchanged when the name was
// not in it, and closes the window's help window.
TEST_F(BookletOpenTest, ClosingTakesOnlyItsOwnNameOutAndItsHelpAlong) {
  const struct {
    QStringList before, after;
  } cases[] = {
      {{"defaults", "centre_pin", "pdf_info"}, {"defaults", "pdf_info"}},
      // Closed without being listed: the list keeps what it holds.
      {{"defaults", "pdf_info"}, {"defaults", "pdf_info"}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before.join(",").toStdString());
    Module1::openwindows = c.before;
    centre_pin* w = centre_pin::get();
    w->show();
    // The help window is opened first so that the close has one to take along.
    help::window("help_centre_pin");
    w->close();
    EXPECT_TRUE(w->isClosed());
    EXPECT_EQ(Module1::openwindows, c.after);
    EXPECT_FALSE(help::exists("help_centre_pin"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The help button shows its window and leaves the booklet window open.
TEST_F(BookletOpenTest, HelpShowsItsWindow) {
  centre_pin* w = open();
  w->show();
  window_steps::expect_help_shown(w, "CENTRE PIN & SECTIONS- Help");
  EXPECT_FALSE(w->isClosed());
}

}  // namespace
