// The arithmetic of the step-and-repeat engine: page sizes, the per-job
// sheet and printable area, the grid of each page, the cells and their turns.
// Plain functions of numbers; the engine (multiple_up::write_pdf, declared in
// ups_job.h) reads the settings once, computes with these and draws through
// the document object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "multiple_up/job_settings.h"
#include "platform/pdf/document.h"

namespace multiple_up {

// Most cells one sheet may hold. A grid beyond it (a typed count of millions,
// or a speck of a page) cannot be meant and is refused like a grid without
// cells.
inline constexpr std::int64_t kMaxCellsPerSheet = 100000;

// Size of an input page as it is laid out, in points, and its turn.
struct PageSize {
  double w = 0, h = 0;
  int rotation = 0;  // the page's /Rotate brought to 0, 90, 180 or 270
};

// The visible box (crop box unless absent or narrower than 1 point, else the
// media box), normalised, with width and height exchanged for a quarter turn.
// Every stored rotation (-90, 450, ...) is brought to one of the four turns
// first, so that the exchange and the turn of the page always agree.
PageSize page_size(const pdf::Rect& media, const std::optional<pdf::Rect>& crop, int rotate);

// Duplex pairs: true when two pages differ by more than the tolerance in
// width or in height (a difference equal to it passes).
bool sizes_differ(const PageSize& a, const PageSize& b, double tolerance);

// Per-job geometry, in points.
struct SheetGeometry {
  double bl = 0, bll = 0, blo = 0;  // bleed, cut-mark length, cut-mark offset
  double ogx = 0, ogy = 0;          // gutters as typed
  double osx = 0, osy = 0;          // sheet
  double opx = 0, opy = 0;          // printable area
};

SheetGeometry sheet_geometry(const JobSettings& s);

// The grid of one page.
struct Grid {
  std::int64_t ocol = 0, orow = 0;    // columns and rows of the chosen grid
  std::int64_t rocol = 0, rorow = 0;  // fitted counts of the turned grid (0 without auto rotate)
  bool turned = false;                // cells turned by 90 degrees
  double cw = 0, ch = 0;              // cell size
  double ogx = 0, ogy = 0;            // gutters
  double plm = 0, pbm = 0;            // left and bottom margin of the grid

  // At least one column and one row, and no more cells than a sheet may hold.
  bool fits() const;
};

Grid compute_grid(const SheetGeometry& g, const JobSettings& s, double page_w, double page_h);

// Centres the grid on the sheet; once it fits(), entered margins replace the
// centred values of their own axis.
void place_grid(Grid& grid, const SheetGeometry& g, const JobSettings& s);

// How many cells of `size` with `gap` between them fit into `room` (none
// when a cell and its gap have no length); a typed count instead when there
// is one, toward zero. Counts beyond what a sheet may hold stay just above
// kMaxCellsPerSheet, so that the grid is refused.
std::int64_t fitted(double room, double size, double gap);
std::int64_t typed_or_fitted(const std::optional<double>& typed, double room, double size,
                             double gap);

// Lower-left corner of cell (col, row), both from 1; on a back side the
// columns are mirrored about the sheet's vertical centre line (column 1 at
// the right).
double cell_x(const Grid& grid, double osx, std::int64_t col, bool back);
double cell_y(const Grid& grid, std::int64_t row);

// The quarter turns (90, 180, 270) applied in order to the page of a cell:
// `flip` for an even page with "Flip Back Side", `head_even` for "Head-Head"
// on an even row (upright grid) or an even column (turned grid).
std::vector<int> cell_turns(bool turned, bool flip, bool head_even);

// Positions of the sheet centre lines: x of the vertical lines and y of the
// horizontal ones, dividing the sheet into ocol by orow equal parts.
struct CentreLines {
  std::vector<double> xs, ys;
};
CentreLines centre_lines(double osx, double osy, std::int64_t ocol, std::int64_t orow);

// The output beside the input: the name up to the first ".pdf" (in any
// letter case) followed by "_ups.pdf". Paths use '/'.
std::string output_path_for(const std::string& input_path);

}  // namespace multiple_up
