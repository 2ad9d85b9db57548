// The work-and-turn arithmetic as plain functions: the even grid, the page
// list filled up to whole sheets, the sheet order and the cell turns.
#include <gtest/gtest.h>

#include "common/module1.h"
#include "imposition/cells.h"
#include "turn_tumble_support.h"

namespace multiple_up {
namespace {

using namespace testing_support;

// Each case runs through turn_grid, which keeps the column count even and switches to the turned
// grid only when it holds strictly more cells, so square pages tie and stay upright. Typed counts
// apply to both grids and may exceed the sheet, which gives the negative values expected in the
// last fields of those cases.
TEST(TurnGridTest, EvenColumnsUprightOrTurnedOnlyWhenStrictlyMoreCellsFit) {
  const auto none = std::nullopt;
  const GridCase cases[] = {
      {"upright 4 x 2 beats turned 2 x 3", 200, 300, 850, 650, 900, 700, 10, 10, none, none, true,
       false, 4, 2, 35, 45},
      {"turned 4 x 2 beats upright 2 x 3", 300, 200, 850, 650, 900, 700, 10, 10, none, none, true,
       true, 4, 2, 35, 45},
      {"3 and 5 columns become 2 and 4", 280, 180, 900, 600, 1000, 700, 0, 0, none, none, true,
       true, 4, 2, 140, 70},
      {"square pages: a tie keeps the upright grid", 200, 200, 850, 650, 900, 700, 0, 0, none, none,
       true, false, 4, 3, 50, 50},
      {"typed counts serve both grids: a tie", 200, 300, 850, 650, 900, 700, 0, 0, 4, 3, true,
       false, 4, 3, 50, -100},
      {"5 typed columns become 4", 200, 300, 850, 650, 900, 700, 10, 10, 5, none, false, false, 4,
       2, 35, 45},
      {"typed counts wider than the sheet", 200, 300, 850, 650, 900, 700, 10, 10, 6, 2, false,
       false, 6, 2, -175, 45},
      {"the turned grid may outgrow the printable area", 100, 300, 450, 650, 500, 700, 0, 0, 4,
       none, true, true, 4, 6, -350, 50},
      {"no row fits either way", 100, 300, 350, 250, 400, 300, 0, 0, none, none, true, false, 2, 0,
       0, 0},
      {"1 typed column becomes none", 200, 300, 850, 650, 900, 700, 0, 0, 1, none, true, false, 0,
       2, 0, 0},
      {"2.9 typed columns are 2", 200, 300, 850, 650, 900, 700, 0, 0, 2.9, none, false, false, 2, 2,
       250, 50},
      {"a negative typed count", 200, 300, 850, 650, 900, 700, 0, 0, -3, none, false, false, 0, 2,
       0, 0},
      {"a page of no width and no gutter fits nowhere", 0, 300, 850, 650, 900, 700, 0, 0, none,
       none, false, false, 0, 2, 0, 0},
  };
  for (const GridCase& c : cases) expect_grid(c, grid_of(c, turn_grid));
}

// Very large, non-numeric or cell-overflowing counts must leave both engines with no fitting grid.
// A count of exactly kMaxCellsPerSheet cells, half that many columns in 2 rows, must still fit.
TEST(WorkAndBackGridTest, UnboundedCountsEndInAGridASheetMayHoldOrInNone) {
  JobSettings s;
  SheetGeometry g;
  // These are the same sheet values as in the grid cases above, tried against 200 x 300 pages.
  g.osx = 900;
  g.osy = 700;
  g.opx = 850;
  g.opy = 650;
  const struct {
    const char* name;
    double columns, rows;
    bool fits;
  } cases[] = {
      {"beyond 64 bits", 1e300, 1e300, false},
      {"a hundred million columns", 1e8, 2, false},
      // The even rule must not bring a count beyond the limit back within it.
      {"a hundred million columns in one row", 1e8, 1, false},
      {"a hundred million rows in one column", 1, 1e8, false},
      {"not a number", std::nan(""), 2, false},
      {"as many cells as a sheet may hold", double(imposition::kMaxCellsPerSheet) / 2, 2, true},
  };
  // Both engines run the same cases, so the limits hold for the even-column rule and the even-row
  // rule alike.
  for (const auto grid_of_job : {turn_grid, tumble_grid}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << (grid_of_job == turn_grid ? "turn: " : "tumble: ") << c.name);
      s.columns = c.columns;
      s.rows = c.rows;
      const Grid grid = grid_of_job(g, s, 200, 300);
      EXPECT_EQ(grid.fits(), c.fits);
      // Fitting or not, neither count may exceed kLargestCount + 1, even for inputs of 1e300 or
      // NaN.
      EXPECT_LE(grid.ocol, imposition::kLargestCount + 1);
      EXPECT_LE(grid.orow, imposition::kLargestCount + 1);
    }
  }
  // A speck of a page without gutters would fit billions of times.
  s.columns.reset();
  s.rows.reset();
  EXPECT_FALSE(turn_grid(g, s, 1e-9, 1e-9).fits());
}

