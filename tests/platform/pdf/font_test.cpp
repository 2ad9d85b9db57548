#include "platform/pdf/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CID_H
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <gtest/gtest.h>
#include <hb-subset.h>
#include <map>
#include <memory>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <string>
#include <vector>

#include "platform/pdf/document.h"
#include "support/temp_dir.h"

namespace {

std::unique_ptr<pdf::EmbeddedFont> LoadOrFail(const std::string& family,
                                              const std::string& style = "Normal") {
  std::string error;
  auto font = pdf::EmbeddedFont::Load(family, style, &error);
  EXPECT_TRUE(font) << family << " " << style << ": " << error;
  return font;
}

// Runs body under a fontconfig that knows only the given font files (none:
// no font at all), then returns to the system's fontconfig.
template <typename Body>
void WithOnly(const std::vector<std::string>& files, Body body) {
  FcConfig* previous = FcConfigReference(nullptr);
  FcConfig* only = FcConfigCreate();
  for (const std::string& f : files) {
    EXPECT_TRUE(FcConfigAppFontAddFile(only, reinterpret_cast<const FcChar8*>(f.c_str()))) << f;
  }
  if (FcConfigSetCurrent(only)) body();
  FcConfigSetCurrent(previous);
  FcConfigDestroy(previous);
  FcConfigDestroy(only);
}

std::unique_ptr<pdf::EmbeddedFont> LoadWithOnly(const std::vector<std::string>& files,
                                                const std::string& family, std::string* error) {
  std::unique_ptr<pdf::EmbeddedFont> font;
  WithOnly(files, [&] { font = pdf::EmbeddedFont::Load(family, "Normal", error); });
  return font;
}

// Writes the subset of a font file's face that holds the given characters;
// false when it cannot be made.
bool WriteSubset(const std::string& source, const std::u32string& chars, const std::string& path) {
  hb_blob_t* blob = hb_blob_create_from_file(source.c_str());
  hb_face_t* face = hb_face_create(blob, 0);
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  for (char32_t c : chars) hb_set_add(hb_subset_input_unicode_set(input), c);
  hb_face_t* subset = hb_subset_or_fail(face, input);
  bool written = false;
  if (subset) {
    hb_blob_t* bytes = hb_face_reference_blob(subset);
    unsigned length = 0;
    const char* data = hb_blob_get_data(bytes, &length);
    written = writeAll(QString::fromStdString(path), QByteArray(data, length));
    hb_blob_destroy(bytes);
    hb_face_destroy(subset);
  }
  hb_subset_input_destroy(input);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  return written;
}

// What fontconfig lists of the installed faces that match pattern (which it
// takes): each face's values of the objects, in the order asked.
std::vector<std::vector<std::string>> Listed(FcPattern* pattern,
                                             const std::vector<const char*>& objects) {
  FcObjectSet* set = FcObjectSetCreate();
  for (const char* o : objects) FcObjectSetAdd(set, o);
  FcFontSet* fonts = FcFontList(nullptr, pattern, set);
  std::vector<std::vector<std::string>> out;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    std::vector<std::string> values;
    for (const char* o : objects) {
      FcChar8* value = nullptr;
      FcPatternGetString(fonts->fonts[i], o, 0, &value);
      values.push_back(value ? reinterpret_cast<const char*>(value) : "");
    }
    out.push_back(values);
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(set);
  FcPatternDestroy(pattern);
  return out;
}

// An installed OpenType or TrueType file of a family; empty when none is.
std::string InstalledFile(const std::string& family) {
  for (const auto& face :
       Listed(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family.c_str(), nullptr),
              {FC_FILE, FC_FONTFORMAT})) {
    if (face[1] == "CFF" || face[1] == "TrueType") return face[0];
  }
  return {};
}

struct Line {
  double x;
  double y;
  std::string text;
};

std::string Fmt(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
  return std::string(buf, r.ptr);
}

constexpr double kPageWidth = 500;
constexpr double kPageHeight = 300;

