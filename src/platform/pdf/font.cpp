#include "platform/pdf/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_OUTLINE_H
#include FT_CID_H
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <hb-subset.h>
#include <hb.h>
#include <iterator>
#include <map>
#include <qpdf/QPDFObjectHandle.hh>
#include <set>
#include <vector>

#include "platform/pdf/content_stream.h"

namespace pdf {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes UTF-8 into code points. Every ill-formed sequence (stray
// continuation bytes, overlong forms, surrogates, values past U+10FFFF, a
// sequence cut short) becomes one U+FFFD, and decoding resumes at the first
// byte that does not belong to it, so no input can derail what follows.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      cp = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;  // overlong
      if (b == 0xED) hi = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      cp = b & 0x07;
      if (b == 0xF0) lo = 0x90;  // overlong
      if (b == 0xF4) hi = 0x8F;  // past U+10FFFF
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      if (j >= s.size()) {
        ok = false;
        break;
      }
      const unsigned char c = static_cast<unsigned char>(s[j]);
      const unsigned char min = k == 0 ? lo : 0x80;
      const unsigned char max = k == 0 ? hi : 0xBF;
      if (c < min || c > max) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    out.push_back(ok ? cp : kReplacement);
    i = j;
  }
  return out;
}

std::string Hex4(unsigned v) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string s(4, '0');
  for (int i = 3; i >= 0; --i, v >>= 4) s[i] = kDigits[v & 0xF];
  return s;
}

// UTF-16BE of a code point as hex digits, a surrogate pair beyond the BMP.
std::string Utf16Hex(char32_t cp) {
  if (cp >= 0x110000 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x10000) return Hex4(cp);
  const char32_t v = cp - 0x10000;
  return Hex4(0xD800 + (v >> 10)) + Hex4(0xDC00 + (v & 0x3FF));
}

// A PostScript name keeps to printable ASCII without PDF delimiters.
std::string CleanFontName(std::string name) {
  std::string out;
  for (char c : name) {
    if (c > 0x20 && c < 0x7F && std::string_view("()<>[]{}/%#").find(c) == std::string_view::npos) {
      out.push_back(c);
    }
  }
  return out.empty() ? std::string("Font") : out;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>* data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad() && !data->empty();
}

struct FtLibrary {
  FT_Library lib = nullptr;
  FtLibrary() {
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
  }
  ~FtLibrary() {
    if (lib) FT_Done_FreeType(lib);
  }
  FtLibrary(const FtLibrary&) = delete;
  FtLibrary& operator=(const FtLibrary&) = delete;
};

bool HasTable(FT_Face face, FT_ULong tag) {
  FT_ULong length = 0;
  return FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0 && length > 0;
}

// Weight and slant that fontconfig matches for one of the style names;
// anything else is the regular face.
void StyleToFc(std::string style, int* weight, int* slant) {
  std::transform(style.begin(), style.end(), style.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  style.erase(std::remove(style.begin(), style.end(), ' '), style.end());
  const bool bold = style == "bold" || style == "bolditalic";
  const bool italic = style == "italic" || style == "bolditalic";
  *weight = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
  *slant = italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN;
}

// fontconfig compares family names ignoring letter case and blanks; so do
// the checks of what it found.
std::string FamilyKey(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (c != ' ') key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return key;
}

std::string PatternString(FcPattern* font, const char* object, int id) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(font, object, id, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

// An installed face this layer can embed, as far as fontconfig tells:
// TrueType or CFF outlines, and not a named instance of a variable font
// (it would be measured in one design and embedded in another; the file's
// default face is listed too).
bool Embeddable(FcPattern* font) {
  const std::string fmt = PatternString(font, FC_FONTFORMAT, 0);
  if (fmt != "TrueType" && fmt != "CFF") return false;
  FcBool outline = FcFalse;
  if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && !outline) return false;
  if (PatternString(font, FC_FILE, 0).empty()) return false;
  int index = 0;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return index >= 0 && (index >> 16) == 0;
}

// Whether a face sets the basic Latin letters and digits of a job's text as
// themselves: its Unicode map gives each of them a glyph and, where the face
// names its glyphs, each letter's glyph carries the letter's name. A face
// for other scripts maps them to nothing (and prints boxes); a symbol face
// maps them to symbols ("Alpha" for "A", a dingbat "a10").
bool SetsLatinText(FT_Library lib, FcPattern* font) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  static constexpr std::string_view kDigits = "0123456789";
  // fontconfig's character set, cached, rules out most faces unopened.
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars) return false;
  for (std::string_view set : {kLetters, kDigits}) {
    for (char c : set) {
      if (!FcCharSetHasChar(chars, static_cast<FcChar32>(c))) return false;
    }
  }
  int index = 0;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  FT_Face face = nullptr;
  if (!lib || FT_New_Face(lib, PatternString(font, FC_FILE, 0).c_str(), index, &face) != 0)
    return false;
  bool sets = FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0;
  for (std::string_view set : {kLetters, kDigits}) {
    for (char c : set) {
      const FT_UInt glyph = sets ? FT_Get_Char_Index(face, static_cast<FT_ULong>(c)) : 0;
      sets = glyph != 0;
      if (!sets || !FT_HAS_GLYPH_NAMES(face) || set == kDigits) continue;
      char buffer[64] = {};
      if (FT_Get_Glyph_Name(face, glyph, buffer, sizeof buffer) != 0) continue;
      // "A", "A.ss01", "uni0041", "u0041".
      const std::string_view name(buffer, std::strcspn(buffer, "."));
      const std::string code = Hex4(static_cast<unsigned char>(c));
      sets = name == std::string_view(&c, 1) || name == "uni" + code || name == "u" + code;
    }
  }
  FT_Done_Face(face);
  return sets;
}

