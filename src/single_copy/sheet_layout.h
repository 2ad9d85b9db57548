// The sheet of a single-copy job: cut-mark space, printable area, the grid of
// cells (upright or turned), margins of fronts and backs, and the gutters,
// fixed or one per column and row boundary. Plain arithmetic in points.
#pragma once

#include <cstdint>
#include <vector>

#include "imposition/marks.h"
#include "single_copy/single_settings.h"

namespace single {

struct SheetLayout {
  double bl = 0, bll = 0, blo = 0;    // bleed, cut-mark length and offset (0 without cut marks)
  double osx = 0, osy = 0;            // sheet
  double opx = 0, opy = 0;            // printable area
  double ogx = 0, ogy = 0;            // fixed gutters between columns and rows
  std::int64_t ocol = 0, orow = 0;    // the chosen grid
  std::int64_t rocol = 0, rorow = 0;  // the turned grid's fitted counts (0 unless considered)
  bool turned = false;                // the turned grid was taken (cells on their side)
  double cw = 0, ch = 0;              // cell
  double plm = 0, plmb = 0, pbm = 0;  // left margin of fronts and of backs, bottom margin
  std::vector<double> gax, gay;       // gap after column / above row k at k - 1; empty: ogx / ogy
  double gutter_x = 0, gutter_y = 0;  // their sums

  // At least one column and one row, and no more cells than a sheet may hold.
  bool fits() const;
};

// The sheet for pages of w x h points. When the grid does not fit() the
// values after the centring are as far as the computation went.
SheetLayout layout_sheet(const SingleSettings& s, double w, double h);

// Left edges of the columns on a front or a back side (backs start at their
// own margin and take the column gaps in mirror order), and the bottom edges
// of the rows, the same on both sides.
std::vector<double> column_lefts(const SheetLayout& l, bool back);
std::vector<double> row_bottoms(const SheetLayout& l);

// What the cut-mark drawer needs of the sheet: column 1 is the leftmost cell
// on backs as on fronts, and the fold counts change places only on the turned
// grid (cells turned by "Rotate" keep them).
imposition::CutMarkGeometry cut_mark_geometry(const SheetLayout& l, const SingleSettings& s);

// The quarter turns (90, 180, 270, counterclockwise) applied in order to a
// page placed in a cell of sheet side `side` (from 1).
std::vector<int> cell_turns(const SingleSettings& s, bool turned_grid, std::int64_t side);

}  // namespace single
