// The arithmetic every imposition engine shares, as plain functions: page
// sizes, the turns of a cell, sheet centre lines, the output name and the
// job description line.
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "imposition/cells.h"
#include "imposition/frame.h"
#include "imposition/job_line.h"
#include "imposition/marks.h"
#include "imposition/page_size.h"

namespace imposition {
namespace {

constexpr double kA4W = 595.28, kA4H = 841.89;

TEST(PageSizeTest, VisibleBoxTurnedByTheNormalisedRotation) {
  const pdf::Rect media{0, 0, 612, 792};
  const pdf::Rect a4{10, 20, 10 + kA4W, 20 + kA4H};
  struct Case {
    const char* name;
    std::optional<pdf::Rect> crop;
    int rotate;
    double w, h;
    int rotation;
  };
  const Case cases[] = {
      {"no crop box", {}, 0, 612, 792, 0},
      {"crop box", a4, 0, kA4W, kA4H, 0},
      {"crop box 0.5 wide is ignored", pdf::Rect{0, 0, 0.5, 800}, 0, 612, 792, 0},
      {"reversed crop box is ignored", pdf::Rect{600, 0, 10, 800}, 0, 612, 792, 0},
      {"crop box upside down", pdf::Rect{10, 800, 110, 600}, 0, 100, 200, 0},
      {"90", a4, 90, kA4H, kA4W, 90},
      {"-270", a4, -270, kA4H, kA4W, 90},
      {"180", a4, 180, kA4W, kA4H, 180},
      {"-180", a4, -180, kA4W, kA4H, 180},
      {"270", a4, 270, kA4H, kA4W, 270},
      {"-90", a4, -90, kA4H, kA4W, 270},
      {"450", a4, 450, kA4H, kA4W, 90},
      {"360", a4, 360, kA4W, kA4H, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PageSize p = page_size(media, c.crop, c.rotate);
    EXPECT_NEAR(p.w, c.w, 1e-9);
    EXPECT_NEAR(p.h, c.h, 1e-9);
    EXPECT_EQ(p.rotation, c.rotation);
  }
}

TEST(PageSizeTest, DuplexPairsDifferOnlyBeyondTheTolerance) {
  const PageSize front{595, 842, 0};
  EXPECT_FALSE(sizes_differ(front, {596, 842, 0}, 1.0));
  EXPECT_FALSE(sizes_differ(front, {595, 843, 0}, 1.0));
  EXPECT_TRUE(sizes_differ(front, {596.5, 842, 0}, 1.0));
  EXPECT_TRUE(sizes_differ(front, {595, 840, 0}, 1.0));
}

// A bleed is trimmed from each edge that carries one: half the page or more
// leaves no trim area, and its cut marks would cross.
TEST(PageSizeTest, ABleedThatLeavesNothingOfThePageIsRefused) {
  struct Case {
    const char* name;
    double bleed, w, h;
    int edges_w, edges_h;
    const char* unit;
    const char* refusal;  // empty: the bleed leaves a trim area
  };
  const Case cases[] = {
      {"no bleed", 0, 600, 800, 2, 2, "pt", ""},
      {"just under half the width", 299.99, 600, 800, 2, 2, "pt", ""},
      {"half the width", 300, 600, 800, 2, 2, "pt",
       "The Bleed is too large: 300 pt trimmed from the edges of pages of 600 x 800 pt leaves "
       "nothing of them."},
      {"half the height", 400, 900, 800, 2, 2, "pt",
       "The Bleed is too large: 400 pt trimmed from the edges of pages of 900 x 800 pt leaves "
       "nothing of them."},
      {"3 in on A5, named in inches", 216, 419.53, 595.28, 2, 2, "in",
       "The Bleed is too large: 3 in trimmed from the edges of pages of 5.83 x 8.27 in leaves "
       "nothing of them."},
      {"one edge across: more than half is left", 400, 600, 900, 1, 2, "pt", ""},
      {"one edge across: the whole width", 600, 600, 1300, 1, 2, "pt",
       "The Bleed is too large: 600 pt trimmed from the edges of pages of 600 x 1300 pt leaves "
       "nothing of them."},
      // Rounded to two decimals, twice the bleed would fall short of the
      // width: the bleed and that side are named to three.
      {"half the width, where two decimals would leave some", 1.005, 2.01, 300, 2, 2, "pt",
       "The Bleed is too large: 1.005 pt trimmed from the edges of pages of 2.01 x 300 pt leaves "
       "nothing of them."},
      {"half the height, where two decimals would leave some", 1.005, 300, 2.01, 2, 2, "pt",
       "The Bleed is too large: 1.005 pt trimmed from the edges of pages of 300 x 2.01 pt leaves "
       "nothing of them."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bleed_refusal(c.bleed, c.w, c.h, c.edges_w, c.edges_h, c.unit),
              QString::fromUtf8(c.refusal));
  }
}

TEST(CellTest, TurnsOfACell) {
  struct Case {
    bool turned, flip, head_even;
    std::vector<int> turns;
  };
  const Case cases[] = {
      {false, false, false, {}},   {false, false, true, {180}},
      {false, true, false, {180}}, {false, true, true, {180, 180}},
      {true, false, false, {90}},  {true, false, true, {90, 180}},
      {true, true, false, {270}},  {true, true, true, {270, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.turned << c.flip << c.head_even);
    EXPECT_EQ(cell_turns(c.turned, c.flip, c.head_even), c.turns);
  }
}

TEST(CellTest, SheetCentreLinesDivideTheSheet) {
  EXPECT_TRUE(centre_lines(900, 1200, 1, 1).xs.empty());
  EXPECT_TRUE(centre_lines(900, 1200, 1, 1).ys.empty());
  const CentreLines l = centre_lines(900, 1200, 3, 2);
  EXPECT_EQ(l.xs, (std::vector<double>{300, 600}));
  EXPECT_EQ(l.ys, (std::vector<double>{600}));
}

TEST(OutputNameTest, BaseNameBeforeTheFirstPdfPlusUps) {
  EXPECT_EQ(output_path_for("/jobs/brochure.pdf", "_ups.pdf"), "/jobs/brochure_ups.pdf");
  EXPECT_EQ(output_path_for("/jobs/a.pdf.pdf", "_ups.pdf"), "/jobs/a_ups.pdf");
  EXPECT_EQ(output_path_for("/jobs/X.PDF", "_ups.pdf"), "/jobs/X_ups.pdf");
  EXPECT_EQ(output_path_for("/jobs/notes", "_ups.pdf"), "/jobs/notes_ups.pdf");
  EXPECT_EQ(output_path_for("/some.pdf dir/card.pdf", "_ups.pdf"), "/some.pdf dir/card_ups.pdf");
  EXPECT_EQ(output_path_for("/jobs/brochure_ups.pdf", "_ups.pdf"), "/jobs/brochure_ups_ups.pdf");
}

TEST(JobDescriptionTest, PlaceholdersAreFilledInOrder) {
  struct Case {
    const char* text;
    const char* filename;
    std::int64_t page, total;
    const char* line;
  };
  const Case cases[] = {
      {"Job [filename] [pageof]", "cards.pdf", 3, 12, "Job cards.pdf 3 of 12"},
      {"[page]", "a.pdf", 1, 5, "1"},
      {"[page]/[page] [date]", "a.pdf", 2, 5, "2/2 05-03-2024"},
      {"no placeholders", "a.pdf", 1, 1, "no placeholders"},
      {" ", "a.pdf", 1, 1, " "},
      {"[filename]", "odd [page] name.pdf", 4, 9, "odd 4 name.pdf"},
      {"[PAGE]", "a.pdf", 4, 9, "[PAGE]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fill_job_description(c.text, c.filename, "05-03-2024", c.page, c.total), c.line);
  }
}

TEST(JobDescriptionTest, OriginRightOfTheGridAboveItsBottom) {
  const DescriptionOrigin at = job_description_origin(20, 30, 2, 200, 10, 14.17);
  EXPECT_NEAR(at.x, 444.17, 1e-9);
  EXPECT_NEAR(at.y, 44.17, 1e-9);
}

// The first place clear of the pages and wholly on the sheet: touching a page
// or the sheet's edge is clear; a place off the sheet, wholly or in part,
// counts as no place, the one the line has always had included.
TEST(JobDescriptionTest, TheFirstPlaceClearOfThePages) {
  // A page from 0 to 100 across and 50 to 150 up a sheet of 130 x 200; a
  // turned line 50 long of size 10 and descent -2 covers x from origin - 10
  // to origin + 2, a line across the sheet y from origin - 2 to origin + 10.
  const std::vector<pdf::Rect> page{{0, 50, 100, 150}};
  const SheetPages sheet{page, 130, 200};
  const auto turned_at = [](double x, double y = 10) { return LinePlacement{{x, y}, true}; };
  const auto across_at = [](double x, double y) { return LinePlacement{{x, y}, false}; };
  struct Case {
    const char* name;
    std::vector<LinePlacement> places;
    std::optional<LinePlacement> taken;  // none: no place
  };
  const Case cases[] = {
      {"touching the page", {turned_at(110)}, turned_at(110)},
      {"over the page, then clear", {turned_at(105), turned_at(120)}, turned_at(120)},
      {"beyond the sheet's right edge", {turned_at(140)}, std::nullopt},
      {"in part beyond the sheet's right edge", {turned_at(129)}, std::nullopt},
      {"moved beyond the sheet", {turned_at(105), turned_at(129)}, std::nullopt},
      {"moved onto the sheet's edge", {turned_at(105), turned_at(128)}, turned_at(128)},
      // Lengths are typed to hundredths of a point.
      {"past the edge by less than a hundredth", {turned_at(128.005)}, turned_at(128.005)},
      {"past the edge by more than a hundredth", {turned_at(128.02)}, std::nullopt},
      {"running past the sheet's top", {turned_at(120, 151)}, std::nullopt},
      {"ending at the sheet's top", {turned_at(120, 150)}, turned_at(120, 150)},
      {"below the sheet", {across_at(0, -20), across_at(0, 160)}, across_at(0, 160)},
      {"its baseline on the sheet's edge, its descent below",
       {across_at(0, 0), across_at(-1, 160)},
       std::nullopt},
      {"its descent on the sheet's edge", {across_at(0, 2)}, across_at(0, 2)},
      {"left of the sheet", {across_at(-1, 160)}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<LinePlacement> p = clear_place(c.places, 50, 10, -2, sheet);
    ASSERT_EQ(p.has_value(), c.taken.has_value());
    if (p) {
      EXPECT_EQ(p->at.x, c.taken->at.x);
      EXPECT_EQ(p->at.y, c.taken->at.y);
      EXPECT_EQ(p->turned, c.taken->turned);
    }
  }
  // Mirrored, the line's box is mirrored and its text still runs up the sheet.
  const LinePlacement m = mirrored(turned_at(110), 130, 50, 10, -2);
  const pdf::Rect box = line_box(m, 50, 10, -2);
  EXPECT_TRUE(m.turned);
  EXPECT_EQ(box.Left, 130 - 112);
  EXPECT_EQ(box.Right, 130 - 100);
  EXPECT_EQ(box.Bottom, 10);
  EXPECT_EQ(box.Top, 60);
}

// A grid without a column or a row is refused in the engine's words; one of
// more cells than a sheet may hold says how many, a held count as what it is
// known to pass.
TEST(CellTest, WhyAGridCannotBeLaidOut) {
  const QString no_cell = "Sheet size is small.";
  const auto too_many = [](const char* grid) {
    return QString("The grid would hold too many cells: ") + grid +
           ", and a sheet can hold at most 100000.";
  };
  struct Case {
    std::int64_t ocol, orow;
    QString refusal;
  };
  const Case cases[] = {
      {1, 1, ""},
      {100000, 1, ""},
      {316, 316, ""},
      {0, 5, no_cell},
      {5, 0, no_cell},
      {-3, 2, no_cell},
      {0, kLargestCount + 1, no_cell},
      {1, 100001, too_many("1 column by 100001 rows make 100001 cells")},
      {317, 316, too_many("317 columns by 316 rows make 100172 cells")},
      {2, kLargestCount + 1,
       too_many("2 columns by more than 1000000000 rows make more than 2000000000 cells")},
      {kLargestCount + 1, kLargestCount + 1,
       too_many("more than 1000000000 columns by more than 1000000000 rows make more than "
                "1000000000000000000 cells")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ocol << " x " << c.orow);
    EXPECT_EQ(grid_refusal(c.ocol, c.orow, no_cell), c.refusal);
    EXPECT_EQ(grid_fits(c.ocol, c.orow), c.refusal.isEmpty());
  }
}

TEST(CellTest, FittedCountsOfCells) {
  EXPECT_EQ(fitted(100, 20, 5), 4);  // 4 cells and 3 gaps: 95
  EXPECT_EQ(fitted(100, 0, 0), 0);   // no length fits nowhere
  EXPECT_EQ(typed_or_fitted(2.9, 100, 20, 5), 2);
  EXPECT_EQ(typed_or_fitted(std::nullopt, 100, 20, 5), 4);
  EXPECT_EQ(typed_or_fitted(1e12, 100, 20, 5), kLargestCount + 1);
}

}  // namespace
}  // namespace imposition
