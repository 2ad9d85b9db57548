// A font for text in an output PDF: found by family and style through
// fontconfig, measured with FreeType, embedded as a subset (HarfBuzz) as a
// Type0 font with Identity-H encoding and a ToUnicode map, for TrueType and
// CFF outlines alike.
//
// One EmbeddedFont serves one output document: the document asks for its
// font dictionary when text is first drawn, encodes every text it draws, and
// calls Finish before the file is written, which fills in the subset of the
// glyphs actually used.
#pragma once

#include <memory>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

class EmbeddedFont {
 public:
  virtual ~EmbeddedFont() = default;

  // The font file fontconfig gives for family and style ("Normal", "Bold",
  // "Italic", "BoldItalic"), restricted to TrueType and CFF outlines. Null,
  // with a reason in *error, when nothing usable is installed.
  static std::unique_ptr<EmbeddedFont> Load(const std::string& family, const std::string& style,
                                            std::string* error);

  // The families Load finds a face of as themselves, each once, sorted
  // ignoring letter case: what a user may choose from. Only families with a
  // face that sets the basic Latin letters and digits as such (not a face
  // of other scripts, nor of symbols) are among them.
  static std::vector<std::string> Families();
  // The family Load draws a name in (regular style) when it finds the name
  // as itself or as what fontconfig puts in its place (a metric twin such as
  // "Nimbus Sans" for "Helvetica"); empty when a default would stand in.
  static std::string FoundAs(const std::string& family);

  // The family actually used (for messages and tests): the asked name as the
  // font spells it when the face is of that family, else the face's own.
  virtual std::string FamilyName() const = 0;
  // True when the face stands in for a family that is not installed: it is
  // neither of the asked family nor of one that fontconfig's configuration
  // puts in its place (as it does for a metric twin such as "Nimbus Sans"
  // for "Helvetica"), but a default fontconfig fell back on.
  virtual bool StandsIn() const = 0;
  // The file actually used.
  virtual std::string FilePath() const = 0;
  // True for CFF outlines, false for TrueType.
  virtual bool IsCff() const = 0;

  // Width of a UTF-8 text at size points, as WriteText draws it.
  virtual double TextWidth(std::string_view utf8, double size) const = 0;
  // Descent at size points (negative).
  virtual double Descent(double size) const = 0;

  // The operand of a Tj operator that draws the text: a hex string of
  // two-byte glyph codes, angle brackets included ("<>" for no text).
  // Invalid UTF-8 draws as U+FFFD. Records the glyphs for the subset and
  // ToUnicode.
  virtual std::string EncodeText(std::string_view utf8) = 0;

  // The indirect Type0 font dictionary in pdf, made on the first call and the
  // same object afterwards.
  virtual QPDFObjectHandle FontDictionary(QPDF& pdf) = 0;
  // Embeds the subset of every glyph encoded so far, with its widths and
  // ToUnicode map. False, with a reason, when the subset cannot be made.
  virtual bool Finish(QPDF& pdf, std::string* error) = 0;
};

}  // namespace pdf
