// A design table builds each kind of control with the text and look the
// table gives it, and the design checker reads the same table back.
#include "window_kit/fixed_page.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "support/controls.h"
#include "support/window_design.h"

namespace {

using ui::in;

// Filled by build through in<&Form::member>; each pointer is null until then.
struct Form {
  QLabel* caption = nullptr;
  QLabel* between = nullptr;
  QLabel* note = nullptr;
  QLineEdit* length = nullptr;
  QLineEdit* words = nullptr;
  QComboBox* choices = nullptr;
  QComboBox* empty = nullptr;
  QTreeWidget* names = nullptr;
};

// Each row gives a name, the Form member, text, x, y, width, height and an optional look; a combo
// box splits its text on newlines into items, and a tree uses it as its header.
const ui::Placed<Form> kDesign[] = {
    {"caption", in<&Form::caption>, "Sheet Size", 10, 40, 100, 20, ui::kRightText},
    {"between", in<&Form::between>, "x", 115, 40, 10, 20, ui::kCentredText},
    {"note", in<&Form::note>, "Leave blank", 10, 70, 100, 20},
    {"length", in<&Form::length>, "1.00", 130, 40, 60, 22},
    {"words", in<&Form::words>, "", 130, 70, 60, 22, ui::kLeftText},
    {"choices", in<&Form::choices>, "Pick one\nA5\nA4", 200, 40, 100, 22},
    {"empty", in<&Form::empty>, "", 200, 70, 100, 22},
    {"names", in<&Form::names>, "Paper Size", 10, 100, 200, 150, ui::kHidden},
};

TEST(FixedPage, BuildsEveryKindAsTheTableSays) {
  QDialog window;
  window.setFixedSize(400, 300);
  window_kit::FixedPage page(&window, ui::Panel{"panel", "PAGE", 5, 5, 390, 290});
  Form form;
  // Builds every row as a control on the page that the panel holds.
  page.build(form, std::span<const ui::Placed<Form>>(kDesign));

  EXPECT_EQ(form.caption->alignment(), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(form.between->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
  EXPECT_EQ(form.note->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
  // With no look given, a line edit aligns right while a label aligns left.
  EXPECT_EQ(form.length->alignment(), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(form.words->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
  ASSERT_EQ(form.choices->count(), 3);
  EXPECT_EQ(form.choices->itemText(2), "A4");
  // The first item, "Pick one", starts selected.
  EXPECT_EQ(form.choices->currentIndex(), 0);
  // Empty text gives a combo box with no items.
  EXPECT_EQ(form.empty->count(), 0);
  EXPECT_EQ(form.names->columnCount(), 1);
  EXPECT_EQ(form.names->headerItem()->text(0), "Paper Size");
  EXPECT_TRUE(form.names->isHidden());

  window.show();
  // The checker reads the same table and compares each control built under page.page() with its
  // row.
  design_testing::expect_built_as_designed(&window, page.page(),
                                           std::span<const ui::Placed<Form>>(kDesign));
}

// A window without a tab panel (a dialog) takes the same table straight on
// itself.
TEST(FixedPage, TheSameTableBuildsStraightOnAWindow) {
  QDialog window;
  window.setFixedSize(400, 300);
  Form form;
  // Each control is parented straight to the window, with no panel between.
  ui::build_on(&window, form, std::span<const ui::Placed<Form>>(kDesign));
  EXPECT_EQ(form.choices->parentWidget(), &window);
  EXPECT_EQ(form.choices->currentText(), "Pick one");
  window.show();
  // The window is both the top level and the parent the table is checked against.
  design_testing::expect_built_as_designed(&window, &window,
                                           std::span<const ui::Placed<Form>>(kDesign));
}

}  // namespace
