// The fixed design of the single-copy window as the user sees it once it has
// opened (preferred unit mm, no sheet presets, so "Custom" is loaded).
#include <QTabWidget>
#include <set>

#include "single_copy/single_window_support.h"
#include "support/window_design.h"

namespace {

using namespace single_testing;

using design_testing::in_window;
using design_testing::Opened;

// What opening changes of the design: the loaded set "Custom", the gutters
// emptied, the lengths written with their unit, shown in the preferred unit,
// and the copyright caption.
const std::map<std::string, Opened> kOpened = {{"copyright_label", {"(c) TRELM", {}}},
                                               {"set_names", {"Custom", {}}},
                                               {"cut_color_picker", {"Black", {}}},
                                               {"xg", {"", {}}},
                                               {"yg", {"", {}}},
                                               {"opa_dia", {"4.00", {}}},
                                               {"s_margin", {"3.00", {}}},
                                               {"t_margin", {"12.50", {}}},
                                               {"w_margin", {"2.00", {}}}};

class SingleLayoutTest : public SingleWindowTest {};

TEST_F(SingleLayoutTest, EveryControlHasItsKindCaptionPlaceAndState) {
  Module1::copyright = "(c) TRELM";
  single_copy* w = open();
  design_testing::expect_module_window(w, "Impose Single Copy");

  auto* panel = control<QTabWidget>(w, "TabPanel1");
  QWidget* page = panel->widget(0);
  ASSERT_EQ(panel->count(), 1);
  EXPECT_EQ(panel->tabText(0), "IMPOSE SINGLE COPY");

  // Places as they are on screen: the panel lays its page out when shown.
  w->show();
  EXPECT_EQ(in_window(w, panel), single::kSinglePanel.place());
  EXPECT_EQ(panel->parentWidget(), w);
  design_testing::expect_built_as_designed(w, page, single::single_design(), kOpened);

  // The progress bar inside the action button is hidden at 0.
  auto* action = action_button(w);
  EXPECT_FALSE(action->isProgressVisible());
  EXPECT_EQ(action->progressValue(), 0);
  EXPECT_EQ(action->progressMaximum(), 100);
  EXPECT_EQ(action->progressGeometry().translated(in_window(w, action).topLeft()),
            QRect(259, 497, 374, 20));
  EXPECT_EQ(action->captionColor(), QColor(Qt::black));
  EXPECT_TRUE(action->acceptDrops());
  // Only the twelve colour rows; the description's two places.
  EXPECT_EQ(control<color_picker>(w, "cut_color_picker")->count(), 12);
  auto* job_location = control<QComboBox>(w, "job_location");
  ASSERT_EQ(job_location->count(), 2);
  EXPECT_EQ(job_location->itemText(1), "Bottom Right");
}

TEST_F(SingleLayoutTest, TextSizesColoursAndAlignment) {
  single_copy* w = open();
  for (auto [name, size] :
       {std::pair{"Label11", 11}, {"Label12", 10}, {"Label21", 10}, {"Label42", 10}}) {
    auto* label = control<QLabel>(w, name);
    EXPECT_EQ(label->font().pointSize(), size) << name;
    EXPECT_LE(label->sizeHint().width(), label->width()) << name;  // whole in its width
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << name;
  }
  EXPECT_EQ(control<QLabel>(w, "Label40")->palette().color(QPalette::WindowText),
            QColor(0, 138, 57));

  // Captions stand right against their fields; numbers to the right in them.
  for (const char* caption :
       {"Label35", "Label34", "Label32", "Label30", "Label28", "Label23", "Label20", "Label18",
        "Label15", "Label40", "opalabel1", "opalabel4", "copyright_label"})
    EXPECT_TRUE(control<QLabel>(w, caption)->alignment() & Qt::AlignRight) << caption;
  for (const char* left : {"pdf_file", "job_desc", "cut_mark_color", "layout"})
    EXPECT_TRUE(control<QLineEdit>(w, left)->alignment() & Qt::AlignLeft) << left;
  for (const char* right : {"sh_wd", "bleed_offset", "rows", "columns", "xg", "yg", "fold_h",
                            "job_desc_size", "opa_dia"})
    EXPECT_TRUE(control<QLineEdit>(w, right)->alignment() & Qt::AlignRight) << right;

  // "&&" shows one ampersand: the check box's mnemonic escape.
  EXPECT_EQ(control<QCheckBox>(w, "cut_stack")->text(), "Cut && Stack");
  EXPECT_TRUE(control<QLineEdit>(w, "pdf_file")->isReadOnly());
  for (const char* no_focus : {"action_button", "BevelButton1", "Canvas1"})
    EXPECT_EQ(control<QWidget>(w, no_focus)->focusPolicy(), Qt::NoFocus) << no_focus;
}

TEST_F(SingleLayoutTest, UnitLabelsFormOneSetOfTwelveInThePreferredUnit) {
  Module1::pref_unit = "pt";
  single_copy* w = open();
  w->show();
  struct Member {
    int index, left, top;
    bool shown, centred;
  };
  const Member members[] = {
      {0, 227, 140, true, true},  {1, 227, 171, true, true},    {2, 227, 203, true, true},
      {3, 227, 237, true, true},  {4, 629, 172, true, true},    {5, 629, 203, true, true},
      {6, 190, 434, true, false}, {7, 190, 459, true, false},   {8, 190, 484, true, false},
      {9, 190, 409, true, false}, {10, 190, 509, false, false}, {11, 760, 203, false, false}};
  // Every member once, by its index 0 to 11, at its place: no member has
  // index 12 or -1.
  const QList<QLabel*> labels = w->findChildren<QLabel*>("unit_label");
  ASSERT_EQ(labels.size(), std::ssize(members));
  std::set<int> seen;
  for (QLabel* label : labels) {
    auto* member = dynamic_cast<ControlSetMember<QLabel>*>(label);
    ASSERT_NE(member, nullptr);
    const int i = member->index();
    SCOPED_TRACE(i);
    ASSERT_TRUE(i >= 0 && i < std::ssize(members));
    EXPECT_TRUE(seen.insert(i).second) << "twice";
    const Member& m = members[i];
    EXPECT_EQ(m.index, i);
    EXPECT_EQ(label->text(), "pt");
    EXPECT_EQ(in_window(w, label), QRect(m.left, m.top, 31, 20));
    EXPECT_EQ(!label->isHidden(), m.shown);
    EXPECT_EQ(bool(label->alignment() & Qt::AlignHCenter), m.centred);
  }
}

TEST_F(SingleLayoutTest, TheTabKeyFollowsTheDesignOrder) {
  single_copy* w = open();
  const QStringList expected = {"sh_wd",        "sh_ht",       "prt_wd",       "prt_ht",
                                "bleed",        "fold_h",      "fold_v",       "bleed_length",
                                "bleed_offset", "rows",        "columns",      "xg",
                                "yg",           "left_margin", "bottom_margin"};
  // The fields in the chain, in its order (labels and the rest between them
  // take no focus).
  QStringList seen;
  QWidget* first = control<QWidget>(w, "sh_wd");
  QWidget* at = first;
  do {
    if (expected.contains(at->objectName()) && !seen.contains(at->objectName()))
      seen << at->objectName();
    at = at->nextInFocusChain();
  } while (at != first);
  EXPECT_EQ(seen.join(' ').toStdString(), expected.join(' ').toStdString());
}

TEST_F(SingleLayoutTest, ReturnInAFieldPressesNoButton) {
  single_copy* w = open();
  w->show();
  design_testing::expect_return_presses_no_button(w, {"sh_wd", "rows", "layout"});
  EXPECT_TRUE(dialogs.open_files_calls.empty());
}

}  // namespace
