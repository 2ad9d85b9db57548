// The sheet sides as the recording document sees them: pages placed and cut
// at their slots, creep, the turned last page, and the marks in page
// coordinates with their colours.
#include "booklet/sheet_writer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "booklet/marks.h"
#include "booklet/sections.h"
#include "platform/pdf/recording_document.h"
#include "support/expect_at.h"
#include "support/job_line_clear.h"
#include "support/marks_clear.h"

namespace booklet {
namespace {

constexpr pdf::Cmyk kBlack{0, 0, 0, 1}, kRed{0, 1, 1, 0}, kCyan{1, 0, 0, 0};

class SheetWriterTest : public ::testing::Test {
 protected:
  // `n` input pages of 600 x 800 points, the given ones turned.
  void input(int n, std::vector<std::pair<int, int>> turned = {}) {
    std::vector<pdf::FakePage> pages(n, pdf::FakePage{{0, 0, 600, 800}});
    rotations.assign(n, 0);
    for (const auto& [page, rotate] : turned) {
      pages[page - 1].rotate = rotate;
      pages[page - 1].media =
          rotate % 180 == 0 ? pdf::Rect{0, 0, 600, 800} : pdf::Rect{0, 0, 800, 600};
      rotations[page - 1] = rotate;
    }
    doc.SetInputPages(pages);
    doc.CreateNewPDF("");
    doc.OpenImportFile("in.pdf", 0, "");
  }

  // The last `blanks` pages of the sections are blank pages the job added.
  bool write(Direction dir, std::vector<std::int64_t> sections, bool centre = false,
             std::int64_t blanks = 0) {
    std::int64_t pages = -blanks;
    for (auto z : sections) pages += z;
    s.geometry = sheet_geometry({.page_w = 600,
                                 .page_h = 800,
                                 .bleed = 9,
                                 .extra = s.extra,
                                 .cut_marks = s.cut_marks,
                                 .centre = centre},
                                dir);
    sides = sheet_sides(page_positions(pages, blanks, false), sections, dir);
    return write_sheet_sides(doc, s, sides, static_cast<std::int64_t>(sections.size()), rotations)
               .what == SidesWritten::kAll;
  }

  std::vector<pdf::Segment> lines_on(int page) const {
    std::vector<pdf::Segment> out;
    for (const pdf::Segment& l : doc.Lines()) {
      if (l.page == page) out.push_back(l);
    }
    return out;
  }

  pdf::RecordingDocument doc;
  SheetSettings s{.font = "DejaVu Sans"};
  std::vector<int> rotations;
  std::vector<SheetSide> sides;
};

TEST_F(SheetWriterTest, HorPagesCutAtTheSpineAndMovedByCreep) {
  input(16);
  s.cut_marks = true;  // sheet margin 11
  s.creep = 0.5;
  ASSERT_TRUE(write(Direction::kHor, {16}, true));
  ASSERT_EQ(doc.Pages().size(), 8u);
  EXPECT_DOUBLE_EQ(doc.Pages()[0].width, 1204);
  EXPECT_DOUBLE_EQ(doc.Pages()[0].height, 822);
  // Side 4 is "12,5", sheet 2 of the section: both pages 1 point toward the spine.
  const std::vector<pdf::Placement> on5 = doc.PlacementsOnPage(5);
  ASSERT_EQ(on5.size(), 2u);
  EXPECT_EQ(on5[0].source_page, 12);
  EXPECT_AT(on5[0].LowerLeft(), 11 + 1, 11);
  EXPECT_AT(on5[0].UpperRight(), 11 + 601, 811);
  EXPECT_EQ(on5[1].source_page, 5);
  EXPECT_AT(on5[1].LowerLeft(), 11 + 581, 11);
  EXPECT_AT(on5[1].UpperRight(), 11 + 1181, 811);
  // Each page is clipped to its slot first: the left slot, then the right one.
  std::vector<std::vector<double>> clips;
  for (const pdf::Call& c : doc.CallsNamed("Rectangle")) {
    if (c.page == 5) clips.push_back(c.args);
  }
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0], (std::vector<double>{0, 0, 591, 800, 10}));
  EXPECT_EQ(clips[1], (std::vector<double>{591, 0, 591, 800, 10}));
  EXPECT_EQ(doc.GraphicStateDepth(), 0);
}