// A one-page PDF whose content draws each line with the font, as the
// document object does: BT /F1 size Tf x y Td <codes> Tj ET.
void WriteTextPdf(const std::string& path, pdf::EmbeddedFont& font, double size,
                  const std::vector<Line>& lines) {
  QPDF pdf;
  pdf.emptyPDF();
  std::string content;
  for (const Line& l : lines) {
    content += "BT /F1 " + Fmt(size) + " Tf " + Fmt(l.x) + " " + Fmt(l.y) + " Td " +
               font.EncodeText(l.text) + " Tj ET\n";
  }
  QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
  fonts.replaceKey("/F1", font.FontDictionary(pdf));
  QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
  resources.replaceKey("/Font", fonts);
  QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
  page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
  page.replaceKey("/MediaBox", QPDFObjectHandle::parse("[0 0 " + Fmt(kPageWidth) + " " +
                                                       Fmt(kPageHeight) + "]"));
  page.replaceKey("/Resources", resources);
  page.replaceKey("/Contents", pdf.newStream(content));
  QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
  std::string error;
  ASSERT_TRUE(font.Finish(pdf, &error)) << error;
  QPDFWriter writer(pdf, path.c_str());
  writer.write();
}

struct ToolResult {
  int exit_code = -1;
  QByteArray out;
};

ToolResult RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  ToolResult r;
  if (!p.waitForFinished(60000)) return r;
  r.exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput() + p.readAllStandardError();
  return r;
}

// The lines of text pdftotext copies out of the file.
std::vector<std::string> CopiedLines(const std::string& path) {
  ToolResult r = RunTool("pdftotext", {"-raw", "-enc", "UTF-8", QString::fromStdString(path), "-"});
  EXPECT_EQ(r.exit_code, 0) << r.out.toStdString();
  std::vector<std::string> lines;
  for (const QString& l : QString::fromUtf8(r.out).split('\n')) {
    QString t = l;
    t.remove('\f');
    if (!t.trimmed().isEmpty()) lines.push_back(t.toStdString());
  }
  return lines;
}

// A greyscale rendering of the page's first page at dpi, black on white.
struct Raster {
  int width = 0;
  int height = 0;
  double scale = 1;  // pixels per point
  std::vector<unsigned char> px;

  // Horizontal ink extent, in points, of the band of rows between two
  // heights on the page; negative when the band holds no ink.
  double InkWidth(double y_low, double y_high) const {
    const int row0 = std::max(0, static_cast<int>((kPageHeight - y_high) * scale));
    const int row1 = std::min(height, static_cast<int>((kPageHeight - y_low) * scale));
    int left = width, right = -1;
    for (int r = row0; r < row1; ++r) {
      for (int c = 0; c < width; ++c) {
        if (px[static_cast<size_t>(r) * width + c] < 128) {
          left = std::min(left, c);
          right = std::max(right, c);
        }
      }
    }
    return right < 0 ? -1 : (right - left + 1) / scale;
  }
};

Raster Render(const TempDir& dir, const std::string& path, int dpi) {
  Raster raster;
  const QString base = dir.file("render");
  ToolResult r = RunTool("pdftoppm", {"-r", QString::number(dpi), "-gray", "-singlefile",
                                      QString::fromStdString(path), base});
  EXPECT_EQ(r.exit_code, 0) << r.out.toStdString();
  const QByteArray pgm = readAll(base + ".pgm");
  // P5 <width> <height> <maxval> then one byte per pixel.
  const QList<QByteArray> head = pgm.left(64).simplified().split(' ');
  if (head.size() < 4 || head[0] != "P5") {
    ADD_FAILURE() << "pdftoppm gave no greyscale image";
    return raster;
  }
  raster.width = head[1].toInt();
  raster.height = head[2].toInt();
  raster.scale = dpi / 72.0;
  const qsizetype pixels = static_cast<qsizetype>(raster.width) * raster.height;
  const QByteArray data = pgm.right(pixels);
  raster.px.assign(data.begin(), data.end());
  return raster;
}

// Codes of a hex string operand such as <00480065>.
std::vector<int> Codes(const std::string& hex) {
  std::vector<int> codes;
  for (size_t i = 1; i + 4 < hex.size(); i += 4)
    codes.push_back(std::stoi(hex.substr(i, 4), nullptr, 16));
  return codes;
}

