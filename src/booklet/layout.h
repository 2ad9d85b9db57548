// Page pairs, sheet geometry and creep of a booklet: plain functions of
// numbers. Hor lays the two pages of a pair side by side (the spine a
// vertical line), Ver stacks them (the spine a horizontal line). Coordinates
// are those of the pair: origin at its lower-left corner, in points.
#pragma once

#include <cstdint>
#include <vector>

namespace booklet {

enum class Direction { kHor, kVer };

// One sheet side: the page numbers in its first slot (left, or lower) and
// its second slot (right, or upper); 0 is a blank slot.
struct SheetSide {
  std::int64_t first = 0, second = 0;
  std::int64_t section = 0;          // from 1
  std::int64_t side_in_section = 0;  // from 0; sides 2i and 2i + 1 are sheet i
  bool starts_section() const { return side_in_section == 0; }
  bool operator==(const SheetSide&) const = default;
};

// The sheet sides of every section in booklet order. `positions` holds the
// page number at each page position (index 0 is position 1); the sections
// follow one another from position 1 and stay within the positions.
std::vector<SheetSide> sheet_sides(const std::vector<std::int64_t>& positions,
                                   const std::vector<std::int64_t>& sections, Direction dir);

// The input pages the sides place (no blank slot), each once, in the order
// they are first placed.
std::vector<std::int64_t> placed_pages(const std::vector<SheetSide>& sides);

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

// What the sheet geometry is made of, in points.
struct GeometryInput {
  double page_w = 0, page_h = 0;  // W and H: every page is placed at this size
  double bleed = 0;               // b
  double extra = 0;               // e: extra space around the pair
  bool cut_marks = false;
  bool centre = false;  // "Centre": the spine-side bleed of each page is cut away
};

struct Geometry {
  Direction dir = Direction::kHor;
  double W = 0, H = 0, b = 0;
  bool centre = false;
  double margin = 0;              // the pair's distance from the sheet's edges
  double slot_w = 0, slot_h = 0;  // one page's slot
  double pair_w = 0, pair_h = 0;
  double sheet_w = 0, sheet_h = 0;
  // The spine: x = slot_w (Hor) or y = slot_h (Ver).
  double spine() const { return dir == Direction::kHor ? slot_w : slot_h; }
  // The page's length across the spine, which creep eats into.
  double across() const { return dir == Direction::kHor ? W : H; }
};

Geometry sheet_geometry(const GeometryInput& in, Direction dir);

// Creep of a sheet side: pages pushed toward the spine (shift) or squeezed
// toward it (scale) by the side's sheet number within its section times the
// creep per sheet. One of the two is 0.
struct Creep {
  double shift = 0, scale = 0;
};
Creep side_creep(const SheetSide& side, double per_sheet, bool scale);

// The largest creep any sheet side of the sections gets.
double largest_creep(const std::vector<std::int64_t>& sections, double per_sheet);

// Where one page of a sheet side goes. Ver draws each page in the slot's own
// coordinates: origin moved to `origin`, and for the turned last page turned
// by 180 degrees about `turn_at` (in the slot's coordinates).
struct SlotPlacement {
  double origin_x = 0, origin_y = 0;  // Ver only; Hor draws in the pair's coordinates
  bool turned = false;
  double turn_x = 0, turn_y = 0;
  Rect clip;   // the page is cut to this
  Rect place;  // the page's box is mapped onto this
};

// `second` is the second slot; `turn_last` asks for the Ver second slot of
// the first sheet side to be drawn upside down ("Rotate Last Page").
SlotPlacement place_in_slot(const Geometry& g, bool second, const Creep& creep, bool turn_last);

// What a page placed so shows: its box cut to the clip, in the pair's
// coordinates.
Rect shown_part(const SlotPlacement& at);

}  // namespace booklet
