/*
 * Tests info::analyze_pdf, which reads a PDF file through a pdf::Document into a PdfData. The
 * fixture writes each case with fixtures::writePdf, or edits it with qpdf, at one temp path, then
 * reads it back with the same document object. The page arrays pg_w, pg_h and pg_r hold a 0 at
 * index 0 and page n at index n. The five box lists hold page n at index n-1 and keep the boxes
 * exactly as stored. The tests also check the size extremes, the difference flags, the page marked
 * unreadable or oddly rotated, and that a failed read clears everything.
 */
#include "pdf_info/page_analysis.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <vector>

#include "support/fixtures.h"
#include "support/temp_dir.h"
#include "test_pdfs.h"

namespace {

using fixtures::PageSpec;
using pdf::Rect;

const Rect kA4{0, 0, 595.28, 841.89};

class PageAnalysis : public ::testing::Test {
 protected:
  // Expects the write to succeed, then reads the same path back, so each call replaces the file
  // from the call before.
  info::PdfData analyse(const std::vector<PageSpec>& pages) {
    EXPECT_TRUE(fixtures::writePdf(path, pages));
    return read();
  }
  // Passes the shared doc and prints its LastError when the analysis fails. A fresh PdfData each
  // time means nothing carries over from an earlier read.
  info::PdfData read() {
    info::PdfData d;
    EXPECT_TRUE(info::analyze_pdf(*doc, path, &d)) << doc->LastError();
    return d;
  }