// Glyph widths of a CIDFont's /W array, by code.
std::map<int, double> WidthsOf(QPDFObjectHandle cidfont) {
  std::map<int, double> widths;
  QPDFObjectHandle w = cidfont.getKey("/W");
  for (int i = 0; i + 1 < w.getArrayNItems(); i += 2) {
    const int first = static_cast<int>(w.getArrayItem(i).getIntValue());
    QPDFObjectHandle run = w.getArrayItem(i + 1);
    for (int k = 0; k < run.getArrayNItems(); ++k) {
      widths[first + k] = run.getArrayItem(k).getNumericValue();
    }
  }
  return widths;
}

QPDFObjectHandle FirstPageFont(QPDF& pdf) {
  auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
  return pages.at(0).getObjectHandle().getKey("/Resources").getKey("/Font").getKey("/F1");
}

// --- Lookup -----------------------------------------------------------------

TEST(EmbeddedFontLoad, FindsOutlineFontsByFamilyAndStyle) {
  struct Case {
    const char* family;
    const char* style;
    const char* expect_family;
    const char* expect_file;  // file name
    bool cff;
  };
  const Case cases[] = {
      {"DejaVu Sans", "Normal", "DejaVu Sans", "DejaVuSans.ttf", false},
      {"DejaVu Sans", "Bold", "DejaVu Sans", "DejaVuSans-Bold.ttf", false},
      {"DejaVu Sans", "BoldItalic", "DejaVu Sans", "DejaVuSans-BoldOblique.ttf", false},
      // Helvetica is Nimbus Sans, installed both as Type 1 and as OpenType.
      {"Helvetica", "Normal", "Nimbus Sans", "NimbusSans-Regular.otf", true},
      {"Helvetica", "Bold", "Nimbus Sans", "NimbusSans-Bold.otf", true},
      {"Helvetica", "Italic", "Nimbus Sans", "NimbusSans-Italic.otf", true},
      {"helvetica", "bolditalic", "Nimbus Sans", "NimbusSans-BoldItalic.otf", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.family) + " " + c.style);
    auto font = LoadOrFail(c.family, c.style);
    if (!font) continue;
    EXPECT_EQ(font->FamilyName(), c.expect_family);
    EXPECT_EQ(QFileInfo(QString::fromStdString(font->FilePath())).fileName().toStdString(),
              c.expect_file);
    EXPECT_EQ(font->IsCff(), c.cff);
  }
}

TEST(EmbeddedFontLoad, SubstitutesAnUninstalledFamilyAndFailsWithoutFonts) {
  auto substitute = LoadOrFail("No Such Family Anywhere", "Normal");
  ASSERT_TRUE(substitute);
  EXPECT_FALSE(substitute->FamilyName().empty());
  const QString suffix =
      QFileInfo(QString::fromStdString(substitute->FilePath())).suffix().toLower();
  EXPECT_TRUE(suffix == "ttf" || suffix == "otf" || suffix == "ttc") << suffix.toStdString();

  std::string error;
  auto none = LoadWithOnly({}, "DejaVu Sans", &error);
  EXPECT_FALSE(none);
  EXPECT_NE(error.find("DejaVu Sans"), std::string::npos) << error;
  EXPECT_NE(error.find("no TrueType or OpenType font"), std::string::npos) << error;
}

