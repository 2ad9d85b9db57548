// The marks of the single-copy engine print on no page: the sheet's
// equal-part lines, cut and fold marks and L marks are drawn only where their
// stroke, its width counted, stays off every page placed on the sheet side,
// and an OPA disc that would reach a page is left out with its ring. The
// blank pages the job adds are pages too.
#include <QStringList>
#include <functional>
#include <iterator>
#include <gtest/gtest.h>

#include "engine_support.h"
#include "support/marks_clear.h"

namespace single {
namespace {

using namespace testing_support;

TEST_F(EngineTest, NoMarkCrossesAPlacedPage) {
  struct Case {
    const char* name;
    std::function<void(SingleJob&)> set;
  };
  // Seven 200 x 300 pages on a 1000 x 700 sheet with every mark asked for:
  // the equal-part lines, cut marks on every edge with a fold on each, and L
  // marks 30 long from 40 in from the corners; the grid starts 30 from the
  // left and bottom edges without gutters, so that all of them reach into
  // pages.
  // clang-format off
  const Case cases[] = {
      {"duplex", [](SingleJob&) {}},
      {"centred", [](SingleJob& j) { j.left_margin = ""; j.bottom_margin = ""; }},
      {"gap list", [](SingleJob& j) { j.xg = "0,60"; j.columns = "4"; }},
      {"narrow gutters, long marks", [](SingleJob& j) {
         j.xg = "5"; j.yg = "5"; j.bleed_length = "40"; }},
      {"marks begin inside the cell", [](SingleJob& j) { j.bleed_offset = "-4"; }},
      {"turned grid", [](SingleJob& j) { j.auto_rotate = true; j.prt_ht = "500"; }},
      {"cut and stack", [](SingleJob& j) { j.cut_stack = true; }},
      {"equal margins", [](SingleJob& j) { j.equal_margins = true; }},
      {"centre each page", [](SingleJob& j) { j.centre_page = true; }},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    dialogs.messages.clear();
    job = plain_job(file("job.pdf"));
    job.duplex = true;
    job.left_margin = job.bottom_margin = "30";
    marks_testing::ask_every_mark(job);
    c.set(job);
    pages(7, 200, 300);
    dialogs.answers = {true};  // blank pages to fill the last sheet
    ASSERT_TRUE(run());
    EXPECT_TRUE(marks_testing::no_mark_over_pages(doc));
    EXPECT_FALSE(doc.Lines().empty());
  }
}

// Three 300 x 200 pages a row, centred on a 1000 x 700 sheet: cells from
// x = 50 to 950 and y = 50 to 650. The lines at a third of the sheet's
// width and height (333.33 and 233.33) are drawn only beyond the grid.
TEST_F(EngineTest, TheEqualPartLinesLeaveTheCentredGridClear) {
  job.sheet_centre = true;
  pages(9, 300, 200);
  ASSERT_TRUE(run());
  ASSERT_EQ(doc.Placements().size(), 9u);
  EXPECT_EQ(doc.Placements()[0].Bounds(), (pdf::Rect{50, 50, 350, 250}));
  const double third_x = 1000.0 / 3, third_y = 700.0 / 3;
  const pdf::Matrix::Point ends[][2] = {
      {{third_x, 0}, {third_x, 50}},         {{third_x, 650}, {third_x, 700}},
      {{2 * third_x, 0}, {2 * third_x, 50}}, {{2 * third_x, 650}, {2 * third_x, 700}},
      {{0, third_y}, {50, third_y}},         {{950, third_y}, {1000, third_y}},
      {{0, 2 * third_y}, {50, 2 * third_y}}, {{950, 2 * third_y}, {1000, 2 * third_y}},
  };
  ASSERT_EQ(doc.Lines().size(), std::size(ends));
  for (std::size_t i = 0; i < std::size(ends); ++i) {
    SCOPED_TRACE(i);
    EXPECT_AT(doc.Lines()[i].from, ends[i][0].x, ends[i][0].y);
    EXPECT_AT(doc.Lines()[i].to, ends[i][1].x, ends[i][1].y);
  }
  EXPECT_EQ(doc.CountOf("StrokePath"), 4);  // each line stroked on its own
}

// The window's OPA marks on its opening sheet, A4 pages 5 mm from its left
// and 10 mm from its bottom edge: the lower-left disc would lie on a page's
// left edge, its ring over the page. It is left out with its ring on both
// sides, the other three are drawn, and the job says once that some were.
TEST_F(EngineTest, AnOpaDiscThatWouldReachAPageIsLeftOutWithItsRing) {
  marks_testing::ask_opa_beside_a_page_in_the_corner(job);
  pages(2, 595.28, 841.89);
  ASSERT_TRUE(run());
  ASSERT_EQ(doc.Placements().size(), 2u);
  EXPECT_TRUE(marks_testing::no_mark_over_pages(doc));
  EXPECT_TRUE(marks_testing::only_the_lower_left_disc_left_out(doc, 2));
  EXPECT_EQ(dialogs.messages,
            QStringList{"Some OPA marks at the corners of the sheet would print on the pages and "
                        "were not printed."});
}

// A blank page the job adds is a page of the finished job: the marks keep
// clear of it as of a placed one. One 300 x 200 page and two blank ones in
// a row, centred on a 1000 x 700 sheet from y = 250 to 450: the line at
// two thirds of the sheet's width, across the third cell, which is blank,
// is drawn below and above the grid only.
TEST_F(EngineTest, TheMarksKeepClearOfBlankPages) {
  job.sheet_centre = true;
  job.columns = "3";
  job.rows = "1";
  pages(1, 300, 200);
  dialogs.answers = {true};  // two blank pages
  ASSERT_TRUE(run());
  ASSERT_EQ(doc.Placements().size(), 1u);
  ASSERT_EQ(doc.Lines().size(), 4u);
  EXPECT_AT(doc.Lines()[2].from, 2000.0 / 3, 0);
  EXPECT_AT(doc.Lines()[2].to, 2000.0 / 3, 250);
  EXPECT_AT(doc.Lines()[3].from, 2000.0 / 3, 450);
  EXPECT_AT(doc.Lines()[3].to, 2000.0 / 3, 700);
}

// A mark the user asked for that prints nowhere (no length or size, wholly
// on the pages or off the sheet) is told once a job, and nothing of it is
// drawn: no line, no disc of no size; a corner mark that prints at some
// corners and would print on the pages at others is told as some left out.
// The blank pages that fill the last sheet (a fifth page leaves three) are
// pages as well, in page order and in cut-and-stack order.
TEST_F(EngineTest, AMarkLeftOutIsToldOnce) {
  struct Filling {
    const char* name;
    int pages;
    bool cut_stack;
  };
  const Filling fillings[] = {
      {"one full sheet", 4, false},
      {"a sheet of blank pages, page order", 5, false},
      {"blank pages on both sheets, cut and stack", 5, true},
  };
  for (const Filling& f : fillings) {
    for (const auto& c : marks_testing::marks_left_out<SingleJob>()) {
      SCOPED_TRACE(f.name);
      SCOPED_TRACE(c.name);
      doc.ClearRecord();
      dialogs.messages.clear();
      job = plain_job(file("job.pdf"));
      marks_testing::fill_the_sheet_with_four_pages(job);
      job.cut_stack = f.cut_stack;
      c.ask(job);
      pages(f.pages, 500, marks_testing::page_height(c));
      dialogs.answers = {true};  // the blank pages
      ASSERT_TRUE(run());
      ASSERT_EQ(doc.Placements().size(), static_cast<std::size_t>(f.pages));
      EXPECT_TRUE(marks_testing::told_once(doc, dialogs.messages, c));
    }
  }
}

}  // namespace
}  // namespace single
