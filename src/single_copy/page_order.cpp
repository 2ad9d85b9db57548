/*
 * Assigns input pages to sheet cells. blanks_needed pads the page count to whole sheets, and
 * sheet_sides numbers the cells of each side, either in plain page order or in cut-and-stack
 * order. Back sides are filled right to left.
 */
#include "single_copy/page_order.h"

namespace single {

std::int64_t blanks_needed(std::int64_t pages, std::int64_t cells_per_side, bool duplex) {
  const std::int64_t capacity = cells_per_side * (duplex ? 2 : 1);
  if (capacity <= 0) return 0;
  // For 10 pages, 4 cells and duplex, the capacity is 8 and the remainder 2, so 6 blanks are
  // needed; a non-positive capacity gives 0.
  const std::int64_t remainder = pages % capacity;
  return remainder == 0 ? 0 : capacity - remainder;
}

SheetSides sheet_sides(std::int64_t ocol, std::int64_t orow, std::int64_t pages,
                       std::int64_t blanks, bool duplex, bool cut_stack) {
  const std::int64_t cells = ocol * orow;
  const std::int64_t total = pages + blanks;
  // This uses integer division, so positions beyond the last whole side get no side; the caller's
  // blanks must make the total a multiple of the cell count.
  const std::int64_t side_count = cells > 0 ? total / cells : 0;
  const std::int64_t per_sheet = duplex ? 2 : 1;

  SheetSides sides;
  sides.reserve(static_cast<std::size_t>(side_count));
  // Positions k0, k0 + step, ... fill the cells row by row from the bottom;
  // a mirrored side fills each row from the right.
  const auto add_side = [&](std::int64_t k0, std::int64_t step, bool mirrored) {
    std::vector<std::int64_t>& side = sides.emplace_back(static_cast<std::size_t>(cells));
    std::int64_t k = k0;
    for (std::int64_t r = 0; r < orow; ++r) {
      for (std::int64_t c = 0; c < ocol; ++c, k += step) {
        const std::int64_t col = mirrored ? ocol - 1 - c : c;
        // Positions past the real pages are the padding blanks and are written as 0.
        side[static_cast<std::size_t>(r * ocol + col)] = k <= pages ? k : 0;
      }
    }
  };

  if (cut_stack) {
    // Side j holds positions j, j + side_count, … so that the stack of sheets, cut into cell
    // piles, reads in page order. With 2 cells and 4 sides, side 1 gets 1 and 5 and side 2 gets 2
    // and 6. With duplex, even sides are mirrored.
    for (std::int64_t j = 1; j <= side_count; ++j) add_side(j, side_count, duplex && j % 2 == 0);
  } else {
    const std::int64_t capacity = cells * per_sheet;
    for (std::int64_t s = 1; s <= side_count / per_sheet; ++s) {
      // With 2 cells and duplex, the capacity is 4. The front of sheet 1 gets 1 and 3; its back
      // gets 2 and 4, mirrored to [4, 2], so page 2 lies behind page 1.
      add_side((s - 1) * capacity + 1, per_sheet, false);
      if (duplex) add_side((s - 1) * capacity + 2, 2, true);
    }
  }
  return sides;
}

}  // namespace single
