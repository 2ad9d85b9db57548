#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <locale>
#include <memory>
#include <optional>
#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFStreamFilter.hh>
#include <qpdf/QPDFWriter.hh>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "platform/pdf/document.h"
#include "support/fixtures.h"
#include "support/temp_dir.h"
#include "support/write_limits.h"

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

// A page of a PDF as pdftoppm renders it at 36 dpi (half a pixel per point).
QImage Render(const TempDir& dir, const std::string& pdf, int page = 1) {
  static int n = 0;
  const QString prefix = dir.file(QString("render%1").arg(++n));
  QProcess p;
  const QString number = QString::number(page);
  p.start("pdftoppm", {"-r", "36", "-png", "-singlefile", "-f", number, "-l", number,
                       QString::fromStdString(pdf), prefix});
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

// A form of size x size points showing the drawing.
QPDFObjectHandle AppearanceForm(QPDF& q, const std::string& drawing, int size) {
  auto ap = QPDFObjectHandle::newStream(&q, drawing);
  ap.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  ap.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
  ap.getDict().replaceKey(
      "/BBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, size, size)));
  return ap;
}

// An indirect annotation at rect whose normal appearance is the drawing in a
// form of size x size points.
QPDFObjectHandle Annotation(QPDF& q, const std::string& rect, int flags, const std::string& drawing,
                            int size) {
  auto ap = AppearanceForm(q, drawing, size);
  auto annot = QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Square /Rect " + rect + " /F " +
                                       std::to_string(flags) + " >>");
  auto appearances = QPDFObjectHandle::newDictionary();
  appearances.replaceKey("/N", ap);
  annot.replaceKey("/AP", appearances);
  return q.makeIndirectObject(annot);
}

// A one-page 200 x 200 fixture ("plain.pdf" in dir) changed by edit, written
// to path; with `as_is`, every stream is written as it is, none decoded.
bool WriteEdited(const TempDir& dir, const std::string& path,
                 const std::function<void(QPDF&, QPDFObjectHandle page)>& edit,
                 bool as_is = false) {
  const std::string plain = dir.fileStd("plain.pdf");
  if (!fixtures::writeUniform(plain, 1, 200, 200)) return false;
  QPDF q;
  q.processFile(plain.c_str());
  edit(q, q.getAllPages().at(0));
  QPDFWriter w(q, path.c_str());
  if (as_is) w.setDecodeLevel(qpdf_dl_none);
  w.write();
  return true;
}

// Puts a magenta square on a shown layer and a cyan one on a hidden layer
// onto the page; the layer is hidden by an /OFF list or, with base_off, by
// /BaseState /OFF. Gives the hidden layer.
QPDFObjectHandle AddLayers(QPDF& q, QPDFObjectHandle page, bool base_off) {
  QPDFObjectHandle hidden =
      q.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /OCG /Name (hidden) >>"));
  QPDFObjectHandle shown =
      q.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /OCG /Name (shown) >>"));
  auto oc = QPDFObjectHandle::newDictionary();
  oc.replaceKey("/OCGs", QPDFObjectHandle::newArray({hidden, shown}));
  auto config = QPDFObjectHandle::newDictionary();
  if (base_off) {
    config.replaceKey("/BaseState", QPDFObjectHandle::newName("/OFF"));
    config.replaceKey("/ON", QPDFObjectHandle::newArray({shown}));
  } else {
    config.replaceKey("/OFF", QPDFObjectHandle::newArray({hidden}));
  }
  oc.replaceKey("/D", config);
  q.getRoot().replaceKey("/OCProperties", oc);
  auto properties = QPDFObjectHandle::newDictionary();
  properties.replaceKey("/Hid", hidden);
  properties.replaceKey("/Art", shown);
  page.getKey("/Resources").replaceKey("/Properties", properties);
  QPDFPageObjectHelper(page).addPageContents(
      QPDFObjectHandle::newStream(&q,
                                  "/OC /Art BDC 0 1 0 0 k 40 40 40 40 re f EMC\n"
                                  "/OC /Hid BDC 1 0 0 0 k 120 120 40 40 re f EMC\n"),
      false);
  return hidden;
}

bool IsCyan(QRgb c) { return qRed(c) < 80 && qGreen(c) > 150 && qBlue(c) > 200; }
bool IsMagenta(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) > 100; }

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
  for (int p = 1; p <= 4; ++p)
    EXPECT_EQ(doc->GetInOrientation(p), rotations[p - 1]) << "page " << p;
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
  // clang-format off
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
      // Neither may be read: a pipe nobody writes to would wait forever, a
      // device without end would be read forever.
      {"pipe.pdf", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a PDF"},
      {"device.pdf", [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }, "not a PDF"},
  };
  // clang-format on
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
      "%PDF-1.5\r1 0 obj\r<</Type /Catalog /Pages 2 0 R>>\rendobj\r2 0 obj\r<</Count "
      "1/Type/Pages/Kids[3 0 R]>>\r"
      "endobj\r3 0 obj\r<</Parent 2 0 R/Contents []/MediaBox[0.0 0.0 595.28 "
      "841.89]/Type/Page>>\rendobj\rxref\r0 4\n"
      "0000000000 65535 f \r0000000009 00000 n \r0000000056 00000 n \r0000000107 00000 n "
      "\rtrailer\r"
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

// --- Import and placement ---------------------------------------------------------

// Imports page 1 of in and places it once into (x, y, w, h) on a sheet.
bool PlaceOnce(pdf::Document& doc, const std::string& in, const std::string& out, double sheet_w,
               double sheet_h, double x, double y, double w, double h, double turn = 0) {
  bool imported = false;
  const bool written = WriteSheet(doc, out, sheet_w, sheet_h, [&](pdf::Document& d) {
    if (!d.OpenImportFile(in)) return;
    pdf::Template t = d.ImportPage(1);
    if (turn != 0) t = d.RotateTemplate(t, turn, false);
    imported = t != pdf::kNoTemplate;
    d.PlaceTemplateEx(t, x, y, w, h);
  });
  return imported && written;
}

// Content outside the crop box (the fixture's green band) never shows, and
// the crop box fills the cell exactly.
TEST(QpdfDocumentImport, ShowsOnlyTheCropBox) {
  TempDir dir;
  const std::string in = dir.fileStd("in.pdf");
  const std::string out = dir.fileStd("out.pdf");
  fixtures::PageSpec page;
  page.media = {0, 0, 400, 400};
  page.crop = Rect{40, 60, 240, 260};  // 200 x 200
  page.trim = Rect{60, 80, 220, 240};  // smaller still: must not be what is shown
  ASSERT_TRUE(fixtures::writePdf(in, {page}));
  auto doc = pdf::MakeDocument();
  ASSERT_TRUE(PlaceOnce(*doc, in, out, 400, 400, 100, 100, 200, 200)) << doc->LastError();

  const QImage img = Render(dir, out);
  ASSERT_EQ(img.size(), QSize(200, 200));
  EXPECT_EQ(Find(img, IsGreen).count, 0);
  // The cell is (50, 50)-(150, 150) in pixels; its red and blue corner squares
  // (40 x 40 pt, 20 px) sit exactly in its corners.
  const Blob red = Find(img, IsRed), blue = Find(img, IsBlue);
  EXPECT_NEAR(red.left, 50, 1);
  EXPECT_NEAR(red.bottom, 149, 1);
  EXPECT_NEAR(red.right, 69, 1);
  EXPECT_NEAR(blue.right, 149, 1);
  EXPECT_NEAR(blue.top, 50, 1);
  // Outside the cell the sheet stays white.
  for (QPoint p : {QPoint(45, 100), QPoint(155, 100), QPoint(100, 45), QPoint(100, 155)})
    EXPECT_EQ(img.pixel(p), qRgb(255, 255, 255)) << p.x() << "," << p.y();
}

