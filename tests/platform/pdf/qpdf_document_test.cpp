// The PDF document object on qpdf, checked as a user would: the imposed file
// parsed with qpdf and rendered with pdftoppm.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <gtest/gtest.h>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <sys/resource.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <functional>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/document.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"

namespace {

using pdf::Rect;

std::string StreamText(QPDFObjectHandle stream) {
  auto buf = stream.getStreamData(qpdf_dl_all);
  return std::string(reinterpret_cast<const char*>(buf->getBuffer()), buf->getSize());
}

// The output parsed with qpdf.
struct Parsed {
  std::unique_ptr<QPDF> qpdf = std::make_unique<QPDF>();
  std::vector<QPDFObjectHandle> pages;
  explicit Parsed(const std::string& path) {
    qpdf->processFile(path.c_str());
    pages = qpdf->getAllPages();
  }
  std::string Content(size_t page) { return StreamText(pages.at(page).getKey("/Contents")); }
  int CountForms() {
    int n = 0;
    for (auto& obj : qpdf->getAllObjects())
      if (obj.isStream() && obj.getDict().getKey("/Subtype").isNameAndEquals("/Form")) ++n;
    return n;
  }
};

// Page 1 of a PDF as pdftoppm renders it at 36 dpi (half a pixel per point).
QImage Render(const TempDir& dir, const std::string& pdf) {
  static int n = 0;
  const QString prefix = dir.file(QString("render%1").arg(++n));
  QProcess p;
  p.start("pdftoppm", {"-r", "36", "-png", "-singlefile", "-f", "1", "-l", "1", QString::fromStdString(pdf), prefix});
  p.waitForFinished(60000);
  QImage img(prefix + ".png");
  EXPECT_FALSE(img.isNull()) << "pdftoppm could not render " << pdf;
  return img.convertToFormat(QImage::Format_RGB32);
}

bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }
bool IsBlue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 80; }
bool IsGreen(QRgb c) { return qGreen(c) > 200 && qRed(c) < 80 && qBlue(c) < 80; }

// Where pixels of a colour lie: their count and their bounds in pixels.
struct Blob {
  int count = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  double cx(const QImage& img) const { return (left + right + 1) / 2.0 / img.width(); }
  double cy(const QImage& img) const { return (top + bottom + 1) / 2.0 / img.height(); }
  // "LT", "RB", ...: which corner (left/right, top/bottom) of the image it sits in.
  std::string Corner(const QImage& img) const {
    if (count == 0) return "none";
    return std::string(cx(img) < 0.5 ? "L" : "R") + (cy(img) < 0.5 ? "T" : "B");
  }
};