TEST_F(SheetWriterTest, CreepAsScaleSqueezesTowardTheSpine) {
  input(16);
  s.creep = 1;
  s.creep_scale = true;
  ASSERT_TRUE(write(Direction::kHor, {8, 8}));
  // Side 2 ("6,3") is sheet 1 of the first section, side 4 ("16,9") the
  // outer sheet of the second: its pages are whole again.
  const std::vector<pdf::Placement> on3 = doc.PlacementsOnPage(3);
  EXPECT_DOUBLE_EQ(on3[0].w, 599);
  EXPECT_DOUBLE_EQ(on3[0].x, 1);
  EXPECT_DOUBLE_EQ(on3[1].w, 599);
  EXPECT_DOUBLE_EQ(on3[1].x, 600);
  for (const pdf::Placement& p : doc.PlacementsOnPage(5)) EXPECT_DOUBLE_EQ(p.w, 600);
}

TEST_F(SheetWriterTest, VerLastPageTurnedOnTheFirstSideOnly) {
  input(8);
  s.last_rotate = true;
  ASSERT_TRUE(write(Direction::kVer, {8}, true));
  EXPECT_DOUBLE_EQ(doc.Pages()[0].width, 600);
  EXPECT_DOUBLE_EQ(doc.Pages()[0].height, 1582);
  const std::vector<pdf::Placement> first = doc.PlacementsOnPage(1);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].source_page, 1);
  EXPECT_AT(first[0].source_to_page.Apply(0, 0), 0, 0);
  // Page 8 upside down in the upper slot: its own lower-left corner at the
  // sheet's upper-right, its spine-side bleed beyond the spine.
  EXPECT_EQ(first[1].source_page, 8);
  EXPECT_AT(first[1].source_to_page.Apply(0, 0), 600, 1582);
  EXPECT_AT(first[1].source_to_page.Apply(600, 800), 0, 782);
  EXPECT_EQ(doc.CountOf("RotateCoords"), 1);
  // The other upper pages stand upright, their bleed below the spine.
  const std::vector<pdf::Placement> second = doc.PlacementsOnPage(2);
  EXPECT_EQ(second[1].source_page, 2);
  EXPECT_AT(second[1].source_to_page.Apply(0, 0), 0, 791 - 9);
}

TEST_F(SheetWriterTest, TurnedPagesAreTurnedBack) {
  input(4, {{2, 90}, {3, -90}});
  ASSERT_TRUE(write(Direction::kHor, {4}));
  std::vector<std::vector<double>> turns;
  for (const pdf::Call& c : doc.CallsNamed("RotateTemplate")) turns.push_back({c.args[1]});
  EXPECT_EQ(turns, (std::vector<std::vector<double>>{{90}, {-90}}));
  for (const pdf::Placement& p : doc.Placements()) {
    SCOPED_TRACE(p.source_page);
    EXPECT_DOUBLE_EQ(p.Bounds().width(), 600);
    EXPECT_DOUBLE_EQ(p.Bounds().height(), 800);
  }
}

TEST_F(SheetWriterTest, CutAndExternalMarksInTheirOwnColours) {
  input(16);
  s.cut_marks = true;
  s.ecut_marks = true;
  s.extra = 20;
  s.cut_color = kRed;
  s.ecut_color = kCyan;
  s.description = "book.pdf";
  ASSERT_TRUE(write(Direction::kHor, {8, 8}));
  ASSERT_EQ(doc.Pages().size(), 8u);
  EXPECT_DOUBLE_EQ(doc.Pages()[0].width, 1240);
  for (int page = 1; page <= 8; ++page) {
    SCOPED_TRACE(page);
    const std::vector<pdf::Segment> lines = lines_on(page);
    ASSERT_EQ(lines.size(), 20u);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(lines[i].color, kRed);
      EXPECT_EQ(lines[10 + i].color, kCyan);
      EXPECT_DOUBLE_EQ(lines[i].line_width, 0.5);
      EXPECT_DOUBLE_EQ(lines[10 + i].line_width, 0.5);
    }
    // Cut mark 1 below the left trim line; the external corners on the
    // sheet's corners.
    EXPECT_AT(lines[0].from, 20 + 9, 20 - 2.83);
    EXPECT_AT(lines[0].to, 20 + 9, 20 - 5.66);
    EXPECT_AT(lines[10].from, 0, 0);
    EXPECT_AT(lines[19].from, 1240, 840);
  }
  // Two paths, each stroked once.
  EXPECT_EQ(doc.CountOf("StrokePath"), 16);
  // The slug line: red, 7 points, 8 points below the pair, counting the
  // sections and each section's sheet sides.
  ASSERT_EQ(doc.Texts().size(), 8u);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const pdf::TextRun& t = doc.Texts()[k];
    EXPECT_EQ(t.text, "book.pdf     Section : " + std::to_string(k / 4 + 1) +
                          "   Sheet : " + std::to_string(k % 4 + 1));
    EXPECT_AT(t.at, 20 + 9 + 5.67, 20 - 8);
    EXPECT_EQ(t.color, kRed);
    EXPECT_DOUBLE_EQ(t.size, 7);
    EXPECT_EQ(t.font, "DejaVu Sans");
  }
}

