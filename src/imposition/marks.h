// Printer's marks of the imposition engines: cut and fold marks per cell,
// sheet centre lines, and OPA discs or L marks at the four corners of a
// sheet. The positions are plain arithmetic; the drawers put them on the
// document's current page in sheet coordinates (origin at the lower-left
// corner, y up, CMYK selected).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/pdf/document.h"

namespace imposition {

// Most fold marks on one edge of a cell: more could not be told apart on a
// press sheet, and an unbounded count would make the drawing unbounded.
inline constexpr std::int64_t kMaxFoldMarks = 100;

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct MarkLine {
  Point from, to;  // inner end, outer end
};

// What the cut-mark drawer knows of the sheet being written.
struct CutMarkGeometry {
  double cw = 0, ch = 0;            // cell frame
  double bl = 0, bll = 0, blo = 0;  // bleed, mark length, mark offset (may be negative)
  std::int64_t ocol = 1, orow = 1;  // grid
  bool turned = false;              // cells turned by 90 degrees
  bool back = false;                // back side: column 1 at the right
  bool inner = false;               // mark every edge of every cell
  double fold_h = 0, fold_v = 0;    // fold counts as typed (page width, page height)
  pdf::Cmyk color{0, 0, 0, 1};
};

// Whole fold count from a typed number: toward zero, none below 1, at most
// kMaxFoldMarks.
std::int64_t fold_count(double typed);

// Which edges of cell (col, row) are marked, and the fold marks of its left
// and right edges (side) and of its bottom and top edges (end).
struct MarkedEdges {
  bool left = false, right = false, bottom = false, top = false;
  std::int64_t side_folds = 0, end_folds = 0;
};
MarkedEdges marked_edges(const CutMarkGeometry& g, std::int64_t col, std::int64_t row);

// The marks of cell (col, row) in the cell's own coordinates (lower-left
// corner at the origin), edges in the order left, right, bottom, top; on each
// edge the two cut marks, then the fold marks.
std::vector<MarkLine> cut_mark_lines(const CutMarkGeometry& g, std::int64_t col, std::int64_t row);

// Draws the marks of the cell whose lower-left corner is (x, y) on the sheet.
// The stroke colour stays set afterwards.
void draw_cut_marks(pdf::Document& doc, const CutMarkGeometry& g, double x, double y,
                    std::int64_t col, std::int64_t row);

// What the corner-mark drawer reads, in points.
struct OpaGeometry {
  double W = 0, H = 0;  // sheet
  double L = 0, M = 0;  // side and top margin
  double r = 0;         // disc radius (half the diameter)
  double wm = 0;        // white ring
  bool opa = false, lmark = false;
};

struct CornerMarks {
  std::array<Point, 4> centres;          // lower left, lower right, upper left, upper right
  std::array<Point, 4> corners;          // the L corners, same order
  std::array<Point, 4> first_arm_ends;   // along x
  std::array<Point, 4> second_arm_ends;  // along y
};

CornerMarks corner_marks(const OpaGeometry& g);

// White discs (when the ring is wider than 0) then black discs when `opa`;
// then the L marks when `lmark`.
void draw_opa(pdf::Document& doc, const OpaGeometry& g);

// Positions of the sheet centre lines: x of the vertical lines and y of the
// horizontal ones, dividing the sheet into ocol by orow equal parts.
struct CentreLines {
  std::vector<double> xs, ys;
};
CentreLines centre_lines(double osx, double osy, std::int64_t ocol, std::int64_t orow);

// Draws the lines across the whole osx by osy sheet in that colour, each
// stroked on its own. The stroke colour stays set afterwards.
void draw_centre_lines(pdf::Document& doc, const CentreLines& lines, double osx, double osy,
                       const pdf::Cmyk& color);

}  // namespace imposition
