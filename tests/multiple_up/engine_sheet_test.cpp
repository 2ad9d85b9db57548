// The step-and-repeat engine on the recording document: what lands where on
// each sheet (cells, sides, turns, rotated and cropped pages, centring, sheet
// centre lines, cut marks, OPA discs, the job description) and the calls
// that make a sheet.
#include <algorithm>
#include <cmath>
#include <set>

#include "common/module1.h"
#include "engine_support.h"
#include "multiple_up/step_repeat.h"

namespace multiple_up {
namespace {

using namespace testing_support;
using pdf::Placement;

// Each case clears the record but keeps the fixture's job, so run_duplex sets all four options
// every time rather than relying on the previous case.
class EngineSheetTest : public EngineTest {
 protected:
  // Two 200 x 300 pages, front and back, with these options.
  void run_duplex(bool head, bool flip_back, bool auto_rotate) {
    doc.ClearRecord();
    pages(2, 200, 300);
    job.duplex = true;
    job.head = head;
    job.flip_back = flip_back;
    job.auto_rotate = auto_rotate;
    ASSERT_TRUE(run());
  }
};

// 600 / 200 gives 3 columns and 800 / 300 gives 2 rows. The 600-high grid is centred, which puts
// the rows at y = 100 and 400. Placements come row by row, left to right, so index i sits in
// column i % 3 and row i / 3.
TEST_F(EngineSheetTest, OneSheetPerPageWithThePageInEveryCellRowByRow) {
  pages(2, 200, 300);  // 3 x 2 upright cells on 600 x 800, grid 600 x 600 centred
  ASSERT_TRUE(run());
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_EQ(doc.OutputPath(), file("job_ups.pdf").toStdString());
  EXPECT_EQ(result.pdf_out, file("job_ups.pdf"));
  // The recording document is finished and closed by the engine, with one FreePDF for the whole
  // run.
  EXPECT_TRUE(doc.Closed());
  EXPECT_EQ(doc.CountOf("FreePDF"), 1);
  EXPECT_EQ(doc.CountOf("ImportPage"), 2);  // once per page, reused by every cell
  EXPECT_EQ(doc.CountOf("RotateTemplate"), 0);
  EXPECT_EQ(result.ocol, 3);
  EXPECT_EQ(result.orow, 2);
  ASSERT_EQ(doc.Pages().size(), 2u);
  EXPECT_EQ(doc.Pages()[0].width, 600);
  EXPECT_EQ(doc.Pages()[0].height, 800);

  const std::vector<Placement> sheet = doc.PlacementsOnPage(2);
  ASSERT_EQ(sheet.size(), 6u);
  const double xs[] = {0, 200, 400}, ys[] = {100, 400};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sheet[i].source_page, 2);
    EXPECT_EQ(sheet[i].tpl, sheet[0].tpl);
    EXPECT_AT(lands(sheet[i], 0, 0), xs[i % 3], ys[i / 3]);
    EXPECT_AT(lands(sheet[i], 200, 300), xs[i % 3] + 200, ys[i / 3] + 300);
  }
  // A depth of 0 means every saved graphic state was restored by the end of the run.
  EXPECT_EQ(doc.GraphicStateDepth(), 0);
}

TEST_F(EngineSheetTest, ASheetStartsSizedInCmyk) {
  pages(1, 200, 300);
  ASSERT_TRUE(run());
  const std::vector<std::string> names = doc.CallNames();
  const auto append = std::find(names.begin(), names.end(), "Append");
  ASSERT_NE(append, names.end());
  // A new sheet is set to CMYK before it is sized, right after Append and with no call in between.
  EXPECT_EQ(std::vector<std::string>(append, append + 4),
            (std::vector<std::string>{"Append", "SetColorSpace", "SetPageWidth", "SetPageHeight"}));
  EXPECT_EQ(doc.CallsNamed("SetColorSpace")[0].args[0], pdf::kDeviceCMYK);
  EXPECT_EQ(doc.CallsNamed("SetImportFlags")[0].args[0], double(0x8FFFFFFEu));
}

