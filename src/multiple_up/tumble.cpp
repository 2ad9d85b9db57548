/*
 * Supplies the work-and-tumble case of the shared work-and-back engine. It gives an even-row grid,
 * pages ordered column by column through mirrored_pairs, and page turns chosen from the grid's
 * turn, Flip Back Side and whether a cell's row lies in the upper half. write_tumble bundles these
 * for write_work_and_back.
 */
#include "multiple_up/tumble.h"

#include "multiple_up/work_and_back.h"

namespace multiple_up {

Grid tumble_grid(const SheetGeometry& g, const JobSettings& s, double W, double H) {
  return work_and_back_grid(g, s, W, H, EvenAxis::kRows);
}

std::vector<std::int64_t> tumble_sheet_order(std::int64_t sheet, std::int64_t ocol,
                                             std::int64_t orow) {
  // The column count goes first here; turn_sheet_order swaps the two counts so that the same
  // pairing runs along rows instead.
  return mirrored_pairs(sheet, ocol, orow);  // columns of fronts and backs
}

// Turns stack in order: an upright upper cell with Flip Back Side gets 180 then 180, and a turned
// upper one gets 90 then 180.
std::vector<int> tumble_cell_turns(bool turned, bool upper_half, bool flip_back) {
  std::vector<int> turns;
  if (turned) turns.push_back(90);
  if (upper_half && !turned) turns.push_back(180);
  if (upper_half && flip_back) turns.push_back(180);
  return turns;
}

namespace {

// Rows count from 1. With orow = 4, rows 3 and 4 form the upper half, because 2 × 2 = 4 is not
// above 4; the column is not needed.
std::vector<int> cell_turns_of(const Grid& grid, const JobSettings& s, std::int64_t,
                               std::int64_t row) {
  return tumble_cell_turns(grid.turned, 2 * row > grid.orow, s.flip_back);
}

}  // namespace

bool write_tumble(const UpsJob& job, pdf::Document& doc, imposition::RunDisplay& display,
                  UpsResult& result) {
  static const WorkAndBack how{.even = EvenAxis::kRows,
                               .sheet_order = tumble_sheet_order,
                               .by_columns = true,
                               .turns = cell_turns_of,
                               .no_grid = "Cannot impose for Work and Tumble on this sheet size.",
                               .writing_caption = "Writing PDF",
                               .description_size = 10};
  return write_work_and_back(job, doc, display, result, how);
}

}  // namespace multiple_up
