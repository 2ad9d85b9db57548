/*
 * Writes PDF files for the tests in three ways: through qpdf's object model (writePdf and the
 * writers built on it), by hand as raw object bodies with a cross-reference table computed here
 * (writeRaw and the writers built on it), and by damaging or extending a qpdf-written file.
 * writeDamagedPage and writeRuled first write uniform pages, then read that file whole into
 * memory, change its objects and write over the same path. pageContent gives every drawn page a
 * recognizable picture: coloured corners and a "P<number>" label, set in font F1, which the
 * writers that use it put into the page's resources. The qpdf-based writers catch every exception
 * and return false instead.
 */
#include "support/fixtures.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <sstream>

namespace fixtures {
namespace {

// Fixed notation with exactly three decimals, as PDF operands: 6 gives "6.000", 320.945 gives
// "320.945".
std::string num(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
  return std::string(buf, r.ptr);
}

// PDF rectangle order is left, bottom, right, top.
QPDFObjectHandle rectArray(const pdf::Rect& r) {
  return QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(r.Left, r.Bottom, r.Right, r.Top));
}

// The drawing of one page inside its visible box v (crop box, else media box).
std::string pageContent(const pdf::Rect& media, const pdf::Rect& v, int number) {
  // Taking the minimum gives the lower-left corner even for a box written with its corners
  // swapped; width and height are then made positive.
  const double l = std::min(v.Left, v.Right), b = std::min(v.Bottom, v.Top);
  const double w = std::abs(v.width()), h = std::abs(v.height());
  // A fifth of the shorter side sizes both corner squares and the label's font: a 300 by 500 box
  // gives 60.
  const double s = std::min(w, h) / 5;
  std::ostringstream c;
  // Green band along the media box's left edge (outside the crop box when it is smaller).
  c << "0 1 0 rg " << num(media.Left) << " " << num(media.Bottom) << " 6 " << num(media.height())
    << " re f\n";
  // Pale yellow over the whole visible box, so that it can be told apart from the media box around
  // it.
  c << "1 1 0.85 rg " << num(l) << " " << num(b) << " " << num(w) << " " << num(h) << " re f\n";
  // Red square in the lower-left corner; 467 places the blue one so that it ends in the
  // upper-right corner.
  c << "1 0 0 rg " << num(l) << " " << num(b) << " " << num(s) << " " << num(s) << " re f\n";
  c << "0 0 1 rg " << num(l + w - s) << " " << num(b + h - s) << " " << num(s) << " " << num(s)
    << " re f\n";
  // Black label "P<number>" a third of the way across and halfway up, in F1 at size s.
  c << "0 g BT /F1 " << num(s) << " Tf " << num(l + w / 3) << " " << num(b + h / 2) << " Td (P"
    << number << ") Tj ET\n";
  return c.str();
}

bool write(QPDF& pdf, const std::string& path) {
  try {
    QPDFWriter w(pdf, path.c_str());
    // A static ID makes repeated writes of the same document give the same bytes.
    w.setStaticID(true);
    w.write();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

// A raw PDF from object bodies (object i + 1 is bodies[i]); catalog is object 1.
bool writeRaw(const std::string& path, const std::vector<std::string>& bodies, bool endobj,
              const std::string& version) {
  std::string out = "%PDF-" + version + "\n";
  // The byte offset of each "N 0 obj" line, for its cross-reference entry.
  std::vector<size_t> offsets;
  for (size_t i = 0; i < bodies.size(); ++i) {
    offsets.push_back(out.size());
    // Without endobj, each body is followed only by a newline.
    out += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + (endobj ? "\nendobj\n" : "\n");
  }
  const size_t xref = out.size();
  // One subsection from object 0; entry 0 is the head of the free list, with generation 65535.
  out += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t o : offsets) {
    char line[32];
    // Each entry is exactly 20 bytes, as the table's fixed layout needs: a 10-digit offset, a
    // 5-digit generation, "n", a space and a newline.
    snprintf(line, sizeof line, "%010zu 00000 n \n", o);
    out += line;
  }
  // Size counts object 0 as well; startxref gives the byte offset of the "xref" keyword.
  out += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  std::ofstream f(path, std::ios::binary);
  f << out;
  return bool(f);
}

// The catalog names object 2 as its page tree, but the real root is object climb + 2; objects 2 up
// to the root are empty Pages nodes, each naming the next as /Parent. With climb 2 and depth 1:
// objects 2 and 3 climb to root 4, whose one kid is page 5. When direct, the last node's /Parent
// is an inline Pages dictionary whose /Parent is the root; climb 0 enters at the root itself.
bool writeTreeEnteredBelowItsRoot(const std::string& path, int climb, int depth, bool direct) {
  auto ref = [](int n) { return std::to_string(n) + " 0 R"; };
  const int root = climb + 2;
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>"};
  for (int n = 2; n < root; ++n) {
    const std::string above = direct && n + 1 == root
                                  ? "<< /Type /Pages /Kids [] /Count 0 /Parent " + ref(root) + " >>"
                                  : ref(n + 1);
    bodies.push_back("<< /Type /Pages /Kids [] /Count 0 /Parent " + above + " >>");
  }
  // A chain of depth nodes below the root, each with one kid and Count 1; every node but the first
  // points back to the one above.
  for (int n = root; n < root + depth; ++n) {
    bodies.push_back("<< /Type /Pages /Kids [" + ref(n + 1) + "] /Count 1" +
                     (n > root ? " /Parent " + ref(n - 1) : "") + " >>");
  }
  bodies.push_back("<< /Type /Page /Parent " + ref(root + depth - 1) +
                   " /MediaBox [0 0 300 500] >>");
  return writeRaw(path, bodies);
}

// One page per spec, numbered from 1 in order; optional boxes and /Rotate are written only when
// set. Every page shares one indirect Helvetica object as F1 but has resource dictionaries of its
// own, and draws within its crop box, or its media box when it has none.
bool writePdf(const std::string& path, const std::vector<PageSpec>& pages) {
  try {
    QPDF pdf;
    pdf.emptyPDF();
    auto font = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
    QPDFPageDocumentHelper doc(pdf);
    int number = 0;
    for (const PageSpec& p : pages) {
      ++number;
      auto page = QPDFObjectHandle::newDictionary();
      page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
      page.replaceKey("/MediaBox", rectArray(p.media));
      if (p.crop) page.replaceKey("/CropBox", rectArray(*p.crop));
      if (p.trim) page.replaceKey("/TrimBox", rectArray(*p.trim));
      if (p.bleed) page.replaceKey("/BleedBox", rectArray(*p.bleed));
      if (p.art) page.replaceKey("/ArtBox", rectArray(*p.art));
      if (p.rotate) page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(*p.rotate));
      auto res = QPDFObjectHandle::newDictionary();
      auto fonts = QPDFObjectHandle::newDictionary();
      fonts.replaceKey("/F1", font);
      res.replaceKey("/Font", fonts);
      page.replaceKey("/Resources", res);
      page.replaceKey("/Contents",
                      QPDFObjectHandle::newStream(
                          &pdf, pageContent(p.media, p.crop.value_or(p.media), number)));
      // False appends the page after the others.
      doc.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    }
    return write(pdf, path);
  } catch (...) {
    return false;
  }
}

bool writeUniform(const std::string& path, int n, double w, double h) {
  // A count of zero or less gives a file with no pages.
  std::vector<PageSpec> pages(static_cast<size_t>(std::max(n, 0)));
  for (auto& p : pages) p.media = {0, 0, w, h};
  return writePdf(path, pages);
}

// Each page gets its own uncompressed stream of 8000 short path commands, about 14 to 16 bytes
// each, so the file grows by roughly 120 KB per page.
bool writeBulky(const std::string& path, int n) {
  try {
    QPDF pdf;
    pdf.emptyPDF();
    std::string content;
    for (int i = 0; i < 8000; ++i)
      content += std::to_string(i % 97) + " " + std::to_string(i % 89) + " m 5 5 l S\n";
    for (int p = 0; p < n; ++p) {
      auto page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 100 100] >>");
      page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
      QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)),
                                          false);
    }
    QPDFWriter w(pdf, path.c_str());
    w.setCompressStreams(false);
    w.write();
    return true;
  } catch (...) {
    return false;
  }
}

