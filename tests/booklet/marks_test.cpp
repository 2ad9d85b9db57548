// Positions of the booklet marks in the pair's coordinates, and the slug
// line's text.
#include "booklet/marks.h"

#include <cmath>
#include <gtest/gtest.h>

namespace booklet {
namespace {

void expect_line(const Line& got, const Line& want) {
  EXPECT_NEAR(got.x1, want.x1, 1e-9);
  EXPECT_NEAR(got.y1, want.y1, 1e-9);
  EXPECT_NEAR(got.x2, want.x2, 1e-9);
  EXPECT_NEAR(got.y2, want.y2, 1e-9);
}

void expect_lines(const std::array<Line, 10>& got, const std::array<Line, 10>& want) {
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i + 1);
    expect_line(got[i], want[i]);
  }
}

Geometry pages_600_by_800(Direction dir, bool centre, double extra = 0) {
  return sheet_geometry({.page_w = 600,
                         .page_h = 800,
                         .bleed = 9,
                         .extra = extra,
                         .cut_marks = true,
                         .centre = centre},
                        dir);
}

TEST(BookletMarksTest, TenCutMarksInLineWithTheTrimLinesAndTheSpine) {
  struct Case {
    const char* name;
    Direction dir;
    bool centre;
    std::array<Line, 10> lines;
  };
  // clang-format off
  const Case cases[] = {
      {"Hor, no Centre", Direction::kHor, false,
       {{{9, -2.83, 9, -5.66},
         {600, -2.83, 600, -5.66},
         {1191, -2.83, 1191, -5.66},
         {9, 802.83, 9, 805.66},
         {600, 802.83, 600, 805.66},
         {1191, 802.83, 1191, 805.66},
         {-2.83, 9, -5.66, 9},
         {-2.83, 791, -5.66, 791},
         {1202.83, 9, 1205.66, 9},
         {1202.83, 791, 1205.66, 791}}}},
      {"Ver, Centre", Direction::kVer, true,
       {{{-2.83, 9, -5.66, 9},
         {-2.83, 791, -5.66, 791},
         {-2.83, 1573, -5.66, 1573},
         {602.83, 9, 605.66, 9},
         {602.83, 791, 605.66, 791},
         {602.83, 1573, 605.66, 1573},
         {9, -2.83, 9, -5.66},
         {591, -2.83, 591, -5.66},
         {9, 1584.83, 9, 1587.66},
         {591, 1584.83, 591, 1587.66}}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_lines(cut_mark_lines(pages_600_by_800(c.dir, c.centre)), c.lines);
  }
}

TEST(BookletMarksTest, ExternalMarksOnTheCornersOfTheExtraSpace) {
  struct Case {
    const char* name;
    Direction dir;
    bool centre;
    std::array<Line, 10> lines;
  };
  // clang-format off
  const Case cases[] = {
      {"Hor, no Centre, extra space 20", Direction::kHor, false,
       {{{-20, -20, -20, -17.17},
         {600, -20, 600, -17.17},
         {-20, -20, -17.17, -20},
         {-20, 820, -17.17, 820},
         {600, 820, 600, 817.17},
         {-20, 820, -20, 817.17},
         {1220, -20, 1220, -17.17},
         {1220, -20, 1217.17, -20},
         {1220, 820, 1220, 817.17},
         {1220, 820, 1217.17, 820}}}},
      {"Ver, Centre, extra space 20", Direction::kVer, true,
       {{{-20, -20, -20, -17.17},
         {-20, -20, -17.17, -20},
         {-20, 791, -17.17, 791},
         {-20, 1602, -17.17, 1602},
         {-20, 1602, -20, 1599.17},
         {620, -20, 620, -17.17},
         {620, -20, 617.17, -20},
         {620, 791, 617.17, 791},
         {620, 1602, 617.17, 1602},
         {620, 1602, 620, 1599.17}}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Geometry g = pages_600_by_800(c.dir, c.centre, 20);
    expect_lines(external_mark_lines(g, 20), c.lines);
    // With an extra space of 11 points or more the corners are the sheet's.
    EXPECT_DOUBLE_EQ(g.margin, 20);
  }
}

TEST(BookletMarksTest, SectionMarkersShareTheSpine) {
  struct Case {
    const char* name;
    Direction dir;
    std::int64_t section, sections;
    Line line;
  };
  const Case cases[] = {
      {"Hor, one section: the whole spine", Direction::kHor, 1, 1, {600, 0, 600, 800}},
      {"Hor, second of two", Direction::kHor, 2, 2, {600, 400, 600, 800}},
      {"Ver, first of three", Direction::kVer, 1, 3, {0, 800, 200, 800}},
      {"Ver, third of three", Direction::kVer, 3, 3, {400, 800, 600, 800}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_line(section_marker(pages_600_by_800(c.dir, false), c.section, c.sections), c.line);
  }
}

TEST(BookletMarksTest, SlugTextAndDescription) {
  EXPECT_EQ(slug_text("", 1, 1), "     Section : 1   Sheet : 1");
  EXPECT_EQ(slug_text(fill_description("[filename] [date]", "book.pdf", "05-03-2024"), 2, 12),
            "book.pdf 05-03-2024     Section : 2   Sheet : 12");
  // A "[date]" inside the file name is replaced as well.
  EXPECT_EQ(fill_description("[filename]", "a[date].pdf", "05-03-2024"), "a05-03-2024.pdf");
}

// The slug line counts only where its whole box, from the font's descent
// below the baseline to the font size above it, lies on the sheet side, to
// a hundredth of a point. It starts 5.67 right of the left trim line and
// stands 8 below the pair: pages of 600 x 800 with a bleed of 9 leave it
// 1196.34 of the 1222 points of a Hor sheet, and 3 below its baseline.
TEST(BookletMarksTest, TheSlugLineOnlyWhereItLiesWhollyOnTheSheet) {
  struct Case {
    const char* name;
    Geometry g;
    double width, descent;
    bool on_sheet;
  };
  const Geometry hor = pages_600_by_800(Direction::kHor, false);
  const Case cases[] = {
      {"Hor, short of the right edge", hor, 1196.3, -2, true},
      {"Hor, within a hundredth of it", hor, 1196.335, -2, true},
      {"Hor, past it", hor, 1196.4, -2, false},
      {"Hor, the descent down to the bottom edge", hor, 100, -3, true},
      {"Hor, the descent past the bottom edge", hor, 100, -3.1, false},
      {"Hor, Centre: a narrower pair", pages_600_by_800(Direction::kHor, true), 1178.4, -2, false},
      {"Hor, Centre, short of the edge", pages_600_by_800(Direction::kHor, true), 1178.3, -2, true},
      {"Hor, extra space: a wider margin", pages_600_by_800(Direction::kHor, false, 30), 1196.4,
       -10, true},
      {"Ver: the pair one page wide", pages_600_by_800(Direction::kVer, false), 596.3, -2, true},
      {"Ver, past the right edge", pages_600_by_800(Direction::kVer, false), 596.4, -2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(slug_on_sheet(c.g, c.width, c.descent), c.on_sheet);
  }
}

}  // namespace
}  // namespace booklet