  TempDir dir;
  // One file name is reused by every write in a test; the unreadable cases write their own files
  // beside it.
  std::string path = dir.fileStd("in.pdf");
  std::unique_ptr<pdf::Document> doc = pdf::MakeDocument();
};

// pg_w {0, 595.28}: the leading 0 fills index 0, so page 1 sits at index 1. The media box list has
// no such entry.
TEST_F(PageAnalysis, OneA4PageWithoutCropBox) {
  const info::PdfData d = analyse({page(595.28, 841.89)});
  EXPECT_EQ(d.pc, 1);
  EXPECT_EQ(d.page_count, 1);
  EXPECT_EQ(d.pg_w, (std::vector<double>{0, 595.28}));
  EXPECT_EQ(d.pg_h, (std::vector<double>{0, 841.89}));
  EXPECT_EQ(d.pg_r, (std::vector<double>{0, 0}));
  EXPECT_EQ(d.mediabox, (std::vector<std::optional<Rect>>{kA4}));
  // A missing box stays missing: no other box stands in for it.
  for (const auto* list : {&d.cropbox, &d.artbox, &d.trimbox, &d.bleedbox})
    EXPECT_EQ(*list, (std::vector<std::optional<Rect>>{std::nullopt}));
  EXPECT_EQ(d.min_wd, 595.28);
  EXPECT_EQ(d.max_wd, 595.28);
  EXPECT_EQ(d.min_ht, 841.89);
  EXPECT_EQ(d.max_ht, 841.89);
  EXPECT_FALSE(d.diff_size);
  EXPECT_FALSE(d.diff_rot);
  EXPECT_EQ(d.unreadable_page, 0);
  EXPECT_EQ(d.odd_rotation_page, 0);
  // The document object holds nothing afterwards.
  EXPECT_EQ(doc->GetInPageCount(), 0);
}

// Sizes and turns are read as the engines lay the page out: the turn of a
// /Rotate brought to 0, 90, 180 or 270, a reversed box normalised, and a
// /Rotate that is no multiple of 90 upright.
TEST_F(PageAnalysis, PageSizeAndTurnAsTheEnginesLayThePageOut) {
  // A crop box narrower than 1 pt falls back to the media box: 10.5 - 10 = 0.5 keeps 300 x 500,
  // while 11 - 10 = 1 gives 1 x 390. Turns are brought into 0–270, so -90 is 270 and 450 is 90,
  // and a quarter turn swaps width and height. A rotation such as 45 is read upright and flagged.
  const struct {
    const char* name;
    Rect media;
    std::optional<Rect> crop;
    std::optional<int> rotate;
    double w, h, turn;
    bool odd;
    // clang-format off
  } cases[] = {
      {"crop box 0.5 wide: the media box", {0, 0, 300, 500}, Rect{10, 10, 10.5, 400}, {}, 300, 500, 0, false},
      {"crop box 1.0 wide: the crop box",  {0, 0, 300, 500}, Rect{10, 10, 11, 400}, {}, 1, 390, 0, false},
      {"crop box with another origin",     {0, 0, 300, 500}, Rect{20, 30, 220, 330}, {}, 200, 300, 0, false},
      {"rotate 90 swaps",                  {0, 0, 300, 500}, {}, 90, 500, 300, 90, false},
      {"rotate -90 swaps, a turn of 270",  {0, 0, 300, 500}, {}, -90, 500, 300, 270, false},
      {"rotate 270 swaps",                 {0, 0, 300, 500}, {}, 270, 500, 300, 270, false},
      {"rotate -270 swaps, a turn of 90",  {0, 0, 300, 500}, {}, -270, 500, 300, 90, false},
      {"rotate 180 does not",              {0, 0, 300, 500}, {}, 180, 300, 500, 180, false},
      {"rotate -180 does not",             {0, 0, 300, 500}, {}, -180, 300, 500, 180, false},
      {"rotate 450 is a quarter turn",     {0, 0, 300, 500}, {}, 450, 500, 300, 90, false},
      {"rotate 720 is none",               {0, 0, 300, 500}, {}, 720, 300, 500, 0, false},
      {"crop box turned by 90",            {0, 0, 300, 500}, Rect{0, 0, 100, 200}, 90, 200, 100, 90, false},
      {"reversed media box",               {595.28, 841.89, 0, 0}, {}, {}, 595.28, 841.89, 0, false},
      {"crop box upside down",             {0, 0, 300, 500}, Rect{10, 400, 110, 200}, {}, 100, 200, 0, false},
      {"rotate 45 is read upright",        {0, 0, 300, 500}, {}, 45, 300, 500, 0, true},
      {"rotate 135 is read upright",       {0, 0, 300, 500}, {}, 135, 300, 500, 0, true},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case page goes second, after a plain 300 x 500 page, so its sizes are at index 2 and its
    // boxes at index 1. odd_rotation_page must then name page 2.
    PageSpec p = page(300, 500, c.rotate);
    p.media = c.media;
    p.crop = c.crop;
    const info::PdfData d = analyse({page(300, 500), p});
    EXPECT_EQ(d.pg_w[2], c.w);
    EXPECT_EQ(d.pg_h[2], c.h);
    EXPECT_EQ(d.pg_r[2], c.turn);
    EXPECT_EQ(d.odd_rotation_page, c.odd ? 2 : 0);
    EXPECT_EQ(d.unreadable_page, 0);
    // The boxes themselves stay as stored, even when too narrow or reversed.
    EXPECT_EQ(d.mediabox[1], c.media);
    EXPECT_EQ(d.cropbox[1], c.crop);
  }
}

// The sizes are compared exactly, so 0.001 pt already counts as different. The extremes take
// widths and heights separately, possibly from different pages. A 300 x 200 page turned 90 reads
// as 200 x 300, which matches the upright page in size but not in turn. A turn of 90 and one of
// -270 are the same turn.
TEST_F(PageAnalysis, DifferencesAndExtremesAreExact) {
  const struct {
    const char* name;
    std::vector<PageSpec> pages;
    bool diff_size, diff_rot;
    double min_wd, min_ht, max_wd, max_ht;
    // clang-format off
  } cases[] = {
      {"equal pages", {page(200, 300), page(200, 300), page(200, 300)}, false, false, 200, 300,
       200, 300},
      {"0.001 pt wider", {page(200, 300), page(200.001, 300)}, true, false, 200, 300, 200.001,
       300},
      {"0.4 pt lower", {page(200, 300), page(200, 299.6)}, true, false, 200, 299.6, 200, 300},
      {"extremes from different pages", {page(200, 300), page(250, 280)}, true, false, 200, 280,
       250, 300},
      {"turned page of the same size", {page(300, 200, 90), page(200, 300)}, false, true, 200,
       300, 200, 300},
      {"90 against -270: the same turn", {page(200, 300, 90), page(200, 300, -270)}, false,
       false, 300, 200, 300, 200},
      {"90 against -90", {page(200, 300, 90), page(200, 300, -90)}, false, true, 300, 200, 300,
       200},
      {"a later page smaller and larger",
       {page(200, 300), page(100, 400), page(300, 100)},
       true,
       false,
       100,
       100,
       300,
       400},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const info::PdfData d = analyse(c.pages);
    EXPECT_EQ(d.diff_size, c.diff_size);
    EXPECT_EQ(d.diff_rot, c.diff_rot);
    EXPECT_EQ(d.min_wd, c.min_wd);
    EXPECT_EQ(d.min_ht, c.min_ht);
    EXPECT_EQ(d.max_wd, c.max_wd);
    EXPECT_EQ(d.max_ht, c.max_ht);
    // pg_w holds one entry more than there are pages, because of the 0 at index 0.
    EXPECT_EQ(d.pg_w.size(), c.pages.size() + 1);
    EXPECT_EQ(d.mediabox.size(), c.pages.size());
  }
}

TEST_F(PageAnalysis, BoxesExactlyAsStoredAndWhatIsInherited) {
  // Media box and /Rotate come from the page tree node.
  ASSERT_TRUE(fixtures::writeInherited(path, 400, 600, 90));
  info::PdfData d = read();
  EXPECT_EQ(d.pc, 2);
  EXPECT_EQ(d.mediabox,
            (std::vector<std::optional<Rect>>{Rect{0, 0, 400, 600}, Rect{0, 0, 400, 600}}));
  EXPECT_EQ(d.pg_r, (std::vector<double>{0, 90, 90}));
  EXPECT_EQ(d.pg_w, (std::vector<double>{0, 600, 600}));

  // A crop box on the node is inherited too; art, trim and bleed boxes there
  // are not, and a reversed box stays reversed.
  PageSpec p = page(300, 500);
  p.art = Rect{5, 6, 295, 494};
  p.trim = Rect{290, 10, 10, 490};
  p.bleed = Rect{-3, -3, 303, 503};
  ASSERT_TRUE(fixtures::writePdf(path, {p, page(300, 500)}));
  ASSERT_TRUE(editPdf(path, [](QPDF& q) {
    QPDFObjectHandle node = q.getRoot().getKey("/Pages");
    node.replaceKey("/CropBox", QPDFObjectHandle::parse("[1 2 299 498]"));
    node.replaceKey("/TrimBox", QPDFObjectHandle::parse("[0 0 10 10]"));
    node.replaceKey("/ArtBox", QPDFObjectHandle::parse("[0 0 10 10]"));
    node.replaceKey("/BleedBox", QPDFObjectHandle::parse("[0 0 10 10]"));
  }));
  d = read();
  EXPECT_EQ(d.cropbox,
            (std::vector<std::optional<Rect>>{Rect{1, 2, 299, 498}, Rect{1, 2, 299, 498}}));
  EXPECT_EQ(d.artbox, (std::vector<std::optional<Rect>>{p.art, std::nullopt}));
  EXPECT_EQ(d.trimbox, (std::vector<std::optional<Rect>>{p.trim, std::nullopt}));
  EXPECT_EQ(d.bleedbox, (std::vector<std::optional<Rect>>{p.bleed, std::nullopt}));
  // The inherited crop box [1 2 299 498] gives 299 - 1 = 298 and 498 - 2 = 496.
  EXPECT_EQ(d.pg_w[1], 298);
  EXPECT_EQ(d.pg_h[1], 496);
}

// The same fixture reads a three-page file with a turned page, then a one-page file. Every field
// must reflect only the second file.
TEST_F(PageAnalysis, ASecondFileReplacesEverything) {
  analyse({page(100, 100), page(200, 200, 90), page(300, 300)});
  const info::PdfData d = analyse({page(500, 600)});
  EXPECT_EQ(d.pc, 1);
  EXPECT_EQ(d.pg_w, (std::vector<double>{0, 500}));
  EXPECT_EQ(d.bleedbox.size(), 1u);
  EXPECT_EQ(d.max_wd, 500);
  EXPECT_FALSE(d.diff_size);
  EXPECT_FALSE(d.diff_rot);
}

// In each case a good two-page file is read into d first. The failing call on the bad file must
// then leave d empty rather than keep the earlier data.
TEST_F(PageAnalysis, UnreadableFilesGiveNoDataAtAll) {
  const struct {
    const char* name;
    std::function<bool(const std::string&)> write;
  } cases[] = {
      {"missing", [](const std::string&) { return true; }},
      {"not a PDF",
       [](const std::string& p) { return writeAll(QString::fromStdString(p), "hello"); }},
      {"damaged",
       [](const std::string& p) {
         return writeAll(QString::fromStdString(p), "%PDF-1.4\n1 0 obj <<");
       }},
      {"encrypted", [](const std::string& p) { return fixtures::writeEncrypted(p, "secret"); }},
      {"no page", [](const std::string& p) { return fixtures::writeZeroPages(p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes its own file, so the good in.pdf at the fixture path is left untouched.
    const std::string bad = dir.fileStd(QString(c.name) + ".pdf");
    ASSERT_TRUE(c.write(bad));
    info::PdfData d = analyse({page(200, 300), page(250, 280)});
    EXPECT_FALSE(info::analyze_pdf(*doc, bad, &d));
    // Nothing of the file read before is left: not even the extremes.
    EXPECT_EQ(d.pc, 0);
    EXPECT_TRUE(d.pg_w.empty());
    EXPECT_TRUE(d.mediabox.empty());
    EXPECT_EQ(d.max_wd, 0);
    EXPECT_EQ(d.min_ht, 0);
    EXPECT_FALSE(d.diff_size);
    EXPECT_FALSE(d.analysed());
    EXPECT_EQ(doc->GetInPageCount(), 0);
  }
}

// The media box is removed from pages 2 and 3, at zero-based indices 1 and 2. unreadable_page
// names the first of them, 2, and the whole document still counts 3 pages.
TEST_F(PageAnalysis, APageThatCannotBeReadIsMarkedWithItsReason) {
  // A crop box is no stand-in for a missing media box: the engines refuse
  // such a page, so the window does too.
  PageSpec cropped = page(300, 500);
  cropped.crop = Rect{0, 0, 200, 500};
  ASSERT_TRUE(fixtures::writePdf(path, {page(300, 500), cropped, page(300, 500)}));
  ASSERT_TRUE(editPdf(path, [](QPDF& q) {
    for (int i : {1, 2})
      QPDFPageDocumentHelper(q).getAllPages()[static_cast<size_t>(i)].getObjectHandle().removeKey(
          "/MediaBox");
  }));
  const info::PdfData d = read();
  EXPECT_EQ(d.pc, 3);
  EXPECT_EQ(d.unreadable_page, 2);
  EXPECT_EQ(d.why_unreadable, "The page has no readable media box.");
  EXPECT_EQ(d.mediabox[1], std::nullopt);
  EXPECT_EQ(d.cropbox[1], (Rect{0, 0, 200, 500}));
}

}  // namespace
