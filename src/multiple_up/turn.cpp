/*
 * Supplies the work-and-turn case of the shared work-and-back engine. It gives an even-column
 * grid, pages ordered row by row through mirrored_pairs with the counts swapped, and page turns
 * chosen from the grid's turn, Head-Head, Flip Back Side and whether a cell's column lies in the
 * right half. write_turn bundles these for write_work_and_back.
 */
#include "multiple_up/turn.h"

#include "multiple_up/work_and_back.h"

namespace multiple_up {

Grid turn_grid(const SheetGeometry& g, const JobSettings& s, double W, double H) {
  return work_and_back_grid(g, s, W, H, EvenAxis::kColumns);
}

std::vector<std::int64_t> turn_sheet_order(std::int64_t sheet, std::int64_t ocol,
                                           std::int64_t orow) {
  return mirrored_pairs(sheet, orow, ocol);  // rows of fronts and backs
}

// On a turned grid a right-half cell gets 90 then 180, or 270 then 180 with Head-Head. An upright
// right-half cell turns only with Flip Back Side.
std::vector<int> turn_cell_turns(bool turned, bool right_half, bool head, bool flip_back) {
  std::vector<int> turns;
  if (turned) turns.push_back(head ? 270 : 90);
  if (right_half && turned) turns.push_back(180);
  if (right_half && flip_back) turns.push_back(180);
  return turns;
}

namespace {

// Columns count from 1. With ocol = 6, columns 4 to 6 are the right half, because 2 × 3 = 6 is not
// above 6; the row is not needed.
std::vector<int> cell_turns_of(const Grid& grid, const JobSettings& s, std::int64_t col,
                               std::int64_t) {
  return turn_cell_turns(grid.turned, 2 * col > grid.ocol, s.head, s.flip_back);
}

}  // namespace

bool write_turn(const UpsJob& job, pdf::Document& doc, imposition::RunDisplay& display,
                UpsResult& result) {
  static const WorkAndBack how{.even = EvenAxis::kColumns,
                               .sheet_order = turn_sheet_order,
                               .by_columns = false,
                               .turns = cell_turns_of,
                               .no_grid = "Cannot impose for Work and Turn on this sheet size.",
                               .writing_caption = "Writing PDF.",
                               .description_size = 0};
  return write_work_and_back(job, doc, display, result, how);
}

}  // namespace multiple_up
