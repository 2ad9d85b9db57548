// Work and turn: each row of the sheet carries fronts in its left half and
// their backs, mirrored, in its right half. The sheet is printed, turned over
// from left to right and printed again with the same plate, so that every
// front is backed by its own back; then it is cut in two.
#pragma once

#include <cstdint>
#include <vector>

#include "multiple_up/step_repeat.h"
#include "multiple_up/ups_job.h"

namespace multiple_up {

// The grid, with an even number of columns (see work_and_back_grid).
Grid turn_grid(const SheetGeometry& g, const JobSettings& s, double W, double H);

// The page-list indices of sheet `sheet` (from 0), row by row from the
// bottom and from the left within a row. Pages pair up as an odd index (a
// front) and the index after it (its back): a row holds its fronts ascending
// from the left edge and each back in the mirror column, "1 3 4 2" for four
// columns.
std::vector<std::int64_t> turn_sheet_order(std::int64_t sheet, std::int64_t ocol,
                                           std::int64_t orow);

// The quarter turns of a cell's page, in order: a turned grid puts the head
// of the page to the left (to the right with "Head-Head"), the right half
// is turned half round on a turned grid, and "Flip Back Side" turns the
// right half half round.
std::vector<int> turn_cell_turns(bool turned, bool right_half, bool head, bool flip_back);

// The engine: imposes job.pdf_in into result.pdf_out on the terms of
// write_pdf (step_repeat.h).
bool write_turn(const UpsJob& job, pdf::Document& doc, imposition::RunDisplay& display,
                UpsResult& result);

}  // namespace multiple_up