Blob Find(const QImage& img, bool (*is)(QRgb)) {
  Blob b;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (is(img.pixel(x, y))) {
        ++b.count;
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

// One job: a sheet of the given size with the body drawn on it.
bool WriteSheet(pdf::Document& doc, const std::string& out, double w, double h,
                const std::function<void(pdf::Document&)>& body) {
  if (!doc.CreateNewPDF(out) || !doc.Append()) return false;
  doc.SetPageWidth(w);
  doc.SetPageHeight(h);
  body(doc);
  const bool ok = doc.CloseFile();
  doc.FreePDF();
  return ok;
}

// --- Reading --------------------------------------------------------------------

TEST(QpdfDocumentReading, BoxesAndRotationAsStored) {
  TempDir dir;
  const std::string in = dir.fileStd("in.pdf");
  fixtures::PageSpec a;
  a.media = {0, 0, 600, 800};
  a.crop = Rect{10, 20, 590, 780};
  a.trim = Rect{30, 40, 570, 760};
  a.bleed = Rect{25, 35, 575, 765};
  a.art = Rect{50, 60, 550, 740};
  a.rotate = 90;
  fixtures::PageSpec b;
  b.media = {100, 200, 400, 600};
  b.crop = Rect{350, 550, 150, 250};  // reversed: stays reversed
  b.rotate = -90;
  fixtures::PageSpec c;
  c.rotate = 180;
  fixtures::PageSpec d;
  d.rotate = 270;
  ASSERT_TRUE(fixtures::writePdf(in, {a, b, c, d}));

  auto doc = pdf::MakeDocument();
  ASSERT_TRUE(doc->OpenImportFile(in)) << doc->LastError();
  EXPECT_EQ(doc->LastError(), "");
  ASSERT_EQ(doc->GetInPageCount(), 4);
  EXPECT_EQ(doc->GetInBBox(1, pdf::kMediaBox), (Rect{0, 0, 600, 800}));
  EXPECT_EQ(doc->GetInBBox(1, pdf::kCropBox), (Rect{10, 20, 590, 780}));
  EXPECT_EQ(doc->GetInBBox(1, pdf::kTrimBox), (Rect{30, 40, 570, 760}));
  EXPECT_EQ(doc->GetInBBox(1, pdf::kBleedBox), (Rect{25, 35, 575, 765}));
  EXPECT_EQ(doc->GetInBBox(1, pdf::kArtBox), (Rect{50, 60, 550, 740}));
  EXPECT_EQ(doc->GetInBBox(2, pdf::kMediaBox), (Rect{100, 200, 400, 600}));
  EXPECT_EQ(doc->GetInBBox(2, pdf::kCropBox), (Rect{350, 550, 150, 250}));
  EXPECT_EQ(doc->GetInBBox(2, pdf::kTrimBox), std::nullopt);
  EXPECT_EQ(doc->GetInBBox(3, pdf::kCropBox), std::nullopt);
  EXPECT_EQ(doc->GetInBBox(5, pdf::kMediaBox), std::nullopt);
  EXPECT_EQ(doc->GetInBBox(0, pdf::kMediaBox), std::nullopt);
  const int rotations[] = {90, -90, 180, 270};
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(doc->GetInOrientation(p), rotations[p - 1]) << "page " << p;
}

TEST(QpdfDocumentReading, InheritsMediaBoxRotateAndResourcesFromThePageTree) {
  TempDir dir;
  const std::string in = dir.fileStd("in.pdf");
  const std::string out = dir.fileStd("out.pdf");
  ASSERT_TRUE(fixtures::writeInherited(in, 300, 400, 90));
  auto doc = pdf::MakeDocument();
  ASSERT_TRUE(doc->CreateNewPDF(out));
  ASSERT_TRUE(doc->OpenImportFile(in)) << doc->LastError();
  ASSERT_EQ(doc->GetInPageCount(), 2);
  for (int p = 1; p <= 2; ++p) {
    EXPECT_EQ(doc->GetInBBox(p, pdf::kMediaBox), (Rect{0, 0, 300, 400}));
    EXPECT_EQ(doc->GetInOrientation(p), 90);
  }
  const pdf::Template t = doc->ImportPage(2);
  ASSERT_NE(t, pdf::kNoTemplate) << doc->LastError();
  EXPECT_EQ(doc->GetTemplateWidth(t), 300);
  EXPECT_EQ(doc->GetTemplateHeight(t), 400);
  ASSERT_TRUE(doc->Append());
  doc->SetPageWidth(300);
  doc->SetPageHeight(400);
  doc->PlaceTemplateEx(t, 0, 0, 300, 400);
  ASSERT_TRUE(doc->CloseFile()) << doc->LastError();

  // The inherited font reaches the form, so the page number still prints.
  Parsed parsed(out);
  auto form = parsed.pages[0].getKey("/Resources").getKey("/XObject").getKey("/Fm0");
  EXPECT_TRUE(form.getDict().getKey("/Resources").getKey("/Font").getKey("/F1").isDictionary());
  QProcess text;
  text.start("pdftotext", {QString::fromStdString(out), "-"});
  text.waitForFinished(60000);
  EXPECT_TRUE(text.readAllStandardOutput().contains("P2"));
}

// Every unusable input gives a clear reason, no exception, and leaves the
// object ready for the next file.
TEST(QpdfDocumentReading, RejectsUnusableInputsWithAReason) {
  TempDir dir;
  const std::string good = dir.fileStd("good.pdf");
  ASSERT_TRUE(fixtures::writeUniform(good, 3));
  const QByteArray good_bytes = readAll(QString::fromStdString(good));

  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* reason_part;
  };
  const std::vector<Case> cases = {
      {"missing.pdf", [](const std::string&) {}, "does not exist"},
      {"letter.pdf", [](const std::string& p) { writeAll(QString::fromStdString(p), "Dear customer,\nhere is the text.\n"); },
       "not a PDF"},
      {"empty.pdf", [](const std::string& p) { writeAll(QString::fromStdString(p), ""); }, "not a PDF"},
      {"garbage.pdf",
       [](const std::string& p) { writeAll(QString::fromStdString(p), "%PDF-1.4\n" + QByteArray(4000, '\x9b') + "\n%%EOF\n"); },
       "damaged"},
      {"locked.pdf", [](const std::string& p) { ASSERT_TRUE(fixtures::writeEncrypted(p, "secret")); }, "password"},
      {"folder.pdf", [](const std::string& p) { QDir().mkpath(QString::fromStdString(p)); }, "folder"},
  };
  auto doc = pdf::MakeDocument();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.fileStd(c.name);
    c.make(path);
    ASSERT_TRUE(doc->OpenImportFile(good));
    EXPECT_FALSE(doc->OpenImportFile(path, 0, ""));
    EXPECT_NE(doc->LastError().find(c.name), std::string::npos) << doc->LastError();
    EXPECT_NE(doc->LastError().find(c.reason_part), std::string::npos) << doc->LastError();
    // The failed open replaced the earlier source.
    EXPECT_EQ(doc->GetInPageCount(), 0);
    EXPECT_EQ(doc->GetInBBox(1, pdf::kMediaBox), std::nullopt);
    ASSERT_TRUE(doc->CreateNewPDF(""));
    EXPECT_EQ(doc->ImportPage(1), pdf::kNoTemplate);
    doc->FreePDF();
  }
  ASSERT_TRUE(doc->OpenImportFile(good)) << doc->LastError();
  EXPECT_EQ(doc->GetInPageCount(), 3);
  EXPECT_EQ(readAll(QString::fromStdString(good)), good_bytes);
}

