// The fixed design of the booklet window as the user sees it once it has
// opened (preferred unit mm).
#include <QTabWidget>

#include "booklet_window_support.h"
#include "support/window_design.h"

namespace {

using namespace booklet_testing;

using design_testing::in_window;
using design_testing::Opened;

// What opening changes of the design: the marker width in the preferred unit,
// the emptied bleed and creep fields with their greyed boxes, the popups on
// "Black" and the copyright.
// clang-format off
const std::map<std::string, Opened> kOpened = {
    {"last_rotate", {{}, "disabled"}},  {"sm_width", {"1.00", {}}},
    {"bleed", {"", {}}},                {"centre_bleed", {{}, "disabled"}},
    {"thick", {"", {}}},                {"creep_scale", {{}, "disabled"}},
    {"scut_color_picker", {"Black", {}}}, {"cut_color_picker", {"Black", {}}},
    {"ecut_color_picker", {"Black", {}}}, {"copyright_label", {"(c) TRELM RIVIVO", {}}}};
// clang-format on

class BookletLayoutTest : public BookletWindowTest {};

TEST_F(BookletLayoutTest, EveryControlHasItsKindCaptionPlaceAndState) {
  Module1::copyright = "(c) TRELM RIVIVO";
  centre_pin* w = open();
  design_testing::expect_module_window(w, "Centre Pin Books & Sections");

  auto* panel = control<QTabWidget>(w, "TabPanel1");
  ASSERT_EQ(panel->count(), 1);
  EXPECT_EQ(panel->tabText(0), "CENTRE PIN BOOK && SECTIONS");

  // Places as they are on screen: the panel lays its page out when shown.
  w->show();
  EXPECT_EQ(in_window(w, panel), booklet::kCentrePinPanel.place());
  EXPECT_EQ(panel->size(), QSize(800, 525));
  design_testing::expect_built_as_designed(w, panel->widget(0), booklet::centre_pin_design(),
                                           kOpened);
  EXPECT_EQ(w->findChildren<QLabel*>("unit_label").size(), kUnitLabels);
  EXPECT_EQ(w->findChildren<QRadioButton*>("hor").size(), 2);

  // The progress bar inside the action button is hidden at 0 of 100.
  auto* action = control<ui::DropButton>(w, "action_button");
  EXPECT_FALSE(action->isProgressVisible());
  EXPECT_EQ(action->progressValue(), 0);
  EXPECT_EQ(action->progressMaximum(), 100);
  EXPECT_EQ(action->captionColor(), QColor(Qt::black));
  EXPECT_EQ(control<color_picker>(w, "cut_color_picker")->count(), 12);
}

TEST_F(BookletLayoutTest, TheModeLabelIsBoldAndTheDirectionsFormOneGroup) {
  centre_pin* w = open();
  const QFont mode = control<QLabel>(w, "Label13")->font();
  EXPECT_TRUE(mode.bold());
  EXPECT_EQ(mode.pointSize(), 14);

  // The two radio buttons form one group.
  member<QRadioButton>(w, "hor", 1)->click();
  EXPECT_FALSE(member<QRadioButton>(w, "hor", 0)->isChecked());
  EXPECT_TRUE(member<QRadioButton>(w, "hor", 1)->isChecked());
}

// Every control but the help button and the copyright lies inside the tab
// panel's page, and no two controls the user sees overlap.
TEST_F(BookletLayoutTest, ControlsLieOnThePageWithoutOverlapping) {
  centre_pin* w = open();
  // Show every control that sections can show.
  control<QLineEdit>(w, "sec_pages")->setText("16");
  w->show();
  auto* panel = control<QTabWidget>(w, "TabPanel1");
  auto* group = control<QWidget>(w, "Canvas2");
  auto* help = control<QWidget>(w, "help_button");
  QWidget* page = panel->widget(0);
  const QRect page_rect(page->mapTo(w, QPoint(0, 0)), page->size());

  std::vector<QWidget*> shown;
  for (QWidget* c : w->findChildren<QWidget*>()) {
    if (!c->isVisible() || c->objectName().isEmpty() || c->objectName().startsWith("qt_") ||
        c == page || c == panel)
      continue;
    if (c->parentWidget() == group) continue;  // checked as its group
    const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
    if (c == help) {
      // Over the panel's top edge, at its right.
      EXPECT_LT(r.top(), panel->y());
      EXPECT_GT(r.bottom(), panel->y());
      EXPECT_GT(r.left(), panel->geometry().center().x());
      continue;
    }
    if (c->objectName() == "copyright_label") {
      EXPECT_GT(r.top(), panel->geometry().bottom());
      EXPECT_LE(r.right(), w->width());
      continue;
    }
    if (!page->isAncestorOf(c)) continue;  // parts of composite controls
    EXPECT_TRUE(page_rect.contains(r)) << c->objectName().toStdString();
    // Captions show whole.
    if (qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c)) {
      EXPECT_LE(c->sizeHint().width(), c->width()) << c->objectName().toStdString();
    }
    if (c->parentWidget() == page) shown.push_back(c);
  }
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
          << shown[i]->objectName().toStdString() << " / " << shown[j]->objectName().toStdString();
  for (QWidget* c : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    EXPECT_TRUE(group->rect().contains(c->geometry())) << c->objectName().toStdString();
  EXPECT_EQ(group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 4);
}

TEST_F(BookletLayoutTest, ReturnInAFieldPressesNoButton) {
  centre_pin* w = open();
  w->show();
  design_testing::expect_return_presses_no_button(w, {"sec_pages", "bleed", "desc"});
  EXPECT_TRUE(dialogs.open_files_calls.empty());
}

TEST_F(BookletLayoutTest, KeyboardFocusFollowsTheDesignOrder) {
  centre_pin* w = open();
  const QStringList expected = {
      "TabPanel1",   "hor",        "last_rotate",      "before_last", "sec_pages",
      "custom_sec",  "min_pages",  "odd_sec_no",       "sec_mark",    "scut_color_picker",
      "sm_width",    "bleed",      "centre_bleed",     "extra",       "thick",
      "creep_scale", "cut_marks",  "cut_color_picker", "ecut_marks",  "ecut_color_picker",
      "desc",        "help_button"};
  QStringList seen;
  auto* panel = control<QTabWidget>(w, "TabPanel1");
  QWidget* at = panel;
  do {
    if (expected.contains(at->objectName()) && !seen.contains(at->objectName()))
      seen << at->objectName();
    at = at->nextInFocusChain();
  } while (at != panel);
  EXPECT_EQ(seen, expected);
  // "Hor" comes before "Ver".
  EXPECT_EQ(member<QRadioButton>(w, "hor", 0)->nextInFocusChain(),
            member<QRadioButton>(w, "hor", 1));
}

}  // namespace
