/*
 * Tests info::box_table, which turns the box lists of a PdfData reading into table rows of six
 * strings: the box name, the page number, then x, y, width and height in the preferred unit with
 * two decimals. The `pages` helper builds PdfData straight from rect lists, so no PDF is read. A
 * page gets one row per box it has, in media, crop, art, trim, bleed order, and then a row of six
 * empty strings. The page field chooses one page or, when empty, every page.
 */
#include "pdf_info/box_table.h"

#include <gtest/gtest.h>

#include "common/module1.h"
#include "support/print_qt.h"

namespace {

using pdf::Rect;
using Rows = std::vector<QStringList>;

// Six empty strings: the row that ends each page's block, even for a page that has no box.
const QStringList kSeparator(6);

// Pages given by their five boxes in table order: media, crop, art, trim, bleed.
struct Boxes {
  std::optional<Rect> media, crop, art, trim, bleed;
};
// Sets pc and page_count to the same number, and pushes one entry per page onto each of the five
// box lists, so index i of every list is page i+1.
info::PdfData pages(const std::vector<Boxes>& boxes) {
  info::PdfData d;
  d.pc = d.page_count = static_cast<qint64>(boxes.size());
  for (const Boxes& b : boxes) {
    d.mediabox.push_back(b.media);
    d.cropbox.push_back(b.crop);
    d.artbox.push_back(b.art);
    d.trimbox.push_back(b.trim);
    d.bleedbox.push_back(b.bleed);
  }
  return d;
}

const Rect kA4{0, 0, 595.28, 841.89};
const Boxes kAllA4{kA4, kA4, kA4, kA4, kA4};

class BoxTable : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::reset_state();
    Module1::pref_unit = "mm";
  }
  void TearDown() override { Module1::reset_state(); }
};

// A4 is 595.28 x 841.89 pt; in mm that is 595.28 / 72 * 25.4 = 210.00 and 841.89 / 72 * 25.4 =
// 297.00, and in inches 8.27 x 11.69.
TEST_F(BoxTable, FiveBoxesOfAnA4PageInEachUnit) {
  const struct {
    const char* unit;
    QString w, h;
  } cases[] = {{"mm", "210.00", "297.00"},
               {"in", "8.27", "11.69"},
               {"cm", "21.00", "29.70"},
               {"pt", "595.28", "841.89"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    Module1::pref_unit = c.unit;
    Rows expected;
    for (const char* name : {"Media Box", "Crop Box", "Art Box", "Trim Box", "Bleed Box"})
      expected.push_back({name, "1", "0.00", "0.00", c.w, c.h});
    expected.push_back(kSeparator);
    EXPECT_EQ(info::box_table(pages({kAllA4}), "1"), expected);
  }
}

// Width and height are x2 - x1 and y2 - y1 as stored: 622 - 10 = 612 and 812 - 20 = 792. A
// reversed trim box gives 10 - 622 = -612. Page 2 has no box, so only its separator appears.
TEST_F(BoxTable, OriginsMissingBoxesAndReversedBoxes) {
  Module1::pref_unit = "pt";
  const info::PdfData d = pages({
      {Rect{10, 20, 622, 812}, Rect{0, 0, 200, 300}, {}, {}, {}},
      {{}, {}, {}, {}, {}},
      {Rect{0, 0, 300, 400}, {}, {}, Rect{622, 812, 10, 20}, {}},
  });
  EXPECT_EQ(info::box_table(d, ""),
            (Rows{{"Media Box", "1", "10.00", "20.00", "612.00", "792.00"},
                  {"Crop Box", "1", "0.00", "0.00", "200.00", "300.00"},
                  kSeparator,
                  kSeparator,
                  {"Media Box", "3", "0.00", "0.00", "300.00", "400.00"},
                  {"Trim Box", "3", "622.00", "812.00", "-612.00", "-792.00"},
                  kSeparator}));
}

// The field is read by its leading integer, so "2.9" gives page 2, "3abc" page 3 and " 1" page 1.
// The 72 pt side of page 1 is 25.40 mm.
TEST_F(BoxTable, ThePageFieldNamesOnePageOrEveryPage) {
  const info::PdfData d = pages({{Rect{0, 0, 72, 72}, {}, {}, {}, {}},
                                 {Rect{0, 0, 144, 144}, {}, {}, {}, {}},
                                 {Rect{0, 0, 216, 216}, {}, {}, {}, {}}});
  const Rows page1{{"Media Box", "1", "0.00", "0.00", "25.40", "25.40"}, kSeparator};
  const Rows page2{{"Media Box", "2", "0.00", "0.00", "50.80", "50.80"}, kSeparator};
  const Rows page3{{"Media Box", "3", "0.00", "0.00", "76.20", "76.20"}, kSeparator};
  Rows all = page1;
  all.insert(all.end(), page2.begin(), page2.end());
  all.insert(all.end(), page3.begin(), page3.end());
  const struct {
    QString field;
    Rows rows;
    // clang-format off
  } cases[] = {
      {"", all},     {"2", page2},  {"2.9", page2}, {"3abc", page3}, {" 1", page1},
      // Numbers that name no page give the headings only.
      {"0", {}},     {"-1", {}},    {"4", {}},      {"abc", {}},     {"0.5", {}},
      {"99999999999999999999", {}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field.toStdString());
    EXPECT_EQ(info::box_table(d, c.field), c.rows);
  }
}

// An empty PdfData has no pages, so even an empty field, which means every page, yields no rows.
TEST_F(BoxTable, BeforeAnyReadingThereAreNoRows) {
  for (const QString field : {"", "1"}) EXPECT_EQ(info::box_table(info::PdfData(), field), Rows{});
}

}  // namespace
