// Printer's marks of the imposition engines: cut and fold marks per cell,
// sheet centre lines, and OPA discs or L marks at the four corners of a
// sheet. The positions are plain arithmetic; the drawers put them on the
// document's current page in sheet coordinates (origin at the lower-left
// corner, y up, CMYK selected).
//
// A placed page does not cover what was drawn under it (its white is no
// paint), and a mark drawn after it would print on it: every line a drawer
// strokes is drawn only where its stroke stays off the pages placed on the
// sheet side, its width counted (a line along the shared edge of two butted
// pages would paint half its width onto each), and a disc that would reach a
// page is left out whole.
//
// A mark of no size (a line without length, a disc without radius) is not
// drawn: it would print nothing, or a dot where a renderer paints one. What
// became of each mark is counted by kind, so that the job can say once what
// the user ticked and the sheet does not show.
//
// A placed page inherits the graphics state in force where it is drawn, and a
// page that strokes or fills without choosing a colour (as many producers
// draw rules and frames) would print in a mark's colour: every drawer sets
// its colours inside its own saved graphics state and leaves the page's state
// as it found it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/pdf/document.h"

namespace imposition {

// The line width every page starts with. The marks of the multiple-up and
// single-copy engines set none: they are stroked with it, with butt caps
// (neither sets a cap either).
inline constexpr double kPageLineWidth = 1;

// Most fold marks on one edge of a cell: more could not be told apart on a
// press sheet, and an unbounded count would make the drawing unbounded.
inline constexpr std::int64_t kMaxFoldMarks = 100;

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct MarkLine {
  Point from, to;  // inner end, outer end
  bool operator==(const MarkLine&) const = default;
};

// The pages placed on one sheet side, as rectangles on the sheet (each the
// whole placed page, bleed included), indexed so that finding the pages near
// a line does not take a look at every page of a large grid.
class PlacedPages {
 public:
  PlacedPages() = default;  // no page
  explicit PlacedPages(std::span<const pdf::Rect> pages);
  // The same on a sheet of that box: a mark whose stroke lies wholly off it
  // prints nowhere.
  PlacedPages(std::span<const pdf::Rect> pages, const pdf::Rect& sheet);

  // The pieces of `line` whose stroke, `width` wide with butt caps, reaches
  // into no page, in order from its first end, in the line's own
  // coordinates: those of the sheet moved by `origin` (a line drawn from a
  // cell's corner). The stroke reaches half its width to either side of the
  // line and not beyond its ends: each page counts grown by half the width
  // across a level or upright line, not along it (any other line: every
  // way), so that a mark that starts on a page's edge and runs away from it
  // keeps its whole length. Only the inside of a page so grown counts: a
  // line half its width from a page's edge, or ending on it, keeps that
  // part; a line clear of every page comes back as it was, ends exact. With
  // no width a line along a page's edge is kept.
  std::vector<MarkLine> outside(const MarkLine& line, Point origin = {}, double width = 0) const;
  // Whether a disc of that radius about `centre`, drawn as DrawCircle draws
  // it, reaches into a page. A disc that only touches a page does not.
  bool reached_by_disc(Point centre, double radius) const;
  // Whether such a disc reaches into the sheet (one that only touches its
  // edge prints nothing on it); always, when no sheet is known.
  bool disc_on_sheet(Point centre, double radius) const;
  // Whether the stroke of `line`, `width` wide with butt caps, reaches into
  // the sheet (in the coordinates of outside); always, when no sheet is known.
  bool on_sheet(const MarkLine& line, Point origin = {}, double width = 0) const;

 private:
  std::size_t bucket_column(double x) const;
  std::size_t bucket_row(double y) const;
  // The pages that may reach into the rectangle from (left, bottom) to
  // (right, top), once each, in ascending order.
  std::vector<std::size_t> near(double left, double bottom, double right, double top) const;

