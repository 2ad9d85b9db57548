// Cut and fold marks per cell, OPA discs and L marks: their positions as
// plain arithmetic, and what the drawers put on a page.
#include "imposition/marks.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "platform/pdf/recording_document.h"

namespace imposition {
namespace {

// A cell of 200 x 300, bleed 9, mark length 10, offset 3.
CutMarkGeometry cell() {
  CutMarkGeometry g;
  g.cw = 200;
  g.ch = 300;
  g.bl = 9;
  g.bll = 10;
  g.blo = 3;
  return g;
}

TEST(CutMarksTest, LeftEdgeWithTwoFoldMarksOfAnUprightCell) {
  CutMarkGeometry g = cell();
  g.fold_v = 2;
  const std::vector<MarkLine> lines = cut_mark_lines(g, 1, 1);
  ASSERT_EQ(lines.size(), 4u + 4u + 2u + 2u);  // left and right with folds, bottom, top
  const double ys[] = {9, 291, 103, 197};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(lines[i].from.x, -3);
    EXPECT_DOUBLE_EQ(lines[i].to.x, -13);
    EXPECT_DOUBLE_EQ(lines[i].from.y, ys[i]);
    EXPECT_DOUBLE_EQ(lines[i].to.y, ys[i]);
  }
  // Right edge, then bottom and top with their two cut marks only.
  EXPECT_EQ(lines[4].from, (Point{203, 9}));
  EXPECT_EQ(lines[4].to, (Point{213, 9}));
  EXPECT_EQ(lines[8].from, (Point{9, -3}));
  EXPECT_EQ(lines[8].to, (Point{9, -13}));
  EXPECT_EQ(lines[11].from, (Point{191, 303}));
  EXPECT_EQ(lines[11].to, (Point{191, 313}));
}

TEST(CutMarksTest, OnATurnedCellFoldsFollowThePagesOwnWidthAndHeight) {
  CutMarkGeometry g = cell();
  g.turned = true;
  g.fold_v = 2;
  const std::vector<MarkLine> lines = cut_mark_lines(g, 1, 1);
  ASSERT_EQ(lines.size(), 2u + 2u + 4u + 4u);
  // Bottom edge: cut marks at 9 and 191, folds at 9 + k * 182 / 3.
  EXPECT_DOUBLE_EQ(lines[4].from.x, 9);
  EXPECT_DOUBLE_EQ(lines[5].from.x, 191);
  EXPECT_NEAR(lines[6].from.x, 69.67, 0.005);
  EXPECT_NEAR(lines[7].from.x, 130.33, 0.005);
  g.fold_h = 1;  // now divides the sides of the turned cell
  EXPECT_EQ(cut_mark_lines(g, 1, 1).size(), 3u + 3u + 4u + 4u);
}

TEST(CutMarksTest, WhichEdgesAreMarked) {
  // Edges recognised by where their marks lie: left x < 0, right x > cw,
  // bottom y < 0, top y > ch.
  auto edges = [](const CutMarkGeometry& g, std::int64_t col, std::int64_t row) {
    std::string e;
    for (const MarkLine& l : cut_mark_lines(g, col, row)) {
      const char c = l.to.x < 0 ? 'L' : l.to.x > g.cw ? 'R' : l.to.y < 0 ? 'B' : 'T';
      if (e.empty() || e.back() != c) e += c;
    }
    return e;
  };
  struct Case {
    std::int64_t ocol, orow;
    bool back, inner;
    std::int64_t col, row;
    const char* edges;
  };
  const Case cases[] = {
      {1, 1, false, false, 1, 1, "LRBT"}, {3, 3, false, false, 2, 2, ""},
      {3, 3, false, false, 1, 2, "L"},    {3, 3, false, false, 3, 3, "RT"},
      {3, 1, true, false, 1, 1, "RBT"},   {3, 1, true, false, 3, 1, "LBT"},
      {3, 3, false, true, 2, 2, "LRBT"},  {3, 3, true, true, 2, 2, "LRBT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.ocol << "x" << c.orow << (c.back ? " back" : " front")
                 << (c.inner ? " inner" : "") << " cell " << c.col << "," << c.row);
    CutMarkGeometry g = cell();
    g.ocol = c.ocol;
    g.orow = c.orow;
    g.back = c.back;
    g.inner = c.inner;
    EXPECT_EQ(edges(g, c.col, c.row), c.edges);
  }
}

TEST(CutMarksTest, NoBleedAndNegativeOffset) {
  CutMarkGeometry g = cell();
  g.bl = 0;
  g.blo = -4;
  const std::vector<MarkLine> lines = cut_mark_lines(g, 1, 1);
  EXPECT_EQ(lines[0].from, (Point{4, 0}));  // begins inside the frame
  EXPECT_EQ(lines[0].to, (Point{-6, 0}));
  EXPECT_EQ(lines[1].from, (Point{4, 300}));  // on the prolonged frame edge
}

TEST(CutMarksTest, FoldCountsAreWholeAndBounded) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // clang-format off
  const std::pair<double, std::int64_t> cases[] = {
      {0, 0}, {-1, 0}, {0.9, 0}, {1, 1}, {2.9, 2}, {nan, 0}, {100, 100}, {1e12, kMaxFoldMarks},
      {std::numeric_limits<double>::infinity(), kMaxFoldMarks}};
  // clang-format on
  for (const auto& [typed, count] : cases) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(fold_count(typed), count);
  }
  CutMarkGeometry g = cell();
  g.fold_h = 1e15;
  EXPECT_EQ(cut_mark_lines(g, 1, 1).size(), 2u + 2u + 2 * (2u + kMaxFoldMarks));
}