namespace {

// Text in LZW as a decoder reads it, in 9-bit codes: each byte a literal,
// the table cleared before it fills (so that codes never grow wider), then,
// when `bad`, a code beyond the table, and the end-of-data code.
std::string lzwLiterals(const std::string& text, bool bad) {
  // Code 256 clears the table and 257 ends the data. After a clear, 200 literals add at most 199
  // entries from 258, so the table stays below 511, where 9-bit codes would no longer do; 511 is
  // therefore a code the decoder has no entry for.
  std::vector<unsigned> codes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i % 200 == 0) codes.push_back(256);
    codes.push_back(static_cast<unsigned char>(text[i]));
  }
  if (bad) codes.push_back(511);
  codes.push_back(257);
  std::string out;
  unsigned long bits = 0;
  int count = 0;
  for (unsigned code : codes) {
    bits = (bits << 9) | code;
    // Bits are packed from the most significant end: the first clear code 256 gives byte 0x80 and
    // leaves one zero bit pending.
    for (count += 9; count >= 8; count -= 8) out.push_back(static_cast<char>(bits >> (count - 8)));
    bits &= (1ul << count) - 1;
  }
  // The last partial byte is padded with zero bits at its low end.
  if (count > 0) out.push_back(static_cast<char>(bits << (8 - count)));
  return out;
}

}  // namespace