TEST(EmbeddedFontLoad, TellsAFamilyFoundFromOneStandingIn) {
  struct Case {
    const char* name;
    const char* found_as;  // empty: a default stands in
    const char* drawn_in;
  };
  const Case cases[] = {
      {"DejaVu Sans", "DejaVu Sans", "DejaVu Sans"},
      {"dejavusans", "DejaVu Sans", "DejaVu Sans"},  // fontconfig ignores case and blanks
      // fontconfig puts the metric twins in place of the PostScript names.
      {"Helvetica", "Nimbus Sans", "Nimbus Sans"},
      {"Courier", "Nimbus Mono PS", "Nimbus Mono PS"},
      {"Times", "Nimbus Roman", "Nimbus Roman"},
      // Qt's family with its foundry is no name fontconfig knows.
      {"Nimbus Sans [urw]", "", "DejaVu Sans"},
      {"No Such Font", "", "DejaVu Sans"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto font = LoadOrFail(c.name);
    if (!font) continue;
    EXPECT_EQ(font->StandsIn(), std::string(c.found_as).empty());
    EXPECT_EQ(font->FamilyName(), c.drawn_in);
    EXPECT_EQ(pdf::EmbeddedFont::FoundAs(c.name), c.found_as);
  }
}

// The BaseFont of the first font on the first page, and its descriptor's
// FontName.
std::vector<std::string> FontNamesIn(const std::string& path) {
  QPDF pdf;
  pdf.processFile(path.c_str());
  auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
  QPDFObjectHandle fonts = pages.at(0).getObjectHandle().getKey("/Resources").getKey("/Font");
  if (!fonts.isDictionary() || fonts.getKeys().empty()) return {};
  QPDFObjectHandle type0 = fonts.getKey(*fonts.getKeys().begin());
  QPDFObjectHandle cidfont = type0.getKey("/DescendantFonts").getArrayItem(0);
  return {type0.getKey("/BaseFont").getName(),
          cidfont.getKey("/FontDescriptor").getKey("/FontName").getName()};
}

// Lower case without blanks, as fontconfig compares family names.
std::string Squeezed(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

// The PostScript names fontconfig gives the faces of family in a file.
std::vector<std::string> PostScriptNames(const std::string& file, const std::string& family) {
  std::vector<std::string> names;
  for (const auto& face : Listed(FcPatternBuild(nullptr, FC_FILE, FcTypeString, file.c_str(),
                                                FC_FAMILY, FcTypeString, family.c_str(), nullptr),
                                 {FC_POSTSCRIPT_NAME}))
    names.push_back(face[0]);
  return names;
}

constexpr char kLatinText[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

TEST(EmbeddedFontFamilies, EveryFamilyOfferedEmbedsAsItself) {
  const std::vector<std::string> families = pdf::EmbeddedFont::Families();
  // The machine's fonts: DejaVu (TrueType) and the URW base 35 (CFF, also
  // installed as Type 1), and Linux Libertine, whose PostScript names do
  // not spell their families ("LinLibertineO" for "Linux Libertine O").
  for (const char* installed :
       {"DejaVu Sans", "DejaVu Serif", "Nimbus Sans", "C059", "P052", "Linux Libertine O"})
    EXPECT_NE(std::find(families.begin(), families.end(), installed), families.end()) << installed;
  EXPECT_TRUE(std::is_sorted(
      families.begin(), families.end(), [](const std::string& a, const std::string& b) {
        return QString::compare(QString::fromStdString(a), QString::fromStdString(b),
                                Qt::CaseInsensitive) < 0;
      }));
  TempDir dir;
  const std::string path = dir.file("family.pdf").toStdString();
  int named_otherwise = 0;  // families embedded under a name that does not spell them
  for (const std::string& family : families) {
    SCOPED_TRACE(family);
    EXPECT_EQ(std::count(families.begin(), families.end(), family), 1);
    auto font = LoadOrFail(family);
    if (!font) continue;
    EXPECT_EQ(font->FamilyName(), family);
    EXPECT_FALSE(font->StandsIn());
    // The letters and digits of a job's text all have glyphs.
    const std::string codes = font->EncodeText(kLatinText);
    std::string missing;
    for (std::size_t at = 1; at + 4 < codes.size(); at += 4)
      if (codes.substr(at, 4) == "0000") missing += kLatinText[(at - 1) / 4];
    EXPECT_EQ(missing, "");

    auto doc = pdf::MakeDocument();
    ASSERT_TRUE(doc->CreateNewPDF(path));
    doc->Append();
    ASSERT_TRUE(doc->SetFont(family, pdf::kRegular, 10, true, 39)) << doc->LastError();
    doc->WriteText(10, 10, "Job 1");
    EXPECT_TRUE(doc->FontStandIns().empty());
    ASSERT_TRUE(doc->CloseFile()) << doc->LastError();
    // Subset prefix and the PostScript name of the face fontconfig found for
    // the family: the font embedded is the one matched.
    const std::vector<std::string> own = PostScriptNames(font->FilePath(), family);
    for (const std::string& name : FontNamesIn(path)) {
      ASSERT_GT(name.size(), 8u);
      EXPECT_EQ(name[7], '+') << name;
      std::string ps = name.substr(8);  // the Type0 font's may end in its encoding
      if (const auto cut = ps.rfind("-Identity-H"); cut != std::string::npos) ps.resize(cut);
      EXPECT_NE(std::find(own.begin(), own.end(), ps), own.end())
          << name << " in " << font->FilePath();
      if (Squeezed(name).find(Squeezed(family)) == std::string::npos) ++named_otherwise;
    }
    EXPECT_EQ(FontNamesIn(path).size(), 2u);
  }
  EXPECT_GT(named_otherwise, 0);
}

// Only families that can set a job's text are offered: not symbol faces,
// whose letters are symbols, nor faces without the Latin letters.
TEST(EmbeddedFontFamilies, OnlyFamiliesThatSetLatinTextAreOffered) {
  TempDir dir;
  const std::string sans = InstalledFile("DejaVu Sans");
  ASSERT_FALSE(sans.empty());
  // A face of digits alone, like a face of another script.
  const std::string digits = dir.fileStd("digits.ttf");
  ASSERT_TRUE(WriteSubset(sans, U"0123456789 ", digits));
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::vector<std::string> offered;
  };
  const Case cases[] = {
      {"symbols beside text",
       {InstalledFile("Standard Symbols PS"), InstalledFile("D050000L"), sans},
       {"DejaVu Sans"}},
      {"no letters", {digits}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& f : c.files) ASSERT_FALSE(f.empty());
    std::vector<std::string> offered;
    WithOnly(c.files, [&] { offered = pdf::EmbeddedFont::Families(); });
    EXPECT_EQ(offered, c.offered);
  }
}

TEST(EmbeddedFontDocument, AFamilyStoodInForIsReportedOncePerOutput) {
  TempDir dir;
  auto doc = pdf::MakeDocument();
  ASSERT_TRUE(doc->CreateNewPDF(dir.file("a.pdf").toStdString()));
  for (int page = 0; page < 3; ++page) {
    doc->Append();
    ASSERT_TRUE(doc->SetFont("No Such Font", pdf::kRegular, 10, true, 39));
    doc->WriteText(10, 10, "Job");
    ASSERT_TRUE(doc->SetFont("No Such Font", pdf::kBold, 10, true, 39));
    ASSERT_TRUE(doc->SetFont("Helvetica", pdf::kRegular, 10, true, 39));  // its twin is no stand-in
    ASSERT_TRUE(doc->SetFont("DejaVu Sans", pdf::kRegular, 10, true, 39));
    doc->WriteText(10, 30, "Job");
  }
  EXPECT_EQ(doc->FontStandIns(), (std::vector<pdf::FontStandIn>{{"No Such Font", "DejaVu Sans"}}));
  ASSERT_TRUE(doc->CloseFile()) << doc->LastError();
  EXPECT_TRUE(doc->FontStandIns().empty());
  // The next output starts with none.
  ASSERT_TRUE(doc->CreateNewPDF(dir.file("b.pdf").toStdString()));
  doc->Append();
  ASSERT_TRUE(doc->SetFont("DejaVu Sans", pdf::kRegular, 10, true, 39));
  EXPECT_TRUE(doc->FontStandIns().empty());
  doc->FreePDF();
}

// --- Measuring --------------------------------------------------------------

TEST(EmbeddedFontMeasure, HelveticaHasItsStandardWidths) {
  auto font = LoadOrFail("Helvetica");
  ASSERT_TRUE(font);
  // Nimbus Sans keeps Helvetica's metrics: H 722, i 222, space 278, € 556.
  EXPECT_DOUBLE_EQ(font->TextWidth("H", 1000), 722);
  EXPECT_DOUBLE_EQ(font->TextWidth("Hi H", 10), (722 + 222 + 278 + 722) * 10 / 1000.0);
  EXPECT_DOUBLE_EQ(font->TextWidth("\u20AC", 1000), 556);
  EXPECT_DOUBLE_EQ(font->TextWidth("", 12), 0);
}

TEST(EmbeddedFontMeasure, DescentIsNegativeAndScalesWithSize) {
  for (const char* family : {"DejaVu Sans", "Helvetica"}) {
    SCOPED_TRACE(family);
    auto font = LoadOrFail(family);
    if (!font) continue;
    const double d = font->Descent(10);
    EXPECT_LT(d, -1.0);
    EXPECT_GT(d, -4.0);
    EXPECT_DOUBLE_EQ(font->Descent(25), 2.5 * d);
  }
}

// Every ill-formed UTF-8 sequence stands for U+FFFD, byte by byte as far as
// the bytes cannot belong together, and the text after it is unharmed.
TEST(EmbeddedFontMeasure, InvalidUtf8IsReplacementCharacters) {
  struct Case {
    std::string bad;
    std::string same_as;
  };
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  const Case cases[] = {
      {"a\xFF"
       "b",
       "a" + r + "b"},
      {"\x80\xBF", r + r},                         // stray continuation bytes
      {"ab\xC3", "ab" + r},                        // cut short at the end
      {"\xC3(x", r + "(x"},                        // cut short before ASCII
      {"\xC0\xAF", r + r},                         // overlong slash
      {"\xE0\x80\xAF", r + r + r},                 // overlong, three bytes
      {"\xED\xA0\x80", r + r + r},                 // a UTF-16 surrogate
      {"\xF4\x90\x80\x80!", r + r + r + r + "!"},  // past U+10FFFF
      {"\xE2\x82", r},                             // two of three bytes of "€"
      {"Z\xC3\xBCrich", "Z\u00FCrich"},            // valid text stays as it is
  };
  for (const char* family : {"DejaVu Sans", "Helvetica"}) {
    auto font = LoadOrFail(family);
    if (!font) continue;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(family) + " case " + c.same_as);
      EXPECT_EQ(font->EncodeText(c.bad), font->EncodeText(c.same_as));
      EXPECT_DOUBLE_EQ(font->TextWidth(c.bad, 10), font->TextWidth(c.same_as, 10));
    }
  }
}

