// Cells of a sheet: how many fit, how a page is turned into its cell, and
// the page placed there.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/pdf/document.h"

namespace imposition {

// Most cells one sheet may hold. A grid beyond it (a typed count of millions,
// or a speck of a page) cannot be meant and is refused, with how many cells
// it would hold.
inline constexpr std::int64_t kMaxCellsPerSheet = 100000;

// Counts beyond this are held just above it, so that the product of two
// counts stays exact in 64 bits; a grid with such a count holds more cells
// than a sheet may all the same.
inline constexpr std::int64_t kLargestCount = 1000000000;

// How many cells of `size` with `gap` between them fit into `room` (none
// when a cell and its gap have no length); a typed count instead when there
// is one, toward zero.
std::int64_t fitted(double room, double size, double gap);
std::int64_t typed_or_fitted(const std::optional<double>& typed, double room, double size,
                             double gap);

// Whether a grid of ocol x orow cells can be laid out: at least one column
// and one row, and no more cells than a sheet may hold.
bool grid_fits(std::int64_t ocol, std::int64_t orow);

// Why it cannot, or empty when it can: `no_cell` (the engine's own words)
// for a grid without a column or a row; for one of more cells than a sheet
// may hold, how many it would hold against that limit.
QString grid_refusal(std::int64_t ocol, std::int64_t orow, const QString& no_cell);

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
