// The work-and-turn engine on the recording document: which page lands in
// which cell and how it stands there, blank cells, the sheet centre line, the
// job description counting sheets, rotated input pages and the cut marks.
#include <cmath>

#include "turn_tumble_support.h"

namespace multiple_up {
namespace {

using namespace testing_support;
using pdf::Placement;

// 200 x 300 pages fill an 800 x 600 sheet as 4 x 2 upright cells at (0, 0).
class TurnSheetTest : public WorkAndBackTest {
 protected:
  void SetUp() override {
    WorkAndBackTest::SetUp();
    job.sh_wd = job.prt_wd = "800";
    job.sh_ht = job.prt_ht = "600";
  }
  bool run() { return WorkAndBackTest::run(Engine::kTurn); }
};

std::vector<int> source_pages(const std::vector<Placement>& sheet) {
  std::vector<int> pages;
  for (const Placement& p : sheet) pages.push_back(p.source_page);
  return pages;
}

TEST_F(TurnSheetTest, FrontsLeftBacksMirroredRightRowByRow) {
  pages(16, 200, 300);
  ASSERT_TRUE(run());
  ASSERT_EQ(doc.Pages().size(), 2u);
  EXPECT_EQ(source_pages(doc.PlacementsOnPage(1)), (std::vector<int>{1, 3, 4, 2, 5, 7, 8, 6}));
  const std::vector<Placement> second = doc.PlacementsOnPage(2);
  EXPECT_EQ(source_pages(second), (std::vector<int>{9, 11, 12, 10, 13, 15, 16, 14}));
  for (std::size_t k = 0; k < second.size(); ++k) {
    SCOPED_TRACE(k);
    const pdf::Rect cell = second[k].Bounds();
    EXPECT_NEAR(cell.Left, 200.0 * double(k % 4), 1e-9);
    EXPECT_NEAR(cell.Bottom, 300.0 * double(k / 4), 1e-9);
    EXPECT_NEAR(cell.width(), 200, 1e-9);
    EXPECT_NEAR(cell.height(), 300, 1e-9);
    EXPECT_EQ(turn_in_cell(second[k]), 0);
  }
  EXPECT_EQ(doc.GraphicStateDepth(), 0);
}

TEST_F(TurnSheetTest, HalvesTurnWithHeadHeadAndFlipBackSide) {
  const struct {
    const char* name;
    bool turned, head, flip;
    int left, right;
  } cases[] = {
      {"upright", false, false, false, 0, 0},
      {"upright, head to head changes nothing", false, true, false, 0, 0},
      {"upright, flip back side", false, false, true, 0, 180},
      {"upright, both", false, true, true, 0, 180},
      {"turned", true, false, false, 90, 270},
      {"turned, head to head", true, true, false, 270, 90},
      {"turned, flip back side", true, false, true, 90, 90},
      {"turned, both", true, true, true, 270, 270},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    // 300 x 200 pages fit 4 x 2 only turned.
    pages(8, c.turned ? 300 : 200, c.turned ? 200 : 300);
    job.auto_rotate = c.turned;
    job.head = c.head;
    job.flip_back = c.flip;
    ASSERT_TRUE(run());
    ASSERT_EQ(result.ocol, 4);
    const std::vector<Placement> sheet = doc.PlacementsOnPage(1);
    ASSERT_EQ(sheet.size(), 8u);
    for (const Placement& p : sheet) {
      const bool right = p.Bounds().Left >= 400;
      EXPECT_EQ(turn_in_cell(p), right ? c.right : c.left) << "page " << p.source_page;
      EXPECT_NEAR(p.Bounds().width(), 200, 1e-9);
    }
  }
}

TEST_F(TurnSheetTest, BlankCellsGetNeitherPageNorMarksButTheSheetKeepsItsOwn) {
  for (bool fill : {false, true}) {
    SCOPED_TRACE(fill ? "Fill Blanks" : "blank");
    doc.ClearRecord();
    // 4 x 2 cells of 200 x 300 with 20 points between them, the grid at
    // (20, 40); without Fill Blanks the top row's middle cells stay blank.
    pages(6, 200, 300);
    job.sh_wd = job.prt_wd = "900";
    job.sh_ht = job.prt_ht = "700";
    job.xg = job.yg = "20";
    job.fill_blanks = fill;
    job.cut_marks = job.inner = true;
    job.bleed_length = "5";
    job.sheet_centre = true;
    job.opa = true;
    job.opa_dia = "10";
    job.job_desc = "[pageof]";
    ASSERT_TRUE(run());
    const std::vector<Placement> sheet = doc.PlacementsOnPage(1);
    EXPECT_EQ(source_pages(sheet), fill ? (std::vector<int>{1, 3, 4, 2, 5, 1, 2, 6})
                                        : (std::vector<int>{1, 3, 4, 2, 5, 6}));
    // Inner marks: two on every edge of every filled cell, and the one
    // centre line across the sheet; none in or round the blank cells.
    EXPECT_EQ(doc.Lines().size(), 1 + 8 * sheet.size());
    for (const pdf::Segment& l : doc.Lines()) {
      const double x = (l.from.x + l.to.x) / 2, y = (l.from.y + l.to.y) / 2;
      if (!fill && x != 450) {
        EXPECT_FALSE(x > 230 && x < 670 && y > 350) << x << ", " << y;
      }
    }
    EXPECT_EQ(doc.Texts().size(), 1u);
    EXPECT_EQ(doc.Discs().size(), 4u);
  }
}

TEST_F(TurnSheetTest, TheDescriptionCountsSheetsInItsTypedSize) {
  pages(20, 200, 300);
  job.sh_wd = "840";  // the grid from the left edge, the line beside it on the sheet
  job.left_margin = "0";
  job.job_desc = "[filename] [page] [pageof]";
  job.job_desc_size = "14";
  ASSERT_TRUE(run());
  ASSERT_EQ(doc.Texts().size(), 3u);
  for (int s = 0; s < 3; ++s) {
    SCOPED_TRACE(s);
    const pdf::TextRun& t = doc.Texts()[static_cast<std::size_t>(s)];
    const std::string n = std::to_string(s + 1);
    EXPECT_EQ(t.text, "job.pdf " + n + " " + n + " of 3");
    EXPECT_EQ(t.page, s + 1);
    EXPECT_EQ(t.size, 14);
    EXPECT_AT(t.at, 800 + 14.17, 14.17);  // 5 mm right of the grid, 5 mm above its foot
  }
}

TEST_F(TurnSheetTest, TheSheetCentreLineStaysAtHalfTheSheetWidth) {
  pages(2, 200, 300);
  job.sheet_centre = true;
  job.left_margin = "20";
  job.cut_mark_color = "0 1 1 0";
  ASSERT_TRUE(run());
  EXPECT_NEAR(doc.PlacementsOnPage(1)[0].Bounds().Left, 20, 1e-9);
  ASSERT_EQ(doc.Lines().size(), 1u);
  const pdf::Segment& line = doc.Lines()[0];
  EXPECT_AT(line.from, 400, 0);
  EXPECT_AT(line.to, 400, 600);
  EXPECT_EQ(line.color, (pdf::Cmyk{0, 1, 1, 0}));
}

TEST_F(TurnSheetTest, RotatedInputPagesAreTurnedUprightAtTheirOwnSize) {
  // Stored 300 x 200 with /Rotate 90 and -90: both shown 200 x 300.
  doc.SetInputPages({fake_page(300, 200, 90), fake_page(300, 200, -90)});
  ASSERT_TRUE(run());
  const std::vector<Placement> sheet = doc.PlacementsOnPage(1);
  ASSERT_EQ(sheet.size(), 2u);
  EXPECT_EQ(sheet[0].rotation, 90);
  EXPECT_EQ(sheet[1].rotation, 270);  // -90 turns the other way, not left as stored
  for (const Placement& p : sheet) {
    SCOPED_TRACE(p.source_page);
    const auto o = lands(p, 0, 0), x = lands(p, 300, 0), y = lands(p, 0, 200);
    EXPECT_NEAR(std::hypot(x.x - o.x, x.y - o.y), 300, 1e-9);  // not squeezed
    EXPECT_NEAR(std::hypot(y.x - o.x, y.y - o.y), 200, 1e-9);
    EXPECT_NEAR(p.Bounds().width(), 200, 1e-9);
  }
}

TEST_F(TurnSheetTest, CutMarksStandOnTheOuterEdgesOfTheWholeGrid) {
  for (bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "turned" : "upright");
    doc.ClearRecord();
    pages(8, turned ? 300 : 200, turned ? 200 : 300);
    job.auto_rotate = turned;
    job.sh_wd = job.prt_wd = "900";  // room for the marks: the grid from 50 to 850
    job.sh_ht = job.prt_ht = "700";
    job.cut_marks = true;
    job.bleed_length = "10";
    ASSERT_TRUE(run());
    // Corner cells mark two edges, the others one: 4 x 4 + 4 x 2 marks.
    ASSERT_EQ(doc.Lines().size(), 24u);
    for (const pdf::Segment& l : doc.Lines()) {
      if (l.from.y != l.to.y) continue;  // marks of the left and right edges run along x
      EXPECT_TRUE(std::max(l.from.x, l.to.x) <= 50 || std::min(l.from.x, l.to.x) >= 850)
          << l.from.x << " to " << l.to.x;
    }
  }
}

}  // namespace
}  // namespace multiple_up