TEST(EmbeddedFontMeasure, EncodesOneGlyphCodePerCharacter) {
  auto font = LoadOrFail("DejaVu Sans");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->EncodeText(""), "<>");
  // Characters outside the font become glyph 0.
  EXPECT_EQ(font->EncodeText("\u6F22\u5B57"), "<00000000>");
  const std::string enc = font->EncodeText("A\u00DF\xF0\x9D\x94\xB8");  // A ß 𝔸
  ASSERT_EQ(enc.size(), 2 + 3 * 4u);
  EXPECT_TRUE(QRegularExpression("^<[0-9A-F]{12}>$").match(QString::fromStdString(enc)).hasMatch());
  for (int code : Codes(enc)) EXPECT_NE(code, 0) << enc;

  // A very long text: one code per character and a width that adds up.
  const std::string longText(200000, 'H');
  EXPECT_EQ(font->EncodeText(longText).size(), 2 + 4 * longText.size());
  const double expected = 200000 * font->TextWidth("H", 10);
  EXPECT_NEAR(font->TextWidth(longText, 10), expected, expected * 1e-9);
}

// --- Embedding --------------------------------------------------------------

struct EmbedCase {
  const char* family;
  bool cff;
  std::vector<std::string> lines;
};

void PrintTo(const EmbedCase& c, std::ostream* os) { *os << c.family; }

