// The marks of the multiple-up engines print on no page: the sheet centre
// mark, cut and fold marks and L marks are drawn only where they lie outside
// every page placed on the sheet side, whatever the grid and the margins.
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "support/marks_clear.h"
#include "turn_tumble_support.h"

namespace multiple_up {
namespace {

using namespace testing_support;

using MarksClearTest = AnyEngineTest;

TEST_F(MarksClearTest, NoMarkCrossesAPlacedPage) {
  struct Case {
    const char* name;
    Kind kind;
    std::function<void(UpsJob&)> set;
  };
  // A 1000 x 800 sheet, eight pages of 200 x 300, every mark asked for: the
  // sheet centre mark, cut marks on every edge with a fold on each, and L
  // marks 30 long from 40 in from the corners. The grid starts 30 from the
  // left and bottom edges, without gutters: the centre lines at a quarter of
  // the sheet, the cut marks of one cell and the L marks all reach into
  // pages.
  // clang-format off
  const Case cases[] = {
      {"step, duplex", Kind::kStep, [](UpsJob&) {}},
      {"step, centred", Kind::kStep, [](UpsJob& j) { j.left_margin = ""; j.bottom_margin = ""; }},
      {"step, narrow gutters, long marks", Kind::kStep, [](UpsJob& j) {
         j.xg = "5"; j.yg = "5"; j.bleed_length = "40"; }},
      {"step, marks begin inside the cell", Kind::kStep, [](UpsJob& j) { j.bleed_offset = "-4"; }},
      {"step, turned grid, head to head", Kind::kStep, [](UpsJob& j) {
         j.auto_rotate = true; j.prt_ht = "620"; j.head = true; }},
      {"step, equal margins", Kind::kStep, [](UpsJob& j) { j.equal_margins = true; }},
      {"step, centred pages", Kind::kStep, [](UpsJob& j) { j.centre_page = true; }},
      {"turn", Kind::kTurn, [](UpsJob&) {}},
      {"turn, turned grid", Kind::kTurn, [](UpsJob& j) {
         j.auto_rotate = true; j.prt_wd = "700"; j.prt_ht = "620"; }},
      {"tumble", Kind::kTumble, [](UpsJob&) {}},
      {"tumble, wide left margin", Kind::kTumble, [](UpsJob& j) { j.left_margin = "150"; }},
      // One column of turned cells across the middle of the sheet.
      {"tumble, turned grid of one column", Kind::kTumble, [](UpsJob& j) {
         j.sh_wd = j.prt_wd = "350"; j.sh_ht = j.prt_ht = "900"; j.auto_rotate = true;
         j.left_margin = ""; j.bottom_margin = ""; }},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    dialogs.messages.clear();
    job = plain_job(file("job.pdf"));
    job.sh_wd = job.prt_wd = "1000";
    job.duplex = true;
    job.left_margin = job.bottom_margin = "30";
    marks_testing::ask_every_mark(job);
    c.set(job);
    pages(8, 200, 300);
    ASSERT_TRUE(run_engine(c.kind));
    EXPECT_TRUE(marks_testing::no_mark_over_pages(doc));
    EXPECT_FALSE(doc.Lines().empty());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
  }
}

// Work and tumble, where the sheet centre mark is on by default: one column
// of turned 300 x 200 cells centred on a 350 x 900 sheet, from y = 50 to
// 850. The line at x = 175 is drawn below and above the pages only.
TEST_F(MarksClearTest, TheTumbleCentreLineLeavesOneColumnOfPagesClear) {
  job.sh_wd = job.prt_wd = "350";
  job.sh_ht = job.prt_ht = "900";
  job.auto_rotate = true;
  job.sheet_centre = true;
  pages(4, 200, 300);
  ASSERT_TRUE(run(Engine::kTumble));
  ASSERT_EQ(doc.Placements().size(), 4u);
  ASSERT_EQ(doc.Lines().size(), 2u);
  EXPECT_AT(doc.Lines()[0].from, 175, 0);
  EXPECT_AT(doc.Lines()[0].to, 175, 50);
  EXPECT_AT(doc.Lines()[1].from, 175, 850);
  EXPECT_AT(doc.Lines()[1].to, 175, 900);
  EXPECT_EQ(doc.CountOf("StrokePath"), 1);  // still one line, in two pieces
}

// Where the pages leave a mark clear, it is drawn as it always was: the
// step-and-repeat sheet centre lines of a centred grid with gutters on the
// divisions, and cut marks outside the grid.
TEST_F(MarksClearTest, MarksClearOfThePagesStayWhole) {
  // Two columns of 200 with a gutter of 100 on a 600 sheet: the division at
  // 300 falls in the gutter.
  job.xg = "100";
  job.columns = "2";
  job.rows = "1";
  job.sheet_centre = true;
  job.cut_marks = true;
  job.bleed_length = "10";
  job.bleed_offset = "3";
  pages(1, 200, 300);
  ASSERT_TRUE(run_engine(Kind::kStep));
  ASSERT_FALSE(doc.Lines().empty());
  EXPECT_AT(doc.Lines()[0].from, 300, 0);
  EXPECT_AT(doc.Lines()[0].to, 300, 800);
  // Two cells of four edges with two marks each, less the two inner edges.
  EXPECT_EQ(doc.Lines().size(), 1u + 2 * 6u);
  for (const pdf::Segment& s : doc.Lines()) {
    EXPECT_NEAR(std::hypot(s.to.x - s.from.x, s.to.y - s.from.y),
                &s == &doc.Lines()[0] ? 800 : 10, 1e-9);
  }
}

}  // namespace
}  // namespace multiple_up