// The file gets uniform pages, and its second page is damaged; with fewer than two pages, at(1)
// throws and false is returned.
bool writeDamagedPage(const std::string& path, Damage damage, int pages) {
  if (!writeUniform(path, pages)) return false;
  try {
    // Read whole before the same file is written again.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    QPDF pdf;
    pdf.processMemoryFile(path.c_str(), bytes.data(), bytes.size());
    QPDFObjectHandle page = pdf.getAllPages().at(1);
    QPDFObjectHandle own = page.getKey("/Contents");
    // The data is stored as given, under the named filter and with no decode parameters, so it
    // must already be in the form the filter claims, or be meant not to be.
    const auto stored = [&](const std::string& data, const char* filter) {
      QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf);
      stream.replaceStreamData(data, QPDFObjectHandle::parse(filter), QPDFObjectHandle::newNull());
      return stream;
    };
    switch (damage) {
      // Plain text labelled as Flate-compressed, placed before the page's own content, so that
      // this first part cannot be decoded.
      case Damage::kUndecodablePart:
        page.replaceKey("/Contents",
                        QPDFObjectHandle::newArray(
                            {stored("0 0 1 rg 10 10 100 100 re f\n", "/FlateDecode"), own}));
        break;
      case Damage::kPartCutInHalf: {
        // The square in thin rows, so that half of the data draws half of it.
        std::string square = "0 1 0 rg\n";
        // Two hundred rows, one unit high from y 320.945, make a 200 by 200 square.
        for (int row = 0; row < 200; ++row)
          square += "197.64 " + num(320.945 + row) + " 200 1 re f\n";
        Pl_Buffer buffer("compressed");
        Pl_Flate deflate("compress", &buffer, Pl_Flate::a_deflate);
        deflate.writeString(square);
        deflate.finish();
        const std::shared_ptr<Buffer> data = buffer.getBufferSharedPointer();
        const std::string compressed(reinterpret_cast<const char*>(data->getBuffer()),
                                     data->getSize());
        // Only the first half of the deflated bytes is kept, as a second part after the page's own
        // content.
        page.replaceKey("/Contents",
                        QPDFObjectHandle::newArray(
                            {own, stored(compressed.substr(0, compressed.size() / 2),
                                         "/FlateDecode")}));
        break;
      }
      case Damage::kLzw:
      case Damage::kLzwBadCode: {
        // The page's own content, as qpdf decodes it, re-encoded as LZW literals.
        const std::shared_ptr<Buffer> text = own.getStreamData();
        page.replaceKey(
            "/Contents",
            stored(lzwLiterals(std::string(reinterpret_cast<const char*>(text->getBuffer()),
                                           text->getSize()),
                               damage == Damage::kLzwBadCode),
                   "/LZWDecode"));
        break;
      }
      case Damage::kBrokenFontProgram: {
        // A TrueType font whose embedded program is plain text labelled as Flate-compressed.
        auto font = QPDFObjectHandle::parse(
            "<< /Type /Font /Subtype /TrueType /BaseFont /Broken /FirstChar 80 /LastChar 80 "
            "/Widths [600] /FontDescriptor << /Type /FontDescriptor /FontName /Broken /Flags 32 "
            "/FontBBox [0 0 1000 1000] /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 "
            "/StemV 80 >> >>");
        font.getKey("/FontDescriptor")
            .replaceKey("/FontFile2", stored("no font program here", "[/FlateDecode]"));
        // The Font dictionary belongs to this page alone, since writePdf gives each page its own.
        page.getKey("/Resources").getKey("/Font").replaceKey("/F2", pdf.makeIndirectObject(font));
        // Appended after the page's content, this draws "P" in the broken font.
        QPDFPageObjectHelper(page).addPageContents(
            QPDFObjectHandle::newStream(&pdf, "0 g BT /F2 100 Tf 300 600 Td (P) Tj ET\n"), false);
        break;
      }
      case Damage::kContentObjectDamaged:
        break;  // in the written file, below
      // 42424242 has the eight characters of "9999 0 R", which replaces it below, so every offset
      // stays true; nothing in the file is object 9999.
      case Damage::kMissingPart:
        // A number as long as the reference that replaces it below.
        page.replaceKey("/Contents",
                        QPDFObjectHandle::newArray({own, QPDFObjectHandle::newInteger(42424242)}));
        break;
      case Damage::kNullPart:
        page.replaceKey("/Contents",
                        QPDFObjectHandle::newArray({own, QPDFObjectHandle::newNull()}));
        break;
      case Damage::kNoContents:
        page.removeKey("/Contents");
        break;
    }
    // Streams are written neither compressed nor decoded, so the bad data stays as stored, and the
    // text that is replaced below can be found in the bytes.
    QPDFWriter w(pdf);
    w.setOutputMemory();
    w.setCompressStreams(false);
    w.setDecodeLevel(qpdf_dl_none);
    w.setStaticID(true);
    w.write();
    const std::shared_ptr<Buffer> written = w.getBufferSharedPointer();
    std::string out(reinterpret_cast<const char*>(written->getBuffer()), written->getSize());
    // Bytes changed in place, so that the cross-reference table stays true.
    const auto overwrite = [&out](const std::string& what, const std::string& with) {
      const size_t at = out.find(what);
      // Only a single occurrence is changed; none or several make the whole write fail.
      if (at == std::string::npos || out.find(what, at + 1) != std::string::npos) return false;
      out.replace(at, what.size(), with);
      return true;
    };
    if (damage == Damage::kMissingPart && !overwrite("42424242", "9999 0 R")) return false;
    if (damage == Damage::kContentObjectDamaged) {
      // The writer renumbers objects, so the written bytes are read again to learn the number that
      // the second page's content now has.
      QPDF again;
      again.processMemoryFile(path.c_str(), out.data(), out.size());
      QPDFObjectHandle second = again.getAllPages().at(1);
      const std::string id = std::to_string(second.getKey("/Contents").getObjectID());
      // A leading newline keeps "12 0 obj" from matching inside "112 0 obj"; "jbo" has the length
      // of "obj", so offsets stay true while the object's header is broken.
      if (!overwrite("\n" + id + " 0 obj", "\n" + id + " 0 jbo")) return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << out;
    return static_cast<bool>(file.flush());
  } catch (...) {
    return false;
  }
}

