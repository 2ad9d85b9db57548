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
  info::PdfData analyse(const std::vector<PageSpec>& pages) {
    EXPECT_TRUE(fixtures::writePdf(path, pages));
    return read();
  }
  info::PdfData read() {
    info::PdfData d;
    EXPECT_TRUE(info::analyze_pdf(*doc, path, &d)) << doc->LastError();
    return d;
  }

  TempDir dir;
  std::string path = dir.fileStd("in.pdf");
  std::unique_ptr<pdf::Document> doc = pdf::MakeDocument();
};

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
  EXPECT_FALSE(d.unsized_page);
  // The document object holds nothing afterwards.
  EXPECT_EQ(doc->GetInPageCount(), 0);
}

TEST_F(PageAnalysis, PageSizeFromCropBoxMediaBoxAndRotation) {
  const struct {
    const char* name;
    std::optional<Rect> crop;
    std::optional<int> rotate;
    double w, h;
  } cases[] = {
      {"crop box 0.5 wide: the media box", Rect{10, 10, 10.5, 400}, {}, 300, 500},
      {"crop box 1.0 wide: the crop box", Rect{10, 10, 11, 400}, {}, 1, 390},
      {"crop box with another origin", Rect{20, 30, 220, 330}, {}, 200, 300},
      {"rotate 90 swaps", {}, 90, 500, 300},
      {"rotate -90 swaps", {}, -90, 500, 300},
      {"rotate 270 swaps", {}, 270, 500, 300},
      {"rotate -270 swaps", {}, -270, 500, 300},
      {"rotate 180 does not", {}, 180, 300, 500},
      {"rotate -180 does not", {}, -180, 300, 500},
      {"crop box turned by 90", Rect{0, 0, 100, 200}, 90, 200, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageSpec p = page(300, 500, c.rotate);
    p.crop = c.crop;
    const info::PdfData d = analyse({p});
    EXPECT_EQ(d.pg_w[1], c.w);
    EXPECT_EQ(d.pg_h[1], c.h);
    EXPECT_EQ(d.pg_r[1], c.rotate.value_or(0));
    EXPECT_EQ(d.cropbox[0], c.crop);  // stored as it is, even when too narrow
  }
}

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
      {"90 against -270", {page(200, 300, 90), page(200, 300, -270)}, false, true, 300, 200, 300,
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
  EXPECT_EQ(d.pg_w[1], 298);
  EXPECT_EQ(d.pg_h[1], 496);
}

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

TEST_F(PageAnalysis, APageWithoutUsableBoxIsMarked) {
  PageSpec narrow = page(300, 500);
  narrow.crop = Rect{0, 0, 0.5, 500};
  ASSERT_TRUE(fixtures::writePdf(path, {page(300, 500), narrow}));
  ASSERT_TRUE(editPdf(path, [](QPDF& q) {
    QPDFPageDocumentHelper(q).getAllPages()[1].getObjectHandle().removeKey("/MediaBox");
  }));
  const info::PdfData d = read();
  EXPECT_EQ(d.pc, 2);
  EXPECT_TRUE(d.unsized_page);
  EXPECT_EQ(d.mediabox[1], std::nullopt);
  EXPECT_EQ(d.cropbox[1], (Rect{0, 0, 0.5, 500}));
}

}  // namespace