struct Candidate {
  std::string family;  // as the face spells it
  std::string file;
  int index = 0;
  bool stands_in = false;  // of none of the families asked for
};

// The families a request asks for once fontconfig's configuration has added
// to it: the strongly bound ones. The configuration binds a metric twin (for
// "Helvetica", "Nimbus Sans") as strongly as the name asked for, and the
// defaults it falls back on weakly.
std::set<std::string> AskedFamilies(FcPattern* pattern) {
  std::set<std::string> keys;
  FcValue value;
  FcValueBinding binding = FcValueBindingWeak;
  for (int i = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch;
       ++i) {
    if (value.type == FcTypeString && binding != FcValueBindingWeak) {
      keys.insert(FamilyKey(reinterpret_cast<const char*>(value.u.s)));
    }
  }
  return keys;
}

// Every installed font in fontconfig's order of preference for the request.
// Not trimmed: a Type 1 face that covers the same characters would otherwise
// hide the OpenType file of the same family.
std::vector<Candidate> Candidates(const std::string& family, const std::string& style) {
  std::vector<Candidate> out;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return out;
  int weight = 0, slant = 0;
  StyleToFc(style, &weight, &slant);
  if (!family.empty()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  }
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcPatternAddInteger(pattern, FC_SLANT, slant);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  const std::set<std::string> asked = AskedFamilies(pattern);
  const std::string asked_key = FamilyKey(family);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  if (set) {
    for (int i = 0; i < set->nfont; ++i) {
      FcPattern* font = set->fonts[i];
      if (!Embeddable(font)) continue;
      Candidate c;
      c.file = PatternString(font, FC_FILE, 0);
      FcPatternGetInteger(font, FC_INDEX, 0, &c.index);
      c.family = PatternString(font, FC_FAMILY, 0);
      c.stands_in = !family.empty();
      std::string name;
      for (int k = 0; !(name = PatternString(font, FC_FAMILY, k)).empty(); ++k) {
        const std::string key = FamilyKey(name);
        if (key == asked_key) {
          c.family = name;  // the asked name, as the font spells it
          c.stands_in = false;
          break;
        }
        if (asked.count(key) != 0) c.stands_in = false;
      }
      out.push_back(std::move(c));
    }
    FcFontSetDestroy(set);
  }
  FcPatternDestroy(pattern);
  return out;
}

class FontImpl final : public EmbeddedFont {
 public:
  ~FontImpl() override {
    if (face_) FT_Done_Face(face_);
  }