TEST(CutMarksTest, DrawerStrokesOneCellInItsColour) {
  pdf::RecordingDocument doc;
  doc.CreateNewPDF("");
  doc.Append();
  doc.SetColorSpace(pdf::kDeviceCMYK);
  CutMarkGeometry g = cell();
  g.ocol = 3;
  g.orow = 3;
  g.color = {0, 1, 1, 0};
  doc.ClearRecord();
  // The middle cell: no mark, no stroke; the colour set only inside the
  // cell's own saved state, so that the pages placed after it keep theirs.
  draw_cut_marks(doc, g, 100, 50, 2, 2, {});
  EXPECT_EQ(doc.CallNames(), (std::vector<std::string>{"SaveGraphicState", "SetStrokeColor",
                                                       "TranslateCoords", "RestoreGraphicState"}));
  doc.ClearRecord();
  draw_cut_marks(doc, g, 100, 50, 1, 1, {});
  EXPECT_EQ(doc.CountOf("StrokePath"), 1);
  EXPECT_EQ(doc.GraphicStateDepth(), 0);
  ASSERT_EQ(doc.Lines().size(), 4u);  // left and bottom edges
  EXPECT_DOUBLE_EQ(doc.Lines()[0].from.x, 97);
  EXPECT_DOUBLE_EQ(doc.Lines()[0].to.x, 87);
  EXPECT_DOUBLE_EQ(doc.Lines()[0].from.y, 59);
  EXPECT_EQ(doc.Lines()[0].color, (pdf::Cmyk{0, 1, 1, 0}));
}

// The pieces to a millionth of a point.
std::string pieces_text(const std::vector<MarkLine>& pieces) {
  const auto n = [](double v) { return std::round(v * 1e6) / 1e6 + 0.0; };
  std::ostringstream s;
  for (const MarkLine& p : pieces)
    s << "(" << n(p.from.x) << " " << n(p.from.y) << ")-(" << n(p.to.x) << " " << n(p.to.y)
      << ") ";
  return s.str();
}

