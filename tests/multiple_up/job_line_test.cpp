// The job line of the multiple-up engines stands on no page: step and repeat
// with fronts and mirrored backs, work and turn, work and tumble; typed and
// centred margins, turned grids, head to head, cut marks and large fonts.
#include <functional>
#include <gtest/gtest.h>

#include "support/job_line_clear.h"
#include "turn_tumble_support.h"

namespace multiple_up {
namespace {

using namespace testing_support;

using JobLineTest = AnyEngineTest;

TEST_F(JobLineTest, TheLineStandsOnNoPageAndOnEverySheetSide) {
  struct Case {
    const char* name;
    Kind kind;
    std::function<void(UpsJob&)> set;
  };
  // A 1000 x 800 sheet, print 960 x 800, eight pages of 200 x 300 on 4 x 2
  // cells, the grid 30 from the left edge.
  // clang-format off
  const Case cases[] = {
      // The backs' cells run from 170 to 970, over the fronts' line at 844.
      {"step, duplex", Kind::kStep, [](UpsJob&) {}},
      {"step, simplex", Kind::kStep, [](UpsJob& j) { j.duplex = false; }},
      {"step, duplex, centred", Kind::kStep, [](UpsJob& j) { j.left_margin = ""; }},
      {"step, duplex, wide left margin", Kind::kStep, [](UpsJob& j) { j.left_margin = "150"; }},
      // At 20 points the glyphs reach 5.83 into the grid from the line's
      // baseline 14.17 right of it.
      {"step, large font", Kind::kStep, [](UpsJob& j) { j.job_desc_size = "20"; j.duplex = false; }},
      {"step, duplex, large font", Kind::kStep, [](UpsJob& j) { j.job_desc_size = "20"; }},
      {"step, duplex, large font, centred", Kind::kStep, [](UpsJob& j) {
         j.job_desc_size = "20"; j.left_margin = ""; }},
      {"step, duplex, turned grid", Kind::kStep, [](UpsJob& j) {
         j.auto_rotate = true; j.prt_ht = "620"; }},
      {"step, duplex, head to head, flipped backs", Kind::kStep, [](UpsJob& j) {
         j.head = true; j.flip_back = true; }},
      {"step, duplex, cut marks with bleed", Kind::kStep, [](UpsJob& j) {
         j.cut_marks = true; j.bleed = "9"; j.bleed_length = "6"; j.bleed_offset = "3";
         j.prt_wd = "980"; j.xg = "0"; }},
      {"step, duplex, equal margins", Kind::kStep, [](UpsJob& j) { j.equal_margins = true; }},
      {"step, duplex, centred pages", Kind::kStep, [](UpsJob& j) { j.centre_page = true; }},
      {"turn", Kind::kTurn, [](UpsJob&) {}},
      {"turn, large font", Kind::kTurn, [](UpsJob& j) { j.job_desc_size = "20"; }},
      {"turn, head to head", Kind::kTurn, [](UpsJob& j) { j.head = true; }},
      {"tumble", Kind::kTumble, [](UpsJob&) {}},
      {"tumble, wide left margin", Kind::kTumble, [](UpsJob& j) { j.left_margin = "150"; }},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    dialogs.messages.clear();
    job = plain_job(file("job.pdf"));
    job.sh_wd = "1000";
    job.prt_wd = "960";
    job.duplex = true;
    job.left_margin = "30";
    job.job_desc = "[filename] [page]";
    c.set(job);
    pages(8, 200, 300);
    ASSERT_TRUE(run_engine(c.kind));
    EXPECT_TRUE(job_line_testing::no_line_over_pages(doc));
    EXPECT_EQ(doc.Texts().size(), doc.Pages().size());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
  }
}

// Where the line stood clear it stays; a back whose cells cover it carries
// it where its front's line lies once the sheet is turned over; a large font
// moves the line out until its glyphs start the gap away from the grid.
TEST_F(JobLineTest, WhereTheLineGoes) {
  struct Case {
    const char* name;
    const char* left_margin;
    const char* size;
    double front_x, back_x;
  };
  // The grid is 800 wide; its front from the margin, its back mirrored.
  // clang-format off
  const Case cases[] = {
      {"centred: as always", "", "10", 900 + 14.17, 900 + 14.17},
      // The front's line box, 834.17 to 846.17, turned over: 153.83 to 165.83.
      {"typed margin: back turned over", "30", "10", 830 + 14.17, 1000 - 846.17 + 10},
      // The glyphs start at 844.17, the gap right of the grid; turned over,
      // the line's box ends at 155.83, left of the back's cells at 170.
      {"large font", "30", "20", 830 + 14.17 + 20, 1000 - 830 - 14.17 - 4},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    job = plain_job(file("job.pdf"));
    job.sh_wd = "1000";
    job.prt_wd = "960";
    job.duplex = true;
    job.left_margin = c.left_margin;
    job.job_desc_size = c.size;
    job.job_desc = "[page]";
    pages(2, 200, 300);
    ASSERT_TRUE(run_engine(Kind::kStep));
    ASSERT_EQ(doc.Texts().size(), 2u);
    EXPECT_AT(doc.Texts()[0].at, c.front_x, 100 + 14.17);
    EXPECT_AT(doc.Texts()[1].at, c.back_x, 100 + 14.17);
  }
}

// A line whose place lies off the sheet, wholly or in part, would not print:
// it is left out, and the job says so once.
TEST_F(JobLineTest, ALineOffTheSheetIsLeftOutAndToldOnce) {
  struct Case {
    const char* name;
    Kind kind;
    const char* left_margin;  // the grid then ends at the sheet's right edge
    int length;               // characters of the line
  };
  const Case cases[] = {
      {"step, right of the sheet", Kind::kStep, "0", 10},
      {"turn, right of the sheet", Kind::kTurn, "200", 10},
      {"tumble, right of the sheet", Kind::kTumble, "0", 10},
      // 200 characters of 5 points from 114.17 up a sheet 800 high.
      {"step, past the sheet's top", Kind::kStep, "", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    dialogs.messages.clear();
    job = plain_job(file("job.pdf"));
    job.left_margin = c.left_margin;
    job.job_desc = std::string(static_cast<std::size_t>(c.length), 'x').c_str();
    pages(4, 200, 300);
    ASSERT_TRUE(run_engine(c.kind));
    EXPECT_TRUE(doc.Texts().empty());
    EXPECT_EQ(
        dialogs.messages,
        QStringList{"The job description does not fit beside the pages and was not printed."});
  }
}

}  // namespace
}  // namespace multiple_up