  // Opens one candidate; false, with a reason, when its file is unreadable or
  // holds neither TrueType nor CFF outlines.
  bool Open(const Candidate& c, std::string* why) {
    if (!ft_.lib) {
      *why = "The font engine could not be started.";
      return false;
    }
    if (!ReadFile(c.file, &data_)) {
      *why = "The font file \"" + c.file + "\" cannot be read.";
      return false;
    }
    if (FT_New_Memory_Face(ft_.lib, data_.data(), static_cast<FT_Long>(data_.size()), c.index,
                           &face_) != 0) {
      face_ = nullptr;
      *why = "The font file \"" + c.file + "\" is damaged or of an unknown kind.";
      return false;
    }
    const bool glyf = HasTable(face_, TTAG_glyf) && HasTable(face_, TTAG_loca);
    const bool cff = HasTable(face_, TTAG_CFF);
    if (!FT_IS_SFNT(face_) || !FT_IS_SCALABLE(face_) || (!glyf && !cff) ||
        face_->units_per_EM == 0 || face_->num_glyphs <= 0 || face_->num_glyphs > 0xFFFF) {
      *why = "The font file \"" + c.file + "\" has no TrueType or CFF outlines.";
      return false;
    }
    if (FT_Select_Charmap(face_, FT_ENCODING_UNICODE) != 0) {
      // A symbol font: its (3,0) table maps U+F000 plus the character code.
      if (FT_Select_Charmap(face_, FT_ENCODING_MS_SYMBOL) != 0) {
        *why = "The font file \"" + c.file + "\" has no character map.";
        return false;
      }
      symbol_cmap_ = true;
    }
    cff_ = cff && !glyf;
    if (cff_) {
      FT_Bool is_cid = 0;
      cid_keyed_ = FT_Get_CID_Is_Internally_CID_Keyed(face_, &is_cid) == 0 && is_cid;
    }
    family_ = c.family.empty() && face_->family_name ? face_->family_name : c.family;
    stands_in_ = c.stands_in;
    file_ = c.file;
    index_ = c.index;
    const char* ps = FT_Get_Postscript_Name(face_);
    ps_name_ = CleanFontName(ps ? ps : family_ + (face_->style_name ? face_->style_name : ""));
    return true;
  }

  std::string FamilyName() const override { return family_; }
  bool StandsIn() const override { return stands_in_; }
  std::string FilePath() const override { return file_; }
  bool IsCff() const override { return cff_; }

  double TextWidth(std::string_view utf8, double size) const override {
    try {
      double sum = 0;
      for (char32_t cp : DecodeUtf8(utf8)) sum += Width(Glyph(cp));
      return sum * size / 1000.0;
    } catch (...) {
      return 0;
    }
  }

  double Descent(double size) const override { return DescentUnits() * size / face_->units_per_EM; }

  std::string EncodeText(std::string_view utf8) override {
    try {
      const std::u32string text = DecodeUtf8(utf8);
      std::string hex;
      hex.reserve(text.size() * 4 + 2);
      hex.push_back('<');
      for (char32_t cp : text) {
        const unsigned gid = Glyph(cp);
        const unsigned code = Code(gid);
        // A glyph reached by several characters copies out as the first.
        used_.emplace(code, Use{gid, gid == 0 ? kReplacement : cp});
        hex += Hex4(code);
      }
      hex.push_back('>');
      return hex;
    } catch (...) {
      return "<>";
    }
  }

  QPDFObjectHandle FontDictionary(QPDF& pdf) override {
    try {
      if (owner_ != &pdf || !type0_.isInitialized()) {
        owner_ = &pdf;
        descriptor_ = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        cidfont_ = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        type0_ = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        FillDictionaries(ps_name_);
      }
      return type0_;
    } catch (...) {
      return QPDFObjectHandle::newNull();
    }
  }

  bool Finish(QPDF& pdf, std::string* error) override {
    try {
      if (owner_ != &pdf || !type0_.isInitialized()) return true;  // no text was drawn
      std::string subset;
      if (!MakeSubset(&subset)) {
        if (error) {
          *error = "The font \"" + family_ + "\" (" + file_ +
                   ") could not be embedded: its subset could not be made.";
        }
        return false;
      }
      const std::string name = SubsetPrefix() + "+" + ps_name_;
      FillDictionaries(name);
      FillDescriptor(pdf, name, subset);
      cidfont_.replaceKey("/W", WidthArray());
      type0_.replaceKey("/ToUnicode", pdf.newStream(ToUnicodeCMap()));
      return true;
    } catch (const std::exception& e) {
      if (error) *error = "The font \"" + family_ + "\" could not be embedded: " + e.what();
      return false;
    } catch (...) {
      if (error) *error = "The font \"" + family_ + "\" could not be embedded.";
      return false;
    }
  }

 private:
  unsigned Glyph(char32_t cp) const {
    FT_UInt gid = FT_Get_Char_Index(face_, cp);
    if (gid == 0 && symbol_cmap_ && cp < 0x100) gid = FT_Get_Char_Index(face_, 0xF000 + cp);
    return gid < static_cast<FT_UInt>(face_->num_glyphs) ? gid : 0;
  }