TEST(PlacedPagesTest, PiecesOfALineOutsideThePages) {
  // Two pages side by side, 100 x 100 from (0, 0) and from (100, 0), and one
  // from (300, 0).
  const std::vector<pdf::Rect> rects{{0, 0, 100, 100}, {200, 100, 100, 0}, {300, 0, 400, 100}};
  const PlacedPages pages(rects);
  struct Case {
    const char* name;
    MarkLine line;
    Point origin;
    const char* pieces;
    double width = 0;
  };
  // clang-format off
  const Case cases[] = {
      {"across all three", {{-10, 50}, {410, 50}}, {}, "(-10 50)-(0 50) (200 50)-(300 50) (400 50)-(410 50) "},
      {"backwards", {{250, 50}, {-10, 50}}, {}, "(250 50)-(200 50) (0 50)-(-10 50) "},
      {"up through one", {{50, -20}, {50, 120}}, {}, "(50 -20)-(50 0) (50 100)-(50 120) "},
      {"along a bottom edge", {{-10, 0}, {410, 0}}, {}, "(-10 0)-(410 0) "},
      {"along the edge between two", {{100, -10}, {100, 110}}, {}, "(100 -10)-(100 110) "},
      {"ending on an edge", {{-10, 50}, {0, 50}}, {}, "(-10 50)-(0 50) "},
      {"starting inside", {{350, 50}, {450, 50}}, {}, "(400 50)-(450 50) "},
      {"inside", {{10, 10}, {90, 90}}, {}, ""},
      {"diagonal through a corner", {{-10, -10}, {10, 10}}, {}, "(-10 -10)-(0 0) "},
      {"diagonal touching a corner", {{-10, 10}, {10, -10}}, {}, "(-10 10)-(10 -10) "},
      {"clear of them", {{0, 150}, {400, 150}}, {}, "(0 150)-(400 150) "},
      {"no length, outside", {{250, 50}, {250, 50}}, {}, "(250 50)-(250 50) "},
      {"no length, inside", {{50, 50}, {50, 50}}, {}, ""},
      // Drawn from a cell's corner at (300, 0): (-150, 50) is (150, 50).
      {"from a corner", {{-150, 50}, {50, 50}}, {300, 0}, "(-100 50)-(0 50) "},
      // A stroke counts with its width: with butt caps it reaches half its
      // width to either side of its line, and not beyond its ends.
      {"along the edge between two, width 1", {{100, -10}, {100, 110}}, {}, "(100 -10)-(100 0) (100 100)-(100 110) ", 1},
      {"half its width from an edge", {{-0.5, -10}, {-0.5, 110}}, {}, "(-0.5 -10)-(-0.5 110) ", 1},
      {"less than half its width from it", {{-0.4, -10}, {-0.4, 110}}, {}, "(-0.4 -10)-(-0.4 0) (-0.4 100)-(-0.4 110) ", 1},
      {"level, half its width below", {{-10, -1.5}, {410, -1.5}}, {}, "(-10 -1.5)-(410 -1.5) ", 3},
      {"level, less than that", {{-10, -1.4}, {410, -1.4}}, {}, "(-10 -1.4)-(0 -1.4) (200 -1.4)-(300 -1.4) (400 -1.4)-(410 -1.4) ", 3},
      // A cut mark in line with an edge, from the page's corner outward.
      {"from a corner away from the page, width 1", {{0, 0}, {0, -10}}, {}, "(0 0)-(0 -10) ", 1},
      {"ending on an edge, width 1", {{-10, 50}, {0, 50}}, {}, "(-10 50)-(0 50) ", 1},
      {"diagonal toward a corner, width 1", {{-10, -10}, {-0.1, -0.1}}, {}, "(-10 -10)-(-0.5 -0.5) ", 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pieces_text(pages.outside(c.line, c.origin, c.width)), c.pieces);
  }
  EXPECT_EQ(pieces_text(PlacedPages{}.outside({{1, 2}, {3, 4}})), "(1 2)-(3 4) ");
}

// A disc, drawn as four arcs, reaches a page when it comes nearer to it than
// its radius; nearest to a corner, by the little the arcs pass outside the
// circle there. It reaches into the sheet alike.
TEST(PlacedPagesTest, DiscsThatReachAPage) {
  const std::vector<pdf::Rect> rects{{100, 100, 300, 300}};
  const PlacedPages pages(rects);
  const PlacedPages sheet({}, rects[0]);
  struct Case {
    const char* name;
    Point centre;
    double radius;
    bool reaches;
  };
  const double diagonal = 10 * std::sqrt(2.0);
  const Case cases[] = {
      {"touching the left edge", {90, 200}, 10, false},
      {"over the left edge", {90.01, 200}, 10, true},
      {"centred on the bottom edge", {200, 100}, 1, true},
      {"inside", {200, 200}, 1, true},
      {"toward a corner, clear", {90, 90}, diagonal - 0.01, false},
      {"toward a corner, within the arcs' bulge", {90, 90}, diagonal - 0.001, true},
      {"toward a corner, over it", {90, 90}, diagonal + 0.01, true},
      {"no radius", {200, 200}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pages.reached_by_disc(c.centre, c.radius), c.reaches);
    EXPECT_EQ(sheet.disc_on_sheet(c.centre, c.radius), c.reaches);
  }
  EXPECT_FALSE(PlacedPages{}.reached_by_disc({0, 0}, 10));
  EXPECT_TRUE(PlacedPages{}.disc_on_sheet({-100, -100}, 10));  // no sheet known
}

// A large grid (gutters, overlapping cells, a stray page) is looked at
// through its buckets: the pieces are those that taking away one page after
// another gives.
TEST(PlacedPagesTest, ALargeGridGivesThePiecesOfEveryPageTakenAway) {
  std::vector<pdf::Rect> rects;
  for (int c = 0; c < 40; ++c) {
    for (int r = 0; r < 30; ++r) {
      const double x = 20 + c * 27.5, y = 10 + r * (r % 2 ? 40 : 45);  // some rows overlap
      rects.push_back({x, y, x + 25, y + 42});
    }
  }
  rects.push_back({-500, 2000, -400, 2100});
  const PlacedPages pages(rects);
  std::vector<PlacedPages> each;
  for (const pdf::Rect& r : rects) each.emplace_back(std::span(&r, 1));
  double width = 0;
  const auto one_by_one = [&](const MarkLine& line) {
    std::vector<MarkLine> left{line};
    for (const PlacedPages& page : each) {
      std::vector<MarkLine> next;
      for (const MarkLine& piece : left) {
        for (const MarkLine& p : page.outside(piece, {}, width)) next.push_back(p);
      }
      left = next;
    }
    return left;
  };
  std::vector<MarkLine> lines;
  for (double x = -10; x < 1200; x += 13.75) lines.push_back({{x, -20}, {x, 1400}});
  for (double y = -5; y < 1400; y += 21.5) lines.push_back({{-600, y}, {1200, y}});
  lines.push_back({{-600, 2050}, {0, 2050}});
  lines.push_back({{0, 0}, {1200, 1400}});
  // Without width, and with a stroke wider than the gutters' slivers.
  for (const double w : {0.0, 5.0}) {
    width = w;
    for (const MarkLine& line : lines) {
      SCOPED_TRACE(pieces_text({line}) + " width " + std::to_string(width));
      const std::vector<MarkLine> got = pages.outside(line, {}, width), want = one_by_one(line);
      ASSERT_EQ(got.size(), want.size()) << pieces_text(got) << "\n" << pieces_text(want);
      for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].from.x, want[i].from.x, 1e-9);
        EXPECT_NEAR(got[i].from.y, want[i].from.y, 1e-9);
        EXPECT_NEAR(got[i].to.x, want[i].to.x, 1e-9);
        EXPECT_NEAR(got[i].to.y, want[i].to.y, 1e-9);
      }
    }
  }
}

