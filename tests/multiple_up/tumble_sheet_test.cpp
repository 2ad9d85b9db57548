// The work-and-tumble engine on the recording document: which page lands in
// which cell and how it stands there, blank cells, and its job description.
#include "turn_tumble_support.h"

namespace multiple_up {
namespace {

using namespace testing_support;
using pdf::Placement;

// 300 x 200 pages fill a 600 x 800 sheet as 2 x 4 upright cells at (0, 0).
class TumbleSheetTest : public WorkAndBackTest {
 protected:
  bool run() { return WorkAndBackTest::run(Engine::kTumble); }
};

TEST_F(TumbleSheetTest, FrontsUpEachColumnBacksDownFromItsTop) {
  pages(8, 300, 200);
  ASSERT_TRUE(run());
  EXPECT_EQ(result.ocol, 2);
  EXPECT_EQ(result.orow, 4);
  const std::vector<Placement> sheet = doc.PlacementsOnPage(1);
  const int expected[] = {1, 3, 4, 2, 5, 7, 8, 6};
  ASSERT_EQ(sheet.size(), 8u);
  for (std::size_t k = 0; k < sheet.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(sheet[k].source_page, expected[k]);
    const pdf::Rect cell = sheet[k].Bounds();
    EXPECT_NEAR(cell.Left, 300.0 * double(k / 4), 1e-9);
    EXPECT_NEAR(cell.Bottom, 200.0 * double(k % 4), 1e-9);
  }
}

TEST_F(TumbleSheetTest, UpperHalfHeadDownUnlessFlippedOnBothGrids) {
  const struct {
    const char* name;
    bool turned, flip;
    int lower, upper;
  } cases[] = {
      {"upright", false, false, 0, 180},
      {"upright, flip back side", false, true, 0, 0},
      {"turned", true, false, 90, 90},
      {"turned, flip back side", true, true, 90, 270},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    // 200 x 300 pages fit 2 x 4 only turned.
    pages(8, c.turned ? 200 : 300, c.turned ? 300 : 200);
    job.auto_rotate = c.turned;
    job.flip_back = c.flip;
    job.head = true;  // not the tumble's option
    ASSERT_TRUE(run());
    ASSERT_EQ(result.orow, 4);
    for (const Placement& p : doc.PlacementsOnPage(1)) {
      const bool upper = p.Bounds().Bottom >= 400;
      EXPECT_EQ(turn_in_cell(p), upper ? c.upper : c.lower) << "page " << p.source_page;
    }
  }
}

TEST_F(TumbleSheetTest, BlankCellsKeepTheirPlaces) {
  pages(2, 300, 200);
  job.cut_marks = job.inner = true;
  job.bleed_length = "5";
  // Room for the marks round the 2 x 4 grid, which stands at (10, 10).
  job.sh_wd = job.prt_wd = "620";
  job.sh_ht = job.prt_ht = "820";
  ASSERT_TRUE(run());
  ASSERT_EQ(result.orow, 4);
  // Column 1 holds 1, blank, blank, 2; column 2 is blank.
  const std::vector<Placement> sheet = doc.PlacementsOnPage(1);
  ASSERT_EQ(sheet.size(), 2u);
  EXPECT_EQ(sheet[0].source_page, 1);
  EXPECT_NEAR(sheet[0].Bounds().Bottom, 10, 1e-9);
  EXPECT_EQ(sheet[1].source_page, 2);
  EXPECT_NEAR(sheet[1].Bounds().Bottom, 610, 1e-9);
  EXPECT_EQ(doc.Lines().size(), 16u);  // the inner marks of two cells
}

TEST_F(TumbleSheetTest, TheDescriptionIsSetAtTenPointsWhateverTheTypedSize) {
  job.pdf_in = file("cards.pdf");
  pages(8, 300, 200);
  job.sh_wd = "640";  // the grid from the left edge, the line beside it on the sheet
  job.left_margin = "0";
  job.job_desc = "[filename] [page]/[pageof]";
  job.job_desc_size = "24";
  ASSERT_TRUE(run());
  ASSERT_EQ(doc.Texts().size(), 1u);
  EXPECT_EQ(doc.Texts()[0].text, "cards.pdf 1/1 of 1");
  EXPECT_EQ(doc.Texts()[0].size, 10);
  EXPECT_AT(doc.Texts()[0].at, 600 + 14.17, 14.17);
}

}  // namespace
}  // namespace multiple_up
