// The marks of the multiple-up engines print on no page: the sheet centre
// mark, cut and fold marks and L marks are drawn only where their stroke,
// its width counted, stays off every page placed on the sheet side, and an
// OPA disc that would reach a page is left out with its ring, whatever the
// grid and the margins. A whole corner mark left out is told once a job.
#include <QStringList>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "support/marks_clear.h"
#include "turn_tumble_support.h"

namespace multiple_up {
namespace {

using namespace testing_support;

using MarksClearTest = AnyEngineTest;

// What a job says of corner marks it left out.
const QStringList kCornerNotices = {
    "An OPA mark at a corner of the sheet would print on a page and was not printed.",
    "OPA marks at the corners of the sheet would print on the pages and were not printed.",
    "An L mark at a corner of the sheet would print on a page and was not printed.",
    "L marks at the corners of the sheet would print on the pages and were not printed.",
    "OPA and L marks at the corners of the sheet would print on the pages and were not printed.",
    "Some OPA and L marks at the corners of the sheet would print on the pages and were not "
    "printed.",
};

TEST_F(MarksClearTest, NoMarkCrossesAPlacedPage) {
  struct Case {
    const char* name;
    Kind kind;
    std::function<void(UpsJob&)> set;
  };
  // A 1000 x 800 sheet, eight pages of 200 x 300, every mark asked for: the
  // sheet centre mark, cut marks on every edge with a fold on each, and OPA
  // discs and L marks 30 long from 40 in from the corners. The grid starts
  // 30 from the left and bottom edges, without gutters: the centre lines at
  // a quarter of the sheet, the cut marks of one cell, the lower-left OPA
  // disc and L mark all reach into pages; the centre lines of a grid of
  // butted pages run along their shared edges.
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
      // Five butted columns of 200 and two butted rows of 300 from (0, 100):
      // the centre lines at x = 200, 400 ... and y = 400 lie on the cells'
      // shared edges.
      {"step, centre lines along the butted edges", Kind::kStep, [](UpsJob& j) {
         j.cut_marks = false; j.left_margin = "0"; j.bottom_margin = "100"; }},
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
    // At most the one notice of corner marks left out.
    EXPECT_LE(dialogs.messages.size(), 1);
    for (const QString& m : dialogs.messages) EXPECT_TRUE(kCornerNotices.contains(m)) << m.toStdString();
  }
}

// The sheet centre line of a default work-and-turn or work-and-tumble job:
// A5 pages without bleed centred on the opening sheet (320 x 475 mm), two
// butted columns whose shared edge lies at half the sheet's width. Stroked
// along it, the line would paint half its width onto both columns for the
// whole height of the grid: it is drawn below and above the grid only.
TEST_F(MarksClearTest, TheCentreLineOfButtedColumnsIsDrawnBesideThemOnly) {
  for (const Kind kind : {Kind::kTurn, Kind::kTumble}) {
    SCOPED_TRACE(kind == Kind::kTurn ? "work and turn" : "work and tumble");
    doc.ClearRecord();
    job = plain_job(file("job.pdf"));
    job.sh_wd = job.prt_wd = "907.09";
    job.sh_ht = job.prt_ht = "1346.46";
    job.sheet_centre = true;
    pages(8, 419.53, 595.28);
    ASSERT_TRUE(run_engine(kind));
    ASSERT_EQ(doc.Placements().size(), 8u);
    EXPECT_NEAR(doc.Placements()[0].Bounds().Right, 907.09 / 2, 1e-9);
    EXPECT_TRUE(marks_testing::no_mark_over_pages(doc));
    // Two sheets, the line in two pieces on each: from the sheet's edges to
    // the grid's, 77.95 below and above it.
    ASSERT_EQ(doc.Lines().size(), 4u);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const pdf::Segment& l = doc.Lines()[static_cast<std::size_t>(i)];
      const bool below = i % 2 == 0;
      EXPECT_AT(l.from, 907.09 / 2, below ? 0 : 1346.46 - 77.95);
      EXPECT_AT(l.to, 907.09 / 2, below ? 77.95 : 1346.46);
    }
  }
}

// The window's OPA marks on its opening sheet, A4 pages 5 mm from its left
// and 10 mm from its bottom edge: the lower-left disc would lie on a page's
// left edge, its ring over the page. It is left out with its ring, the
// other three are drawn, and the job says so once, for both sheets: some
// were left out.
TEST_F(MarksClearTest, AnOpaDiscThatWouldReachAPageIsLeftOutWithItsRing) {
  marks_testing::ask_opa_beside_a_page_in_the_corner(job);
  pages(2, 595.28, 841.89);
  ASSERT_TRUE(run_engine(Kind::kStep));
  ASSERT_EQ(doc.Placements().size(), 2u);
  EXPECT_TRUE(marks_testing::no_mark_over_pages(doc));
  EXPECT_TRUE(marks_testing::only_the_lower_left_disc_left_out(doc, 2));
  EXPECT_EQ(dialogs.messages,
            QStringList{"Some OPA marks at the corners of the sheet would print on the pages and "
                        "were not printed."});
  // One sheet: one disc.
  doc.ClearRecord();
  dialogs.messages.clear();
  pages(1, 595.28, 841.89);
  ASSERT_TRUE(run_engine(Kind::kStep));
  EXPECT_TRUE(marks_testing::only_the_lower_left_disc_left_out(doc, 1));
  EXPECT_EQ(dialogs.messages,
            QStringList{"An OPA mark at a corner of the sheet would print on a page and was not "
                        "printed."});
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

// A mark the user asked for that prints nowhere on any sheet (no length or
// size, wholly on the pages or off the sheet) is told once a job, in every
// engine, and nothing of it is drawn: no line, no disc of no size. A corner
// mark that prints at some corners and would print on the pages at others
// is told as some left out.
TEST_F(MarksClearTest, AMarkLeftOutIsToldOnce) {
  for (const Kind kind : {Kind::kStep, Kind::kTurn, Kind::kTumble}) {
    for (const auto& c : marks_testing::marks_left_out<UpsJob>()) {
      SCOPED_TRACE(kind == Kind::kStep ? "step and repeat"
                   : kind == Kind::kTurn ? "work and turn"
                                         : "work and tumble");
      SCOPED_TRACE(c.name);
      doc.ClearRecord();
      dialogs.messages.clear();
      job = plain_job(file("job.pdf"));
      marks_testing::fill_the_sheet_with_four_pages(job);
      c.ask(job);
      pages(4, 500, marks_testing::page_height(c));
      ASSERT_TRUE(run_engine(kind));
      ASSERT_EQ(doc.Placements().size(), kind == Kind::kStep ? 16u : 4u);
      EXPECT_TRUE(marks_testing::told_once(doc, dialogs.messages, c));
    }
  }
}

}  // namespace
}  // namespace multiple_up
