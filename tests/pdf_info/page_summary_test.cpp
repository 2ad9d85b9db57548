/*
 * Tests info::page_summary, which builds the page-size text shown for a PdfData reading in the
 * preferred unit. The text has either a short uniform form or a mixed form with a line for each
 * page. Each case writes a PDF, reads it with analyze_pdf, and compares the text exactly. Lines
 * end with a CR alone, and the mixed flag tells which form was chosen. Page sizes use three
 * decimals, with the turn the engines give each page.
 */
#include "pdf_info/page_summary.h"

#include <gtest/gtest.h>
#include <vector>

#include "common/module1.h"
#include "support/fixtures.h"
#include "support/print_qt.h"
#include "support/temp_dir.h"
#include "test_pdfs.h"

namespace {

using fixtures::PageSpec;

// 595.28 pt is 210.002 mm at three decimals, which is why A4 is shown as 210.002 rather than
// 210.000.
const PageSpec kA4 = page(595.28, 841.89);
const PageSpec kA4Landscape = page(841.89, 595.28);
const PageSpec kA4Turned = page(595.28, 841.89, 90);

class Summary : public ::testing::Test {
 protected:
  void SetUp() override { Module1::reset_state(); }
  void TearDown() override { Module1::reset_state(); }

  // Writes the pages to the fixture's one path and analyses them. A failed write or analysis is
  // reported but still returns d.
  info::PdfData read(const std::vector<PageSpec>& pages) {
    EXPECT_TRUE(fixtures::writePdf(path, pages));
    info::PdfData d;
    EXPECT_TRUE(info::analyze_pdf(*doc, path, &d));
    return d;
  }

  TempDir dir;
  std::string path = dir.fileStd("in.pdf");
  std::unique_ptr<pdf::Document> doc = pdf::MakeDocument();
};

// In the mixed form, Min and Max take the smallest and largest width and height separately. A4
// portrait and landscape give Min 210.002 x 210.002 and Max 297.000 x 297.000. The orientation
// column and the "Different Page Orientation" note appear only when the turns differ. A difference
// of 0.4 pt is enough to switch to the mixed form.
TEST_F(Summary, TextByteForByte) {
  const struct {
    const char* name;
    const char* unit;
    std::vector<PageSpec> pages;
    QString text;
    bool mixed;
    // clang-format off
  } cases[] = {
      {"one A4 page, mm", "mm", {kA4},
       "Page Size : 210.002 x 297.000 mm     Rotation : 0\r\rPage Count : 1", false},
      {"in", "in", {kA4, kA4},
       "Page Size : 8.268 x 11.693 in     Rotation : 0\r\rPage Count : 2", false},
      {"cm", "cm", {kA4}, "Page Size : 21.000 x 29.700 cm     Rotation : 0\r\rPage Count : 1",
       false},
      {"pt", "pt", {kA4}, "Page Size : 595.280 x 841.890 pt     Rotation : 0\r\rPage Count : 1",
       false},
      {"uniform and turned", "mm", {kA4Turned, kA4Turned},
       "Page Size : 297.000 x 210.002 mm     Rotation : 90\r\rPage Count : 2", false},
      {"sizes differ", "mm", {kA4, kA4Landscape},
       "Page Size - Min : 210.002 x 210.002 mm     Max : 297.000 x 297.000 mm\r"
       "Page Count : 2\r\r"
       "Page\tSize (mm)\r"
       "1\t\t210.002 x 297.000\r"
       "2\t\t297.000 x 210.002\r",
       true},
      {"orientations differ", "mm", {kA4, kA4Turned},
       "Page Size - Min : 210.002 x 210.002 mm     Max : 297.000 x 297.000 mm\r"
       "Page Count : 2     Different Page Orientation\r\r"
       "Page\tSize (mm) & Orientation\r"
       "1\t\t210.002 x 297.000\t0\r"
       "2\t\t297.000 x 210.002\t90\r",
       true},
      // A /Rotate of -90 shows as the turn the engines give it.
      {"same size, other orientation", "pt", {page(300, 200, 90), page(300, 200, -90)},
       "Page Size - Min : 200.000 x 300.000 pt     Max : 200.000 x 300.000 pt\r"
       "Page Count : 2     Different Page Orientation\r\r"
       "Page\tSize (pt) & Orientation\r"
       "1\t\t200.000 x 300.000\t90\r"
       "2\t\t200.000 x 300.000\t270\r",
       true},
      {"0.4 pt smaller", "pt", {page(200, 300), page(199.6, 300)},
       "Page Size - Min : 199.600 x 300.000 pt     Max : 200.000 x 300.000 pt\r"
       "Page Count : 2\r\r"
       "Page\tSize (pt)\r"
       "1\t\t200.000 x 300.000\r"
       "2\t\t199.600 x 300.000\r",
       true},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Module1::pref_unit = c.unit;
    const info::PdfData d = read(c.pages);
    const info::PageSummary s = info::page_summary(d);
    EXPECT_EQ(s.text, c.text);
    EXPECT_EQ(s.mixed, c.mixed);
    // Built again without a new reading: the same text.
    EXPECT_EQ(info::page_summary(d).text, s.text);
  }
}

// The landscape page is at index 41, so its line is the one for page 42.
TEST_F(Summary, OneLinePerPageInTheMixedForm) {
  Module1::pref_unit = "mm";
  std::vector<PageSpec> pages(100, kA4);
  pages[41] = kA4Landscape;
  const QString text = info::page_summary(read(pages)).text;
  const QStringList lines = text.split('\r');
  // Head (2 lines), a blank line, the heading, 100 page lines, then nothing
  // after the last CR.
  ASSERT_EQ(lines.size(), 2 + 1 + 1 + 100 + 1);
  // lines[3] is the column heading, so page n sits at lines[3 + n].
  EXPECT_EQ(lines[3], "Page\tSize (mm)");
  for (int n = 1; n <= 100; ++n)
    EXPECT_EQ(lines[3 + n],
              QString::number(n) + "\t\t" + (n == 42 ? "297.000 x 210.002" : "210.002 x 297.000"));
  EXPECT_EQ(lines.last(), "");
  EXPECT_FALSE(text.contains('\n'));
}

// Setting unreadable_page by hand on a good two-page reading is enough to make the summary empty.
TEST_F(Summary, NothingToSummarise) {
  Module1::pref_unit = "mm";
  // Before any reading, and for a page that has no size.
  EXPECT_EQ(info::page_summary(info::PdfData()).text, "");
  info::PdfData d = read({kA4, kA4});
  d.unreadable_page = 2;
  EXPECT_EQ(info::page_summary(d).text, "");
}

}  // namespace