TEST(TurnGridTest, EnteredMarginsReplaceTheCentringOfTheirOwnAxis) {
  // reset_state clears the shared Module1 settings before the unit becomes millimetres. It runs
  // again at the end so that no later test inherits them.
  Module1::reset_state();
  Module1::pref_unit = "mm";
  UpsJob job;
  job.left_margin = "10";
  job.bottom_margin = "";
  // read_settings converts the typed text through the current preferences, in millimetres here. An
  // empty bottom margin leaves that axis centred.
  const JobSettings s = read_settings(job, imposition::current_preferences());
  SheetGeometry g;
  g.osx = 900;
  g.osy = 700;
  g.opx = 850;
  g.opy = 650;
  const Grid grid = turn_grid(g, s, 200, 300);
  EXPECT_DOUBLE_EQ(grid.plm, 28.35);  // 10 mm to two decimals
  EXPECT_DOUBLE_EQ(grid.pbm, 50);     // still centred
  job.left_margin = "-10";            // read without its sign
  job.bottom_margin = "5";
  const Grid moved = turn_grid(g, read_settings(job, imposition::current_preferences()), 200, 300);
  EXPECT_DOUBLE_EQ(moved.plm, 28.35);
  // 5 mm is 14.17 points, and the entered bottom margin now replaces the centred 50.
  EXPECT_DOUBLE_EQ(moved.pbm, 14.17);
  Module1::reset_state();
}