class EmbeddedFontPdf : public ::testing::TestWithParam<EmbedCase> {};

TEST_P(EmbeddedFontPdf, SubsetIsValidCopiesBackAndMeasuresAsDrawn) {
  const EmbedCase& param = GetParam();
  TempDir dir;
  auto font = LoadOrFail(param.family);
  ASSERT_TRUE(font);
  ASSERT_EQ(font->IsCff(), param.cff);
  const double size = 14;
  std::vector<Line> lines;
  for (size_t i = 0; i < param.lines.size(); ++i) {
    lines.push_back({20, kPageHeight - 30 - 22.0 * i, param.lines[i]});
  }
  const std::string path = dir.fileStd("text.pdf");
  WriteTextPdf(path, *font, size, lines);

  // Valid PDF.
  ToolResult check = RunTool("qpdf", {"--check", QString::fromStdString(path)});
  EXPECT_EQ(check.exit_code, 0) << check.out.toStdString();
  EXPECT_TRUE(check.out.contains("No syntax or stream encoding errors found"))
      << check.out.toStdString();

  // Copying the text out gives exactly the text.
  EXPECT_EQ(CopiedLines(path), param.lines);

  // The structure: a Type0 font over one CIDFont with a subset font file.
  QPDF pdf;
  pdf.processFile(path.c_str());
  QPDFObjectHandle type0 = FirstPageFont(pdf);
  ASSERT_TRUE(type0.isDictionary());
  EXPECT_EQ(type0.getKey("/Subtype").getName(), "/Type0");
  EXPECT_EQ(type0.getKey("/Encoding").getName(), "/Identity-H");
  EXPECT_TRUE(type0.getKey("/ToUnicode").isStream());
  QPDFObjectHandle cid = type0.getKey("/DescendantFonts").getArrayItem(0);
  EXPECT_EQ(cid.getKey("/Subtype").getName(), param.cff ? "/CIDFontType0" : "/CIDFontType2");
  QPDFObjectHandle descriptor = cid.getKey("/FontDescriptor");
  const std::string base = cid.getKey("/BaseFont").getName();
  EXPECT_TRUE(
      QRegularExpression("^/[A-Z]{6}\\+\\S+$").match(QString::fromStdString(base)).hasMatch())
      << base;
  EXPECT_EQ(descriptor.getKey("/FontName").getName(), base);
  EXPECT_EQ(type0.getKey("/BaseFont").getName().substr(0, 8), base.substr(0, 8));
  EXPECT_LT(descriptor.getKey("/Descent").getNumericValue(), 0);
  EXPECT_GT(descriptor.getKey("/Ascent").getNumericValue(), 0);
  EXPECT_GT(descriptor.getKey("/CapHeight").getNumericValue(), 0);
  EXPECT_EQ(descriptor.getKey("/FontBBox").getArrayNItems(), 4);

  QPDFObjectHandle file = descriptor.getKey(param.cff ? "/FontFile3" : "/FontFile2");
  ASSERT_TRUE(file.isStream());
  if (param.cff) {
    EXPECT_EQ(file.getDict().getKey("/Subtype").getName(), "/CIDFontType0C");
  }
  const size_t embedded = file.getStreamData()->getSize();
  const qint64 whole = QFileInfo(QString::fromStdString(font->FilePath())).size();
  EXPECT_GT(embedded, 1000u);
  EXPECT_LT(static_cast<qint64>(embedded) * 2, whole) << embedded << " of " << whole;

  // The widths written into /W add up to what TextWidth measured.
  const std::map<int, double> widths = WidthsOf(cid);
  for (const std::string& text : param.lines) {
    double sum = 0;
    for (int code : Codes(font->EncodeText(text))) {
      ASSERT_TRUE(widths.count(code)) << "no /W entry for code " << code;
      sum += widths.at(code);
    }
    EXPECT_NEAR(sum * size / 1000, font->TextWidth(text, size), 1e-9) << text;
  }
}

