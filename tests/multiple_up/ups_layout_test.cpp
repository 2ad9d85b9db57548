// The fixed design of the multiple-up window as the user sees it once it has
// opened (preferred unit mm, no sheet presets, so "Custom" is loaded).
#include <QFont>
#include <QTabWidget>

#include "multiple_up/ups_window_support.h"
#include "platform/ui/drop_button.h"
#include "support/window_design.h"

namespace {

using namespace ups_testing;

using design_testing::in_window;
using design_testing::Opened;

// What opening changes of the design: the loaded set "Custom" and the lengths
// written with their unit, shown in the preferred unit.
const std::map<std::string, Opened> kOpened = {
    {"prt_wd", {"310.00", {}}},          {"set_names", {"Custom", {}}},
    {"cut_color_picker", {"Black", {}}}, {"s_margin", {"3.00", {}}},
    {"t_margin", {"12.50", {}}},         {"w_margin", {"2.00", {}}},
    {"opa_dia", {"4.00", {}}},           {"sheet_centre", {{}, "hidden"}}};

class UpsLayoutTest : public UpsWindowTest {};

TEST_F(UpsLayoutTest, EveryControlHasItsKindCaptionPlaceAndState) {
  ups* w = open();
  design_testing::expect_module_window(w, "MULTIPLE COPIES");

  QWidget* page = control<QTabWidget>(w, "TabPanel1")->widget(0);
  ASSERT_EQ(control<QTabWidget>(w, "TabPanel1")->count(), 1);
  EXPECT_EQ(control<QTabWidget>(w, "TabPanel1")->tabText(0), "MULTIPLE COPIES");

  // Places as they are on screen: the panel lays its page out when shown.
  w->show();
  EXPECT_EQ(in_window(w, control<QTabWidget>(w, "TabPanel1")), multiple_up::kUpsPanel.place());
  EXPECT_EQ(control<QWidget>(w, "help_button")->parentWidget(), w);
  design_testing::expect_built_as_designed(w, page, multiple_up::ups_design(), kOpened);
  EXPECT_EQ(w->findChildren<QLabel*>("unit_label").size(), 12);

  // The progress bar inside the action button is hidden at 0.
  auto* action = control<ui::DropButton>(w, "action_button");
  EXPECT_FALSE(action->isProgressVisible());
  EXPECT_EQ(action->progressValue(), 0);
  EXPECT_EQ(action->progressMaximum(), 100);
  EXPECT_EQ(action->progressGeometry().translated(in_window(w, action).topLeft()),
            QRect(263, 504, 374, 20));
  EXPECT_EQ(action->captionColor(), QColor(Qt::black));
  // Only the twelve colour rows, whatever the design listed.
  EXPECT_EQ(control<color_picker>(w, "cut_color_picker")->count(), 12);
}

TEST_F(UpsLayoutTest, TextSizesColoursAndFocus) {
  ups* w = open();
  // The small hints of the design, in points, each whole within its width.
  for (auto [label, size] :
       {std::pair{"Label11", 11}, {"Label12", 10}, {"Label21", 10}, {"Label39", 10}}) {
    auto* hint = control<QLabel>(w, label);
    EXPECT_EQ(hint->font().pointSize(), size) << label;
    EXPECT_LE(hint->sizeHint().width(), hint->width()) << label;
  }
  EXPECT_EQ(control<QLabel>(w, "Label38")->palette().color(QPalette::WindowText),
            QColor(0, 138, 57));
  // Captions stand right against their fields, as in the single-copy window;
  // a caption after its field starts at its left.
  for (const char* caption :
       {"Label33", "Label32", "Label30", "Label28", "Label34", "Label35", "Label26", "Label23",
        "Label20", "Label19", "Label18", "Label15", "Label38", "Label1", "opalabel1", "opalabel2",
        "opalabel3", "opalabel4"})
    EXPECT_EQ(control<QLabel>(w, caption)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight)
        << caption;
  for (const char* after : {"Label24", "Label16", "Label13"})
    EXPECT_EQ(control<QLabel>(w, after)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft)
        << after;
  for (const char* left : {"pdf_file", "job_desc", "cut_mark_color"})
    EXPECT_TRUE(control<QLineEdit>(w, left)->alignment() & Qt::AlignLeft) << left;
  for (const char* right :
       {"sh_wd", "bleed_offset", "rows", "columns", "fold_h", "job_desc_size", "opa_dia"})
    EXPECT_TRUE(control<QLineEdit>(w, right)->alignment() & Qt::AlignRight) << right;

  // "&&" shows one ampersand: the check box's mnemonic escape.
  EXPECT_EQ(control<QCheckBox>(w, "turn")->text(), "Work && Turn");
  EXPECT_TRUE(control<QLineEdit>(w, "pdf_file")->isReadOnly());
  for (const char* no_focus : {"action_button", "BevelButton1", "Canvas1"})
    EXPECT_EQ(control<QWidget>(w, no_focus)->focusPolicy(), Qt::NoFocus) << no_focus;
}

TEST_F(UpsLayoutTest, ReturnInAFieldPressesNoButton) {
  ups* w = open();
  w->show();
  design_testing::expect_return_presses_no_button(w, {"sh_wd", "rows", "job_desc"});
  EXPECT_TRUE(dialogs.open_files_calls.empty());
}

TEST_F(UpsLayoutTest, UnitLabelsFormOneSetInThePreferredUnit) {
  Module1::pref_unit = "pt";
  ups* w = open();
  w->show();
  struct Member {
    int index, left, top;
    bool shown;
  };
  const Member members[] = {{0, 231, 147, true},  {1, 231, 178, true},  {2, 230, 211, true},
                            {3, 230, 245, true},  {4, 633, 179, true},  {5, 633, 210, true},
                            {6, 633, 147, false}, {7, 194, 443, true},  {8, 194, 467, true},
                            {9, 194, 492, true},  {10, 195, 417, true}, {11, 687, 260, false}};
  // Every member once, by its index, at its place.
  const QList<QLabel*> labels = w->findChildren<QLabel*>("unit_label");
  ASSERT_EQ(labels.size(), std::ssize(members));
  for (QLabel* label : labels) {
    auto* member = dynamic_cast<ControlSetMember<QLabel>*>(label);
    ASSERT_NE(member, nullptr);
    const int i = member->index();
    SCOPED_TRACE(i);
    ASSERT_TRUE(i >= 0 && i < std::ssize(members));
    const Member& m = members[i];
    EXPECT_EQ(m.index, i);
    EXPECT_EQ(label->text(), "pt");
    EXPECT_EQ(in_window(w, label), QRect(m.left, m.top, 31, 20));
    EXPECT_EQ(!label->isHidden(), m.shown);
  }
}

TEST_F(UpsLayoutTest, KeyboardFocusFollowsTheDesignOrder) {
  ups* w = open();
  // clang-format off
  const QStringList expected = {
      "TabPanel1",    "sh_wd",         "sh_ht",        "prt_wd",       "prt_ht",
      "bleed",        "fold_h",        "fold_v",       "bleed_length", "bleed_offset",
      "rows",         "columns",       "xg",           "yg",           "left_margin",
      "bottom_margin", "centre_page",  "cut_marks",    "auto_rotate",  "inner",
      "set_names",    "cut_color_picker", "turn",      "tumble",       "head",
      "equal_margins", "duplex",       "fill_blanks",  "job_desc",     "opa",
      "s_margin",     "t_margin",      "w_margin",     "job_desc_size", "sheet_centre",
      "flip_back",    "lmark",         "opa_dia",      "help_button"};
  // clang-format on
  QStringList seen;
  QWidget* at = control<QTabWidget>(w, "TabPanel1");
  do {
    if (expected.contains(at->objectName()) && !seen.contains(at->objectName()))
      seen << at->objectName();
    at = at->nextInFocusChain();
  } while (at != control<QTabWidget>(w, "TabPanel1"));
  EXPECT_EQ(seen, expected);
}

}  // namespace