  // The code that selects a glyph in the content: its index, except in a
  // CID-keyed CFF font, where readers look the code up as a CID.
  unsigned Code(unsigned gid) const {
    FT_UInt cid = 0;
    if (cid_keyed_ && FT_Get_CID_From_Glyph_Index(face_, gid, &cid) == 0 && cid <= 0xFFFF) {
      return cid;
    }
    return gid;
  }

  // Advance of a glyph in thousandths of the em, rounded to three places:
  // exactly the number written into /W, so that a measured width and the
  // drawn width are one sum.
  double Width(unsigned gid) const {
    auto it = widths_.find(gid);
    if (it != widths_.end()) return it->second;
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face_, gid, FT_LOAD_NO_SCALE, &advance) != 0) advance = 0;
    const double w = std::round(advance * 1000.0 * 1000.0 / face_->units_per_EM) / 1000.0;
    widths_.emplace(gid, w);
    return w;
  }

  double DescentUnits() const {
    if (face_->descender < 0) return face_->descender;
    if (face_->bbox.yMin < 0) return static_cast<double>(face_->bbox.yMin);
    return 0;
  }

  double ToThousandths(double units) const { return units * 1000.0 / face_->units_per_EM; }

  // Names the fonts; a Type0 font over CFF outlines appends its CMap's name.
  void FillDictionaries(const std::string& name) {
    const std::string type0_name = cff_ ? name + "-Identity-H" : name;
    type0_.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
    type0_.replaceKey("/Subtype", QPDFObjectHandle::newName("/Type0"));
    type0_.replaceKey("/BaseFont", QPDFObjectHandle::newName("/" + type0_name));
    type0_.replaceKey("/Encoding", QPDFObjectHandle::newName("/Identity-H"));
    type0_.replaceKey("/DescendantFonts", QPDFObjectHandle::newArray({cidfont_}));

    cidfont_.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
    cidfont_.replaceKey("/Subtype",
                        QPDFObjectHandle::newName(cff_ ? "/CIDFontType0" : "/CIDFontType2"));
    cidfont_.replaceKey("/BaseFont", QPDFObjectHandle::newName("/" + name));
    QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
    info.replaceKey("/Registry", QPDFObjectHandle::newString("Adobe"));
    info.replaceKey("/Ordering", QPDFObjectHandle::newString("Identity"));
    info.replaceKey("/Supplement", QPDFObjectHandle::newInteger(0));
    cidfont_.replaceKey("/CIDSystemInfo", info);
    cidfont_.replaceKey("/FontDescriptor", descriptor_);
    if (!cff_) cidfont_.replaceKey("/CIDToGIDMap", QPDFObjectHandle::newName("/Identity"));

    descriptor_.replaceKey("/Type", QPDFObjectHandle::newName("/FontDescriptor"));
    descriptor_.replaceKey("/FontName", QPDFObjectHandle::newName("/" + name));
  }

  void FillDescriptor(QPDF& pdf, const std::string& name, const std::string& subset) {
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    const TT_Postscript* post =
        static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face_, FT_SFNT_POST));
    const double italic_angle = post ? post->italicAngle / 65536.0 : 0.0;

    int flags = 4;  // symbolic: the glyphs are addressed by index, not by a Latin encoding
    if (FT_IS_FIXED_WIDTH(face_)) flags |= 1;
    if ((face_->style_flags & FT_STYLE_FLAG_ITALIC) || italic_angle != 0) flags |= 64;

    double cap_height = face_->ascender;
    const unsigned h_glyph = Glyph(U'H');
    if (os2 && os2->version >= 2 && os2->sCapHeight > 0) {
      cap_height = os2->sCapHeight;
    } else if (h_glyph != 0 && FT_Load_Glyph(face_, h_glyph, FT_LOAD_NO_SCALE) == 0 &&
               face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      FT_BBox box;
      FT_Outline_Get_CBox(&face_->glyph->outline, &box);
      cap_height = static_cast<double>(box.yMax);
    }
    // No font table records the stem width; estimated from the weight class.
    const double weight = os2 && os2->usWeightClass > 0 ? os2->usWeightClass : 400;
    const double stem_v = std::round(50 + (weight / 65) * (weight / 65));

    descriptor_.replaceKey("/Flags", QPDFObjectHandle::newInteger(flags));
    descriptor_.replaceKey(
        "/FontBBox", QPDFObjectHandle::newArray({
                         QPDFObjectHandle::newInteger(std::floor(ToThousandths(face_->bbox.xMin))),
                         QPDFObjectHandle::newInteger(std::floor(ToThousandths(face_->bbox.yMin))),
                         QPDFObjectHandle::newInteger(std::ceil(ToThousandths(face_->bbox.xMax))),
                         QPDFObjectHandle::newInteger(std::ceil(ToThousandths(face_->bbox.yMax))),
                     }));
    // Font metrics in thousandths of the text size, to three decimals.
    const auto metric = [](double v) { return QPDFObjectHandle::newReal(FormatNumber(v, 3)); };
    descriptor_.replaceKey("/ItalicAngle",
                           QPDFObjectHandle::newReal(FormatNumber(italic_angle, 2)));
    descriptor_.replaceKey("/Ascent", metric(ToThousandths(face_->ascender)));
    descriptor_.replaceKey("/Descent", metric(ToThousandths(DescentUnits())));
    descriptor_.replaceKey("/CapHeight", metric(ToThousandths(cap_height)));
    descriptor_.replaceKey("/StemV", QPDFObjectHandle::newInteger(static_cast<long long>(stem_v)));

    QPDFObjectHandle file = pdf.newStream(subset);
    if (cff_) {
      file.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/CIDFontType0C"));
      descriptor_.removeKey("/FontFile2");
      descriptor_.replaceKey("/FontFile3", file);
    } else {
      file.getDict().replaceKey(
          "/Length1", QPDFObjectHandle::newInteger(static_cast<long long>(subset.size())));
      descriptor_.removeKey("/FontFile3");
      descriptor_.replaceKey("/FontFile2", file);
    }
  }

  // [first [w w ...] first [w ...]] over runs of consecutive codes.
  QPDFObjectHandle WidthArray() const {
    QPDFObjectHandle w = QPDFObjectHandle::newArray();
    QPDFObjectHandle run;
    long long last = -2;
    for (const auto& [code, use] : used_) {
      if (static_cast<long long>(code) != last + 1) {
        if (run.isInitialized()) w.appendItem(run);
        w.appendItem(QPDFObjectHandle::newInteger(code));
        run = QPDFObjectHandle::newArray();
      }
      run.appendItem(QPDFObjectHandle::newReal(FormatNumber(Width(use.gid), 3)));
      last = code;
    }
    if (run.isInitialized()) w.appendItem(run);
    return w;
  }

  std::string ToUnicodeCMap() const {
    std::string s =
        "/CIDInit /ProcSet findresource begin\n"
        "12 dict begin\n"
        "begincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n"
        "/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // A bfchar block holds at most 100 entries.
    auto it = used_.begin();
    while (it != used_.end()) {
      const size_t n = std::min<size_t>(100, std::distance(it, used_.end()));
      s += std::to_string(n) + " beginbfchar\n";
      for (size_t k = 0; k < n; ++k, ++it) {
        s += "<" + Hex4(it->first) + "> <" + Utf16Hex(it->second.text) + ">\n";
      }
      s += "endbfchar\n";
    }
    s += "endcmap\n"
         "CMapName currentdict /CIDInit /ProcSet findresource exch defineresource pop\n"
         "end\n"
         "end\n";
    return s;
  }

  // The font file with only the used glyphs, every glyph keeping its index so
  // that the codes in the content stay valid.
  bool MakeSubset(std::string* out) const {
    hb_blob_t* blob = hb_blob_create_or_fail(reinterpret_cast<const char*>(data_.data()),
                                             static_cast<unsigned>(data_.size()),
                                             HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    if (!blob) return false;
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index_));
    hb_blob_destroy(blob);
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    bool ok = false;
    if (input) {
      hb_set_t* glyphs = hb_subset_input_glyph_set(input);
      hb_set_t* unicodes = hb_subset_input_unicode_set(input);
      hb_set_add(glyphs, 0);
      for (const auto& [code, use] : used_) {
        hb_set_add(glyphs, use.gid);
        if (use.gid != 0 && !symbol_cmap_) hb_set_add(unicodes, use.text);
      }
      // Layout tables would pull in every ligature and alternate of the used
      // glyphs; text in a PDF is positioned glyph by glyph and needs none.
      hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
      for (const char* tag : {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "kern"}) {
        hb_set_add(drop, hb_tag_from_string(tag, 4));
      }
      hb_subset_input_set_flags(input,
                                HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
      hb_face_t* result = hb_subset_or_fail(face, input);
      if (result) {
        // CFF outlines go in as the bare CFF table: readers then look a code
        // up as a CID in a CID-keyed font (some ignore the CIDs of a CFF
        // table inside an OpenType file) and take it as the glyph index
        // otherwise, which is what the codes are.
        hb_blob_t* bytes = cff_ ? hb_face_reference_table(result, HB_TAG('C', 'F', 'F', ' '))
                                : hb_face_reference_blob(result);
        unsigned length = 0;
        const char* p = hb_blob_get_data(bytes, &length);
        if (p && length > 0) {
          out->assign(p, length);
          ok = true;
        }
        hb_blob_destroy(bytes);
        hb_face_destroy(result);
      }
      hb_subset_input_destroy(input);
    }
    hb_face_destroy(face);
    return ok;
  }

  // Six capital letters that depend on the font and the glyphs in the
  // subset: the same text gives the same file, different subsets differ.
  std::string SubsetPrefix() const {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](std::uint64_t v) {
      for (int i = 0; i < 8; ++i, v >>= 8) {
        h ^= v & 0xFF;
        h *= 1099511628211ull;
      }
    };
    for (char c : ps_name_) mix(static_cast<unsigned char>(c));
    for (const auto& [code, use] : used_) mix((static_cast<std::uint64_t>(code) << 32) | use.text);
    std::string prefix(6, 'A');
    for (char& c : prefix) {
      c = static_cast<char>('A' + h % 26);
      h /= 26;
    }
    return prefix;
  }

  FtLibrary ft_;
  std::vector<unsigned char> data_;  // the font file; FreeType and HarfBuzz read it in place
  FT_Face face_ = nullptr;
  bool cff_ = false;
  bool cid_keyed_ = false;  // CFF outlines addressed by CID rather than by glyph index
  bool symbol_cmap_ = false;
  std::string family_;
  bool stands_in_ = false;
  std::string file_;
  int index_ = 0;
  std::string ps_name_;

  mutable std::map<unsigned, double> widths_;
  struct Use {
    unsigned gid;
    char32_t text;  // the character the code copies out as
  };
  std::map<unsigned, Use> used_;  // by code

  QPDF* owner_ = nullptr;
  QPDFObjectHandle type0_;
  QPDFObjectHandle cidfont_;
  QPDFObjectHandle descriptor_;
};

}  // namespace