// The sheet is 700 wide and the margin 20, so the front grid spans 20 to 620. The back mirrors
// each cell as 700 − (x + 200): column 1 goes to 480 and column 3 to 80. The outer marks move the
// same way, from 20 and 620 on the front to 80 and 680 on the back.
TEST_F(EngineSheetTest, DuplexBacksAreMirroredWithColumnOneAtTheRight) {
  pages(2, 200, 300);
  job.duplex = true;
  job.sh_wd = job.prt_wd = "700";
  job.left_margin = "20";
  job.cut_marks = true;
  job.bleed_length = "10";
  ASSERT_TRUE(run());
  const std::vector<Placement> front = doc.PlacementsOnPage(1), back = doc.PlacementsOnPage(2);
  ASSERT_EQ(front.size(), 6u);
  ASSERT_EQ(back.size(), 6u);
  const double front_x[] = {20, 220, 420}, back_x[] = {480, 280, 80};
  for (int c = 0; c < 3; ++c) {
    EXPECT_AT(lands(front[c], 0, 0), front_x[c], 100);
    EXPECT_AT(lands(back[c], 0, 0), back_x[c], 100);  // not turned: a mirrored grid, not a page
  }
  // The outer cut marks follow: on the back column 1 is the rightmost cell.
  auto side_mark_starts = [&](int page) {
    std::set<double> xs;
    for (const pdf::Segment& s : doc.Lines())
      if (s.page == page && s.from.y == s.to.y) xs.insert(std::round(s.from.x * 100) / 100);
    return xs;
  };
  EXPECT_EQ(side_mark_starts(1), (std::set<double>{20, 620}));
  EXPECT_EQ(side_mark_starts(2), (std::set<double>{80, 680}));
}

// Where the page's lower-left corner lands in a cell at (x, y) of w x h.
enum Corner { kLowerLeft, kLowerRight, kUpperLeft, kUpperRight };
// Gives the named corner of a w × h box whose lower-left corner is at (x, y).
pdf::Matrix::Point corner_of(double x, double y, double w, double h, Corner c) {
  return {x + (c == kLowerRight || c == kUpperRight ? w : 0),
          y + (c == kUpperLeft || c == kUpperRight ? h : 0)};
}