// A crop box narrower than 1 point counts as missing: the whole media box
// shows, the fixture's green band along its left edge included. A media box
// whose origin is not (0, 0) maps onto the cell as well. Width and height
// scale independently.
TEST(QpdfDocumentImport, MapsTheVisibleBoxOntoTheCell) {
  TempDir dir;
  struct Case {
    const char* name;
    Rect media;
    std::optional<Rect> crop;
  };
  const Case cases[] = {
      {"narrow crop box", {0, 0, 300, 300}, Rect{100, 10, 100.5, 290}},
      {"media box origin not at zero", {-120, 250, 180, 550}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string in = dir.fileStd("in.pdf");
    const std::string out = dir.fileStd("out.pdf");
    fixtures::PageSpec page;
    page.media = c.media;
    page.crop = c.crop;
    ASSERT_TRUE(fixtures::writePdf(in, {page}));
    auto doc = pdf::MakeDocument();
    ASSERT_TRUE(doc->CreateNewPDF(out));
    ASSERT_TRUE(doc->OpenImportFile(in));
    const pdf::Template t = doc->ImportPage(1);
    EXPECT_EQ(doc->GetTemplateWidth(t), 300);
    EXPECT_EQ(doc->GetTemplateHeight(t), 300);
    doc->FreePDF();
    // 300 x 300 pt into a 400 x 200 pt cell at (0, 0) of a 400 x 200 sheet.
    ASSERT_TRUE(PlaceOnce(*doc, in, out, 400, 200, 0, 0, 400, 200)) << doc->LastError();
    const QImage img = Render(dir, out);
    ASSERT_EQ(img.size(), QSize(200, 100));
    if (c.crop) {
      // The fixture draws its picture inside the crop box: only the band
      // (6 pt of 300 -> 4 px of 200) and a sliver of the picture are left.
      const Blob green = Find(img, IsGreen);
      EXPECT_EQ(green.left, 0);
      EXPECT_NEAR(green.right, 3, 1);
      EXPECT_EQ(green.top, 0);
      EXPECT_EQ(green.bottom, 99);
    } else {
      // Corner squares of 60 pt: 40 px wide, 20 px high after the scaling.
      const Blob red = Find(img, IsRed), blue = Find(img, IsBlue);
      EXPECT_NEAR(red.left, 0, 1);
      EXPECT_NEAR(red.bottom, 99, 1);
      EXPECT_NEAR(red.right - red.left + 1, 40, 2);
      EXPECT_NEAR(red.bottom - red.top + 1, 20, 2);
      EXPECT_NEAR(blue.right, 199, 1);
      EXPECT_NEAR(blue.top, 0, 1);
    }
  }
}

// Where the crop box reaches beyond the media box, only the media box shows
// (as in a viewer), while the template keeps the crop box's size.
TEST(QpdfDocumentImport, ClipsToTheMediaBox) {
  TempDir dir;
  const std::string in = dir.fileStd("in.pdf");
  const std::string out = dir.fileStd("out.pdf");
  fixtures::PageSpec page;
  page.media = {0, 0, 200, 200};
  page.crop = Rect{-50, -50, 250,
                   250};  // the fixture's 60 pt corner squares reach 10 pt into the media box
  ASSERT_TRUE(fixtures::writePdf(in, {page}));
  auto doc = pdf::MakeDocument();
  ASSERT_TRUE(PlaceOnce(*doc, in, out, 300, 300, 0, 0, 300, 300)) << doc->LastError();
  const QImage img = Render(dir, out);
  ASSERT_EQ(img.size(), QSize(150, 150));
  const Blob red = Find(img, IsRed), blue = Find(img, IsBlue);
  EXPECT_NEAR(red.left, 25, 1);
  EXPECT_NEAR(red.right, 29, 1);
  EXPECT_NEAR(red.top, 120, 1);
  EXPECT_NEAR(blue.right, 124, 1);
  EXPECT_NEAR(blue.left, 120, 1);
  EXPECT_NEAR(blue.bottom, 29, 1);
  const Blob pale = Find(img, [](QRgb c) {
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 150 && qBlue(c) < 240;
  });
  EXPECT_NEAR(pale.left, 25, 1);
  EXPECT_NEAR(pale.right, 124, 1);
  EXPECT_NEAR(pale.top, 25, 1);
  EXPECT_NEAR(pale.bottom, 124, 1);
}

// RotateTemplate turns the page as a viewer applies /Rotate: the placed
// result shows the corners where a viewer shows them for the original page.
TEST(QpdfDocumentImport, TurnedTemplatesLookLikeTheViewedPage) {
  TempDir dir;
  for (int rotate : {90, 180, 270, -90, 450}) {
    SCOPED_TRACE(rotate);
    const std::string in = dir.fileStd("in.pdf");
    const std::string out = dir.fileStd("out.pdf");
    fixtures::PageSpec page;
    page.media = {0, 0, 200, 300};
    page.crop = Rect{0, 0, 200, 300};
    page.rotate = rotate;
    ASSERT_TRUE(fixtures::writePdf(in, {page}));
    const QImage viewed = Render(dir, in);

    auto doc = pdf::MakeDocument();
    ASSERT_TRUE(doc->CreateNewPDF(out));
    ASSERT_TRUE(doc->OpenImportFile(in));
    const pdf::Template turned =
        doc->RotateTemplate(doc->ImportPage(1), doc->GetInOrientation(1), false);
    const double w = doc->GetTemplateWidth(turned), h = doc->GetTemplateHeight(turned);
    const bool sideways = rotate % 180 != 0;
    EXPECT_EQ(w, sideways ? 300 : 200);
    EXPECT_EQ(h, sideways ? 200 : 300);
    doc->FreePDF();
    // Placed with the turned size on a sheet with a margin.
    ASSERT_TRUE(PlaceOnce(*doc, in, out, w, h, 0, 0, w, h, rotate)) << doc->LastError();
    const QImage placed = Render(dir, out);

    ASSERT_EQ(placed.size(), viewed.size());
    EXPECT_EQ(Find(placed, IsRed).Corner(placed), Find(viewed, IsRed).Corner(viewed));
    EXPECT_EQ(Find(placed, IsBlue).Corner(placed), Find(viewed, IsBlue).Corner(viewed));
    EXPECT_EQ(Find(placed, IsGreen).Corner(placed), Find(viewed, IsGreen).Corner(viewed));
  }
}

// A page imported once and placed 50 times is stored once: the file grows by
// the placement operators only.
TEST(QpdfDocumentImport, PlacementsReuseOneImportedPage) {
  TempDir dir;
  const std::string in = dir.fileStd("in.pdf");
  ASSERT_TRUE(fixtures::writeUniform(in, 2, 100, 100));
  auto write = [&](int placements, const std::string& out) {
    auto doc = pdf::MakeDocument();
    ASSERT_TRUE(doc->CreateNewPDF(out));
    ASSERT_TRUE(doc->OpenImportFile(in));
    for (int sheet = 0; sheet < 2; ++sheet) {
      ASSERT_TRUE(doc->Append());
      doc->SetPageWidth(1000);
      doc->SetPageHeight(1000);
      for (int i = 0; i < placements; ++i) {
        // As the engines do: import and turn per cell, get the same template back.
        const pdf::Template t = doc->RotateTemplate(doc->ImportPage(1), 90, false);
        doc->PlaceTemplateEx(t, (i % 10) * 100, (i / 10) * 100, 100, 100);
      }
    }
    ASSERT_TRUE(doc->CloseFile()) << doc->LastError();
  };
  const std::string one = dir.fileStd("one.pdf"), fifty = dir.fileStd("fifty.pdf");
  write(1, one);
  write(50, fifty);
  Parsed parsed(fifty);
  EXPECT_EQ(parsed.CountForms(), 1);
  const auto growth = QFileInfo(QString::fromStdString(fifty)).size() -
                      QFileInfo(QString::fromStdString(one)).size();
  // 2 x 49 more placements; one copy of the page alone is larger than 300 bytes.
  EXPECT_LT(growth, 2 * 49 * 20) << growth;
  const std::string content = parsed.Content(0);
  size_t draws = 0;
  for (size_t at = content.find(" Do"); at != std::string::npos; at = content.find(" Do", at + 1))
    ++draws;
  EXPECT_EQ(draws, 50u);
}

// Sheets that differ only in the page they carry share one content stream
// (each names its own page the same way in its resources), and each still
// shows its own page.
TEST(QpdfDocumentImport, SheetsThatDrawTheSameShareOneContentStream) {
  TempDir dir;
  const std::string in = dir.fileStd("in.pdf");
  const std::string out = dir.fileStd("out.pdf");
  ASSERT_TRUE(fixtures::writeUniform(in, 3, 100, 100));
  auto doc = pdf::MakeDocument();
  ASSERT_TRUE(doc->CreateNewPDF(out));
  ASSERT_TRUE(doc->OpenImportFile(in));
  for (int page : {1, 2, 3, 1}) {
    ASSERT_TRUE(doc->Append());
    doc->SetPageWidth(300);
    doc->SetPageHeight(300);
    doc->PlaceTemplateEx(doc->ImportPage(page), 100, 100, 100, 100);
    if (page == 3) doc->PlaceTemplateEx(doc->ImportPage(1), 0, 0, 100, 100);  // a sheet of its own
  }
  ASSERT_TRUE(doc->CloseFile()) << doc->LastError();
  Parsed parsed(out);
  ASSERT_EQ(parsed.pages.size(), 4u);
  auto contents = [&](size_t i) { return parsed.pages[i].getKey("/Contents").getObjGen(); };
  EXPECT_EQ(contents(0), contents(1));
  EXPECT_NE(contents(1), contents(2));
  EXPECT_EQ(contents(3), contents(0));
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const char* expected[] = {"P1", "P2", "P3", "P1"};
    QProcess text;
    text.start("pdftotext", {"-f", QString::number(i + 1), "-l", QString::number(i + 1),
                             QString::fromStdString(out), "-"});
    text.waitForFinished(60000);
    EXPECT_EQ(text.readAllStandardOutput().trimmed().left(2), expected[i]);
  }
}