// The first spot lies on the line drawn across each page, at y 0.35h from 0.1w to 0.9w; the second
// lies on the annotation's vertical stroke, at the middle of its rectangle. For 300 by 500: (210,
// 175) and (240, 325).
RuleSpots ruleSpots(double w, double h) { return {{0.7 * w, 0.35 * h}, {0.8 * w, 0.65 * h}}; }

bool writeRuled(const std::string& path, int n, double w, double h) {
  if (!writeUniform(path, n, w, h)) return false;
  try {
    // Read whole before the same file is written again.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    QPDF pdf;
    pdf.processMemoryFile(path.c_str(), bytes.data(), bytes.size());
    // The stroke width is a fortieth of the shorter side: 7.5 for 300 by 500.
    const double width = std::min(w, h) / 40;
    const double aw = 0.1 * w, ah = 0.3 * h;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
      // Across the page; the stroke colour left green after it.
      page.addPageContents(
          QPDFObjectHandle::newStream(&pdf, num(width) + " w " + num(0.1 * w) + " " +
                                                num(0.35 * h) + " m " + num(0.9 * w) + " " +
                                                num(0.35 * h) + " l S\n0 1 0 RG\n"),
          false);
      // The appearance is a form aw by ah in size with one vertical stroke down its middle, drawn
      // into the annotation's rectangle at (0.75w, 0.5h).
      auto appearance = QPDFObjectHandle::newStream(
          &pdf, num(width) + " w " + num(aw / 2) + " 0 m " + num(aw / 2) + " " + num(ah) + " l S\n");
      appearance.getDict().replaceKey(
          "/BBox", QPDFObjectHandle::parse("[0 0 " + num(aw) + " " + num(ah) + "]"));
      appearance.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
      appearance.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
      // /F 4 is the print flag.
      auto annot = QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Square /F 4 >>");
      annot.replaceKey("/Rect", rectArray({0.75 * w, 0.5 * h, 0.75 * w + aw, 0.5 * h + ah}));
      auto ap = QPDFObjectHandle::newDictionary();
      ap.replaceKey("/N", appearance);
      annot.replaceKey("/AP", ap);
      // Any /Annots the page had are replaced by this single annotation.
      page.getObjectHandle().replaceKey(
          "/Annots", QPDFObjectHandle::newArray({pdf.makeIndirectObject(annot)}));
    }
    return write(pdf, path);
  } catch (...) {
    return false;
  }
}

