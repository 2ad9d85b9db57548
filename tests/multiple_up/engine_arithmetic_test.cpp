// The step-and-repeat arithmetic as plain functions: page sizes, the sheet
// and printable area, the grid of a page, cells, turns, centre lines, the
// output name and the job description line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "multiple_up/job_description.h"
#include "multiple_up/step_repeat.h"

namespace multiple_up {
namespace {

constexpr double kA4W = 595.28, kA4H = 841.89;

// A press sheet of 320 x 475 mm, print 315 x 450 mm, size
// tolerance 1 point, cut marks with length and offset 1 mm.
JobSettings sheet_320_by_475() {
  JobSettings s;
  s.sh_wd = 907.09;
  s.sh_ht = 1346.46;
  s.prt_wd = 892.91;
  s.prt_ht = 1275.59;
  s.size_tol = 1.0;
  s.cut_marks = true;
  s.bleed_length = 2.83;
  s.bleed_offset = 2.83;
  s.auto_rotate = true;
  return s;
}

TEST(SheetGeometryTest, SheetAndPrintableAreaFromTheSettings) {
  struct Case {
    const char* name;
    bool cut_marks;
    double bll, blo;
    double bl, opx, opy;
  };
  const Case cases[] = {
      {"cut marks 1 mm and 1 mm", true, 2.83, 2.83, 0, 882.59, 1265.27},
      {"cut marks off", false, 2.83, 2.83, 0, 893.91, 1276.59},
      {"negative offset longer than the mark", true, 2.83, -5.67, 0, 893.91, 1276.59},
      {"mark and offset 0", true, 0, 0, 0, 893.91, 1276.59},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobSettings s = sheet_320_by_475();
    s.cut_marks = c.cut_marks;
    s.bleed = 8.5;
    s.bleed_length = c.bll;
    s.bleed_offset = c.blo;
    const SheetGeometry g = sheet_geometry(s);
    EXPECT_DOUBLE_EQ(g.osx, 907.09);
    EXPECT_DOUBLE_EQ(g.osy, 1346.46);
    EXPECT_NEAR(g.opx, c.opx, 1e-9);
    EXPECT_NEAR(g.opy, c.opy, 1e-9);
    // The cut-mark values reach the drawer only while cut marks are on.
    EXPECT_EQ(g.bl, c.cut_marks ? 8.5 : 0);
    EXPECT_EQ(g.bll, c.cut_marks ? c.bll : 0);
    EXPECT_EQ(g.blo, c.cut_marks ? c.blo : 0);
  }
}

TEST(GridTest, A4PagesOnA320By475MillimetreSheet) {
  struct Case {
    const char* name;
    double xg, yg;
    std::optional<double> left_margin;
    bool centre_page, equal_margins;
    double page_w, page_h;
    std::int64_t ocol, orow;
    bool turned;
    double cw, ch, ogx, ogy, plm, pbm;
  };
  const Case cases[] = {
      {"gutters empty", 0, 0, {}, false, false, kA4W, kA4H, 1, 2, true, kA4H, kA4W, 0, 0, 32.6,
       77.95},
      {"gutters 5 and 3 mm", 14.17, 8.5, {}, false, false, kA4W, kA4H, 1, 2, true, kA4H, kA4W,
       8.5, 14.17, 32.6, 70.865},
      {"centre individual page", 0, 0, {}, true, false, kA4W, kA4H, 1, 2, true, kA4H, kA4W, 65.2,
       77.95, 32.6, 38.975},
      {"equal margins", 0, 0, {}, false, true, kA4W, kA4H, 1, 2, true, kA4H, kA4W, 32.6,
       155.9 / 3, 32.6, 155.9 / 3},
      {"left margin 20 mm", 0, 0, 56.69, false, false, kA4W, kA4H, 1, 2, true, kA4H, kA4W, 0, 0,
       56.69, 77.95},
      {"400 x 400 page: a tie keeps the upright grid", 0, 0, {}, false, false, 400, 400, 2, 3,
       false, 400, 400, 0, 0, 53.545, 73.23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobSettings s = sheet_320_by_475();
    s.xg = c.xg;
    s.yg = c.yg;
    s.left_margin = c.left_margin;
    s.centre_page = c.centre_page;
    s.equal_margins = c.equal_margins;
    const Grid g = compute_grid(sheet_geometry(s), s, c.page_w, c.page_h);
    ASSERT_TRUE(g.fits());
    EXPECT_EQ(g.ocol, c.ocol);
    EXPECT_EQ(g.orow, c.orow);
    EXPECT_EQ(g.turned, c.turned);
    EXPECT_DOUBLE_EQ(g.cw, c.cw);
    EXPECT_DOUBLE_EQ(g.ch, c.ch);
    EXPECT_NEAR(g.ogx, c.ogx, 1e-9);
    EXPECT_NEAR(g.ogy, c.ogy, 1e-9);
    EXPECT_NEAR(g.plm, c.plm, 1e-9);
    EXPECT_NEAR(g.pbm, c.pbm, 1e-9);
  }
}

TEST(GridTest, TypedCountsAutoRotateAndGridsWithoutCells) {
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::optional<double> columns, rows;
    bool auto_rotate;
    double page_w, page_h, xg;
    bool fits;
    std::int64_t ocol, orow;
    bool turned;
  };
  const Case cases[] = {
      {"upright only: A4 fits once", {}, {}, false, kA4W, kA4H, 0, true, 1, 1, false},
      {"fits only turned, auto rotate off", {}, {}, false, 1000, 600, 0, false, 0, 2, false},
      {"fits only turned, auto rotate on", {}, {}, true, 1000, 600, 0, true, 1, 1, true},
      {"2 typed columns, rows fitted", 2, {}, false, 400, 400, 0, true, 2, 3, false},
      {"2.9 typed columns give 2", 2.9, {}, false, 400, 400, 0, true, 2, 3, false},
      {"a typed count plays no part in the turned counts", 1, {}, true, 300, 200, 0, true, 4, 4,
       true},
      {"no leading number reads 0", 0, {}, false, 400, 400, 0, false, 0, 3, false},
      {"-1 typed", -1, {}, false, 400, 400, 0, false, 0, 3, false},
      {"a page of zero width and no gutter", {}, {}, true, 0, 400, 0, false, 0, 0, false},
      {"a speck of a page: more cells than a sheet holds", {}, {}, false, 0.5, 0.5, 0, false, 0,
       0, false},
      {"10^8 typed columns", 1e8, {}, false, 400, 400, 0, false, 0, 0, false},
      {"1e300 typed columns and rows", 1e300, 1e300, true, 400, 400, 0, false, 0, 0, false},
      {"not a number", kNone, {}, false, 400, 400, 0, false, 0, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobSettings s = sheet_320_by_475();
    s.columns = c.columns;
    s.rows = c.rows;
    s.auto_rotate = c.auto_rotate;
    s.xg = c.xg;
    const Grid g = compute_grid(sheet_geometry(s), s, c.page_w, c.page_h);
    EXPECT_EQ(g.fits(), c.fits);
    EXPECT_EQ(g.turned, c.turned);
    if (c.fits) {
      EXPECT_EQ(g.ocol, c.ocol);
      EXPECT_EQ(g.orow, c.orow);
    }
  }
}

TEST(GridTest, GridsAtTheCellLimit) {
  JobSettings s = sheet_320_by_475();
  s.auto_rotate = false;
  // Pages of 1 by 1 point leave room for far more cells than the limit.
  s.columns = 400;
  s.rows = kMaxCellsPerSheet / 400;
  EXPECT_TRUE(compute_grid(sheet_geometry(s), s, 1, 1).fits());
  s.rows = kMaxCellsPerSheet / 400 + 1;
  EXPECT_FALSE(compute_grid(sheet_geometry(s), s, 1, 1).fits());
}

TEST(PageSizeTest, VisibleBoxTurnedByTheNormalisedRotation) {
  const pdf::Rect media{0, 0, 612, 792};
  const pdf::Rect a4{10, 20, 10 + kA4W, 20 + kA4H};
  struct Case {
    const char* name;
    std::optional<pdf::Rect> crop;
    int rotate;
    double w, h;
    int rotation;
  };
  const Case cases[] = {
      {"no crop box", {}, 0, 612, 792, 0},
      {"crop box", a4, 0, kA4W, kA4H, 0},
      {"crop box 0.5 wide is ignored", pdf::Rect{0, 0, 0.5, 800}, 0, 612, 792, 0},
      {"reversed crop box is ignored", pdf::Rect{600, 0, 10, 800}, 0, 612, 792, 0},
      {"crop box upside down", pdf::Rect{10, 800, 110, 600}, 0, 100, 200, 0},
      {"90", a4, 90, kA4H, kA4W, 90},
      {"-270", a4, -270, kA4H, kA4W, 90},
      {"180", a4, 180, kA4W, kA4H, 180},
      {"-180", a4, -180, kA4W, kA4H, 180},
      {"270", a4, 270, kA4H, kA4W, 270},
      {"-90", a4, -90, kA4H, kA4W, 270},
      {"450", a4, 450, kA4H, kA4W, 90},
      {"360", a4, 360, kA4W, kA4H, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PageSize p = page_size(media, c.crop, c.rotate);
    EXPECT_NEAR(p.w, c.w, 1e-9);
    EXPECT_NEAR(p.h, c.h, 1e-9);
    EXPECT_EQ(p.rotation, c.rotation);
  }
}

TEST(PageSizeTest, DuplexPairsDifferOnlyBeyondTheTolerance) {
  const PageSize front{595, 842, 0};
  EXPECT_FALSE(sizes_differ(front, {596, 842, 0}, 1.0));
  EXPECT_FALSE(sizes_differ(front, {595, 843, 0}, 1.0));
  EXPECT_TRUE(sizes_differ(front, {596.5, 842, 0}, 1.0));
  EXPECT_TRUE(sizes_differ(front, {595, 840, 0}, 1.0));
}

TEST(CellTest, FrontColumnsFromTheLeftBackColumnsMirroredFromTheRight) {
  Grid g;
  g.ocol = 2;
  g.orow = 2;
  g.cw = 200;
  g.ch = 300;
  g.ogx = 10;
  g.ogy = 20;
  g.plm = 50;
  g.pbm = 40;
  const double osx = 600;
  EXPECT_DOUBLE_EQ(cell_x(g, osx, 1, false), 50);
  EXPECT_DOUBLE_EQ(cell_x(g, osx, 2, false), 260);
  EXPECT_DOUBLE_EQ(cell_x(g, osx, 1, true), 600 - 50 - 200);
  EXPECT_DOUBLE_EQ(cell_x(g, osx, 2, true), 600 - 50 - 2 * 200 - 10);
  EXPECT_DOUBLE_EQ(cell_y(g, 1), 40);
  EXPECT_DOUBLE_EQ(cell_y(g, 2), 360);
}

TEST(CellTest, TurnsOfACell) {
  struct Case {
    bool turned, flip, head_even;
    std::vector<int> turns;
  };
  const Case cases[] = {
      {false, false, false, {}},       {false, false, true, {180}},
      {false, true, false, {180}},     {false, true, true, {180, 180}},
      {true, false, false, {90}},      {true, false, true, {90, 180}},
      {true, true, false, {270}},      {true, true, true, {270, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.turned << c.flip << c.head_even);
    EXPECT_EQ(cell_turns(c.turned, c.flip, c.head_even), c.turns);
  }
}

TEST(CellTest, SheetCentreLinesDivideTheSheet) {
  EXPECT_TRUE(centre_lines(900, 1200, 1, 1).xs.empty());
  EXPECT_TRUE(centre_lines(900, 1200, 1, 1).ys.empty());
  const CentreLines l = centre_lines(900, 1200, 3, 2);
  EXPECT_EQ(l.xs, (std::vector<double>{300, 600}));
  EXPECT_EQ(l.ys, (std::vector<double>{600}));
}

TEST(OutputNameTest, BaseNameBeforeTheFirstPdfPlusUps) {
  EXPECT_EQ(output_path_for("/jobs/brochure.pdf"), "/jobs/brochure_ups.pdf");
  EXPECT_EQ(output_path_for("/jobs/a.pdf.pdf"), "/jobs/a_ups.pdf");
  EXPECT_EQ(output_path_for("/jobs/X.PDF"), "/jobs/X_ups.pdf");
  EXPECT_EQ(output_path_for("/jobs/notes"), "/jobs/notes_ups.pdf");
  EXPECT_EQ(output_path_for("/some.pdf dir/card.pdf"), "/some.pdf dir/card_ups.pdf");
  EXPECT_EQ(output_path_for("/jobs/brochure_ups.pdf"), "/jobs/brochure_ups_ups.pdf");
}

TEST(JobDescriptionTest, PlaceholdersAreFilledInOrder) {
  struct Case {
    const char* text;
    const char* filename;
    std::int64_t page, total;
    const char* line;
  };
  const Case cases[] = {
      {"Job [filename] [pageof]", "cards.pdf", 3, 12, "Job cards.pdf 3 of 12"},
      {"[page]", "a.pdf", 1, 5, "1"},
      {"[page]/[page] [date]", "a.pdf", 2, 5, "2/2 05-03-2024"},
      {"no placeholders", "a.pdf", 1, 1, "no placeholders"},
      {" ", "a.pdf", 1, 1, " "},
      {"[filename]", "odd [page] name.pdf", 4, 9, "odd 4 name.pdf"},
      {"[PAGE]", "a.pdf", 4, 9, "[PAGE]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fill_job_description(c.text, c.filename, "05-03-2024", c.page, c.total), c.line);
  }
}

TEST(JobDescriptionTest, OriginRightOfTheGridAboveItsBottom) {
  const DescriptionOrigin at = job_description_origin(20, 30, 2, 200, 10, 14.17);
  EXPECT_NEAR(at.x, 444.17, 1e-9);
  EXPECT_NEAR(at.y, 44.17, 1e-9);
}

}  // namespace
}  // namespace multiple_up