// The page's own compressed stream is reused byte for byte; a content array
// is joined.
TEST(QpdfDocumentImport, CopiesContentStreamsWithoutRecoding) {
  TempDir dir;
  const std::string in = dir.fileStd("in.pdf");
  const std::string split = dir.fileStd("split.pdf");
  const std::string out = dir.fileStd("out.pdf");
  ASSERT_TRUE(fixtures::writeUniform(in, 1, 200, 200));
  // A second input whose page content is split in two streams between lines.
  std::string original_raw;
  {
    QPDF q;
    q.processFile(in.c_str());
    QPDFObjectHandle page = q.getAllPages().at(0);
    auto raw = page.getKey("/Contents").getRawStreamData();
    original_raw.assign(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize());
    const std::string text = StreamText(page.getKey("/Contents"));
    const size_t cut = text.find('\n', text.size() / 2) + 1;
    auto parts = QPDFObjectHandle::newArray();
    parts.appendItem(QPDFObjectHandle::newStream(&q, text.substr(0, cut)));
    parts.appendItem(QPDFObjectHandle::newStream(&q, text.substr(cut)));
    page.replaceKey("/Contents", parts);
    QPDFWriter w(q, split.c_str());
    w.write();
  }
  auto doc = pdf::MakeDocument();
  ASSERT_TRUE(PlaceOnce(*doc, in, out, 200, 200, 0, 0, 200, 200)) << doc->LastError();
  {
    Parsed parsed(out);
    auto form = parsed.pages.at(0).getKey("/Resources").getKey("/XObject").getKey("/Fm0");
    auto raw = form.getRawStreamData();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize()),
              original_raw);
    EXPECT_TRUE(form.getDict().getKey("/Filter").isNameAndEquals("/FlateDecode"));
  }
  const QImage whole = Render(dir, out);
  ASSERT_TRUE(PlaceOnce(*doc, split, out, 200, 200, 0, 0, 200, 200)) << doc->LastError();
  const QImage joined = Render(dir, out);
  EXPECT_GT(Find(joined, IsBlue).count, 0);
  EXPECT_EQ(joined, whole);
}

// A filter for tests, /TrelmCounted, that counts how often a stream is
// decoded; its data is stored as it is.
int g_counted_decodes = 0;

class CountedDecode : public QPDFStreamFilter {
  class PassOn : public Pipeline {
   public:
    explicit PassOn(Pipeline* next) : Pipeline("counted", next) {}
    void write(unsigned char const* data, size_t len) override { getNext()->write(data, len); }
    void finish() override { getNext()->finish(); }
  };

 public:
  Pipeline* getDecodePipeline(Pipeline* next) override {
    ++g_counted_decodes;
    pass_on_ = std::make_unique<PassOn>(next);
    return pass_on_.get();
  }

 private:
  std::unique_ptr<PassOn> pass_on_;
};