// MediaBox, Rotate and the F1 font are given only on the page-tree node, so both pages must
// inherit them.
bool writeInherited(const std::string& path, double w, double h, int rotate) {
  const std::string c1 = pageContent({0, 0, w, h}, {0, 0, w, h}, 1);
  const std::string c2 = pageContent({0, 0, w, h}, {0, 0, w, h}, 2);
  return writeRaw(
      path,
      {
          "<< /Type /Catalog /Pages 2 0 R >>",
          "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 " + num(w) + " " + num(h) +
              "] /Rotate " + std::to_string(rotate) + " /Resources << /Font << /F1 7 0 R >> >> >>",
          "<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>",
          "<< /Type /Page /Parent 2 0 R /Contents 6 0 R >>",
          "<< /Length " + std::to_string(c1.size()) + " >>\nstream\n" + c1 + "\nendstream",
          "<< /Length " + std::to_string(c2.size()) + " >>\nstream\n" + c2 + "\nendstream",
          "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      });
}

bool writeEncrypted(const std::string& path, const std::string& user_password) {
  try {
    QPDF pdf;
    pdf.emptyPDF();
    auto page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 200 200] >>");
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, "0 g 10 10 50 50 re f\n"));
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    QPDFWriter w(pdf, path.c_str());
    // AES-256 (revision 6) encryption under the given user password and a fixed owner password.
    w.setR6EncryptionParameters(user_password.c_str(), "owner-secret", true, true, true, true, true,
                                true, qpdf_r3p_full, true);
    w.write();
    return true;
  } catch (...) {
    return false;
  }
}

