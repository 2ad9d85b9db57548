// Work and tumble: each column of the sheet carries fronts in its lower half
// and their backs, head down, in its upper half, mirrored about the grid's
// middle line. The sheet is printed, tumbled over from its gripper edge to
// its back edge and printed again with the same plate, so that every front
// is backed by its own back; then it is cut in two.
#pragma once

#include <cstdint>
#include <vector>

#include "multiple_up/step_repeat.h"
#include "multiple_up/ups_job.h"

namespace multiple_up {

// The grid, with an even number of rows (see work_and_back_grid).
Grid tumble_grid(const SheetGeometry& g, const JobSettings& s, double W, double H);

// The page-list indices of sheet `sheet` (from 0), column by column from the
// left and from the bottom within a column. Pages pair up as an odd index (a
// front) and the index after it (its back): a column holds its fronts
// ascending from the bottom and each back in the mirror row, "1 3 4 2" for
// four rows.
std::vector<std::int64_t> tumble_sheet_order(std::int64_t sheet, std::int64_t ocol,
                                             std::int64_t orow);

// The quarter turns of a cell's page, in order: a turned grid turns every
// page a quarter (head to the left); on an upright grid the upper half
// stands head down; "Flip Back Side" turns the upper half half round.
std::vector<int> tumble_cell_turns(bool turned, bool upper_half, bool flip_back);

// The engine: imposes job.pdf_in into result.pdf_out on the terms of
// write_pdf (step_repeat.h). Its job description is always set at 10 points.
bool write_tumble(const UpsJob& job, pdf::Document& doc, imposition::RunDisplay& display,
                  UpsResult& result);

}  // namespace multiple_up