// A content array is decoded once, when its page is imported: a part that
// cannot be decoded, or decodes only in part, fails the import as the page's
// fault (so that a job finds it before it asks or writes anything), and the
// output is written from the parts as decoded then, however often the page
// is placed.
TEST(QpdfDocumentImport, DecodesAContentArrayOnceWhenItsPageIsImported) {
  TempDir dir;
  const std::string bad = dir.fileStd("bad.pdf");
  const std::string counted = dir.fileStd("counted.pdf");
  const std::string out = dir.fileStd("out.pdf");
  const std::string whole = dir.fileStd("whole.pdf");
  auto doc = pdf::MakeDocument();
  for (const fixtures::Damage damage :
       {fixtures::Damage::kUndecodablePart, fixtures::Damage::kPartCutInHalf}) {
    SCOPED_TRACE(static_cast<int>(damage));
    ASSERT_TRUE(fixtures::writeDamagedPage(bad, damage));
    ASSERT_TRUE(doc->CreateNewPDF(out));
    ASSERT_TRUE(doc->OpenImportFile(bad)) << doc->LastError();
    EXPECT_NE(doc->ImportPage(1), pdf::kNoTemplate) << doc->LastError();
    EXPECT_EQ(doc->ImportPage(2), pdf::kNoTemplate);
    EXPECT_EQ(doc->LastError(), "The page's content cannot be decoded.");
    EXPECT_TRUE(doc->InputAtFault());
    doc->FreePDF();
  }

  // The page's content in two parts that count their decodings.
  ASSERT_TRUE(WriteEdited(
      dir, counted,
      [](QPDF& q, QPDFObjectHandle page) {
        const std::string text = StreamText(page.getKey("/Contents"));
        const size_t cut = text.find('\n', text.size() / 2) + 1;
        auto parts = QPDFObjectHandle::newArray();
        for (const std::string& part : {text.substr(0, cut), text.substr(cut)}) {
          auto stream = QPDFObjectHandle::newStream(&q);
          stream.replaceStreamData(part, QPDFObjectHandle::newName("/TrelmCounted"),
                                   QPDFObjectHandle::newNull());
          parts.appendItem(stream);
        }
        page.replaceKey("/Contents", parts);
      },
      true));
  static const bool registered = [] {
    QPDF::registerStreamFilter("/TrelmCounted", [] { return std::make_shared<CountedDecode>(); });
    return true;
  }();
  ASSERT_TRUE(registered);
  ASSERT_TRUE(PlaceOnce(*doc, dir.fileStd("plain.pdf"), whole, 200, 200, 0, 0, 200, 200));
  // Kept in an unnamed file among the temporary files, or in memory where
  // none can be made there.
  for (const bool in_memory : {false, true}) {
    SCOPED_TRACE(in_memory ? "in memory" : "in a file");
    std::optional<TemporaryFilesIn> nowhere;
    if (in_memory) nowhere.emplace(dir.file("missing"));
    const int before = g_counted_decodes;
    ASSERT_TRUE(doc->CreateNewPDF(out));
    ASSERT_TRUE(doc->OpenImportFile(counted)) << doc->LastError();
    const pdf::Template t = doc->ImportPage(1);
    ASSERT_NE(t, pdf::kNoTemplate) << doc->LastError();
    EXPECT_EQ(g_counted_decodes - before, 2);
    for (int sheet = 0; sheet < 2; ++sheet) {
      ASSERT_TRUE(doc->Append());
      doc->SetPageWidth(200);
      doc->SetPageHeight(200);
      doc->PlaceTemplateEx(t, 0, 0, 200, 200);
    }
    ASSERT_TRUE(doc->CloseFile()) << doc->LastError();
    doc->FreePDF();
    EXPECT_EQ(g_counted_decodes - before, 2);
    EXPECT_EQ(Parsed(out).CountForms(), 1);
    EXPECT_EQ(Render(dir, out, 2), Render(dir, whole));
  }
}

// A page without content is blank and imported as such; content that the
// page names and the file does not hold fails the import as the page's
// fault, before anything is written, and leaves the other pages importable.
TEST(QpdfDocumentImport, NamesPageContentThatIsNotInTheFile) {
  TempDir dir;
  const std::string in = dir.fileStd("in.pdf");
  const std::string out = dir.fileStd("out.pdf");
  const auto damaged = [&](fixtures::Damage damage) {
    return [&in, damage] { return fixtures::writeDamagedPage(in, damage); };
  };
  const auto contents = [&](const std::function<QPDFObjectHandle(QPDFObjectHandle)>& of) {
    return [&dir, &in, of] {
      return WriteEdited(dir, in, [&of](QPDF&, QPDFObjectHandle page) {
        page.replaceKey("/Contents", of(page.getKey("/Contents")));
      });
    };
  };
  const std::string unreadable = "The page's content cannot be read.";
  const struct Case {
    const char* name;
    std::function<bool()> write;
    int page;             // the page in question; the others are whole
    std::string message;  // empty: imported
  } cases[] = {
      {"no /Contents", damaged(fixtures::Damage::kNoContents), 2, ""},
      {"an empty array",
       contents([](QPDFObjectHandle) { return QPDFObjectHandle::newArray(); }), 1, ""},
      {"a stream whose object is damaged", damaged(fixtures::Damage::kContentObjectDamaged), 2,
       unreadable},
      {"a number",
       contents([](QPDFObjectHandle) { return QPDFObjectHandle::newInteger(7); }), 1,
       unreadable},
      {"a part that is not in the file", damaged(fixtures::Damage::kMissingPart), 2, unreadable},
      {"a part that is null", damaged(fixtures::Damage::kNullPart), 2, unreadable},
      {"a part that is a number",
       contents([](QPDFObjectHandle own) {
         return QPDFObjectHandle::newArray({own, QPDFObjectHandle::newInteger(7)});
       }),
       1, unreadable},
  };
  auto doc = pdf::MakeDocument();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.write());
    ASSERT_TRUE(doc->CreateNewPDF(out));
    ASSERT_TRUE(doc->OpenImportFile(in)) << doc->LastError();
    const pdf::Template t = doc->ImportPage(c.page);
    if (c.message.empty()) {
      EXPECT_NE(t, pdf::kNoTemplate) << doc->LastError();
    } else {
      EXPECT_EQ(t, pdf::kNoTemplate);
      EXPECT_EQ(doc->LastError(), c.message);
      EXPECT_TRUE(doc->InputAtFault());
    }
    for (int page = 1; page <= doc->GetInPageCount(); ++page) {
      if (page != c.page) {
        EXPECT_NE(doc->ImportPage(page), pdf::kNoTemplate) << page;
      }
    }
    doc->FreePDF();
  }
}

// The joined content of a page is kept in the folder for temporary files
// until the output is written: where that folder cannot hold it, the import
// fails naming the folder, and not as the page's fault.
TEST(QpdfDocumentImport, NamesAFolderForTemporaryFilesThatCannotHoldJoinedContent) {
  TempDir dir;
  const std::string in = dir.fileStd("in.pdf");
  ASSERT_TRUE(fixtures::writeRuled(in, 2, 300, 500));  // content in arrays
  const QString folder = dir.file("temporary");
  ASSERT_TRUE(QDir().mkdir(folder));
  if (!TemporaryFilesIn::UnnamedFilesIn(folder))
    GTEST_SKIP() << "no unnamed files here: joined content is held in memory";
  const TemporaryFilesIn there(folder);
  auto doc = pdf::MakeDocument();
  ASSERT_TRUE(doc->CreateNewPDF(dir.fileStd("out.pdf")));
  ASSERT_TRUE(doc->OpenImportFile(in)) << doc->LastError();
  pdf::Template t = pdf::kNoTemplate;
  {
    const FileSizeLimit nothing(0);
    t = doc->ImportPage(2);
  }
  EXPECT_EQ(t, pdf::kNoTemplate);
  EXPECT_EQ(doc->LastError(),
            "The content of page 2 of \"in.pdf\" cannot be kept until the output is written: the "
            "folder for temporary files " +
                folder.toStdString() + " cannot hold it (File too large).");
  EXPECT_FALSE(doc->InputAtFault());
  doc->FreePDF();
}