std::unique_ptr<EmbeddedFont> EmbeddedFont::Load(const std::string& family,
                                                 const std::string& style, std::string* error) {
  try {
    std::string why = "no TrueType or OpenType font is installed.";
    for (const Candidate& c : Candidates(family, style)) {
      auto font = std::make_unique<FontImpl>();
      if (font->Open(c, &why)) return font;
    }
    if (error) *error = "No usable font for \"" + family + "\" (" + style + "): " + why;
  } catch (...) {
    if (error) *error = "The font \"" + family + "\" could not be loaded.";
  }
  return nullptr;
}

std::string EmbeddedFont::FoundAs(const std::string& family) {
  const std::unique_ptr<EmbeddedFont> font = Load(family, "Normal", nullptr);
  return font && !font->StandsIn() ? font->FamilyName() : std::string();
}

std::vector<std::string> EmbeddedFont::Families() {
  std::map<std::string, std::string> by_key;  // the first spelling of each
  const FtLibrary ft;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_OUTLINE, FC_FILE, FC_INDEX,
                                          FC_CHARSET, nullptr);
  if (pattern && objects) {
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
      for (int i = 0; i < set->nfont; ++i) {
        // A face's first family is its own; the others (a width or weight
        // named as a family, a name in another language) are found under
        // the first family's name with a style, or not as themselves. A
        // family is offered when one of its faces can set a job's text.
        FcPattern* font = set->fonts[i];
        const std::string family = PatternString(font, FC_FAMILY, 0);
        if (family.empty() || by_key.count(FamilyKey(family)) != 0) continue;
        if (Embeddable(font) && SetsLatinText(ft.lib, font))
          by_key.emplace(FamilyKey(family), family);
      }
      FcFontSetDestroy(set);
    }
  }
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  std::vector<std::string> out;
  out.reserve(by_key.size());
  for (auto& [key, family] : by_key) out.push_back(std::move(family));
  // by_key orders them ignoring case and blanks; ignoring case alone reads
  // better in a list ("DejaVu Sans" before "DejaVu Sans Mono").
  std::stable_sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
  });
  return out;
}

}  // namespace pdf
