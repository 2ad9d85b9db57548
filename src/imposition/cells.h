// Cells of a sheet: how many fit, how a page is turned into its cell, and
// the page placed there.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/pdf/document.h"

namespace imposition {

// Most cells one sheet may hold. A grid beyond it (a typed count of millions,
// or a speck of a page) cannot be meant and is refused like a grid without
// cells.
inline constexpr std::int64_t kMaxCellsPerSheet = 100000;

// How many cells of `size` with `gap` between them fit into `room` (none
// when a cell and its gap have no length); a typed count instead when there
// is one, toward zero. Counts beyond what a sheet may hold stay just above
// kMaxCellsPerSheet, so that the grid is refused.
std::int64_t fitted(double room, double size, double gap);
std::int64_t typed_or_fitted(const std::optional<double>& typed, double room, double size,
                             double gap);

// The quarter turns (90, 180, 270) applied in order to the page of a cell:
// `flip` for an even page with "Flip Back Side", `head_even` for "Head-Head"
// on an even row (upright grid) or an even column (turned grid).
std::vector<int> cell_turns(bool turned, bool flip, bool head_even);

// Places the template, w by h points as laid out, into the cell whose
// lower-left corner is (x, y) on the sheet, turned counterclockwise by each
// of `turns` in order. The graphics state is as it was afterwards.
void place_in_cell(pdf::Document& doc, pdf::Template tpl, double x, double y,
                   const std::vector<int>& turns, double w, double h);

}  // namespace imposition