// Prints and hides annotations as a printer does: only those with a normal
// appearance, the Print flag and not Hidden show.
TEST(QpdfDocumentImport, DrawsAnnotationsThatPrint) {
  TempDir dir;
  const std::string annotated = dir.fileStd("annotated.pdf");
  const std::string out = dir.fileStd("out.pdf");
  ASSERT_TRUE(WriteEdited(dir, annotated, [](QPDF& q, QPDFObjectHandle page) {
    auto annots = QPDFObjectHandle::newArray();
    auto add = [&](const char* rect, int flags, const char* colour) {
      annots.appendItem(
          Annotation(q, rect, flags, std::string(colour) + " rg 0 0 40 40 re f\n", 40));
    };
    add("[80 80 120 120]", 4, "1 0 1");   // prints: magenta in the middle
    add("[80 140 120 180]", 0, "0 1 1");  // screen only
    add("[80 20 120 60]", 6, "0 1 1");    // prints but hidden
    page.replaceKey("/Annots", annots);
  }));
  auto doc = pdf::MakeDocument();
  ASSERT_TRUE(PlaceOnce(*doc, annotated, out, 200, 200, 0, 0, 200, 200)) << doc->LastError();
  const QImage img = Render(dir, out);
  const Blob magenta =
      Find(img, [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) > 200; });
  EXPECT_NEAR(magenta.left, 40, 1);
  EXPECT_NEAR(magenta.right, 59, 1);
  EXPECT_NEAR(magenta.top, 40, 1);
  EXPECT_EQ(
      Find(img, [](QRgb c) { return qRed(c) < 80 && qGreen(c) > 200 && qBlue(c) > 200; }).count, 0);
}

// The appearance drawn is the one a printer draws: the normal appearance when
// it is one stream, whatever state /AS names (signature boxes and notes carry
// one); the state /AS names when the normal appearance holds several; nothing
// for a state that is not there, nor for annotations that do not print.
TEST(QpdfDocumentImport, DrawsTheAppearanceAPrinterDraws) {
  constexpr int kPrint = 4, kHidden = 2, kNoRotate = 16, kNoView = 32, kLocked = 128;
  const struct {
    const char* name;
    int flags;
    bool states;  // /N holds the states /On (magenta) and /Off (cyan), else is one magenta stream
    const char* state;    // /AS, or none
    int rotate;           // the page's /Rotate
    bool (*shown)(QRgb);  // the colour drawn, or none
  } cases[] = {
      {"one stream", kPrint, false, nullptr, 0, IsMagenta},
      {"one stream beside a state", kPrint, false, "/Off", 0, IsMagenta},
      {"a signature box: Print, NoRotate, Locked", kPrint | kNoRotate | kLocked, false, "/Off", 0,
       IsMagenta},
      {"the same on a turned page", kPrint | kNoRotate | kLocked, false, "/Off", 90, IsMagenta},
      {"states, /On chosen", kPrint, true, "/On", 0, IsMagenta},
      {"states, /Off chosen", kPrint, true, "/Off", 0, IsCyan},
      {"states, a state that is not there", kPrint, true, "/Gone", 0, nullptr},
      {"states, none chosen", kPrint, true, nullptr, 0, nullptr},
      {"one stream beside a state, not printed", 0, false, "/Off", 0, nullptr},
      {"one stream beside a state, hidden", kPrint | kHidden, false, "/Off", 0, nullptr},
      {"not on screen, not printed", kNoView, false, "/Off", 0, nullptr},
      {"not on screen, printed", kNoView | kPrint, false, "/Off", 0, IsMagenta},
  };
  TempDir dir;
  const std::string in = dir.fileStd("in.pdf");
  const std::string out = dir.fileStd("out.pdf");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteEdited(dir, in, [&c](QPDF& q, QPDFObjectHandle page) {
      const std::string magenta = "0 1 0 0 k 0 0 40 40 re f\n", cyan = "1 0 0 0 k 0 0 40 40 re f\n";
      auto normal = QPDFObjectHandle::newDictionary();
      if (c.states) {
        normal.replaceKey("/On", AppearanceForm(q, magenta, 40));
        normal.replaceKey("/Off", AppearanceForm(q, cyan, 40));
      }
      QPDFObjectHandle annot = Annotation(q, "[80 80 120 120]", c.flags, magenta, 40);
      if (c.states) annot.getKey("/AP").replaceKey("/N", normal);
      if (c.state) annot.replaceKey("/AS", QPDFObjectHandle::newName(c.state));
      page.replaceKey("/Annots", QPDFObjectHandle::newArray({annot}));
      if (c.rotate) page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(c.rotate));
    }));
    auto doc = pdf::MakeDocument();
    ASSERT_TRUE(PlaceOnce(*doc, in, out, 200, 200, 0, 0, 200, 200)) << doc->LastError();
    const QImage img = Render(dir, out);
    const int magenta = Find(img, IsMagenta).count, cyan = Find(img, IsCyan).count;
    if (c.shown == IsMagenta) {
      // The whole 40 x 40 pt square (20 x 20 px), and nothing else.
      EXPECT_NEAR(magenta, 400, 40);
      EXPECT_EQ(cyan, 0);
    } else if (c.shown == IsCyan) {
      EXPECT_NEAR(cyan, 400, 40);
      EXPECT_EQ(magenta, 0);
    } else {
      EXPECT_EQ(magenta + cyan, 0);
    }
  }
}

// A page from a layout program with transparency: a CMYK transparency group
// and a multiply blend. The placed form carries the page's group (so the
// blend happens in the page's colour space, not the sheet's) and looks like
// the page, with and without an annotation drawn over it.
TEST(QpdfDocumentImport, KeepsThePageTransparencyGroup) {
  TempDir dir;
  for (bool annotated : {false, true}) {
    SCOPED_TRACE(annotated ? "with a printing annotation" : "page content only");
    const std::string in = dir.fileStd("in.pdf");
    const std::string out = dir.fileStd("out.pdf");
    ASSERT_TRUE(WriteEdited(dir, in, [annotated](QPDF& q, QPDFObjectHandle page) {
      page.replaceKey("/Group",
                      QPDFObjectHandle::parse(
                          "<< /Type /Group /S /Transparency /CS /DeviceCMYK /I true /K false >>"));
      QPDFObjectHandle resources = page.getKey("/Resources");
      resources.replaceKey("/ExtGState",
                           QPDFObjectHandle::parse("<< /Mul << /BM /Multiply /ca 0.7 >> >>"));
      QPDFPageObjectHelper(page).addPageContents(
          QPDFObjectHandle::newStream(
              &q, "q /Mul gs 1 0 0 0 k 40 40 80 80 re f 0 1 0 0 k 80 80 80 80 re f Q\n"),
          false);
      if (annotated) {
        page.replaceKey("/Annots",
                        QPDFObjectHandle::newArray({Annotation(q, "[150 20 170 40]", 4,
                                                               "0 0 1 0 k 0 0 20 20 re f\n", 20)}));
      }
    }));
    auto doc = pdf::MakeDocument();
    ASSERT_TRUE(PlaceOnce(*doc, in, out, 200, 200, 0, 0, 200, 200)) << doc->LastError();
    {
      Parsed parsed(out);
      QPDFObjectHandle form =
          parsed.pages.at(0).getKey("/Resources").getKey("/XObject").getKey("/Fm0");
      QPDFObjectHandle group = form.getDict().getKey("/Group");
      ASSERT_TRUE(group.isDictionary());
      EXPECT_TRUE(group.getKey("/S").isNameAndEquals("/Transparency"));
      EXPECT_TRUE(group.getKey("/CS").isNameAndEquals("/DeviceCMYK"));
      EXPECT_TRUE(group.getKey("/I").isBool() && group.getKey("/I").getBoolValue());
      EXPECT_TRUE(group.getKey("/K").isBool() && !group.getKey("/K").getBoolValue());
      // The sheet itself gets no group of its own.
      EXPECT_FALSE(parsed.pages.at(0).hasKey("/Group"));
    }
    const QImage page = Render(dir, in), placed = Render(dir, out);
    ASSERT_EQ(placed.size(), page.size());
    int differing = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QRgb a = page.pixel(x, y), b = placed.pixel(x, y);
        if (std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                      std::abs(qBlue(a) - qBlue(b))}) > 24)
          ++differing;
      }
    // Anti-aliased edges may differ by a shade; no area may.
    EXPECT_LT(differing, page.width() * page.height() / 100) << differing;
  }
}