TEST_F(SheetWriterTest, SectionMarkersOnSectionStartsOnly) {
  struct Case {
    const char* name;
    Direction dir;
    std::vector<std::int64_t> sections;
    std::vector<int> marked_pages;
    std::vector<std::pair<pdf::Matrix::Point, pdf::Matrix::Point>> markers;
  };
  // clang-format off
  const Case cases[] = {
      {"Hor, two sections", Direction::kHor, {8, 8}, {1, 5},
       {{{600, 0}, {600, 400}}, {{600, 400}, {600, 800}}}},
      {"Ver, three sections", Direction::kVer, {4, 4, 4}, {1, 3, 5},
       {{{0, 800}, {200, 800}}, {{200, 800}, {400, 800}}, {{400, 800}, {600, 800}}}},
      {"Hor, one section: the whole spine", Direction::kHor, {16}, {1},
       {{{600, 0}, {600, 800}}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    std::int64_t pages = 0;
    for (auto z : c.sections) pages += z;
    input(static_cast<int>(pages));
    s.sec_mark = true;
    s.sm_width = 2.83;
    s.scut_color = kRed;
    ASSERT_TRUE(write(c.dir, c.sections));
    ASSERT_EQ(doc.Lines().size(), c.markers.size());
    for (std::size_t i = 0; i < c.markers.size(); ++i) {
      const pdf::Segment& l = doc.Lines()[i];
      EXPECT_EQ(l.page, c.marked_pages[i]);
      EXPECT_AT(l.from, c.markers[i].first.x, c.markers[i].first.y);
      EXPECT_AT(l.to, c.markers[i].second.x, c.markers[i].second.y);
      EXPECT_EQ(l.color, kRed);
      EXPECT_DOUBLE_EQ(l.line_width, 2.83);
    }
    doc.FreePDF();
  }
}

TEST_F(SheetWriterTest, MarkerInNoColourAndExternalMarksWithoutCutMarks) {
  input(4);
  s.sec_mark = true;
  s.sm_width = 1;
  s.scut_color = std::nullopt;  // "None"
  s.ecut_marks = true;          // without "Cut Marks": nothing
  ASSERT_TRUE(write(Direction::kHor, {4}));
  std::vector<std::string> marks;
  for (const std::string& name : doc.CallNames()) {
    if (name == "SetLineWidth" || name == "SetStrokeColor" || name == "StrokePath" ||
        name == "WriteText" || name == "SetFont") {
      marks.push_back(name);
    }
  }
  EXPECT_EQ(marks, (std::vector<std::string>{"SetLineWidth", "StrokePath"}));
  ASSERT_EQ(doc.Lines().size(), 1u);
  EXPECT_EQ(doc.Lines()[0].color, kBlack);
}

TEST_F(SheetWriterTest, BlankSlotsStayEmptyButTheSideKeepsItsMarks) {
  input(1);
  s.cut_marks = true;
  rotations = {0};
  s.geometry = sheet_geometry({.page_w = 600, .page_h = 800, .cut_marks = true}, Direction::kHor);
  sides = sheet_sides(page_positions(1, 3, false), {4}, Direction::kHor);
  ASSERT_EQ(write_sheet_sides(doc, s, sides, 1, rotations).what, SidesWritten::kAll);
  ASSERT_EQ(doc.Pages().size(), 2u);
  EXPECT_EQ(doc.PlacementsOnPage(1).size(), 1u);
  EXPECT_EQ(doc.PlacementsOnPage(2).size(), 0u);
  EXPECT_EQ(lines_on(2).size(), 10u);
  ASSERT_EQ(doc.Texts().size(), 2u);
  EXPECT_EQ(doc.Texts()[1].text, "     Section : 1   Sheet : 2");
  EXPECT_EQ(doc.CountOf("ImportPage"), 1);
}

// The slug line stands below the pair, on no page: either binding, with and
// without the spine-side bleed cut away, with extra space and with creep.
TEST_F(SheetWriterTest, TheSlugLineStandsOnNoPage) {
  struct Case {
    const char* name;
    Direction dir;
    bool centre;
    double extra, creep;
    bool last_rotate;
  };
  const Case cases[] = {
      {"Hor", Direction::kHor, false, 0, 0, false},
      {"Hor, centre, creep", Direction::kHor, true, 0, 4, false},
      {"Ver, extra space", Direction::kVer, false, 30, 0, false},
      {"Ver, centre, creep, last page turned", Direction::kVer, true, 0, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    input(16);
    s.cut_marks = true;
    s.extra = c.extra;
    s.creep = c.creep;
    s.last_rotate = c.last_rotate;
    s.description = "Job cards.pdf 05-03-2024, a long description running along the pair";
    ASSERT_TRUE(write(c.dir, {8, 8}, c.centre));
    EXPECT_EQ(doc.Texts().size(), doc.Pages().size());
    EXPECT_TRUE(job_line_testing::no_line_over_pages(doc));
  }
}

// The cut marks and external cut marks print on no page, their width of 0.5
// counted: either binding, the spine-side bleed kept or cut away, extra
// space from none to more than a mark's length, creep and the turned last
// page. Without extra space the external marks would run along the pages'
// edges, half their width on them, and are left out; with less extra space
// than half their width only their ends beyond the pair's corners are left;
// from half their width on the corners are whole, and the two spine ticks,
// pointing at the pair, stop at its edge until the extra space passes their
// length. A blank page the job adds is a page of the booklet: the marks
// keep clear of it as of a placed page. The section marker is a collation
// mark, printed across the spine fold on purpose: only its line runs along
// the pages' edges there.
TEST_F(SheetWriterTest, TheMarksCrossNoPage) {
  struct Case {
    const char* name;
    Direction dir;
    bool centre;
    double extra, creep;
    bool creep_scale, last_rotate;
    double external;  // length of the external marks of a side
    std::int64_t blanks = 0;
  };
  constexpr double kWhole = 10 * kMarkLength;
  // Eight corner arms whole, the spine ticks `e` long.
  const auto ticks_cut = [](double e) { return 8 * kMarkLength + 2 * e; };
  const Case cases[] = {
      {"Hor", Direction::kHor, false, 0, 0, false, false, 0},
      {"Hor, extra space of half the marks' width", Direction::kHor, false, 0.25, 0, false, false,
       ticks_cut(0.25)},
      {"Hor, extra space under half the marks' width", Direction::kHor, false, 0.2, 0, false,
       false, 10 * 0.2},
      {"Hor, centre, creep", Direction::kHor, true, 1, 4, false, false, ticks_cut(1)},
      {"Hor, centre, creep squeezing", Direction::kHor, true, 30, 4, true, false, kWhole},
      {"Ver", Direction::kVer, false, 0, 0, false, false, 0},
      {"Ver, extra space", Direction::kVer, false, 30, 0, false, false, kWhole},
      {"Ver, centre, creep, last page turned", Direction::kVer, true, 1, 4, false, true,
       ticks_cut(1)},
      // Pages 14 to 16 blank: the first two sides of the second section
      // hold one each, the third side two.
      {"Hor, blank pages", Direction::kHor, false, 0, 0, false, false, 0, 3},
      {"Ver, blank pages, extra space under half the marks' width", Direction::kVer, false, 0.2, 0,
       false, false, 10 * 0.2, 3},
      {"Hor, centre, creep, blank pages", Direction::kHor, true, 1, 4, false, false, ticks_cut(1),
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    input(static_cast<int>(16 - c.blanks));
    s.sec_mark = true;
    s.sm_width = 2;
    s.scut_color = kRed;
    s.cut_marks = true;
    s.ecut_marks = true;
    s.ecut_color = kCyan;
    s.extra = c.extra;
    s.creep = c.creep;
    s.creep_scale = c.creep_scale;
    s.last_rotate = c.last_rotate;
    ASSERT_TRUE(write(c.dir, {8, 8}, c.centre, c.blanks));
    const auto section_marker = [](const pdf::Segment& l) { return l.color == kRed; };
    EXPECT_TRUE(marks_testing::no_mark_over_pages(doc, section_marker));
    // Two section markers, whole; the cut marks of each side, whole.
    std::map<int, double> drawn;  // length of the marks of each colour a side (the markers: all)
    for (const pdf::Segment& l : doc.Lines()) {
      const double length = std::hypot(l.to.x - l.from.x, l.to.y - l.from.y);
      drawn[l.color == kRed ? 0 : l.color == kCyan ? 2 : 1] +=
          section_marker(l) ? length : length / static_cast<double>(doc.Pages().size());
    }
    EXPECT_NEAR(drawn[0], c.dir == Direction::kHor ? 800 : 600, 1e-9);
    EXPECT_NEAR(drawn[1], 10 * kMarkLength, 1e-9);
    EXPECT_NEAR(drawn[2], c.external, 1e-9);
  }
}

TEST_F(SheetWriterTest, AFontThatCannotBeFoundStopsTheSides) {
  input(8);
  s.cut_marks = true;
  doc.FailSetFont("no such font");
  EXPECT_FALSE(write(Direction::kHor, {8}));
  EXPECT_EQ(doc.Pages().size(), 1u);
  EXPECT_EQ(write_sheet_sides(doc, s, sides, 1, rotations).what, SidesWritten::kNoFont);
}

}  // namespace
}  // namespace booklet
