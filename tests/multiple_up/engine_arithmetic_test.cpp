// The step-and-repeat arithmetic as plain functions: the sheet and printable
// area, the grid of a page and the places of its cells.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "imposition/cells.h"
#include "multiple_up/step_repeat.h"

namespace multiple_up {
namespace {

// A4 in points, the page size of the grid cases below.
constexpr double kA4W = 595.28, kA4H = 841.89;

// A press sheet of 320 x 475 mm, print 315 x 450 mm, size
// tolerance 1 point, cut marks with length and offset 1 mm.
JobSettings sheet_320_by_475() {
  // Lengths are in points at 72 to the inch. 907.09 x 1346.46 is 320 x 475 mm, 892.91 x 1275.59 is
  // 315 x 450 mm, and 2.83 is 1 mm.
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
  // The expected printable width is 892.91 plus the 1 point tolerance. With cut marks on, twice
  // the mark length plus offset is taken off: 892.91 + 1 - 2 x (2.83 + 2.83) = 882.59. With marks
  // off, or with a sum of 0 or less (2.83 - 5.67), nothing is taken off and 893.91 remains. The
  // 8.5 bleed changes neither dimension.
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
    // The sheet size passes through unchanged in every case.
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
  // clang-format off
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
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobSettings s = sheet_320_by_475();
    s.xg = c.xg;
    s.yg = c.yg;
    s.left_margin = c.left_margin;
    s.centre_page = c.centre_page;
    s.equal_margins = c.equal_margins;
    // First case traced: the printable 882.59 x 1265.27 takes one upright A4, but turned 841.89 x
    // 595.28 cells fit 1 x 2, so the grid turns. The spare sheet is split evenly: plm = (907.09 -
    // 841.89) / 2 = 32.6 and pbm = (1346.46 - 2 x 595.28) / 2 = 77.95. On a turned grid the typed
    // yg lands in ogx and xg in ogy, and the one gap between rows gives pbm = (155.9 - 14.17) / 2
    // = 70.865.
    const Grid g = compute_grid(sheet_geometry(s), s, c.page_w, c.page_h);
    ASSERT_TRUE(g.fits());
    EXPECT_EQ(g.ocol, c.ocol);
    EXPECT_EQ(g.orow, c.orow);
    EXPECT_EQ(g.turned, c.turned);
    EXPECT_DOUBLE_EQ(g.cw, c.cw);
    EXPECT_DOUBLE_EQ(g.ch, c.ch);
    // Centred, each cell sits in its own share: a 673.23 share per row leaves 77.95, so pbm is
    // 38.975 and the gutters are twice the margins. Equal margins split the slack into one part
    // more than the cells: 65.2 / 2 and 155.9 / 3. A 400 x 400 page fits 2 x 3 either way, and plm
    // = (907.09 - 800) / 2 = 53.545.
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
  // clang-format off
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
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobSettings s = sheet_320_by_475();
    s.columns = c.columns;
    s.rows = c.rows;
    s.auto_rotate = c.auto_rotate;
    s.xg = c.xg;
    // A typed count applies only to the upright grid. With 1 typed column a 300 x 200 page gives 1
    // x 6 upright, while turned 200 x 300 cells give 4 x 4 = 16, which wins. Typed counts are
    // truncated (2.9 gives 2). Zero, negative, NaN and huge counts, a zero-width page, and cells
    // past the limit all give a grid that neither fits nor turns.
    const Grid g = compute_grid(sheet_geometry(s), s, c.page_w, c.page_h);
    EXPECT_EQ(g.fits(), c.fits);
    EXPECT_EQ(g.turned, c.turned);
    // Counts are compared only on fitting grids. Upright 1000 x 600 gets 2 rows from 1265.27 but
    // no column.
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
  // Integer division makes 400 x rows the largest multiple of 400 within kMaxCellsPerSheet, so
  // this grid fits and one more row passes the limit.
  s.rows = imposition::kMaxCellsPerSheet / 400;
  EXPECT_TRUE(compute_grid(sheet_geometry(s), s, 1, 1).fits());
  s.rows = imposition::kMaxCellsPerSheet / 400 + 1;
  EXPECT_FALSE(compute_grid(sheet_geometry(s), s, 1, 1).fits());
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
  // Front x is plm plus (column - 1) x (cw + ogx), so column 2 is 50 + 200 + 10 = 260. Back
  // columns count from the right edge of osx: column 1 ends plm in from 600 and starts at 350,
  // column 2 at 600 - 50 - 400 - 10 = 140.
  EXPECT_DOUBLE_EQ(cell_x(g, osx, 1, false), 50);
  EXPECT_DOUBLE_EQ(cell_x(g, osx, 2, false), 260);
  EXPECT_DOUBLE_EQ(cell_x(g, osx, 1, true), 600 - 50 - 200);
  EXPECT_DOUBLE_EQ(cell_x(g, osx, 2, true), 600 - 50 - 2 * 200 - 10);
  // Rows rise from pbm by ch + ogy: 40 + 300 + 20 = 360.
  EXPECT_DOUBLE_EQ(cell_y(g, 1), 40);
  EXPECT_DOUBLE_EQ(cell_y(g, 2), 360);
}

}  // namespace
}  // namespace multiple_up