// The cell's marks are drawn from its corner; those that reach into the
// next cell's page stop at its edge.
TEST(CutMarksTest, DrawerLeavesThePagesClear) {
  pdf::RecordingDocument doc;
  doc.CreateNewPDF("");
  doc.Append();
  CutMarkGeometry g = cell();
  g.inner = true;
  g.bll = 20;
  // The cell at (100, 50) and the next one 10 to its right.
  const std::vector<pdf::Rect> rects{{100, 50, 300, 350}, {310, 50, 510, 350}};
  doc.ClearRecord();
  draw_cut_marks(doc, g, 100, 50, 1, 1, PlacedPages(rects));
  // The right edge's marks run from 203 to 210 only, in the cell's own
  // coordinates; the others are whole.
  const std::vector<pdf::Call> to = doc.CallsNamed("LineTo");
  ASSERT_EQ(to.size(), 8u);
  const auto expect_to = [&](std::size_t i, double x, double y) {
    SCOPED_TRACE(i);
    ASSERT_EQ(to[i].args.size(), 2u);
    EXPECT_NEAR(to[i].args[0], x, 1e-9);
    EXPECT_NEAR(to[i].args[1], y, 1e-9);
  };
  expect_to(0, -23, 9);
  expect_to(2, 210, 9);
  expect_to(3, 210, 291);
  expect_to(4, 9, -23);
  EXPECT_EQ(doc.CountOf("StrokePath"), 1);
  // Nothing is left of marks that lie within the pages.
  g.blo = -30;
  g.bll = 10;
  doc.ClearRecord();
  draw_cut_marks(doc, g, 100, 50, 1, 1, PlacedPages(rects));
  EXPECT_EQ(doc.CountOf("LineTo"), 0);
  EXPECT_EQ(doc.CountOf("StrokePath"), 0);
  EXPECT_EQ(doc.GraphicStateDepth(), 0);
}

// An output page open on the document, nothing recorded yet.
void start_page(pdf::RecordingDocument& doc) {
  doc.CreateNewPDF("");
  doc.Append();
  doc.ClearRecord();
}

// A sheet of 320 x 450 mm, side margin 3, top margin 13.5,
// diameter 4, white margin 2 (mm).
OpaGeometry sheet_320_by_450() { return {907.09, 1275.59, 8.5, 38.27, 5.67, 5.67, true, true}; }

TEST(OpaTest, CentresCornersAndArmsOnA320By450MillimetreSheet) {
  const CornerMarks m = corner_marks(sheet_320_by_450());
  const Point centres[] = {{14.17, 43.94}, {892.92, 43.94}, {14.17, 1231.65}, {892.92, 1231.65}};
  const Point corners[] = {{8.5, 38.27}, {898.59, 38.27}, {8.5, 1237.32}, {898.59, 1237.32}};
  const Point first[] = {{19.84, 38.27}, {887.25, 38.27}, {19.84, 1237.32}, {887.25, 1237.32}};
  const Point second[] = {{8.5, 49.61}, {898.59, 49.61}, {8.5, 1225.98}, {898.59, 1225.98}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(m.centres[i].x, centres[i].x, 1e-9);
    EXPECT_NEAR(m.centres[i].y, centres[i].y, 1e-9);
    EXPECT_NEAR(m.corners[i].x, corners[i].x, 1e-9);
    EXPECT_NEAR(m.corners[i].y, corners[i].y, 1e-9);
    EXPECT_NEAR(m.first_arm_ends[i].x, first[i].x, 1e-9);
    EXPECT_NEAR(m.first_arm_ends[i].y, first[i].y, 1e-9);
    EXPECT_NEAR(m.second_arm_ends[i].x, second[i].x, 1e-9);
    EXPECT_NEAR(m.second_arm_ends[i].y, second[i].y, 1e-9);
  }
}

