// Page pairs in booklet order, the sheet geometry and the creep of each sheet
// side, as plain functions of numbers.
#include "booklet/layout.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "booklet/sections.h"

namespace booklet {
namespace {

// The sheet sides as "first,second / ..." for a compact table.
std::string pairs(const std::vector<SheetSide>& sides) {
  // Builds the text side by side in booklet order, writing a blank page as 0.
  std::string out;
  for (const SheetSide& s : sides) {
    // The separator goes only between entries, so an empty list gives an empty string and a single
    // side gives just "a,b".
    if (!out.empty()) out += " / ";
    out += std::to_string(s.first) + "," + std::to_string(s.second);
  }
  return out;
}

// Expected strings show the booklet pairing: in Hor the first side of each sheet puts the higher
// page first, then the sides alternate; Ver swaps each pair. Each section is folded on its own,
// with pages numbered on across sections.
TEST(SheetSidesTest, PairsInBookletOrder) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> positions;
    std::vector<std::int64_t> sections;
    Direction dir;
    std::string expected;
  };
  // In the later cases, the second argument of page_positions is the blank count and the flag
  // chooses where the blanks go. Blanks show as 0: at the end they take positions 14 to 16; before
  // the last page they take 13 to 15, and page 13 moves to position 16.
  const std::vector<std::int64_t> pages16 = page_positions(16, 0, false);
  // clang-format off
  const Case cases[] = {
      {"16 pages, Hor", pages16, {16}, Direction::kHor,
       "16,1 / 2,15 / 14,3 / 4,13 / 12,5 / 6,11 / 10,7 / 8,9"},
      {"16 pages, Ver", pages16, {16}, Direction::kVer,
       "1,16 / 15,2 / 3,14 / 13,4 / 5,12 / 11,6 / 7,10 / 9,8"},
      {"two 8-page sections, Hor", pages16, {8, 8}, Direction::kHor,
       "8,1 / 2,7 / 6,3 / 4,5 / 16,9 / 10,15 / 14,11 / 12,13"},
      {"13 pages, blanks at the end, Hor", page_positions(13, 3, false), {16}, Direction::kHor,
       "0,1 / 2,0 / 0,3 / 4,13 / 12,5 / 6,11 / 10,7 / 8,9"},
      {"13 pages, blanks before the last page, Hor", page_positions(13, 3, true), {16},
       Direction::kHor, "13,1 / 2,0 / 0,3 / 4,0 / 12,5 / 6,11 / 10,7 / 8,9"},
      {"13 pages, blanks before the last page, Ver", page_positions(13, 3, true), {16},
       Direction::kVer, "1,13 / 0,2 / 3,0 / 0,4 / 5,12 / 11,6 / 7,10 / 9,8"},
      {"one page padded at the end, Hor", page_positions(1, 3, false), {4}, Direction::kHor,
       "0,1 / 0,0"},
      {"22 pages in two sections of 12; blanks beyond them", page_positions(22, 6, false),
       {12, 12}, Direction::kHor,
       "12,1 / 2,11 / 10,3 / 4,9 / 8,5 / 6,7 / 0,13 / 14,0 / 22,15 / 16,21 / 20,17 / 18,19"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The cases run in one loop, so the trace names the failing case.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pairs(sheet_sides(c.positions, c.sections, c.dir)), c.expected);
  }
}

// Each 8-page section fills four sides. The section number counts from 1 and side_in_section from
// 0, so side 5 is section 2, side 1, and only sides 0 and 4 start a section.
TEST(SheetSidesTest, SectionNumbersAndStarts) {
  const std::vector<SheetSide> sides =
      sheet_sides(page_positions(16, 0, false), {8, 8}, Direction::kHor);
  ASSERT_EQ(sides.size(), 8u);
  for (std::size_t k = 0; k < sides.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(sides[k].section, k < 4 ? 1 : 2);
    EXPECT_EQ(sides[k].side_in_section, static_cast<std::int64_t>(k % 4));
    EXPECT_EQ(sides[k].starts_section(), k == 0 || k == 4);
  }
  // A section of nothing but blank pages still starts on its first side.
  const std::vector<SheetSide> blank_section =
      sheet_sides(page_positions(10, 14, false), {8, 8, 8}, Direction::kHor);
  // 10 pages plus 14 blanks make 24 positions. The third 8-page section (positions 17 to 24) holds
  // only blanks, and its first side is index 8, after two sections of four sides each.
  EXPECT_EQ(blank_section[8].first, 0);
  EXPECT_EQ(blank_section[8].second, 0);
  EXPECT_TRUE(blank_section[8].starts_section());
  EXPECT_EQ(blank_section[8].section, 3);
}