// Optional content keeps its state: a layer hidden in the input stays hidden
// on the sheet, a shown one shows, also inside an annotation of a hidden layer.
TEST(QpdfDocumentImport, KeepsTheStateOfOptionalContent) {
  TempDir dir;
  const std::string in = dir.fileStd("in.pdf");
  const std::string out = dir.fileStd("out.pdf");
  ASSERT_TRUE(WriteEdited(dir, in, [](QPDF& q, QPDFObjectHandle page) {
    QPDFObjectHandle hidden = AddLayers(q, page, false);
    // A cyan annotation on the hidden layer.
    QPDFObjectHandle annot = Annotation(q, "[150 20 170 40]", 4, "1 0 0 0 k 0 0 20 20 re f\n", 20);
    annot.replaceKey("/OC", hidden);
    page.replaceKey("/Annots", QPDFObjectHandle::newArray({annot}));
  }));
  auto doc = pdf::MakeDocument();
  ASSERT_TRUE(PlaceOnce(*doc, in, out, 200, 200, 0, 0, 200, 200)) << doc->LastError();
  const QImage page = Render(dir, in), placed = Render(dir, out);
  EXPECT_EQ(Find(page, IsCyan).count, 0);
  EXPECT_GT(Find(page, IsMagenta).count, 0);
  EXPECT_EQ(Find(placed, IsCyan).count, 0);
  EXPECT_EQ(Find(placed, IsMagenta).count, Find(page, IsMagenta).count);
}

// Layers of two inputs on one output each keep their default state, also
// when one input hides every layer that it does not list as shown.
TEST(QpdfDocumentImport, LayersOfTwoInputsKeepTheirState) {
  TempDir dir;
  const std::string out = dir.fileStd("out.pdf");
  auto layered = [](bool base_off) {
    return [base_off](QPDF& q, QPDFObjectHandle page) { AddLayers(q, page, base_off); };
  };
  const std::string first = dir.fileStd("first.pdf"), second = dir.fileStd("second.pdf");
  for (const auto& [order, a, b] : {std::tuple{"OFF list, then base OFF", false, true},
                                    std::tuple{"base OFF, then OFF list", true, false}}) {
    SCOPED_TRACE(order);
    ASSERT_TRUE(WriteEdited(dir, first, layered(a)));
    ASSERT_TRUE(WriteEdited(dir, second, layered(b)));
    auto doc = pdf::MakeDocument();
    ASSERT_TRUE(doc->CreateNewPDF(out));
    for (const std::string& in : {first, second}) {
      ASSERT_TRUE(doc->OpenImportFile(in));
      ASSERT_TRUE(doc->Append());
      doc->SetPageWidth(200);
      doc->SetPageHeight(200);
      doc->PlaceTemplateEx(doc->ImportPage(1), 0, 0, 200, 200);
    }
    ASSERT_TRUE(doc->CloseFile()) << doc->LastError();
    for (int page : {1, 2}) {
      SCOPED_TRACE(page);
      const QImage img = Render(dir, out, page);
      EXPECT_EQ(Find(img, IsCyan).count, 0);
      EXPECT_GT(Find(img, IsMagenta).count, 0);
    }
  }
}

// --- Drawing ---------------------------------------------------------------------

TEST(QpdfDocumentDrawing, WritesCmykPathsAndFreshPages) {
  TempDir dir;
  const std::string out = dir.fileStd("out.pdf");
  auto doc = pdf::MakeDocument();
  ASSERT_TRUE(doc->CreateNewPDF(out));
  ASSERT_TRUE(doc->Append());
  doc->SetPageWidth(300.5);
  doc->SetPageHeight(200);
  doc->SetColorSpace(pdf::kDeviceCMYK);
  EXPECT_EQ(doc->GetColorSpace(), pdf::kDeviceCMYK);
  doc->SetFillColor({0.1, 1.5, -0.2, 0.25});  // clamped to 0..1
  doc->SetStrokeColor({1, 0, 0, 0});
  doc->SetLineWidth(0.3);
  doc->MoveTo(10, 20);
  doc->LineTo(30.5, 40);
  doc->StrokePath();
  doc->SaveGraphicState();
  doc->Rectangle(1, 2, 3, 4, 10);
  doc->ClipPath(1, 10);
  doc->TranslateCoords(5, 6);
  doc->RotateCoords(90, 7, 8);
  doc->DrawCircle(50, 50, 10, 3);
  doc->RestoreGraphicState();
  doc->RestoreGraphicState();  // one too many: ignored
  doc->SaveGraphicState();     // left open: closed at the page's end
  doc->SetLineWidth(5);
  ASSERT_TRUE(doc->Append());
  doc->MoveTo(0, 0);
  doc->LineTo(1, 1);
  doc->StrokePath();
  ASSERT_TRUE(doc->CloseFile()) << doc->LastError();

  Parsed parsed(out);
  ASSERT_EQ(parsed.pages.size(), 2u);
  EXPECT_EQ(QPDFPageObjectHelper(parsed.pages[0]).getMediaBox().unparse(), "[ 0 0 300.5 200 ]");
  EXPECT_EQ(QPDFPageObjectHelper(parsed.pages[1]).getMediaBox().unparse(), "[ 0 0 595.28 841.89 ]");
  EXPECT_EQ(parsed.Content(0),
            "0.1 1 0 0.25 k\n"
            "1 0 0 0 K\n"
            "0.3 w\n"
            "10 20 m\n30.5 40 l\nS\n"
            "q\n"
            "1 2 3 4 re\nW n\n"
            "1 0 0 1 5 6 cm\n"
            "0 1 -1 0 7 8 cm\n"
            "60 50 m\n"
            "60 55.522847 55.522847 60 50 60 c\n"
            "44.477153 60 40 55.522847 40 50 c\n"
            "40 44.477153 44.477153 40 50 40 c\n"
            "55.522847 40 60 44.477153 60 50 c\n"
            "f\n"
            "Q\n"
            "q\n5 w\nQ\n");
  // The second page starts from the defaults: nothing of the first carries over.
  EXPECT_EQ(parsed.Content(1), "0 0 m\n1 1 l\nS\n");
}