TEST(OpaTest, WhiteDiscsBeforeBlackDiscsThenLMarks) {
  pdf::RecordingDocument doc;
  doc.CreateNewPDF("");
  doc.Append();
  doc.SetColorSpace(pdf::kDeviceCMYK);
  doc.ClearRecord();
  draw_opa(doc, sheet_320_by_450(), {});
  ASSERT_EQ(doc.Discs().size(), 8u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(doc.Discs()[i].radius, 11.34, 1e-9);
    EXPECT_EQ(doc.Discs()[i].color, (pdf::Cmyk{0, 0, 0, 0}));
    EXPECT_NEAR(doc.Discs()[4 + i].radius, 5.67, 1e-9);
    EXPECT_EQ(doc.Discs()[4 + i].color, (pdf::Cmyk{0, 0, 0, 1}));
    EXPECT_NEAR(doc.Discs()[4 + i].center.x, doc.Discs()[i].center.x, 1e-9);
  }
  for (const pdf::Call& c : doc.CallsNamed("DrawCircle")) EXPECT_EQ(c.args[3], 3);
  ASSERT_EQ(doc.Lines().size(), 8u);
  EXPECT_EQ(doc.CountOf("StrokePath"), 1);
  EXPECT_NEAR(doc.Lines()[0].to.x, 19.84, 1e-9);
  EXPECT_NEAR(doc.Lines()[1].to.y, 49.61, 1e-9);
}