// Hor, Centre, Cut Marks: the slot loses the 9 bleed at the spine, so 591 wide; the pair is 1182
// and the sheet 1182 + 2 * 11 = 1204 by 800 + 22 = 822. The expected margins match the larger of
// the extra space and 11 when Cut Marks is on (5 with marks gives 11, 5 without gives 5).
TEST(GeometryTest, MarginSlotsPairAndSheet) {
  struct Case {
    const char* name;
    Direction dir;
    GeometryInput in;
    double margin, slot_w, slot_h, pair_w, pair_h, sheet_w, sheet_h;
  };
  // clang-format off
  const Case cases[] = {
      {"Hor, Centre, Cut Marks", Direction::kHor,
       {.page_w = 600, .page_h = 800, .bleed = 9, .cut_marks = true, .centre = true}, 11, 591,
       800, 1182, 800, 1204, 822},
      {"Ver, Centre, Cut Marks", Direction::kVer,
       {.page_w = 600, .page_h = 800, .bleed = 9, .cut_marks = true, .centre = true}, 11, 600,
       791, 600, 1582, 622, 1604},
      {"Hor, no Centre", Direction::kHor,
       {.page_w = 600, .page_h = 800, .bleed = 9, .cut_marks = true}, 11, 600, 800, 1200, 800,
       1222, 822},
      {"Ver, no Centre", Direction::kVer,
       {.page_w = 600, .page_h = 800, .bleed = 9, .cut_marks = true}, 11, 600, 800, 600, 1600,
       622, 1622},
      {"no marks, no extra space", Direction::kHor, {.page_w = 600, .page_h = 800}, 0, 600, 800,
       1200, 800, 1200, 800},
      {"extra space 20 with Cut Marks", Direction::kHor,
       {.page_w = 600, .page_h = 800, .extra = 20, .cut_marks = true}, 20, 600, 800, 1200, 800,
       1240, 840},
      {"extra space 20 without Cut Marks", Direction::kHor,
       {.page_w = 600, .page_h = 800, .extra = 20}, 20, 600, 800, 1200, 800, 1240, 840},
      {"extra space 5 with Cut Marks", Direction::kVer,
       {.page_w = 600, .page_h = 800, .extra = 5, .cut_marks = true}, 11, 600, 800, 600, 1600,
       622, 1622},
      {"extra space 5 without Cut Marks", Direction::kVer,
       {.page_w = 600, .page_h = 800, .extra = 5}, 5, 600, 800, 600, 1600, 610, 1610},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so sums such as 1182 + 22 compare
    // exactly.
    const Geometry g = sheet_geometry(c.in, c.dir);
    EXPECT_DOUBLE_EQ(g.margin, c.margin);
    EXPECT_DOUBLE_EQ(g.slot_w, c.slot_w);
    EXPECT_DOUBLE_EQ(g.slot_h, c.slot_h);
    EXPECT_DOUBLE_EQ(g.pair_w, c.pair_w);
    EXPECT_DOUBLE_EQ(g.pair_h, c.pair_h);
    EXPECT_DOUBLE_EQ(g.sheet_w, c.sheet_w);
    EXPECT_DOUBLE_EQ(g.sheet_h, c.sheet_h);
  }
}

