// The fixed design of the defaults window as the user sees it once it has
// opened without a defaults file (preferred unit mm).
#include <QTabWidget>
#include <QToolButton>
#include <set>

#include "defaults_window_support.h"
#include "support/window_design.h"

namespace {

using namespace defaults_testing;
using design_testing::in_window;
using design_testing::Opened;
using DefaultsLayout = DefaultsWindowTest;

TEST_F(DefaultsLayout, EveryControlHasItsKindCaptionPlaceAndState) {
  Module1::copyright = "Copyright line";
  defaults* w = open();
  EXPECT_EQ(w->windowTitle(), "DEFAULTS");
  EXPECT_EQ(w->size(), QSize(900, 600));
  EXPECT_EQ(w->minimumSize(), w->maximumSize());
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);

  auto* panel = control<QTabWidget>(w, "TabPanel1");
  ASSERT_EQ(panel->count(), 1);
  EXPECT_EQ(panel->tabText(0), "DEFAULTS");
  EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus);
  // What opening changes of the design: the editor holds a new preset, the
  // font controls the default font, the colour popup its first row, and
  // nothing is unsaved yet.
  const std::map<std::string, Opened> opened = {{"sh_wd", {"", {}}},
                                                {"sh_ht", {"", {}}},
                                                {"prt_wd", {"", {}}},
                                                {"prt_ht", {"", {}}},
                                                {"cut_color_picker", {"Black", {}}},
                                                {"save_button", {{}, "disabled"}},
                                                {"font_menu", {"Liberation Serif", {}}},
                                                {"style_menu", {"Bold", {}}},
                                                {"font_size", {"12", {}}},
                                                {"Label2", {"Copyright line", {}}}};
  // Places as they are on screen: the panel lays its page out when shown.
  w->show();
  EXPECT_EQ(in_window(w, panel), sheet_defaults::kDefaultsPanel.place());
  design_testing::expect_built_as_designed(w, panel->widget(0), sheet_defaults::defaults_design(),
                                           opened);

  // The unit popup offers the four units once opened, "pt" included; the
  // colour popup its twelve rows.
  QStringList units;
  for (int i = 0; i < control<QComboBox>(w, "unit")->count(); ++i)
    units << control<QComboBox>(w, "unit")->itemText(i);
  EXPECT_EQ(units, (QStringList{"mm", "in", "cm", "pt"}));
  EXPECT_EQ(control<color_picker>(w, "cut_color_picker")->count(), 12);
  // "&&" shows one "&" in a label with a buddy.
  EXPECT_EQ(control<QLabel>(w, "Label7")->buddy(), control<QWidget>(w, "style_menu"));
  for (const char* name : {"paper_names", "plate_names"}) {
    auto* list = control<QTreeWidget>(w, name);
    EXPECT_EQ(list->columnCount(), 1) << name;
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection) << name;
    EXPECT_EQ(list->dragDropMode(), QAbstractItemView::NoDragDrop) << name;
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << name;
  }
  // The two arrows fill their holder, one above the other, and take no focus.
  for (auto [name, top] : {std::pair{"UpDownArrows1_Up", 80}, {"UpDownArrows1_Down", 100}}) {
    auto* arrow = control<QToolButton>(w, name);
    EXPECT_EQ(arrow->parentWidget(), control<QWidget>(w, "UpDownArrows1")) << name;
    EXPECT_EQ(in_window(w, arrow), QRect(334, top, 18, 20)) << name;
    EXPECT_EQ(arrow->focusPolicy(), Qt::NoFocus) << name;
  }
  // No button answers Return typed in a field.
  for (QPushButton* button : w->findChildren<QPushButton*>())
    EXPECT_FALSE(button->isDefault() || button->autoDefault())
        << button->objectName().toStdString();
}

TEST_F(DefaultsLayout, SixUnitLabelsByIndexTheTwoOfThePlateEditorHidden) {
  defaults* w = open();
  const QList<QLabel*> labels = w->findChildren<QLabel*>("unit_label");
  ASSERT_EQ(labels.size(), 6);
  std::set<int> indexes;
  for (QLabel* label : labels) {
    auto* member = dynamic_cast<ControlSetMember<QLabel>*>(label);
    ASSERT_NE(member, nullptr);
    indexes.insert(member->index());
    EXPECT_EQ(label->isHidden(), member->index() >= 4) << member->index();
  }
  EXPECT_EQ(indexes, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(DefaultsLayout, KeyboardFocusFollowsTheDesignOrder) {
  defaults* w = open();
  const QStringList expected = {"sh_wd",       "sh_ht",          "prt_wd",           "prt_ht",
                                "bleed",       "bleed_length",   "bleed_offset",     "set_name",
                                "paper_names", "add_button",     "cut_color_picker", "unit",
                                "del_paper",   "standard_sizes", "font_menu",        "style_menu",
                                "font_size",   "help_button"};
  QStringList seen;
  QWidget* first = control<QWidget>(w, "sh_wd");
  QWidget* at = first;
  do {
    if (expected.contains(at->objectName()) && !seen.contains(at->objectName()))
      seen << at->objectName();
    at = at->nextInFocusChain();
  } while (at != first);
  EXPECT_EQ(seen, expected);
}

}  // namespace