// Head to head turns row 2 by 180 degrees, which puts the page's lower-left corner at the cell's
// upper right. A flipped back turns every cell by 180 degrees. With both options set, the two
// turns cancel on row 2 of the back.
TEST_F(EngineSheetTest, HeadToHeadRowsAndFlippedBacksOnAnUprightGrid) {
  struct Case {
    const char* name;
    bool head, flip_back;
    int page;
    Corner row1, row2;  // where the page's lower-left corner lands
  };
  const Case cases[] = {
      {"head to head, front", true, false, 1, kLowerLeft, kUpperRight},
      {"flip back, front", false, true, 1, kLowerLeft, kLowerLeft},
      {"flip back, back", false, true, 2, kUpperRight, kUpperRight},
      {"flip back and head to head, back", true, true, 2, kUpperRight, kLowerLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run_duplex(c.head, c.flip_back, false);
    const std::vector<Placement> sheet = doc.PlacementsOnPage(c.page);
    ASSERT_EQ(sheet.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      const Placement& p = sheet[i];
      const pdf::Rect cell = p.Bounds();
      // A cell keeps its 200 × 300 bounds whatever turn its page takes.
      EXPECT_NEAR(cell.width(), 200, 1e-6);
      EXPECT_NEAR(cell.height(), 300, 1e-6);
      const Corner want = i < 3 ? c.row1 : c.row2;
      EXPECT_AT(lands(p, 0, 0), corner_of(cell.Left, cell.Bottom, 200, 300, want).x,
                corner_of(cell.Left, cell.Bottom, 200, 300, want).y);
    }
  }
}

// With auto_rotate the engine picks 2 × 4 cells of 300 × 200, which fill the 600 × 800 sheet with
// no margin, so row r sits at y = 200·r. On the back, head to head keeps the front's column parity
// rather than mirroring it.
TEST_F(EngineSheetTest, TurnedGridTurnsEveryCellHeadToHeadByColumn) {
  // 200 x 300 pages: 3 x 2 upright, 2 x 4 turned cells of 300 x 200.
  struct Case {
    const char* name;
    bool head, flip_back;
    int page;
    Corner col1, col2;  // where the page's lower-left corner lands
  };
  const Case cases[] = {
      {"front", false, false, 1, kLowerRight, kLowerRight},
      {"head to head, front", true, false, 1, kLowerRight, kUpperLeft},
      {"head to head, back: the same parity as the front", true, false, 2, kLowerRight, kUpperLeft},
      {"flip back, back", false, true, 2, kUpperLeft, kUpperLeft},
      {"flip back and head to head, back", true, true, 2, kUpperLeft, kLowerRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run_duplex(c.head, c.flip_back, true);
    EXPECT_EQ(result.ocol, 2);
    EXPECT_EQ(result.orow, 4);
    const std::vector<Placement> sheet = doc.PlacementsOnPage(c.page);
    ASSERT_EQ(sheet.size(), 8u);
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE(i);
      const Placement& p = sheet[i];
      // Placement order: column 1 first; on the back column 1 is at the right.
      const double x = (c.page == 2) == (i % 2 == 0) ? 300 : 0;
      const double y = 200.0 * (i / 2);
      const pdf::Rect cell = p.Bounds();
      EXPECT_NEAR(cell.Left, x, 1e-6);
      EXPECT_NEAR(cell.Bottom, y, 1e-6);
      EXPECT_NEAR(cell.width(), 300, 1e-6);
      const Corner want = i % 2 == 0 ? c.col1 : c.col2;
      const auto at = corner_of(x, y, 300, 200, want);
      EXPECT_AT(lands(p, 0, 0), at.x, at.y);
    }
  }
}

// -90 is read as 270 and -270 as 90, so each needs one RotateTemplate. With 0 the template is
// placed unturned and that call is never made.
TEST_F(EngineSheetTest, RotatedAndCroppedPagesStandAsAViewerShowsThem) {
  // Crop box 200 x 300 inside a 300 x 400 media box; each page stands in its
  // cell as a viewer shows it: /Rotate 90 puts the lower-left corner top left.
  struct Case {
    int rotate;
    double w, h;  // cell
    int turn;     // the template's one turn
    Corner lower_left, upper_right;
  };
  const Case cases[] = {
      {0, 200, 300, 0, kLowerLeft, kUpperRight},     {90, 300, 200, 90, kUpperLeft, kLowerRight},
      {180, 200, 300, 180, kUpperRight, kLowerLeft}, {270, 300, 200, 270, kLowerRight, kUpperLeft},
      {-90, 300, 200, 270, kLowerRight, kUpperLeft}, {-270, 300, 200, 90, kUpperLeft, kLowerRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotate);
    doc.ClearRecord();
    // The media box is 300 × 400. The crop box runs from (50, 50) to (250, 350), so only the crop
    // box's 200 × 300 sizes the cell.
    pdf::FakePage page{{0, 0, 300, 400}, pdf::Rect{50, 50, 250, 350}};
    page.rotate = c.rotate;
    doc.SetInputPages({page});
    job.columns = "1";
    job.rows = "1";
    ASSERT_TRUE(run());
    ASSERT_EQ(doc.Placements().size(), 1u);
    const Placement& p = doc.Placements()[0];
    EXPECT_EQ(p.rotation, c.turn);
    EXPECT_EQ(doc.CountOf("RotateTemplate"), c.turn ? 1 : 0);
    EXPECT_NEAR(p.w, c.w, 1e-9);
    EXPECT_NEAR(p.h, c.h, 1e-9);
    // The single cell is centred on the 600 × 800 sheet. For a turn of 90 the cell is 300 × 200,
    // which puts it at (150, 300).
    const double x = (600 - c.w) / 2, y = (800 - c.h) / 2;
    const auto ll = corner_of(x, y, c.w, c.h, c.lower_left);
    const auto ur = corner_of(x, y, c.w, c.h, c.upper_right);
    // The crop box's two opposite corners land on the cell's corners, so the cropped page fills
    // its cell exactly.
    EXPECT_AT(lands(p, 50, 50), ll.x, ll.y);
    EXPECT_AT(lands(p, 250, 350), ur.x, ur.y);
  }
}

// With centre_page, each page is centred in a quarter of the sheet, 300 × 400. That gives offsets
// of (300 − 200) / 2 = 50 and (400 − 300) / 2 = 50, so the pages land at 50 and 350 across and 50
// and 450 up. The centre lines run the full sheet at x = 300 and y = 400, one stroke each, in the
// cut-mark colour.
TEST_F(EngineSheetTest, CentredCellsWithSheetCentreLinesThroughTheGutters) {
  pages(1, 200, 300);
  job.columns = "2";
  job.rows = "2";
  job.centre_page = true;
  job.sheet_centre = true;
  job.cut_mark_color = "0 1 1 0";
  ASSERT_TRUE(run());
  const std::vector<Placement> sheet = doc.Placements();
  ASSERT_EQ(sheet.size(), 4u);
  EXPECT_AT(lands(sheet[0], 0, 0), 50, 50);
  EXPECT_AT(lands(sheet[1], 0, 0), 350, 50);
  EXPECT_AT(lands(sheet[2], 0, 0), 50, 450);
  ASSERT_EQ(doc.Lines().size(), 2u);
  EXPECT_AT(doc.Lines()[0].from, 300, 0);
  EXPECT_AT(doc.Lines()[0].to, 300, 800);
  EXPECT_AT(doc.Lines()[1].from, 0, 400);
  EXPECT_AT(doc.Lines()[1].to, 600, 400);
  EXPECT_EQ(doc.Lines()[0].color, (pdf::Cmyk{0, 1, 1, 0}));
  EXPECT_EQ(doc.CountOf("StrokePath"), 2);
}

// The free space is 600 − 400 = 200 across and 800 − 600 = 200 up. Each is shared equally by two
// margins and one gutter, giving 200 / 3 apiece.
TEST_F(EngineSheetTest, EqualMarginsAndGutters) {
  pages(1, 200, 300);
  job.columns = "2";
  job.rows = "2";
  job.equal_margins = true;
  ASSERT_TRUE(run());
  const std::vector<Placement> sheet = doc.Placements();
  ASSERT_EQ(sheet.size(), 4u);
  EXPECT_AT(lands(sheet[0], 0, 0), 200.0 / 3, 200.0 / 3);
  EXPECT_AT(lands(sheet[3], 0, 0), 2 * 200.0 / 3 + 200, 2 * 200.0 / 3 + 300);
}

// The grid is 3·200 + 2·20 = 640 wide and 2·300 + 20 = 620 high. Centred, it starts at (30, 90).
// The first mark lies on the trim line at 90 + 3 = 93. It starts the offset of 5 out from the cell
// edge, at 25, and runs 10 to x = 15.
TEST_F(EngineSheetTest, CutMarksOnTheOuterEdgesOrOnEveryEdge) {
  // 3 x 2 cells of 200 x 300 on 700 x 800 with gutters of 20, wide enough
  // for the marks between the cells; bleed 3, mark 10, offset 5.
  for (bool inner : {false, true}) {
    SCOPED_TRACE(inner ? "inner" : "outer");
    doc.ClearRecord();
    pages(1, 200, 300);
    job.sh_wd = job.prt_wd = "700";
    job.cut_marks = true;
    job.bleed = "3";
    job.bleed_length = "10";
    job.bleed_offset = "5";
    job.inner = inner;
    job.fold_h = "1";
    job.xg = job.yg = "20";
    ASSERT_TRUE(run());
    ASSERT_EQ(result.ocol, 3);
    ASSERT_EQ(result.orow, 2);
    // Outer: 4 corner cells with two edges, 2 middle cells with one; the
    // bottom and top edges carry a fold mark each.
    EXPECT_EQ(doc.Lines().size(), inner ? 6u * (2 + 2 + 3 + 3) : 4u * 2 + 6u * 3);
    // There are six strokes for six cells in both modes, so all of a cell's marks go into one
    // path.
    EXPECT_EQ(doc.CountOf("StrokePath"), 6);
    const pdf::Segment& first = doc.Lines()[0];  // cell 1, left edge, lower trim line
    EXPECT_AT(first.from, 25, 93);
    EXPECT_AT(first.to, 15, 93);
  }
}

// The first disc is centred one radius of 4 in from the margins, at (10 + 4, 20 + 4). The sheet's
// opposite corner mirrors it to (600 − 14, 800 − 24). The eight discs, with radii of 4 + 2 = 6 and
// 4, are two per corner. They are drawn after every cell.
TEST_F(EngineSheetTest, OpaDiscsAfterTheCells) {
  pages(1, 200, 300);
  job.opa = true;
  job.s_margin = "10";
  job.t_margin = "20";
  job.opa_dia = "8";
  job.w_margin = "2";
  ASSERT_TRUE(run());
  ASSERT_EQ(doc.Discs().size(), 8u);
  EXPECT_AT(doc.Discs()[0].center, 14, 24);
  EXPECT_EQ(doc.Discs()[0].radius, 6);
  EXPECT_AT(doc.Discs()[7].center, 586, 776);
  EXPECT_EQ(doc.Discs()[7].radius, 4);
  const std::vector<std::string> names = doc.CallNames();
  const auto last_place = std::find(names.rbegin(), names.rend(), "PlaceTemplateEx");
  const auto first_disc = std::find(names.begin(), names.end(), "DrawCircle");
  // rend − last_place − 1 turns the reverse iterator into a forward index. The check then asks
  // that the first DrawCircle come after the last PlaceTemplateEx.
  EXPECT_GT(first_disc - names.begin(), names.rend() - last_place - 1);
}

// With lmark and no opa, eight lines replace the discs, two per corner. Each line starts at the
// margins and runs opa_dia (8) along the edge, here from (10, 20) to (18, 20).
TEST_F(EngineSheetTest, LMarksWithoutOpa) {
  pages(1, 200, 300);
  job.lmark = true;
  job.s_margin = "10";
  job.t_margin = "20";
  job.opa_dia = "8";
  job.w_margin = "2";
  ASSERT_TRUE(run());
  EXPECT_TRUE(doc.Discs().empty());
  ASSERT_EQ(doc.Lines().size(), 8u);
  EXPECT_AT(doc.Lines()[0].from, 10, 20);
  EXPECT_AT(doc.Lines()[0].to, 18, 20);
}

// The centred 400 × 600 grid ends at x = 500. The line starts desc_gap (14.17) right of it and
// 14.17 above the grid's bottom at 100, with one text per sheet. On sheet 2, [pageof] gives "2 of
// 2". The text is written before any page is placed, so the cells are painted over it.
TEST_F(EngineSheetTest, JobDescriptionUpTheSheetRightOfTheGridBeforeTheCells) {
  pages(2, 200, 300);
  job.columns = "2";
  job.rows = "2";  // grid 400 x 600 centred: plm 100, pbm 100
  job.job_desc = "Job [filename] [pageof] [date]";
  job.job_desc_size = "12";
  ASSERT_TRUE(run());
  ASSERT_EQ(doc.Texts().size(), 2u);
  const pdf::TextRun& t = doc.Texts()[1];
  EXPECT_EQ(t.page, 2);
  EXPECT_EQ(t.text, "Job job.pdf 2 of 2 " + Module1::current_date_string().toStdString());
  EXPECT_EQ(t.font, "DejaVu Sans");
  EXPECT_EQ(t.size, 12);
  EXPECT_EQ(t.color, (pdf::Cmyk{0, 0, 0, 1}));
  EXPECT_AT(t.at, 500 + 14.17, 100 + 14.17);
  EXPECT_NEAR(t.ctm.b, 1, 1e-12);  // the baseline runs up the sheet
  const pdf::Call font = doc.CallsNamed("SetFont")[0];
  EXPECT_EQ(font.args, (std::vector<double>{pdf::kRegular, 12, 1, 39}));
  const std::vector<std::string> names = doc.CallNames();
  EXPECT_LT(std::find(names.begin(), names.end(), "WriteText"),
            std::find(names.begin(), names.end(), "PlaceTemplateEx"));
  EXPECT_EQ(doc.GraphicStateDepth(), 0);
}

// The second page, 100 × 100, fits 6 × 8 = 48 cells on the sheet. ocol and orow report that last
// grid only.
TEST_F(EngineSheetTest, EachPageGetsItsOwnGridAndTheLastIsReported) {
  doc.SetInputPages({pdf::FakePage{{0, 0, 200, 300}}, pdf::FakePage{{0, 0, 100, 100}}});
  ASSERT_TRUE(run());
  EXPECT_EQ(doc.PlacementsOnPage(1).size(), 6u);
  EXPECT_EQ(doc.PlacementsOnPage(2).size(), 48u);
  EXPECT_EQ(result.ocol, 6);
  EXPECT_EQ(result.orow, 8);
}

// 320 × 475 mm is 907.09 × 1346.46 points. The turned A4 cells of 841.89 × 595.28 fit one across
// and two up. They are centred on the sheet: (907.09 − 841.89) / 2 = 32.6 across, and (1346.46 −
// 2·595.28) / 2 = 77.95 up.
TEST_F(EngineSheetTest, A4OnA320By475MillimetreSheetTurned) {
  Module1::pref_unit = "mm";
  Module1::size_tol = 1.0;
  job.sh_wd = "320.00";
  job.sh_ht = "475.00";
  job.prt_wd = "315.00";
  job.prt_ht = "450.00";
  job.cut_marks = true;
  job.bleed_length = "1.00";
  job.bleed_offset = "1.00";
  job.auto_rotate = true;
  pages(1, 595.28, 841.89);
  ASSERT_TRUE(run());
  EXPECT_NEAR(doc.Pages()[0].width, 907.09, 1e-9);
  EXPECT_NEAR(doc.Pages()[0].height, 1346.46, 1e-9);
  ASSERT_EQ(doc.Placements().size(), 2u);
  EXPECT_NEAR(doc.Placements()[0].Bounds().Left, 32.6, 1e-6);
  EXPECT_NEAR(doc.Placements()[0].Bounds().Bottom, 77.95, 1e-6);
  EXPECT_NEAR(doc.Placements()[1].Bounds().Bottom, 77.95 + 595.28, 1e-6);
}

}  // namespace
}  // namespace multiple_up