TEST(OpaTest, EachMarkKindOnItsOwn) {
  struct Case {
    const char* name;
    bool opa, lmark;
    double wm;
    std::size_t discs, lines;
    int fills, strokes;
  };
  const Case cases[] = {
      {"OPA without white margin", true, false, 0, 4, 0, 1, 0},
      {"OPA with white margin", true, false, 5.67, 8, 0, 2, 0},
      {"L marks only", false, true, 5.67, 0, 8, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pdf::RecordingDocument doc;
    start_page(doc);
    OpaGeometry g = sheet_320_by_450();
    g.opa = c.opa;
    g.lmark = c.lmark;
    g.wm = c.wm;
    draw_opa(doc, g, {});
    EXPECT_EQ(doc.Discs().size(), c.discs);
    EXPECT_EQ(doc.Lines().size(), c.lines);
    EXPECT_EQ(doc.CountOf("SetFillColor"), c.fills);
    EXPECT_EQ(doc.CountOf("SetStrokeColor"), c.strokes);
    // Its colours are set inside its own saved state.
    EXPECT_EQ(doc.CallNames().front(), "SaveGraphicState");
    EXPECT_EQ(doc.CallNames().back(), "RestoreGraphicState");
    EXPECT_EQ(doc.CountOf("SaveGraphicState"), 1);
  }
}

// A disc is left out with its ring where the ring would reach a page, and
// drawn where it only touches one; an L whose arms both lie on a page is
// left out. What the pages leave of a mark, lying wholly off the sheet, is
// not drawn either and is counted as off the sheet, never as on the pages:
// a disc lying off the sheet is left out with its ring, though the ring
// reach into the sheet; a mark partly on the sheet is drawn. The drawer
// counts the whole marks it left out.
TEST(OpaTest, MarksOnThePagesOrOffTheSheetAreLeftOut) {
  struct Case {
    const char* name;
    std::optional<pdf::Rect> page, sheet;
    std::size_t discs, lines;
    std::int64_t opa_on_pages, l_on_pages, opa_off_sheet, l_off_sheet;
  };
  // The lower-left disc, 5.67 about (14.17, 43.94) with its ring to 11.34,
  // reaches x = 25.51; the L there runs from (8.5, 38.27) to x = 19.84 and
  // to y = 49.61.
  const Case cases[] = {
      {"touching the ring", pdf::Rect{25.51, 0, 400, 400}, {}, 8, 8, 0, 0, 0, 0},
      {"under the ring", pdf::Rect{25.5, 0, 400, 400}, {}, 6, 8, 1, 0, 0, 0},
      {"under the lower L", pdf::Rect{0, 0, 400, 400}, {}, 6, 6, 1, 1, 0, 0},
      {"a sheet of 1 x 1", {}, pdf::Rect{0, 0, 1, 1}, 0, 0, 0, 0, 4, 4},
      {"a sheet the ring reaches, not the disc", {}, pdf::Rect{0, 0, 7.9, 40}, 0, 0, 0, 0, 4, 4},
      {"a sheet the lower-left disc and L reach", {}, pdf::Rect{0, 0, 9, 44}, 2, 2, 0, 0, 3, 3},
      {"a sheet under the lower L", pdf::Rect{0, 0, 400, 400}, pdf::Rect{0, 0, 9, 44}, 0, 0, 1, 1,
       3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pdf::RecordingDocument doc;
    start_page(doc);
    std::vector<pdf::Rect> rects;
    if (c.page) rects.push_back(*c.page);
    MarkFates fates;
    draw_opa(doc, sheet_320_by_450(), c.sheet ? PlacedPages(rects, *c.sheet) : PlacedPages(rects),
             &fates);
    EXPECT_EQ(doc.Discs().size(), c.discs);
    EXPECT_EQ(doc.Lines().size(), c.lines);
    EXPECT_EQ(fates.count(MarkKind::kOpa, MarkFate::kOnPages), c.opa_on_pages);
    EXPECT_EQ(fates.count(MarkKind::kL, MarkFate::kOnPages), c.l_on_pages);
    EXPECT_EQ(fates.count(MarkKind::kOpa, MarkFate::kOffSheet), c.opa_off_sheet);
    EXPECT_EQ(fates.count(MarkKind::kL, MarkFate::kOffSheet), c.l_off_sheet);
    EXPECT_EQ(fates.count(MarkKind::kOpa, MarkFate::kDrawn), 4 - c.opa_on_pages - c.opa_off_sheet);
    EXPECT_EQ(fates.count(MarkKind::kL, MarkFate::kDrawn), 4 - c.l_on_pages - c.l_off_sheet);
    if (c.opa_on_pages > 0) {  // the lower-left disc
      for (const pdf::Disc& d : doc.Discs()) EXPECT_GT(d.center.y + d.center.x, 100);
    }
    EXPECT_EQ(doc.GraphicStateDepth(), 0);
  }
}

TEST(OpaTest, LMarksStopAtThePages) {
  pdf::RecordingDocument doc;
  start_page(doc);
  OpaGeometry g = sheet_320_by_450();
  g.opa = false;
  // A page from (15, 0): the lower-left L's arm along x ends at its edge,
  // the arm along y runs beside it.
  const std::vector<pdf::Rect> rects{{15, 0, 400, 400}};
  draw_opa(doc, g, PlacedPages(rects));
  ASSERT_EQ(doc.Lines().size(), 8u);
  EXPECT_NEAR(doc.Lines()[0].to.x, 15, 1e-9);
  EXPECT_NEAR(doc.Lines()[1].to.y, 49.61, 1e-9);
}


// A mark of no size prints nothing, or a dot where a renderer paints one: a
// disc without radius, its ring with it, and a line or an L whose arms have
// no length are not drawn, and each is counted as a mark without size,
// beside those a page covers and those drawn.
TEST(MarkFatesTest, MarksOfNoSizeAreNotDrawnAndAreCounted) {
  struct Case {
    const char* name;
    bool opa, lmark;
    double r, wm;
    pdf::Rect page;
    std::int64_t opa_drawn, opa_no_size, opa_on_pages, l_drawn, l_no_size, l_on_pages;
    std::size_t discs, lines;
  };
  // The lower-left disc about (14.17, 43.94), its L from (8.5, 38.27).
  const Case cases[] = {
      {"a disc without radius or ring", true, false, 0, 0, {}, 0, 4, 0, 0, 0, 0, 0, 0},
      {"a ring about no disc", true, false, 0, 5.67, {}, 0, 4, 0, 0, 0, 0, 0, 0},
      {"a negative radius", true, false, -2, 0, {}, 0, 4, 0, 0, 0, 0, 0, 0},
      {"Ls without arms", false, true, 0, 0, {}, 0, 0, 0, 0, 4, 0, 0, 0},
      {"a disc without radius on a page", true, false, 0, 0, {0, 0, 400, 400},
       0, 4, 0, 0, 0, 0, 0, 0},
      {"discs and Ls, one of each on a page", true, true, 5.67, 5.67, {0, 0, 400, 400},
       3, 0, 1, 3, 0, 1, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pdf::RecordingDocument doc;
    start_page(doc);
    OpaGeometry g = sheet_320_by_450();
    g.opa = c.opa;
    g.lmark = c.lmark;
    g.r = c.r;
    g.wm = c.wm;
    MarkFates fates;
    draw_opa(doc, g, PlacedPages(std::span(&c.page, 1)), &fates);
    EXPECT_EQ(doc.Discs().size(), c.discs);
    for (const pdf::Disc& d : doc.Discs()) EXPECT_GT(d.radius, 0);
    EXPECT_EQ(doc.Lines().size(), c.lines);
    EXPECT_EQ(fates.count(MarkKind::kOpa, MarkFate::kDrawn), c.opa_drawn);
    EXPECT_EQ(fates.count(MarkKind::kOpa, MarkFate::kNoSize), c.opa_no_size);
    EXPECT_EQ(fates.count(MarkKind::kOpa, MarkFate::kOnPages), c.opa_on_pages);
    EXPECT_EQ(fates.count(MarkKind::kL, MarkFate::kDrawn), c.l_drawn);
    EXPECT_EQ(fates.count(MarkKind::kL, MarkFate::kNoSize), c.l_no_size);
    EXPECT_EQ(fates.count(MarkKind::kL, MarkFate::kOnPages), c.l_on_pages);
    EXPECT_EQ(doc.GraphicStateDepth(), 0);
  }
}

// Cut marks without length draw nothing; each line of a cell is counted as
// a cut or a fold mark, whatever became of it.
TEST(MarkFatesTest, CutAndFoldMarksAreCountedByKind) {
  struct Case {
    const char* name;
    double bll, blo;
    std::int64_t cut_drawn, cut_no_size, cut_on_pages, fold_drawn, fold_no_size, fold_on_pages;
    int lines;
  };
  // A cell with a fold on each edge, alone on the sheet: 8 cut and 4 fold
  // marks.
  const Case cases[] = {
      {"drawn", 10, 3, 8, 0, 0, 4, 0, 0, 12},
      {"without length", 0, 3, 0, 8, 0, 0, 4, 0, 0},
      {"within the cell's page", 10, -20, 0, 0, 8, 0, 0, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pdf::RecordingDocument doc;
    start_page(doc);
    CutMarkGeometry g = cell();
    g.fold_h = g.fold_v = 1;
    g.bll = c.bll;
    g.blo = c.blo;
    const std::vector<pdf::Rect> rects{{100, 50, 300, 350}};
    MarkFates fates;
    draw_cut_marks(doc, g, 100, 50, 1, 1, PlacedPages(rects), &fates);
    EXPECT_EQ(doc.CountOf("MoveTo"), c.lines);
    EXPECT_EQ(doc.CountOf("LineTo"), c.lines);
    EXPECT_EQ(doc.CountOf("StrokePath"), c.lines > 0 ? 1 : 0);
    EXPECT_EQ(fates.count(MarkKind::kCut, MarkFate::kDrawn), c.cut_drawn);
    EXPECT_EQ(fates.count(MarkKind::kCut, MarkFate::kNoSize), c.cut_no_size);
    EXPECT_EQ(fates.count(MarkKind::kCut, MarkFate::kOnPages), c.cut_on_pages);
    EXPECT_EQ(fates.count(MarkKind::kFold, MarkFate::kDrawn), c.fold_drawn);
    EXPECT_EQ(fates.count(MarkKind::kFold, MarkFate::kNoSize), c.fold_no_size);
    EXPECT_EQ(fates.count(MarkKind::kFold, MarkFate::kOnPages), c.fold_on_pages);
  }
}

// What a job says of the marks it did not print, once, one sentence per
// cause. Lines of the cells and across the sheet are told when none of
// their kind printed; corner marks and external cut marks each time one is
// left out, "some" where others of the kind printed.
TEST(MarkFatesTest, NoticesSayWhatWasNotPrintedAndWhy) {
  using K = MarkKind;
  using F = MarkFate;
  struct Count {
    K kind;
    F fate;
    std::int64_t n;
  };
  struct Case {
    const char* name;
    std::vector<Count> counts;
    std::vector<std::string> notices;
  };
  const std::string on_pages = " would print on the pages and were not printed.";
  const std::string off_sheet = " would lie outside the sheet and were not printed.";
  const std::string on_pages_or_off =
      " would print on the pages or lie outside the sheet and were not printed.";
  const Case cases[] = {
      {"everything drawn",
       {{K::kCut, F::kDrawn, 8}, {K::kCentre, F::kDrawn, 1}, {K::kOpa, F::kDrawn, 4}},
       {}},
      {"some cut, fold and centre lines on pages, others drawn",
       {{K::kCut, F::kDrawn, 1}, {K::kCut, F::kOnPages, 7}, {K::kFold, F::kDrawn, 1},
        {K::kFold, F::kOnPages, 3}, {K::kCentre, F::kDrawn, 1}, {K::kCentre, F::kOnPages, 1}},
       {}},
      {"cut marks on pages", {{K::kCut, F::kOnPages, 8}}, {"Cut marks" + on_pages}},
      {"cut and fold marks on pages", {{K::kCut, F::kOnPages, 8}, {K::kFold, F::kOnPages, 4}},
       {"Cut and fold marks" + on_pages}},
      {"fold marks on pages", {{K::kCut, F::kDrawn, 8}, {K::kFold, F::kOnPages, 4}},
       {"Fold marks" + on_pages}},
      {"cut and fold marks without length",
       {{K::kCut, F::kNoSize, 8}, {K::kFold, F::kNoSize, 4}},
       {"Cut and fold marks have no length and were not printed."}},
      {"centre lines on pages", {{K::kCentre, F::kOnPages, 2}},
       {"Sheet centre lines" + on_pages}},
      {"all external cut marks on pages", {{K::kExternalCut, F::kOnPages, 10}},
       {"External cut marks" + on_pages}},
      {"some external cut marks on pages",
       {{K::kExternalCut, F::kOnPages, 4}, {K::kExternalCut, F::kDrawn, 6}},
       {"Some external cut marks" + on_pages}},
      {"one OPA disc on a page", {{K::kOpa, F::kOnPages, 1}, {K::kOpa, F::kDrawn, 3}},
       {"An OPA mark at a corner of the sheet would print on a page and was not printed."}},
      {"one L on a page", {{K::kL, F::kOnPages, 1}},
       {"An L mark at a corner of the sheet would print on a page and was not printed."}},
      {"two OPA discs", {{K::kOpa, F::kOnPages, 2}},
       {"OPA marks at the corners of the sheet" + on_pages}},
      {"OPA discs and Ls", {{K::kOpa, F::kOnPages, 1}, {K::kL, F::kOnPages, 1}},
       {"OPA and L marks at the corners of the sheet" + on_pages}},
      // Three of four discs printed on each of two sheets.
      {"some OPA discs", {{K::kOpa, F::kOnPages, 2}, {K::kOpa, F::kDrawn, 6}},
       {"Some OPA marks at the corners of the sheet" + on_pages}},
      {"some Ls", {{K::kL, F::kOnPages, 2}, {K::kL, F::kDrawn, 2}},
       {"Some L marks at the corners of the sheet" + on_pages}},
      {"some OPA discs and Ls",
       {{K::kOpa, F::kOnPages, 2}, {K::kOpa, F::kDrawn, 2}, {K::kL, F::kOnPages, 1},
        {K::kL, F::kDrawn, 3}},
       {"Some OPA and L marks at the corners of the sheet" + on_pages}},
      {"some OPA discs, every L",
       {{K::kOpa, F::kOnPages, 2}, {K::kOpa, F::kDrawn, 2}, {K::kL, F::kOnPages, 4}},
       {"Some OPA marks at the corners of the sheet" + on_pages,
        "L marks at the corners of the sheet" + on_pages}},
      {"OPA discs off the sheet", {{K::kOpa, F::kOffSheet, 4}},
       {"OPA marks at the corners of the sheet" + off_sheet}},
      {"Ls off the sheet", {{K::kL, F::kOffSheet, 8}},
       {"L marks at the corners of the sheet" + off_sheet}},
      {"OPA discs and Ls off the sheet", {{K::kOpa, F::kOffSheet, 4}, {K::kL, F::kOffSheet, 4}},
       {"OPA and L marks at the corners of the sheet" + off_sheet}},
      {"some OPA discs off the sheet", {{K::kOpa, F::kOffSheet, 2}, {K::kOpa, F::kDrawn, 2}},
       {"Some OPA marks at the corners of the sheet" + off_sheet}},
      {"one L off the sheet", {{K::kL, F::kOffSheet, 1}, {K::kL, F::kDrawn, 3}},
       {"An L mark at a corner of the sheet would lie outside the sheet and was not printed."}},
      {"OPA discs on the pages or off the sheet",
       {{K::kOpa, F::kOnPages, 1}, {K::kOpa, F::kOffSheet, 3}},
       {"OPA marks at the corners of the sheet" + on_pages_or_off}},
      {"some OPA discs on the pages or off the sheet, Ls off it",
       {{K::kOpa, F::kOnPages, 1}, {K::kOpa, F::kOffSheet, 1}, {K::kOpa, F::kDrawn, 2},
        {K::kL, F::kOffSheet, 4}},
       {"Some OPA marks at the corners of the sheet" + on_pages_or_off,
        "L marks at the corners of the sheet" + off_sheet}},
      {"OPA discs without size", {{K::kOpa, F::kNoSize, 8}},
       {"OPA marks at the corners of the sheet have no size and were not printed."}},
      {"OPA discs and Ls without size", {{K::kOpa, F::kNoSize, 4}, {K::kL, F::kNoSize, 4}},
       {"OPA and L marks at the corners of the sheet have no size and were not printed."}},
      {"every cause at once",
       {{K::kCut, F::kNoSize, 8}, {K::kCentre, F::kOnPages, 1}, {K::kExternalCut, F::kOnPages, 10},
        {K::kL, F::kOnPages, 2}},
       {"Cut marks have no length and were not printed.", "Sheet centre lines" + on_pages,
        "External cut marks" + on_pages, "L marks at the corners of the sheet" + on_pages}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MarkFates fates;
    for (const Count& n : c.counts) fates.add(n.kind, n.fate, n.n);
    EXPECT_EQ(fates.notices(), c.notices);
    // Counted over several sides, the job says the same.
    MarkFates job;
    job.add(fates);
    job.add(MarkFates{});
    EXPECT_EQ(job.notices(), c.notices);
  }
}

}  // namespace
}  // namespace imposition
