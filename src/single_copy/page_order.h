// Which input page goes into which cell of which sheet side: the last sheet
// filled up with blank pages, then page order or cut-and-stack order, the
// rows of back sides mirrored so that each page backs the one before it.
#pragma once

#include <cstdint>
#include <vector>

namespace single {

// Blank pages that fill the last sheet (a side without duplex, a front and
// its back with it); 0 when the pages fill it already.
std::int64_t blanks_needed(std::int64_t pages, std::int64_t cells_per_side, bool duplex);

// One entry per sheet side in output order; an entry holds the page numbers
// of its cells (0 for a blank), bottom row first, each row from the left.
// `pages` input pages are followed by `blanks` blank ones; together they
// must fill whole sheets.
using SheetSides = std::vector<std::vector<std::int64_t>>;
SheetSides sheet_sides(std::int64_t ocol, std::int64_t orow, std::int64_t pages,
                       std::int64_t blanks, bool duplex, bool cut_stack);

}  // namespace single