const EmbedCase kEmbedCases[] = {
    {"DejaVu Sans",
     false,
     {"Z\u00FCrich \u2013 \u0152uvre \u20AC", "Stra\u00DFe 12, 8001 Z\u00FCrich",
      "\u0391\u03B8\u03AE\u03BD\u03B1 \u041C\u043E\u0441\u043A\u0432\u0430",
      "Math \xF0\x9D\x94\xB8"}},
    {"Helvetica",
     true,
     {"Z\u00FCrich \u2013 \u0152uvre \u20AC", "Stra\u00DFe 12, 8001 Z\u00FCrich",
      "job_\u00E9t\u00E9 (copy) [1].pdf"}},
};

INSTANTIATE_TEST_SUITE_P(Fonts, EmbeddedFontPdf, ::testing::ValuesIn(kEmbedCases),
                         [](const auto& info) { return info.param.cff ? "Cff" : "TrueType"; });

// The ink of "H" + s + "H" is wider than that of "HH" by exactly the advance
// of s, whatever the side bearings of H: so a rendering shows whether the
// widths that position the glyphs agree with TextWidth.
TEST(EmbeddedFontRender, DrawnWidthMatchesTextWidth) {
  const std::vector<std::string> samples = {"HHHHHHHHHH", "Z\u00FCrich \u2013 \u0152uvre \u20AC",
                                            "iiiiiiiiiiiiiiiiiiii"};
  for (const char* family : {"DejaVu Sans", "Helvetica"}) {
    SCOPED_TRACE(family);
    TempDir dir;
    auto font = LoadOrFail(family);
    if (!font) continue;
    const double size = 20;
    std::vector<Line> lines = {{20, 260, "HH"}};
    for (size_t i = 0; i < samples.size(); ++i) {
      lines.push_back({20, 220 - 40.0 * i, "H" + samples[i] + "H"});
    }
    const std::string path = dir.fileStd("ink.pdf");
    WriteTextPdf(path, *font, size, lines);
    const Raster raster = Render(dir, path, 144);
    auto ink = [&](const Line& l) { return raster.InkWidth(l.y - 0.3 * size, l.y + size); };
    const double hh = ink(lines[0]);
    ASSERT_GT(hh, 0);
    for (size_t i = 0; i < samples.size(); ++i) {
      SCOPED_TRACE(samples[i]);
      const double drawn = ink(lines[i + 1]) - hh;
      EXPECT_NEAR(drawn, font->TextWidth(samples[i], size), 1.0);
    }
  }
}

