// The work-and-tumble arithmetic as plain functions: the grid with an even
// number of rows, the sheet order column by column with its filling, and the
// cell turns.
#include <gtest/gtest.h>

#include "turn_tumble_support.h"

namespace multiple_up {
namespace {

using namespace testing_support;

// Each case is turned into a grid by grid_of with tumble_grid and checked by expect_grid. The
// names give the rule: room for five rows yields four, because the row count is kept even, and the
// turned grid is chosen only when it holds strictly more cells.
TEST(TumbleGridTest, EvenRowsUprightOrTurnedOnlyWhenStrictlyMoreCellsFit) {
  // none leaves a typed count unset, in the same places where other cases type 3, 2.9, 2 or 0.
  const auto none = std::nullopt;
  const GridCase cases[] = {
      {"room for 5 rows gives 4", 100, 100, 300, 500, 400, 600, 0, 0, none, none, false, false, 3,
       4, 50, 100},
      {"one upright row and no auto rotate", 100, 150, 300, 200, 400, 300, 0, 0, none, none, false,
       false, 3, 0, 0, 0},
      {"one upright row: the turned grid of 2 rows", 100, 150, 300, 200, 400, 300, 0, 0, none, none,
       true, true, 2, 2, 50, 50},
      {"room for 3 turned rows gives 2", 100, 300, 900, 350, 1000, 400, 0, 0, none, none, true,
       true, 3, 2, 50, 100},
      {"3 typed rows become 2, 3 typed columns stay", 100, 100, 300, 500, 400, 600, 10, 10, 3, 3,
       false, false, 3, 2, 40, 195},
      {"2.9 typed columns are 2", 100, 100, 300, 500, 400, 600, 0, 0, 2.9, none, false, false, 2, 4,
       100, 100},
      {"upright 2 x 2 loses to turned 3 x 2", 140, 100, 300, 280, 400, 300, 0, 0, none, none, true,
       true, 3, 2, 50, 10},
      {"upright 3 x 2 against turned 2 x 3 that becomes 2 x 2", 100, 140, 300, 300, 400, 400, 0, 0,
       none, none, true, false, 3, 2, 50, 60},
      {"typed counts serve both grids: a tie", 100, 150, 300, 300, 400, 400, 0, 0, 2, 2, true,
       false, 2, 2, 100, 50},
      {"a page too wide upright fits turned", 350, 100, 300, 800, 400, 900, 0, 0, none, none, true,
       true, 3, 2, 50, 100},
      {"and fails without auto rotate", 350, 100, 300, 800, 400, 900, 0, 0, none, none, false,
       false, 0, 8, 0, 0},
      {"a typed count of 0", 100, 100, 300, 500, 400, 600, 0, 0, 0, none, true, false, 0, 4, 0, 0},
  };
  for (const GridCase& c : cases) expect_grid(c, grid_of(c, tumble_grid));
}

// tumble_sheet_order gives the cell positions of one sheet, and sheet_pages maps those positions
// onto pages. With fill true, positions beyond the page count repeat from page 1; with false they
// hold 0. For 6 pages on 2 x 2, the second sheet's positions 5 to 8 become 5 6 1 2 when filled and
// 5 6 0 0 when blank.
TEST(TumbleSheetOrderTest, TheCellsOfTheWorkedExamplesWithAndWithoutFillBlanks) {
  using Sheets = std::vector<std::string>;
  const struct {
    const char* name;
    std::int64_t ocol, orow, pages;
    const char* first_order;
    Sheets filled, blank;
    // clang-format off
  } cases[] = {
      {"4 pages on 2 x 2", 2, 2, 4, "1 2 3 4", {"1 2 3 4"}, {"1 2 3 4"}},
      {"8 pages on 2 x 4", 2, 4, 8, "1 3 4 2 5 7 8 6", {"1 3 4 2 5 7 8 6"}, {"1 3 4 2 5 7 8 6"}},
      {"6 pages on 2 x 2", 2, 2, 6, "1 2 3 4", {"1 2 3 4", "5 6 1 2"}, {"1 2 3 4", "5 6 0 0"}},
      {"2 pages on 2 x 4 wrap round", 2, 4, 2, "1 3 4 2 5 7 8 6", {"1 1 2 2 1 1 2 2"},
       {"1 0 0 2 0 0 0 0"}},
      {"12 pages on 3 x 2", 3, 2, 12, "1 2 3 4 5 6", {"1 2 3 4 5 6", "7 8 9 10 11 12"},
       {"1 2 3 4 5 6", "7 8 9 10 11 12"}},
      {"6 rows: the first pair takes the outer rows", 1, 6, 6, "1 3 5 6 4 2", {"1 3 5 6 4 2"},
       {"1 3 5 6 4 2"}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The order depends only on the grid, not on the page count: 2 pages on 2 x 4 still give 1 3 4
    // 2 5 7 8 6. Filling wraps them as 1 1 2 2 1 1 2 2, while blanks keep only positions 1 and 2.
    EXPECT_EQ(joined(tumble_sheet_order(0, c.ocol, c.orow)), c.first_order);
    EXPECT_EQ(sheet_pages(tumble_sheet_order, c.pages, c.ocol, c.orow, true), c.filled);
    EXPECT_EQ(sheet_pages(tumble_sheet_order, c.pages, c.ocol, c.orow, false), c.blank);
  }
  // A later sheet carries on after the cells of the earlier ones, so sheet 1 of a 3 x 2 grid
  // starts at 7.
  EXPECT_EQ(joined(tumble_sheet_order(1, 3, 2)), "7 8 9 10 11 12");
}

// tumble_cell_turns lists a cell's turns in order. A turned grid always starts with 90, an upper
// cell of an upright grid gets 180, and flip adds a further 180 only in the upper half.
TEST(TumbleCellTurnsTest, UpperHalfHeadDownUnlessFlippedOrTurned) {
  using Turns = std::vector<int>;
  const struct {
    bool turned, upper, flip;
    Turns turns;
  } cases[] = {
      {false, false, false, {}},       {false, false, true, {}},      {false, true, false, {180}},
      {false, true, true, {180, 180}}, {true, false, false, {90}},    {true, false, true, {90}},
      {true, true, false, {90}},       {true, true, true, {90, 180}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "turned " << c.turned << " upper " << c.upper << " flip " << c.flip);
    EXPECT_EQ(tumble_cell_turns(c.turned, c.upper, c.flip), c.turns);
  }
}

}  // namespace
}  // namespace multiple_up