// A disc without radius would be a fill of no area, which some renderers
// paint as a dot: nothing of it is written.
TEST(QpdfDocumentDrawing, ADiscWithoutRadiusIsNotWritten) {
  TempDir dir;
  const std::string out = dir.fileStd("out.pdf");
  auto doc = pdf::MakeDocument();
  ASSERT_TRUE(doc->CreateNewPDF(out));
  ASSERT_TRUE(doc->Append());
  doc->SetColorSpace(pdf::kDeviceCMYK);
  doc->DrawCircle(50, 50, 0, 3);
  doc->DrawCircle(50, 50, -1, 3);
  doc->MoveTo(0, 0);
  doc->LineTo(1, 1);
  doc->StrokePath();
  ASSERT_TRUE(doc->CloseFile()) << doc->LastError();
  Parsed parsed(out);
  ASSERT_EQ(parsed.pages.size(), 1u);
  EXPECT_EQ(parsed.Content(0), "0 0 m\n1 1 l\nS\n");
}

// Numbers in content streams are the same under a locale whose decimal
// separator is a comma.
TEST(QpdfDocumentDrawing, NumbersIgnoreTheLocale) {
  TempDir dir;
  // Build a German locale into the temporary folder; the image may have none installed.
  QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", dir.file("de_DE.UTF-8")});
  const QByteArray old_locpath = qgetenv("LOCPATH");
  qputenv("LOCPATH", dir.path().toUtf8());
  const std::string old_c = setlocale(LC_ALL, nullptr);
  const std::locale old_cpp;
  if (!setlocale(LC_ALL, "de_DE.UTF-8")) {
    qputenv("LOCPATH", old_locpath);
    GTEST_SKIP() << "no German locale can be made here";
  }
  std::locale::global(std::locale("de_DE.UTF-8"));
  char probe[16];
  snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_STREQ(probe, "1,5");

  const std::string in = dir.fileStd("in.pdf");
  const std::string out = dir.fileStd("out.pdf");
  fixtures::PageSpec page;
  page.media = {0, 0, 210.5, 297.25};
  ASSERT_TRUE(fixtures::writePdf(in, {page}));
  auto doc = pdf::MakeDocument();
  ASSERT_TRUE(doc->CreateNewPDF(out));
  ASSERT_TRUE(doc->OpenImportFile(in));
  EXPECT_EQ(doc->GetInBBox(1, pdf::kMediaBox), (Rect{0, 0, 210.5, 297.25}));
  const pdf::Template t = doc->ImportPage(1);
  ASSERT_TRUE(doc->Append());
  doc->SetPageWidth(1000.75);
  doc->SetFillColor({0.5, 0.25, 0, 1});
  doc->TranslateCoords(1.5, -2.25);
  doc->PlaceTemplateEx(t, 0.5, 0.5, 105.25, 148.625);
  ASSERT_TRUE(doc->CloseFile()) << doc->LastError();

  setlocale(LC_ALL, old_c.c_str());
  std::locale::global(old_cpp);
  qputenv("LOCPATH", old_locpath);

  Parsed parsed(out);
  EXPECT_EQ(parsed.Content(0),
            "0.5 0.25 0 1 k\n1 0 0 1 1.5 -2.25 cm\nq\n0.5 0 0 0.5 0.5 0.5 cm\n/Fm0 Do\nQ\n");
  EXPECT_EQ(QPDFPageObjectHelper(parsed.pages[0]).getMediaBox().unparse(),
            "[ 0 0 1000.75 841.89 ]");
  auto form = parsed.pages[0].getKey("/Resources").getKey("/XObject").getKey("/Fm0");
  EXPECT_EQ(form.getDict().getKey("/BBox").unparse(), "[ 0 0 210.5 297.25 ]");
}

TEST(QpdfDocumentDrawing, WritesTextThatCanBeCopiedOut) {
  TempDir dir;
  const std::string out = dir.fileStd("out.pdf");
  auto doc = pdf::MakeDocument();
  ASSERT_TRUE(doc->CreateNewPDF(out));
  ASSERT_TRUE(doc->Append());
  doc->SetPageWidth(400);
  doc->SetPageHeight(200);
  ASSERT_TRUE(doc->SetFont("DejaVu Sans", pdf::kRegular, 20, true, 39)) << doc->LastError();
  const double width = doc->GetTextWidth("Größe");
  EXPECT_GT(width, 40);
  EXPECT_LT(doc->GetDescent(), 0);
  doc->SetFillColor({0, 0, 0, 1});
  doc->WriteText(50, 100, "Größe");
  ASSERT_TRUE(doc->SetFont("Helvetica", pdf::kRegular, 10, true, 39)) << doc->LastError();
  doc->WriteText(50, 40, "Job: Ærø 2024 – 5×");
  ASSERT_TRUE(doc->CloseFile()) << doc->LastError();

  QProcess p;
  p.start("pdftotext", {"-bbox", QString::fromStdString(out), "-"});
  p.waitForFinished(60000);
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(html.contains("Ærø")) << html.toStdString();
  EXPECT_TRUE(html.contains("5×")) << html.toStdString();
  // The word box of "Größe" spans the measured width from x = 50.
  const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">Größe</word>)re");
  const auto m = word.match(html);
  ASSERT_TRUE(m.hasMatch()) << html.toStdString();
  EXPECT_NEAR(m.captured(1).toDouble(), 50, 0.5);
  EXPECT_NEAR(m.captured(2).toDouble(), 50 + width, 0.5);
}

// --- Writing ----------------------------------------------------------------------