// A document that drew no text gets no font objects.
TEST(EmbeddedFontDocument, FinishWithoutTextAddsNothing) {
  auto font = LoadOrFail("DejaVu Sans");
  ASSERT_TRUE(font);
  QPDF pdf;
  pdf.emptyPDF();
  const int before = pdf.getObjectCount();
  std::string error;
  EXPECT_TRUE(font->Finish(pdf, &error)) << error;
  EXPECT_EQ(pdf.getObjectCount(), before);
}

// A character the font lacks prints as the font's missing-glyph box and
// copies out as U+FFFD; the text around it is unharmed.
TEST(EmbeddedFontDocument, MissingCharacterCopiesOutAsReplacement) {
  TempDir dir;
  auto font = LoadOrFail("DejaVu Sans");
  ASSERT_TRUE(font);
  const std::string path = dir.fileStd("missing.pdf");
  WriteTextPdf(path, *font, 12, {{20, 200, "a\u6F22b"}});
  EXPECT_EQ(CopiedLines(path), (std::vector<std::string>{"a\uFFFDb"}));
}

// A CID-keyed CFF font whose CIDs differ from its glyph indices, made from
// an installed CID-keyed font (a CJK OpenType font) with a few of its
// characters; empty when none is installed.
std::string MakeCidKeyedFont(const TempDir& dir, const std::u32string& chars) {
  std::string source;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("CFF"));
  FcObjectSet* props = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, props);
  FT_Library lib;
  FT_Init_FreeType(&lib);
  for (int i = 0; set && i < set->nfont && source.empty(); ++i) {
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetString(set->fonts[i], FC_FILE, 0, &file);
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
    FT_Face face;
    if (!file || FT_New_Face(lib, reinterpret_cast<const char*>(file), index, &face) != 0) continue;
    FT_Bool cid_keyed = 0;
    bool has_all = FT_Get_CID_Is_Internally_CID_Keyed(face, &cid_keyed) == 0 && cid_keyed;
    for (char32_t c : chars) has_all = has_all && FT_Get_Char_Index(face, c) != 0;
    if (has_all) source = reinterpret_cast<const char*>(file);
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(props);
  FcPatternDestroy(pattern);
  if (source.empty()) return {};

  // Subsetting without keeping glyph indices renumbers the glyphs and keeps
  // their CIDs.
  const std::string path = dir.fileStd("cid-keyed.otf");
  return WriteSubset(source, chars, path) ? path : std::string();
}

// In a CID-keyed CFF font readers select glyphs by CID: the text must still
// print (ink where the glyphs are) and copy out.
TEST(EmbeddedFontDocument, CidKeyedCffFontPrintsAndCopiesOut) {
  TempDir dir;
  const std::string text = "\u6F22\u5B57 \u6771\u4EAC AB";
  const std::string font_file = MakeCidKeyedFont(dir, U"\u6F22\u5B57\u6771\u4EAC AB");
  if (font_file.empty()) GTEST_SKIP() << "no CID-keyed CJK OpenType font is installed";

  std::string error;
  auto font = LoadWithOnly({font_file}, "", &error);
  ASSERT_TRUE(font) << error;
  ASSERT_EQ(font->FilePath(), font_file);

  const double size = 20;
  const std::string path = dir.fileStd("cid.pdf");
  WriteTextPdf(path, *font, size, {{20, 200, text}});
  EXPECT_EQ(CopiedLines(path), std::vector<std::string>{text});
  const Raster raster = Render(dir, path, 144);
  const double ink = raster.InkWidth(200 - 0.3 * size, 200 + size);
  EXPECT_GT(ink, 0.8 * font->TextWidth(text, size));
}

}  // namespace