  std::vector<pdf::Rect> pages_;  // normalised, each with an inside
  pdf::Rect bounds_;              // of all pages
  std::optional<pdf::Rect> sheet_;
  // A grid of buckets over the pages' bounds, each holding the pages that
  // reach into it: a bucket is at least as large as the largest page, so a
  // page lies in at most four, and there are at most four buckets a page.
  // Bucket k (row by row from the bottom) holds members_[starts_[k]] up to
  // members_[starts_[k + 1]].
  double bucket_w_ = 1, bucket_h_ = 1;
  std::size_t columns_ = 0, rows_ = 0;
  std::vector<std::size_t> starts_, members_;
};

// The marks a user ticks, as what a job says of them tells them apart.
enum class MarkKind { kCut, kFold, kCentre, kExternalCut, kOpa, kL };

// What became of one mark: drawn (whole or in part), left out because all of
// it would print on the placed pages, left out because it has no size, or
// left out because what the pages leave of it lies wholly off the sheet.
enum class MarkFate { kDrawn, kOnPages, kNoSize, kOffSheet };

// The fates of the marks of a job, by kind.
class MarkFates {
 public:
  void add(MarkKind kind, MarkFate fate, std::int64_t n = 1);
  void add(const MarkFates& other);
  std::int64_t count(MarkKind kind, MarkFate fate) const;

  // What the job says once it is written, one sentence per cause. Cut, fold
  // and external cut marks and sheet centre lines are lines, each a mark;
  // an OPA disc with its ring and an L with both arms are one mark each.
  // Each corner mark left out is told, and so is each external cut mark (a
  // corner's arm, a spine tick): they stand where the sheet is cut or
  // registered; the notice says "some" where others of the kind printed.
  // Cut and fold marks and sheet centre lines are told when none of their
  // kind printed on any side: a grid's inner marks between butted pages are
  // meant to give way to them.
  std::vector<std::string> notices() const;

 private:
  static constexpr std::size_t kKinds = 6, kFates = 4;
  std::array<std::array<std::int64_t, kFates>, kKinds> counts_{};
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
// edge the two cut marks, then the fold marks; the kind of each line in
// *kinds when given.
std::vector<MarkLine> cut_mark_lines(const CutMarkGeometry& g, std::int64_t col, std::int64_t row,
                                     std::vector<MarkKind>* kinds = nullptr);

// Moves to and draws each piece of `line` whose stroke, `width` wide, stays
// off `pages` (see PlacedPages::outside); nothing of a line without length,
// nor of one whose pieces all lie off the sheet. What became of it.
MarkFate add_clear_line(pdf::Document& doc, const MarkLine& line, const PlacedPages& pages,
                        double width, Point origin = {});

// Draws the marks of the cell whose lower-left corner is (x, y) on the sheet,
// outside the placed pages, counting each cut and fold mark in `fates` when
// given.
void draw_cut_marks(pdf::Document& doc, const CutMarkGeometry& g, double x, double y,
                    std::int64_t col, std::int64_t row, const PlacedPages& pages,
                    MarkFates* fates = nullptr);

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

// White discs (when the ring is wider than 0) then black discs when `opa`,
// each corner's only when its disc with its ring reaches no placed page and
// its disc reaches into the sheet; then the L marks, their arms cut at the
// placed pages, when `lmark`, each arm only when what is left of it reaches
// into the sheet. A disc without radius is no mark: neither it nor its ring
// is drawn, and neither are arms without length. Each mark is counted in
// `fates` when given.
void draw_opa(pdf::Document& doc, const OpaGeometry& g, const PlacedPages& pages,
              MarkFates* fates = nullptr);

// Positions of the sheet centre lines: x of the vertical lines and y of the
// horizontal ones, dividing the sheet into ocol by orow equal parts.
struct CentreLines {
  std::vector<double> xs, ys;
};
CentreLines centre_lines(double osx, double osy, std::int64_t ocol, std::int64_t orow);

// Draws the lines across the whole osx by osy sheet in that colour, outside
// the placed pages, each stroked on its own and counted in `fates` when
// given.
void draw_centre_lines(pdf::Document& doc, const CentreLines& lines, double osx, double osy,
                       const pdf::Cmyk& color, const PlacedPages& pages,
                       MarkFates* fates = nullptr);

}  // namespace imposition
