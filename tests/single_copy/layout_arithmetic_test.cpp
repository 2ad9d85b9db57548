// The single-copy arithmetic as plain functions: the sheet and its grid, the
// gutters and margins, the order of pages on the sheet sides and the turn of
// each placed page.
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "single_copy/page_order.h"
#include "single_copy/sheet_layout.h"

namespace single {
namespace {

// The window's opening job in millimetres, as points: sheet 320 x 475, print
// 315 x 450, cut marks 1 mm long and 1 mm off, duplex, "Auto Rotate".
SingleSettings default_sheet() {
  // Each figure is the millimetre value times 72/25.4. For example, 320 mm gives 907.09 points,
  // 475 mm gives 1346.46, and the 1 mm mark length and offset each give 2.83.
  SingleSettings s;
  s.sh_wd = 907.09;
  s.sh_ht = 1346.46;
  s.prt_wd = 892.91;
  s.prt_ht = 1275.59;
  s.size_tol = 1;
  s.cut_marks = true;
  s.bleed_length = 2.83;
  s.bleed_offset = 2.83;
  s.auto_rotate = true;
  s.duplex = true;
  return s;
}

// A sheet of 1000 x 700 points, print 960 x 680, no cut marks, Gutter X
// "10,20", duplex.
SingleSettings gap_list_sheet() {
  SingleSettings s;
  s.sh_wd = 1000;
  s.sh_ht = 700;
  s.prt_wd = 960;
  s.prt_ht = 680;
  s.size_tol = 1;
  // A typed gap list: the flag is set and the vector holds the entries. single() below leaves the
  // flag off and the list empty.
  s.xg = {10, true, {10, 20}};
  s.duplex = true;
  return s;
}

// A one-gap gutter with the list flag off; every case built on it expects an empty gax.
GutterList single(double gap) { return {gap, false, {}}; }

TEST(SheetLayoutTest, GridMarginsAndGutters) {
  struct Case {
    const char* name;
    SingleSettings s;
    double w, h;
    std::int64_t ocol, orow;
    bool turned;
    double cw, ch, ogx, ogy, plm, plmb, pbm;
    std::vector<double> gax;
  };
  // Copies the base settings, applies one change and returns the copy, so each case starts from an
  // untouched sheet.
  auto with = [](SingleSettings s, auto change) {
    change(s);
    return s;
  };
  // clang-format off
  const Case cases[] = {
      {"A4 on the opening sheet: turned 1 x 2", default_sheet(), 595.28, 841.89, 1, 2, true,
       841.89, 595.28, 0, 0, 32.6, 32.6, 77.95, {}},
      {"A4 on the opening sheet without Auto Rotate: one upright cell",
       with(default_sheet(), [](SingleSettings& s) { s.auto_rotate = false; }), 595.28, 841.89,
       1, 1, false, 595.28, 841.89, 0, 0, 155.905, 155.905, 252.285, {}},
      {"gap list 10,20 on four columns: the last gap repeats", gap_list_sheet(), 200, 300, 4, 2,
       false, 200, 300, 10, 0, 75, 75, 50, {10, 20, 20}},
      {"gap list with a typed left margin: the back takes the rest",
       with(gap_list_sheet(), [](SingleSettings& s) { s.left_margin = 30; }), 200, 300, 4, 2,
       false, 200, 300, 10, 0, 30, 120, 50, {10, 20, 20}},
      {"gap list on the turned grid: the list still follows the sheet's columns",
       with(gap_list_sheet(), [](SingleSettings& s) { s.auto_rotate = true; }), 200, 300, 3, 3,
       true, 300, 200, 0, 10, 35, 35, 40, {10, 20}},
      {"a tie keeps the grid upright",
       with(gap_list_sheet(),
            [](SingleSettings& s) {
              // With one gap of 10, both orientations fit six 300 x 300 cells: three columns take
              // 3*300 + 2*10 = 920 of the 960 print width, and two rows fit. The tie leaves the
              // grid upright with plm = (1000 - 920) / 2 = 40.
              s.xg = single(10);
              s.auto_rotate = true;
            }),
       300, 300, 3, 2, false, 300, 300, 10, 0, 40, 40, 50, {}},
      {"\"Rotate\": the cells turn, nothing is refitted, the grid may pass the sheet",
       with(gap_list_sheet(),
            [](SingleSettings& s) {
              // "Rotate" turns the cells to 300 x 200 but keeps the four columns fitted upright.
              // The grid then spans 4*300 + 3*10 = 1230, so plm = (1000 - 1230) / 2 = -115, while
              // pbm = (700 - 2*200) / 2 = 150.
              s.xg = single(10);
              s.rows = 2;
              s.auto_rotate = true;
              s.rotate_caption = true;
            }),
       200, 300, 4, 2, false, 300, 200, 10, 0, -115, -115, 150, {}},
      {"2.9 typed columns give 2; a count too large for the sheet is kept",
       with(gap_list_sheet(),
            [](SingleSettings& s) {
              // The typed columns truncate 2.9 to 2, and the five typed rows stand even though
              // 5*300 passes the 700 height, giving pbm = (700 - 1500) / 2 = -400.
              s.xg = single(0);
              s.columns = 2.9;
              s.rows = 5;
            }),
       200, 300, 2, 5, false, 200, 300, 0, 0, 300, 300, -400, {}},
      {"a list ending in \",\": the empty entry reads 0 and repeats",
       with(gap_list_sheet(), [](SingleSettings& s) { s.xg = {5, true, {5, 0}}; }), 200, 300, 4,
       2, false, 200, 300, 5, 0, 97.5, 97.5, 50, {5, 0, 0}},
      {"a list on one column gives no gap",
       with(gap_list_sheet(), [](SingleSettings& s) { s.columns = 1; }), 200, 300, 1, 2, false,
       200, 300, 10, 0, 400, 400, 50, {}},
      {"centre individual page",
       with(gap_list_sheet(),
            [](SingleSettings& s) {
              // Centring splits the leftover space evenly around each cell. Across, 1000 - 4*200 =
              // 200 gives gaps of 50 and margins of 25; up, 700 - 2*300 = 100 gives a row gap of
              // 50 and margins of 25.
              s.xg = single(0);
              s.centre_page = true;
            }),
       200, 300, 4, 2, false, 200, 300, 50, 50, 25, 25, 25, {}},
      {"equal margins prevail over centring",
       with(gap_list_sheet(),
            [](SingleSettings& s) {
              // Equal margins share the leftover equally among margins and gaps: 200 over five
              // spaces gives 40 each, and 100 over three gives 100/3.
              s.xg = single(0);
              s.centre_page = true;
              s.equal_margins = true;
            }),
       200, 300, 4, 2, false, 200, 300, 40, 100.0 / 3, 40, 40, 100.0 / 3, {}},
      {"without duplex the back margin is the front's",
       with(gap_list_sheet(),
            [](SingleSettings& s) {
              // Simplex makes plmb equal to the typed left margin of 30, where the duplex case
              // with the same margin expects 120, that is 1000 - 850 - 30.
              s.duplex = false;
              s.left_margin = 30;
            }),
       200, 300, 4, 2, false, 200, 300, 10, 0, 30, 30, 50, {10, 20, 20}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the first case the turned A4 cell is 841.89 wide, so one column and two rows of 595.28
    // fit. Then plm = (907.09 - 841.89) / 2 = 32.6 and pbm = (1346.46 - 2*595.28) / 2 = 77.95, so
    // the margins centre the grid on the whole sheet. For the gap list, 4*200 + 10 + 20 + 20 = 850
    // gives plm 75.
    const SheetLayout l = layout_sheet(c.s, c.w, c.h);
    // ASSERT returns from the whole test on a refused layout, so any later cases go unchecked too.
    ASSERT_TRUE(l.fits());
    EXPECT_EQ(l.ocol, c.ocol);
    EXPECT_EQ(l.orow, c.orow);
    EXPECT_EQ(l.turned, c.turned);
    EXPECT_DOUBLE_EQ(l.cw, c.cw);
    EXPECT_DOUBLE_EQ(l.ch, c.ch);
    // Values derived by division, such as 100/3, are compared within 1e-9 rather than exactly.
    EXPECT_NEAR(l.ogx, c.ogx, 1e-9);
    EXPECT_NEAR(l.ogy, c.ogy, 1e-9);
    EXPECT_NEAR(l.plm, c.plm, 1e-9);
    EXPECT_NEAR(l.plmb, c.plmb, 1e-9);
    EXPECT_NEAR(l.pbm, c.pbm, 1e-9);
    EXPECT_EQ(l.gax, c.gax);
  }
}

TEST(SheetLayoutTest, PrintableAreaLosesTheCutMarkSpaceOncePerDimension) {
  // opx is the print width plus one, less the mark length plus offset taken once: 892.91 + 1 -
  // (2.83 + 2.83) = 888.25. osx and osy stay the sheet size.
  const SheetLayout l = layout_sheet(default_sheet(), 595.28, 841.89);
  EXPECT_DOUBLE_EQ(l.osx, 907.09);
  EXPECT_DOUBLE_EQ(l.osy, 1346.46);
  EXPECT_NEAR(l.opx, 888.25, 1e-9);
  EXPECT_NEAR(l.opy, 1270.93, 1e-9);
  EXPECT_EQ(l.rocol, 1);
  EXPECT_EQ(l.rorow, 2);

  // Without cut marks nothing comes off, 892.91 + 1 = 893.91, and the three mark values sum to
  // zero.
  SingleSettings off = default_sheet();
  off.cut_marks = false;
  const SheetLayout o = layout_sheet(off, 595.28, 841.89);
  EXPECT_NEAR(o.opx, 893.91, 1e-9);
  EXPECT_EQ(o.bl + o.bll + o.blo, 0);

  // A negative offset longer than the mark: no space, nothing comes off.
  SingleSettings negative = default_sheet();
  // Length 2 plus offset -3 sums to -1. The expected opx shows nothing is added back for a
  // negative sum, while blo keeps -3.
  negative.bleed_length = 2;
  negative.bleed_offset = -3;
  const SheetLayout n = layout_sheet(negative, 595.28, 841.89);
  EXPECT_NEAR(n.opx, 893.91, 1e-9);
  EXPECT_EQ(n.blo, -3);
}

TEST(SheetLayoutTest, GridsWithoutACellAreRefused) {
  // The page used below is 400 x 300: upright, its 400 width passes the 300 print width, so only
  // the turned 300 x 400 cell fits.
  SingleSettings narrow;
  narrow.sh_wd = 400;
  narrow.sh_ht = 1100;
  narrow.prt_wd = 300;
  narrow.prt_ht = 1000;
  narrow.size_tol = 1;
  struct Case {
    const char* name;
    std::optional<double> columns, rows;
    bool auto_rotate;
    bool fits;
  };
  const Case cases[] = {
      {"a page that fits only turned, Auto Rotate off", {}, {}, false, false},
      {"the same with Auto Rotate", {}, {}, true, true},
      {"0 typed columns", 0, {}, false, false},
      {"-2 typed rows", {}, -2, false, false},
      {"1e300 typed columns and rows", 1e300, 1e300, false, false},
      {"a million cells", 1000, 1000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SingleSettings s = narrow;
    s.columns = c.columns;
    s.rows = c.rows;
    s.auto_rotate = c.auto_rotate;
    // Zero, negative and huge typed counts, and a 1000 x 1000 grid, all report no fit instead of a
    // layout.
    const SheetLayout l = layout_sheet(s, 400, 300);
    EXPECT_EQ(l.fits(), c.fits);
  }
  SingleSettings s = narrow;
  s.auto_rotate = true;
  // Turned, one 300-wide column and two 400-high rows fit: plm = (400 - 300) / 2 = 50 and pbm =
  // (1100 - 2*400) / 2 = 150.
  const SheetLayout l = layout_sheet(s, 400, 300);
  EXPECT_TRUE(l.turned);
  EXPECT_EQ(l.ocol, 1);
  EXPECT_EQ(l.orow, 2);
  EXPECT_DOUBLE_EQ(l.plm, 50);
  EXPECT_DOUBLE_EQ(l.pbm, 150);
}

TEST(SheetLayoutTest, CellsStepByTheirGapsAndBacksMirrorThem) {
  SingleSettings s = gap_list_sheet();
  s.xg = {10, true, {10, 20, 30}};
  s.yg = {5, true, {5}};
  s.rows = 3;
  s.left_margin = 30;
  // Four columns need 4*200 + 10 + 20 + 30 = 860 of the 960 width. Fronts step from the margin of
  // 30 by cell width plus each gap: 30, 240, 460, 690.
  const SheetLayout l = layout_sheet(s, 200, 100);
  ASSERT_EQ(l.ocol, 4);
  EXPECT_EQ(column_lefts(l, false), (std::vector<double>{30, 240, 460, 690}));
  // The back: 1000 - 800 - 60 - 30 = 110 from the left, gaps 30, 20, 10.
  EXPECT_EQ(column_lefts(l, true), (std::vector<double>{110, 340, 560, 770}));
  // Rows step from the bottom margin by the cell height 100 plus the single gap 5.
  EXPECT_EQ(row_bottoms(l), (std::vector<double>{l.pbm, l.pbm + 105, l.pbm + 210}));

  s.xg = single(10);
  s.yg = single(0);
  s.columns = 1;
  s.rows = 1;
  // A one by one grid still yields one left and one bottom, with no gap applied.
  const SheetLayout one = layout_sheet(s, 200, 100);
  EXPECT_EQ(column_lefts(one, false).size(), 1u);
  EXPECT_EQ(row_bottoms(one).size(), 1u);
}

// The edges of a cell that carry marks, as "LRBT" letters, and where its
// fold marks stand along each edge.
struct CellMarks {
  // Letters are appended in L, R, B, T order because marks_of walks the edges in that order.
  std::string edges;
  std::vector<double> bottom_folds, left_folds;  // cell coordinates
};

// Sorts the mark lines by where they start: a line starting blo outside a cell side belongs to
// that edge. Along the bottom and left edges, a start at bl from either end counts as a trim mark,
// and any other start is recorded as a fold.
CellMarks marks_of(const SheetLayout& l, const SingleSettings& s, std::int64_t col,
                   std::int64_t row) {
  CellMarks m;
  const auto lines = imposition::cut_mark_lines(cut_mark_geometry(l, s), col, row);
  for (const char edge : std::string("LRBT")) {
    bool marked = false;
    for (const imposition::MarkLine& line : lines) {
      const bool on = edge == 'L'   ? line.from.x == -l.blo
                      : edge == 'R' ? line.from.x == l.cw + l.blo
                      : edge == 'B' ? line.from.y == -l.blo
                                    : line.from.y == l.ch + l.blo;
      if (!on) continue;
      marked = true;
      const double at = edge == 'B' ? line.from.x : line.from.y;
      // Trim marks stand bl in from each end; for example, with cw 200 and bl 10 they start at 10
      // and 190.
      const bool trim = at == l.bl || at == (edge == 'B' ? l.cw : l.ch) - l.bl;
      if (edge == 'B' && !trim) m.bottom_folds.push_back(at);
      if (edge == 'L' && !trim) m.left_folds.push_back(at);
    }
    if (marked) m.edges += edge;
  }
  return m;
}

TEST(CutMarksTest, EdgesAndFoldsOfEachCell) {
  SheetLayout l;
  // A 200 x 100 cell with bl 10 and marks standing 5 outside it.
  l.cw = 200;
  l.ch = 100;
  l.bl = 10;
  l.bll = 10;
  l.blo = 5;
  struct Case {
    const char* name;
    std::int64_t ocol, orow, col, row;
    bool inner, turned;
    double fold_h, fold_v;
    std::string edges;
    std::vector<double> bottom_folds, left_folds;
  };
  // clang-format off
  const Case cases[] = {
      {"one cell", 1, 1, 1, 1, false, false, 0, 0, "LRBT", {}, {}},
      {"3 x 2, bottom middle", 3, 2, 2, 1, false, false, 0, 0, "B", {}, {}},
      {"3 x 2, top right", 3, 2, 3, 2, false, false, 0, 0, "RT", {}, {}},
      {"3 x 2, bottom left", 3, 2, 1, 1, false, false, 0, 0, "LB", {}, {}},
      {"3 x 3, the middle: nothing", 3, 3, 2, 2, false, false, 0, 0, "", {}, {}},
      {"3 x 3, the middle with Inner", 3, 3, 2, 2, true, false, 0, 0, "LRBT", {}, {}},
      {"Folds H 2 on an upright cell", 1, 1, 1, 1, false, false, 2, 0, "LRBT", {70, 130}, {}},
      {"Folds H 2 on the turned grid", 1, 1, 1, 1, false, true, 2, 0, "LRBT", {},
       {10 + 80.0 / 3, 10 + 160.0 / 3}},
      {"Folds V 2.9 gives 2", 1, 1, 1, 1, false, false, 0, 2.9, "LRBT", {},
       {10 + 80.0 / 3, 10 + 160.0 / 3}},
      {"Folds -1 give none", 1, 1, 1, 1, false, false, -1, -1, "LRBT", {}, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    l.ocol = c.ocol;
    l.orow = c.orow;
    l.turned = c.turned;
    SingleSettings s;
    s.inner = c.inner;
    s.fold_h = c.fold_h;
    s.fold_v = c.fold_v;
    // In a 3 x 2 grid only sides facing the grid's outside carry marks, so the bottom middle cell
    // has just B, while Inner marks every side. Folds H 2 on the upright cell split 10..190 into
    // thirds, giving 70 and 130; on the turned grid they move to the left edge over 10..90.
    const CellMarks m = marks_of(l, s, c.col, c.row);
    EXPECT_EQ(m.edges, c.edges);
    ASSERT_EQ(m.bottom_folds.size(), c.bottom_folds.size());
    for (std::size_t i = 0; i < m.bottom_folds.size(); ++i)
      EXPECT_NEAR(m.bottom_folds[i], c.bottom_folds[i], 1e-9);
    ASSERT_EQ(m.left_folds.size(), c.left_folds.size());
    for (std::size_t i = 0; i < m.left_folds.size(); ++i)
      EXPECT_NEAR(m.left_folds[i], c.left_folds[i], 1e-9);
  }
}

TEST(CellTurnsTest, TurnOfEachPlacedPage) {
  struct Case {
    const char* name;
    bool rotate_caption, turned_grid;
    int front, back, back_flipped;
  };
  const Case cases[] = {
      {"upright", false, false, 0, 0, 180},
      {"\"Rotate\" caption", true, false, 90, 90, 270},
      {"turned grid", false, true, 270, 90, 270},
  };
  // Sums a cell's turns and reduces them mod 360, so only the net turn is compared.
  const auto total = [](const std::vector<int>& turns) {
    int sum = 0;
    for (int t : turns) sum += t;
    return sum % 360;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SingleSettings s;
    s.auto_rotate = true;
    s.rotate_caption = c.rotate_caption;
    s.duplex = true;
    // Side 1 is a front and side 2 a back. An upright back turns 0, or 180 with flip_back; a
    // turned grid turns fronts 270 and backs 90.
    EXPECT_EQ(total(cell_turns(s, c.turned_grid, 1)), c.front);
    EXPECT_EQ(total(cell_turns(s, c.turned_grid, 2)), c.back);
    s.flip_back = true;
    EXPECT_EQ(total(cell_turns(s, c.turned_grid, 1)), c.front) << "fronts never flip";
    EXPECT_EQ(total(cell_turns(s, c.turned_grid, 2)), c.back_flipped);
    s.duplex = s.flip_back = false;
    EXPECT_EQ(total(cell_turns(s, c.turned_grid, 2)), c.front) << "simplex: every side a front";
  }
}

TEST(PageOrderTest, SheetSidesInPageAndCutAndStackOrder) {
  using Sides = SheetSides;
  struct Case {
    const char* name;
    std::int64_t ocol, orow, pages;
    bool duplex;
    std::int64_t blanks;
    Sides page_order, cut_stack;
  };
  // clang-format off
  const Case cases[] = {
      {"2 x 2 duplex, 10 pages", 2, 2, 10, true, 6,
       {{1, 3, 5, 7}, {4, 2, 8, 6}, {9, 0, 0, 0}, {0, 10, 0, 0}},
       {{1, 5, 9, 0}, {6, 2, 0, 10}, {3, 7, 0, 0}, {8, 4, 0, 0}}},
      {"3 x 1 simplex, 7 pages", 3, 1, 7, false, 2, {{1, 2, 3}, {4, 5, 6}, {7, 0, 0}},
       {{1, 4, 7}, {2, 5, 0}, {3, 6, 0}}},
      {"2 x 1 duplex, 4 pages: no blank", 2, 1, 4, true, 0, {{1, 3}, {4, 2}}, {{1, 3}, {4, 2}}},
      {"one cell duplex, 3 pages", 1, 1, 3, true, 1, {{1}, {2}, {3}, {0}}, {{1}, {2}, {3}, {0}}},
      {"one column: mirrored rows are the same", 1, 2, 4, true, 0, {{1, 3}, {2, 4}},
       {{1, 3}, {2, 4}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Blanks fill out the last sheet. With duplex a sheet holds two sides of ocol*orow pages, so
    // 10 pages on 2 x 2 round up to 16 and need 6 blanks; simplex, 7 pages on three cells round up
    // to 9.
    EXPECT_EQ(blanks_needed(c.pages, c.ocol * c.orow, c.duplex), c.blanks);
    // Page order fills each front in reading order and mirrors each row on the back so page 2
    // backs page 1: {1,3,5,7} then {4,2,8,6}, where 0 is a blank.
    EXPECT_EQ(sheet_sides(c.ocol, c.orow, c.pages, c.blanks, c.duplex, false), c.page_order);
    // Cut and stack gives each cell position a run of pages down the sheets: the first cell holds
    // 1 and 3 on the fronts with 2 and 4 behind them, and the second holds 5 to 8.
    EXPECT_EQ(sheet_sides(c.ocol, c.orow, c.pages, c.blanks, c.duplex, true), c.cut_stack);
  }
}

TEST(PageOrderTest, EveryPageLandsOnceAndBacksItsFront) {
  for (bool cut_stack : {false, true}) {
    SCOPED_TRACE(cut_stack ? "cut and stack" : "page order");
    const std::int64_t ocol = 3, orow = 2, pages = 25;
    // 25 pages on 3 x 2 duplex fill three sheets of 12, which leaves 11 blanks and six sides.
    const std::int64_t blanks = blanks_needed(pages, ocol * orow, true);
    ASSERT_EQ(blanks, 11);
    const SheetSides sides = sheet_sides(ocol, orow, pages, blanks, true, cut_stack);
    ASSERT_EQ(sides.size(), 6u);
    std::vector<int> seen(pages + 1, 0);
    // Sides come in front and back pairs, and the back index mirrors the column, c to ocol - 1 -
    // c, matching how the backs are laid out.
    for (std::size_t e = 0; e < sides.size(); e += 2) {
      for (std::int64_t r = 0; r < orow; ++r) {
        for (std::int64_t c = 0; c < ocol; ++c) {
          const std::int64_t front = sides[e][r * ocol + c];
          const std::int64_t back = sides[e + 1][r * ocol + (ocol - 1 - c)];
          if (front > 0) ++seen[front];
          if (back > 0) ++seen[back];
          // The page behind a page is the next one.
          if (front > 0 && front < pages) {
            EXPECT_EQ(back, front + 1);
          }
        }
      }
    }
    // In both orders, each page from 1 to 25 must appear exactly once; blanks read 0 and are not
    // counted.
    for (std::int64_t p = 1; p <= pages; ++p) EXPECT_EQ(seen[p], 1) << "page " << p;
  }
}

}  // namespace
}  // namespace single