TEST(QpdfDocumentReading, ZeroPagesAndTheRightPasswordOpen) {
  TempDir dir;
  auto doc = pdf::MakeDocument();
  const std::string zero = dir.fileStd("zero.pdf");
  ASSERT_TRUE(fixtures::writeZeroPages(zero));
  ASSERT_TRUE(doc->OpenImportFile(zero)) << doc->LastError();
  EXPECT_EQ(doc->GetInPageCount(), 0);

  const std::string locked = dir.fileStd("locked.pdf");
  ASSERT_TRUE(fixtures::writeEncrypted(locked, "secret"));
  ASSERT_TRUE(doc->OpenImportFile(locked, 0, "secret")) << doc->LastError();
  EXPECT_EQ(doc->GetInPageCount(), 1);
}

// A start PDF as the program writes it (CR line ends, empty /Contents array)
// opens, and so does a damaged one without harm.
TEST(QpdfDocumentReading, OpensTheStartPdfAndSurvivesADamagedOne) {
  TempDir dir;
  const std::string start = dir.fileStd("start_pdfo.pdf");
  QByteArray bytes =
      "%PDF-1.5\r1 0 obj\r<</Type /Catalog /Pages 2 0 R>>\rendobj\r2 0 obj\r<</Count 1/Type/Pages/Kids[3 0 R]>>\r"
      "endobj\r3 0 obj\r<</Parent 2 0 R/Contents []/MediaBox[0.0 0.0 595.28 841.89]/Type/Page>>\rendobj\rxref\r0 4\n"
      "0000000000 65535 f \r0000000009 00000 n \r0000000056 00000 n \r0000000107 00000 n \rtrailer\r"
      "<</Size 4 /Root 1 0 R>>\rstartxref\r194\r%%EOF";
  ASSERT_EQ(bytes.size(), 334);
  ASSERT_TRUE(writeAll(QString::fromStdString(start), bytes));
  auto doc = pdf::MakeDocument();
  ASSERT_TRUE(doc->OpenImportFile(start, 0, "")) << doc->LastError();
  EXPECT_EQ(doc->GetInPageCount(), 1);
  EXPECT_EQ(doc->GetInBBox(1, pdf::kMediaBox), (Rect{0, 0, 595.28, 841.89}));
  // Its empty page imports as an empty template.
  const std::string out = dir.fileStd("out.pdf");
  EXPECT_TRUE(WriteSheet(*doc, out, 100, 100, [](pdf::Document& d) {
    const pdf::Template t = d.ImportPage(1);
    EXPECT_NE(t, pdf::kNoTemplate) << d.LastError();
    d.PlaceTemplateEx(t, 0, 0, 100, 100);
  })) << doc->LastError();

  ASSERT_TRUE(writeAll(QString::fromStdString(start), bytes.left(150)));
  auto damaged = pdf::MakeDocument();
  damaged->OpenImportFile(start, 0, "");  // the result does not matter
  const std::string good = dir.fileStd("good.pdf");
  ASSERT_TRUE(fixtures::writeUniform(good, 1));
  ASSERT_TRUE(damaged->CreateNewPDF(out));
  ASSERT_TRUE(damaged->OpenImportFile(good)) << damaged->LastError();
  ASSERT_TRUE(damaged->Append());
  damaged->PlaceTemplateEx(damaged->ImportPage(1), 0, 0, 595.28, 841.89);
  EXPECT_TRUE(damaged->CloseFile()) << damaged->LastError();
}

}  // namespace