bool writeZeroPages(const std::string& path) {
  // A page tree with no kids and a count of 0.
  return writeRaw(path,
                  {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"});
}

// The media box text is written verbatim, so any text, well-formed or not, can be tried; page i is
// object 3 + i.
bool writeMediaBoxText(const std::string& path, int n, const std::string& media_box,
                       const std::string& version) {
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
  std::string kids;
  for (int i = 0; i < n; ++i) {
    kids += std::to_string(3 + i) + " 0 R ";
    bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox " + media_box + " >>");
  }
  // The tree is written once every kid's reference is known.
  bodies[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(n) + " >>";
  return writeRaw(path, bodies, true, version);
}

// Every page uses one shared content stream, "/F0 Do", but only the first page has resources
// naming F0. Each form names the next as F0, and the last fills a 10 by 10 square. With 2 pages
// and depth 3: pages 3 and 4, content 5, forms 6, 7 and 8.
bool writeNestedForms(const std::string& path, int pages, int depth) {
  // Objects: catalog, page tree, the pages, their content, then the forms.
  const int content = 3 + pages;
  const auto form = [&](int k) { return std::to_string(content + 1 + k) + " 0 R"; };
  const auto stream = [](const std::string& dict, const std::string& data) {
    return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
  };
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
  std::string kids;
  for (int i = 0; i < pages; ++i) {
    kids += std::to_string(3 + i) + " 0 R ";
    const std::string resources =
        i == 0 ? " /Resources << /XObject << /F0 " + form(0) + " >> >>" : "";
    bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 500]" + resources +
                     " /Contents " + std::to_string(content) + " 0 R >>");
  }
  bodies[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
  bodies.push_back(stream("", "/F0 Do"));
  for (int k = 0; k < depth; ++k) {
    const bool last = k == depth - 1;
    const std::string dict =
        "/Type /XObject /Subtype /Form /BBox [0 0 300 500]" +
        (last ? std::string() : " /Resources << /XObject << /F0 " + form(k + 1) + " >> >>");
    bodies.push_back(stream(dict, last ? "0 0 10 10 re f" : "/F0 Do"));
  }
  return writeRaw(path, bodies);
}

// The catalog enters at node 3, which hands MediaBox, Rotate and F1 down a chain of nodes, each
// with the next as its only kid and the page count as its Count. Each page is followed by its
// content: with chain 2 and 2 pages, nodes 3 to 5, pages 6 and 8, and contents 7 and 9.
bool writePagesUnderChain(const std::string& path, int pages, int chain, int rotate) {
  // Objects: catalog, font, root, the chain, then each page and its content.
  const auto ref = [](int n) { return std::to_string(n) + " 0 R"; };
  const int root = 3, first_page = root + chain + 1;
  std::string kids;
  for (int i = 0; i < pages; ++i) kids += ref(first_page + 2 * i) + " ";
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 3 0 R >>",
                                     "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  for (int n = root; n <= root + chain; ++n) {
    // Only the last node of the chain lists the pages themselves.
    const std::string below = n == root + chain ? kids : ref(n + 1);
    const std::string handed_down = n == root ? " /MediaBox [0 0 300 500] /Rotate " +
                                                    std::to_string(rotate) +
                                                    " /Resources << /Font << /F1 2 0 R >> >>"
                                              : " /Parent " + ref(n - 1);
    bodies.push_back("<< /Type /Pages /Kids [" + below + "] /Count " + std::to_string(pages) +
                     handed_down + " >>");
  }
  for (int i = 0; i < pages; ++i) {
    // Each page shows its number, from 1, at (100, 250).
    const std::string content = "BT /F1 24 Tf 100 250 Td (" + std::to_string(i + 1) + ") Tj ET";
    bodies.push_back("<< /Type /Page /Parent " + ref(root + chain) + " /Contents " +
                     ref(first_page + 2 * i + 1) + " >>");
    bodies.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                     "\nendstream");
  }
  return writeRaw(path, bodies);
}

}  // namespace fixtures