TEST(CreepTest, EachSheetOfASectionCreepsOneStepMore) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> sections;
    std::vector<double> per_side;
  };
  const Case cases[] = {
      {"one section of 16", {16}, {0, 0, 0.5, 0.5, 1.0, 1.0, 1.5, 1.5}},
      {"two sections of 8", {8, 8}, {0, 0, 0.5, 0.5, 0, 0, 0.5, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<SheetSide> sides =
        sheet_sides(page_positions(16, 0, false), c.sections, Direction::kHor);
    ASSERT_EQ(sides.size(), c.per_side.size());
    for (std::size_t k = 0; k < sides.size(); ++k) {
      SCOPED_TRACE(k);
      // The flag chooses the kind: false puts the whole creep in shift, true puts it all in scale,
      // and the other field stays 0.
      const Creep shift = side_creep(sides[k], 0.5, false);
      EXPECT_DOUBLE_EQ(shift.shift, c.per_side[k]);
      EXPECT_DOUBLE_EQ(shift.scale, 0);
      const Creep scale = side_creep(sides[k], 0.5, true);
      EXPECT_DOUBLE_EQ(scale.shift, 0);
      EXPECT_DOUBLE_EQ(scale.scale, c.per_side[k]);
    }
    // The largest creep matches the innermost sheet of the biggest section, here the last side's
    // value.
    EXPECT_DOUBLE_EQ(largest_creep(c.sections, 0.5), c.per_side.back());
  }
}

// Pages are 600 x 800 with a bleed of 9. A shift moves the page toward the spine: left x 0 to 1,
// right 591 - 9 - 1 = 581. A scale keeps the spine-side edge and pulls the outer edge in by the
// creep: left 1 + 599 = 600, right 582 + 599 = 1181.
TEST(SlotPlacementTest, ClipAndPlaceOfEachSlot) {
  struct Case {
    const char* name;
    Direction dir;
    bool centre;
    bool second;
    Creep creep;
    bool turn_last;
    // The upper Ver slot is moved by origin_y, the lower slot's height (791 with Centre, 800
    // without). Its place y of -10 is the 9 bleed plus the 1 shift.
    double origin_y;
    bool turned;
    Rect clip, place;
  };
  // clang-format off
  const Case cases[] = {
      {"Hor left, shift 1", Direction::kHor, true, false, {1, 0}, false, 0, false,
       {0, 0, 591, 800}, {1, 0, 600, 800}},
      {"Hor right, Centre, shift 1", Direction::kHor, true, true, {1, 0}, false, 0, false,
       {591, 0, 591, 800}, {581, 0, 600, 800}},
      {"Hor left, scale 1", Direction::kHor, true, false, {0, 1}, false, 0, false,
       {0, 0, 591, 800}, {1, 0, 599, 800}},
      {"Hor right, Centre, scale 1", Direction::kHor, true, true, {0, 1}, false, 0, false,
       {591, 0, 591, 800}, {582, 0, 599, 800}},
      {"Hor right, no Centre, shift 1", Direction::kHor, false, true, {1, 0}, false, 0, false,
       {600, 0, 600, 800}, {599, 0, 600, 800}},
      {"Ver lower, shift 1", Direction::kVer, true, false, {1, 0}, false, 0, false,
       {0, 0, 600, 791}, {0, 1, 600, 800}},
      {"Ver upper, Centre, shift 1", Direction::kVer, true, true, {1, 0}, false, 791, false,
       {0, 0, 600, 791}, {0, -10, 600, 800}},
      {"Ver upper, no Centre, shift 1", Direction::kVer, false, true, {1, 0}, false, 800, false,
       {0, 0, 600, 800}, {0, -1, 600, 800}},
      {"Ver lower, scale 1", Direction::kVer, true, false, {0, 1}, false, 0, false,
       {0, 0, 600, 791}, {0, 1, 600, 799}},
      {"Ver upper turned last page", Direction::kVer, true, true, {0, 0}, true, 791, true,
       {0, 0, 600, 791}, {0, 0, 600, 800}},
      {"Ver lower is never turned", Direction::kVer, true, false, {0, 0}, true, 0, false,
       {0, 0, 600, 791}, {0, 0, 600, 800}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Geometry g = sheet_geometry(
        {.page_w = 600, .page_h = 800, .bleed = 9, .cut_marks = true, .centre = c.centre}, c.dir);
    // In every case origin_x stays 0; a Hor right slot is offset through its clip x instead.
    const SlotPlacement p = place_in_slot(g, c.second, c.creep, c.turn_last);
    EXPECT_DOUBLE_EQ(p.origin_x, 0);
    EXPECT_DOUBLE_EQ(p.origin_y, c.origin_y);
    EXPECT_EQ(p.turned, c.turned);
    // The turn point is checked only when turned. It is the Centre slot's width and height, 600 by
    // 791. The lower Ver slot stays unturned even with turn_last set.
    if (p.turned) {
      EXPECT_DOUBLE_EQ(p.turn_x, 600);
      EXPECT_DOUBLE_EQ(p.turn_y, 791);
    }
    EXPECT_EQ(p.clip, c.clip);
    EXPECT_EQ(p.place, c.place);
  }
}

}  // namespace
}  // namespace booklet