// When the file cannot be written, CloseFile says so, the older output stays
// as it was and no temporary file is left behind.
TEST(QpdfDocumentWriting, FailedWriteKeepsTheOlderFile) {
  TempDir dir;
  const QString folder = dir.file("jobs");
  QDir().mkpath(folder);
  ASSERT_TRUE(writeAll(folder + "/plain.txt", "not a folder"));
  QDir().mkpath(folder + "/busy.pdf");
  ASSERT_TRUE(writeAll(folder + "/busy.pdf/keep.txt", "x"));
  ASSERT_TRUE(writeAll(folder + "/big.pdf", "the older output"));

  struct Case {
    const char* name;
    QString target;
    rlim_t size_limit;  // RLIM_INFINITY: none
  };
  const Case cases[] = {
      {"folder is a file", folder + "/plain.txt/out.pdf", RLIM_INFINITY},
      {"target is a folder", folder + "/busy.pdf", RLIM_INFINITY},
      // Root may write anywhere; a file size limit makes the write fail half-way.
      {"write fails", folder + "/big.pdf", 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList before = entriesOf(folder);
    const QByteArray old_bytes = readAll(folder + "/big.pdf");
    auto doc = pdf::MakeDocument();
    ASSERT_TRUE(doc->CreateNewPDF(c.target.toStdString()));
    for (int i = 0; i < 400; ++i) {
      ASSERT_TRUE(doc->Append());
      doc->MoveTo(i, i);
      doc->LineTo(i * 2.5, i * 3.25);
      doc->StrokePath();
    }
    bool closed = true;
    {
      const FileSizeLimit limit(c.size_limit);
      closed = doc->CloseFile();
    }

    EXPECT_FALSE(closed);
    EXPECT_NE(doc->LastError().find("cannot be written"), std::string::npos) << doc->LastError();
    EXPECT_FALSE(doc->InputAtFault());
    EXPECT_EQ(entriesOf(folder), before);
    EXPECT_EQ(readAll(folder + "/big.pdf"), old_bytes);
    EXPECT_TRUE(QFileInfo(folder + "/busy.pdf/keep.txt").exists());
    doc->FreePDF();
  }
}

// An input that goes bad after its pages were imported (qpdf reads page
// content only while writing) fails the write as the input's fault, naming
// the input and not the output, without a crash or a partial file.
TEST(QpdfDocumentWriting, InputDamagedBeforeWritingFailsCleanly) {
  TempDir dir;
  const std::string in = dir.fileStd("in.pdf");
  const std::string out = dir.fileStd("out.pdf");
  ASSERT_TRUE(fixtures::writeBulky(in, 3));
  auto doc = pdf::MakeDocument();
  ASSERT_TRUE(doc->CreateNewPDF(out));
  ASSERT_TRUE(doc->OpenImportFile(in));
  const pdf::Template t = doc->ImportPage(2);
  ASSERT_TRUE(doc->Append());
  doc->PlaceTemplateEx(t, 0, 0, 300, 300);
  ASSERT_TRUE(writeAll(QString::fromStdString(in), "%PDF-1.4\n"));
  EXPECT_FALSE(doc->CloseFile());
  EXPECT_TRUE(doc->InputAtFault());
  EXPECT_EQ(doc->LastError(),
            "The file \"in.pdf\" has changed or was cut short since it was opened (unexpected EOF "
            "reading stream data).");
  EXPECT_EQ(entriesOf(dir.path()), QStringList({"in.pdf", "xdg"}));
}

// The output states the highest PDF version of its inputs, and at least 1.7;
// a header that states no version a PDF can have (a damaged one) is no
// failure of the output: the output states its own.
TEST(QpdfDocumentWriting, StatesTheHighestVersionOfItsInputs) {
  TempDir dir;
  const std::string in = dir.fileStd("in.pdf");
  const std::string out = dir.fileStd("out.pdf");
  const struct {
    const char* stated;
    const char* written;
  } cases[] = {{"1.5", "1.7"}, {"2.0", "2.0"}, {"9999999999999999.99", "1.7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stated);
    ASSERT_TRUE(fixtures::writeMediaBoxText(in, 1, "[0 0 200 200]", c.stated));
    auto doc = pdf::MakeDocument();
    ASSERT_TRUE(PlaceOnce(*doc, in, out, 200, 200, 0, 0, 200, 200)) << doc->LastError();
    EXPECT_EQ(Parsed(out).qpdf->getPDFVersion(), c.written);
  }
}

// Every stream of an input is written as it is stored, never decoded: page
// content in LZW, whole or ending in a code no decoder can read, and a font
// program under /Filter [/FlateDecode] that cannot be decoded are copied
// byte for byte, and the page prints as the input does.
TEST(QpdfDocumentWriting, WritesTheStreamsOfAnInputAsTheyAreStored) {
  TempDir dir;
  const std::string in = dir.fileStd("in.pdf");
  const std::string out = dir.fileStd("out.pdf");
  const struct {
    const char* name;
    fixtures::Damage damage;
    const char* filter;  // of the stream copied
  } cases[] = {
      {"page content in LZW", fixtures::Damage::kLzw, "/LZWDecode"},
      {"page content in LZW that ends in a bad code", fixtures::Damage::kLzwBadCode,
       "/LZWDecode"},
      {"a font program that cannot be decoded", fixtures::Damage::kBrokenFontProgram,
       "[ /FlateDecode ]"},
  };
  // The bytes of every stream stored with that filter.
  const auto stored = [](const std::string& pdf, const std::string& filter) {
    Parsed parsed(pdf);
    std::vector<std::string> streams;
    for (auto& object : parsed.qpdf->getAllObjects()) {
      if (!object.isStream() || object.getDict().getKey("/Filter").unparse() != filter) continue;
      auto raw = object.getRawStreamData();
      streams.emplace_back(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize());
    }
    return streams;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(fixtures::writeDamagedPage(in, c.damage));
    auto doc = pdf::MakeDocument();
    ASSERT_TRUE(WriteSheet(*doc, out, 595.28, 841.89, [&](pdf::Document& d) {
      ASSERT_TRUE(d.OpenImportFile(in)) << d.LastError();
      d.PlaceTemplateEx(d.ImportPage(2), 0, 0, 595.28, 841.89);
    })) << doc->LastError();
    const std::vector<std::string> copied = stored(in, c.filter);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(stored(out, c.filter), copied);
    // But for the last column of pixels, which the form's box cuts in two.
    const auto inside = [](const QImage& page) {
      return page.copy(0, 0, page.width() - 1, page.height());
    };
    const QImage printed = inside(Render(dir, out));
    EXPECT_GT(Find(printed, IsRed).count, 0);
    EXPECT_EQ(printed, inside(Render(dir, in, 2)));
  }
}

// After FreePDF the object serves the next job with nothing of the last one;
// an output without a path is only held in memory.
TEST(QpdfDocumentWriting, NextJobStartsClean) {
  TempDir dir;
  const std::string in1 = dir.fileStd("first.pdf"), in2 = dir.fileStd("second.pdf");
  const std::string out1 = dir.fileStd("first_ups.pdf"), out2 = dir.fileStd("second_ups.pdf");
  ASSERT_TRUE(fixtures::writeUniform(in1, 3, 100, 100));
  ASSERT_TRUE(fixtures::writeUniform(in2, 1, 200, 50));
  auto doc = pdf::MakeDocument();
  ASSERT_TRUE(WriteSheet(*doc, out1, 100, 100, [&](pdf::Document& d) {
    ASSERT_TRUE(d.OpenImportFile(in1));
    ASSERT_TRUE(d.SetFont("DejaVu Sans", pdf::kRegular, 8, true, 39));
    d.SetFillColor({1, 0, 0, 0});
    d.SetLineWidth(3);
    d.PlaceTemplateEx(d.RotateTemplate(d.ImportPage(3), 90, false), 0, 0, 100, 100);
    d.WriteText(1, 1, "first");
  })) << doc->LastError();
  EXPECT_EQ(doc->GetInPageCount(), 0);  // FreePDF released the source

  const QStringList before = entriesOf(dir.path());
  ASSERT_TRUE(doc->OpenImportFile(in2));
  ASSERT_TRUE(doc->CreateNewPDF(""));
  EXPECT_EQ(doc->GetInBBox(1, pdf::kMediaBox), (Rect{0, 0, 200, 50}));
  ASSERT_TRUE(doc->CloseFile());
  doc->FreePDF();
  EXPECT_EQ(entriesOf(dir.path()), before);

  ASSERT_TRUE(WriteSheet(*doc, out2, 200, 50, [&](pdf::Document& d) {
    ASSERT_TRUE(d.OpenImportFile(in2));
    d.WriteText(1, 1, "no font set in this job");
    d.PlaceTemplateEx(d.ImportPage(1), 0, 0, 200, 50);
  })) << doc->LastError();
  Parsed parsed(out2);
  ASSERT_EQ(parsed.pages.size(), 1u);
  EXPECT_EQ(parsed.CountForms(), 1);
  EXPECT_EQ(parsed.Content(0), "q\n1 0 0 1 0 0 cm\n/Fm0 Do\nQ\n");
  auto form = parsed.pages[0].getKey("/Resources").getKey("/XObject").getKey("/Fm0");
  EXPECT_EQ(form.getDict().getKey("/BBox").unparse(), "[ 0 0 200 50 ]");
  EXPECT_FALSE(parsed.pages[0].getKey("/Resources").hasKey("/Font"));
}

}  // namespace