// Within each row of a 4 x 2 sheet, fronts 1 and 3 run from the left and their backs 2 and 4 stand
// in the mirrored columns, giving 1 3 4 2. The next row continues from 5. Each further sheet
// starts after ocol x orow pages, so sheet 1 begins at 9 and sheet 2 of a 2 x 1 grid begins at 5.
TEST(TurnSheetOrderTest, FrontsFromTheLeftBacksInTheMirrorColumn) {
  const struct {
    std::int64_t sheet, ocol, orow;
    const char* order;
  } cases[] = {
      {0, 4, 2, "1 3 4 2 5 7 8 6"},
      {1, 4, 2, "9 11 12 10 13 15 16 14"},
      {0, 6, 2, "1 3 5 6 4 2 7 9 11 12 10 8"},
      {1, 6, 2, "13 15 17 18 16 14 19 21 23 24 22 20"},
      {0, 2, 3, "1 2 3 4 5 6"},
      {0, 4, 1, "1 3 4 2"},
      {2, 2, 1, "5 6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    EXPECT_EQ(joined(turn_sheet_order(c.sheet, c.ocol, c.orow)), c.order);
  }
}

// With 6 pages on 4 x 2, positions 7 and 8 lie past the last page. Filling repeats pages 1 and 2
// there, giving 1 3 4 2 5 1 2 6; without it they hold 0.
TEST(TurnSheetOrderTest, TheCellsOfTheWorkedExamplesWithAndWithoutFillBlanks) {
  using Sheets = std::vector<std::string>;
  const struct {
    const char* name;
    std::int64_t ocol, orow, pages;
    Sheets filled, blank;
  } cases[] = {
      {"8 pages, no extra entry", 4, 2, 8, {"1 3 4 2 5 7 8 6"}, {"1 3 4 2 5 7 8 6"}},
      {"6 pages", 4, 2, 6, {"1 3 4 2 5 1 2 6"}, {"1 3 4 2 5 0 0 6"}},
      {"2 pages wrap round", 4, 2, 2, {"1 1 2 2 1 1 2 2"}, {"1 0 0 2 0 0 0 0"}},
      {"16 pages on 6 x 2",
       6,
       2,
       16,
       {"1 3 5 6 4 2 7 9 11 12 10 8", "13 15 1 2 16 14 3 5 7 8 6 4"},
       {"1 3 5 6 4 2 7 9 11 12 10 8", "13 15 0 0 16 14 0 0 0 0 0 0"}},
      {"4 pages on 2 x 3", 2, 3, 4, {"1 2 3 4 1 2"}, {"1 2 3 4 0 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sheet_pages(turn_sheet_order, c.pages, c.ocol, c.orow, true), c.filled);
    EXPECT_EQ(sheet_pages(turn_sheet_order, c.pages, c.ocol, c.orow, false), c.blank);
  }
}

// filled_page_list starts with an entry 0, so the entry at index n serves position n. It then
// lists the pages and pads with repeats from page 1, or with zeros, up to a whole number of
// sheets; 10 pages on 4 cells pad to 12 with 1 and 2.
TEST(FilledPageListTest, ExtraEntriesRepeatThePagesFromPageOneOrStayBlank) {
  EXPECT_EQ(joined(filled_page_list(8, 8, true)), "0 1 2 3 4 5 6 7 8");
  EXPECT_EQ(joined(filled_page_list(4, 6, true)), "0 1 2 3 4 1 2");
  EXPECT_EQ(joined(filled_page_list(2, 8, true)), "0 1 2 1 2 1 2 1 2");
  EXPECT_EQ(joined(filled_page_list(2, 8, false)), "0 1 2 0 0 0 0 0 0");
  EXPECT_EQ(joined(filled_page_list(10, 4, true)), "0 1 2 3 4 5 6 7 8 9 10 1 2");
  EXPECT_TRUE(filled_page_list(2, 0, true).empty());  // no grid, no sheets
}

// turn_cell_turns lists turns in order. An upright grid turns only a right cell with flip, by 180,
// and head does nothing there. A turned grid starts with 90, or 270 with head; a right cell adds
// 180, and flip adds one more 180 on the right only.
TEST(TurnCellTurnsTest, TheHalvesHeadHeadAndFlipBackSide) {
  using Turns = std::vector<int>;
  const struct {
    bool turned, right, head, flip;
    Turns turns;
    // clang-format off
  } cases[] = {
      {false, false, false, false, {}},        {false, false, true, true, {}},
      {false, true, true, false, {}},          {false, true, false, true, {180}},
      {true, false, false, true, {90}},        {true, false, true, false, {270}},
      {true, true, false, false, {90, 180}},   {true, true, true, false, {270, 180}},
      {true, true, false, true, {90, 180, 180}}, {true, true, true, true, {270, 180, 180}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "turned " << c.turned << " right " << c.right << " head "
                                      << c.head << " flip " << c.flip);
    EXPECT_EQ(turn_cell_turns(c.turned, c.right, c.head, c.flip), c.turns);
  }
}

// even_count drops one only from odd positive counts: 5 gives 4 and 1 gives 0, while 0 and -3 pass
// unchanged.
TEST(EvenCountTest, OddPositiveCountsLoseOne) {
  const std::pair<std::int64_t, std::int64_t> cases[] = {{5, 4}, {1, 0}, {4, 4}, {0, 0}, {-3, -3}};
  for (const auto& [in, out] : cases) EXPECT_EQ(even_count(in), out) << in;
}

}  // namespace
}  // namespace multiple_up
