/*
 * Pairs the page positions of each section into sheet sides and works out the sheet's size, each
 * side's creep and where each of a side's two pages is placed and clipped. sheet_geometry fixes
 * the slot, pair and sheet sizes once. side_creep and place_in_slot use it for each page, and
 * shown_part turns a placement into what the page covers in the pair's coordinates. No state is
 * kept between calls.
 */
#include "booklet/layout.h"

#include <algorithm>
#include <unordered_set>

namespace booklet {

std::vector<SheetSide> sheet_sides(const std::vector<std::int64_t>& positions,
                                   const std::vector<std::int64_t>& sections, Direction dir) {
  std::vector<SheetSide> sides;
  std::int64_t first = 1;
  std::int64_t section = 0;
  for (const std::int64_t size : sections) {
    ++section;
    std::int64_t side_in_section = 0;
    // Outermost pair first: the section's first and last page, then inward.
    for (std::int64_t j = first, h = first + size - 1; j <= h; ++j, --h) {
      const std::int64_t low = positions[static_cast<std::size_t>(j - 1)];
      const std::int64_t high = positions[static_cast<std::size_t>(h - 1)];
      // An odd page lies right of the spine (Hor) or below it (Ver).
      const bool low_first = (j % 2 == 0) == (dir == Direction::kHor);
      SheetSide side;
      side.first = low_first ? low : high;
      side.second = low_first ? high : low;
      side.section = section;
      side.side_in_section = side_in_section++;
      sides.push_back(side);
    }
    first += size;
  }
  return sides;
}

std::vector<std::int64_t> placed_pages(const std::vector<SheetSide>& sides) {
  std::vector<std::int64_t> pages;
  std::unordered_set<std::int64_t> seen;
  for (const SheetSide& side : sides) {
    for (const std::int64_t page : {side.first, side.second}) {
      // Blanks (0) are skipped, and the set lists a page placed on two sides only once.
      if (page != 0 && seen.insert(page).second) pages.push_back(page);
    }
  }
  return pages;
}

Geometry sheet_geometry(const GeometryInput& in, Direction dir) {
  Geometry g;
  g.dir = dir;
  g.W = in.page_w;
  g.H = in.page_h;
  g.b = in.bleed;
  g.centre = in.centre;
  g.margin = std::max(in.cut_marks ? 11.0 : 0.0, in.extra);
  // Centre takes one bleed off each slot at the spine: Hor with W 300, b 9, cut marks and extra 5
  // gives slot_w 291, pair_w 582, margin 11 and sheet_w 604.
  const double cut = in.centre ? in.bleed : 0;
  if (dir == Direction::kHor) {
    g.slot_w = g.W - cut;
    g.slot_h = g.H;
    g.pair_w = 2 * g.slot_w;
    g.pair_h = g.H;
  } else {
    g.slot_w = g.W;
    g.slot_h = g.H - cut;
    g.pair_w = g.W;
    g.pair_h = 2 * g.slot_h;
  }
  g.sheet_w = g.pair_w + 2 * g.margin;
  g.sheet_h = g.pair_h + 2 * g.margin;
  return g;
}

Creep side_creep(const SheetSide& side, double per_sheet, bool scale) {
  // Integer division gives the side's sheet number within its section: side 5 with 0.5 per sheet
  // is sheet 2 and gets 1.
  const double amount = static_cast<double>(side.side_in_section / 2) * per_sheet;
  return scale ? Creep{0, amount} : Creep{amount, 0};
}

double largest_creep(const std::vector<std::int64_t>& sections, double per_sheet) {
  std::int64_t largest = 0;
  for (const std::int64_t size : sections) largest = std::max(largest, size);
  // A section of n pages has n / 4 sheets; the innermost is sheet n / 4 - 1.
  const std::int64_t inner_sheet = std::max<std::int64_t>((largest + 3) / 4 - 1, 0);
  return static_cast<double>(inner_sheet) * per_sheet;
}

SlotPlacement place_in_slot(const Geometry& g, bool second, const Creep& creep, bool turn_last) {
  SlotPlacement p;
  const double s = creep.shift, c = creep.scale;
  // With Centre the second page's spine-side bleed lies beyond the spine.
  const double beyond = g.centre ? g.b : 0;
  if (g.dir == Direction::kHor) {
    if (!second) {
      p.clip = {0, 0, g.slot_w, g.H};
      p.place = {s + c, 0, g.W - c, g.H};
    } else {
      p.clip = {g.pair_w / 2, 0, g.slot_w, g.H};
      p.place = {g.pair_w / 2 - beyond - s, 0, g.W - c, g.H};
    }
    return p;
  }
  p.clip = {0, 0, g.W, g.slot_h};
  if (!second) {
    p.place = {0, s + c, g.W, g.H - c};
    return p;
  }
  p.origin_y = g.pair_h / 2;
  if (turn_last) {
    p.turned = true;
    p.turn_x = g.W;
    p.turn_y = g.slot_h;
    p.place = {0, 0, g.W, g.H - c};
  } else {
    p.place = {0, -beyond - s, g.W, g.H - c};
  }
  return p;
}

Rect shown_part(const SlotPlacement& at) {
  const double left = std::max(at.clip.x, at.place.x);
  const double bottom = std::max(at.clip.y, at.place.y);
  const double right = std::min(at.clip.x + at.clip.w, at.place.x + at.place.w);
  const double top = std::min(at.clip.y + at.clip.h, at.place.y + at.place.h);
  // Clamped so that a clip and place that do not meet give an empty rectangle. Hor second slot
  // with Centre, W 300, b 9: clip x 291 to 582, place x 282 to 582, shown 291 to 582.
  Rect r{left, bottom, std::max(right - left, 0.0), std::max(top - bottom, 0.0)};
  // Turned by 180 degrees about the turning point: (u, v) is drawn at
  // (turn_x - u, turn_y - v).
  if (at.turned) r = {at.turn_x - r.x - r.w, at.turn_y - r.y - r.h, r.w, r.h};
  return {r.x + at.origin_x, r.y + at.origin_y, r.w, r.h};
}

}  // namespace booklet
