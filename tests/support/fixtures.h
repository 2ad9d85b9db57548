// Small input PDFs made by the tests themselves.
//
// Each page fills its visible box with a pale colour, marks the box's
// lower-left corner with a red square and its upper-right corner with a blue
// square (each a fifth of the shorter side), and shows its page number in
// Helvetica. Content outside the crop box is a green band along the media
// box's left edge, so a test can see whether it leaks into an imposition.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/pdf/document.h"
#include "platform/pdf/geometry.h"

namespace fixtures {

struct PageSpec {
  pdf::Rect media{0, 0, 595.28, 841.89};
  std::optional<pdf::Rect> crop;  // none: no /CropBox
  std::optional<pdf::Rect> trim;
  std::optional<pdf::Rect> bleed;
  std::optional<pdf::Rect> art;
  std::optional<int> rotate;  // none: no /Rotate
};

// Writes a PDF of these pages; false on failure.
bool writePdf(const std::string& path, const std::vector<PageSpec>& pages);
// n pages of w by h points.
bool writeUniform(const std::string& path, int n, double w = 595.28, double h = 841.89);
// n pages of w by h points as writeUniform makes them, each with two thick
// rules stroked without choosing a colour, which print black when the page
// is drawn from the state a viewer starts a page with: one across the page
// in its content, and one up the page in the appearance of an annotation
// that prints, drawn after page content that leaves a green stroke colour
// set.
bool writeRuled(const std::string& path, int n, double w, double h);
// A point on the middle of each rule, in the page's own coordinates.
struct RuleSpots {
  pdf::Matrix::Point content, annotation;
};
RuleSpots ruleSpots(double w, double h);
// A PDF whose /MediaBox, /Rotate and /Resources are set on the page tree
// node only, inherited by its two pages.
bool writeInherited(const std::string& path, double w, double h, int rotate);
// A PDF encrypted with a user password.
bool writeEncrypted(const std::string& path, const std::string& user_password);
// A PDF with an empty page tree.
bool writeZeroPages(const std::string& path);
// A PDF written as text from object bodies (object i + 1 is bodies[i], the
// catalog is object 1), for damaged files qpdf would not write; without
// `endobj`, no object ends with the keyword. The header states `version`.
bool writeRaw(const std::string& path, const std::vector<std::string>& bodies, bool endobj = true,
              const std::string& version = "1.5");
// A page tree entered below its root: the catalog's /Pages names the first
// of `climb` nodes chained by /Parent up to the root (the last of them
// reaching it through a direct /Parent dictionary when `direct`), and the
// root holds a chain of nodes `depth` levels deep above one page of 300 x
// 500 points.
bool writeTreeEnteredBelowItsRoot(const std::string& path, int climb, int depth,
                                  bool direct = false);

// n pages with the /MediaBox written as this text ("[0 0 400 1e23]" as
// digits), for boxes qpdf would not write; the header states `version`.
bool writeMediaBoxText(const std::string& path, int n, const std::string& media_box,
                       const std::string& version = "1.5");
// `pages` pages of 300 x 500 points; page 1 draws on a chain of `depth` form
// XObjects, each drawing the next.
bool writeNestedForms(const std::string& path, int pages, int depth);
// n pages of 100 x 100 points whose content, stored plain, is too large to
// sit in any read buffer: qpdf reads it from the file only while writing.
bool writeBulky(const std::string& path, int n);
// What is damaged in page 2 of writeDamagedPage.
enum class Damage {
  // /Contents an array of a /FlateDecode stream that holds plain text (it
  // cannot be decoded at all) and the page's own content stream.
  kUndecodablePart,
  // /Contents an array of the page's own content stream and a /FlateDecode
  // stream, cut in half, that fills a green square at the page's centre:
  // qpdf decodes its first half and warns.
  kPartCutInHalf,
  // The one content stream is the page's own in LZW, whole (kLzw) or
  // followed by a code beyond the decoder's table (kLzwBadCode: what comes
  // before it decodes).
  kLzw,
  kLzwBadCode,
  // The page also writes "P" in a TrueType font whose program is plain text
  // under /Filter [/FlateDecode]: it cannot be decoded, and a viewer draws
  // the letter in a stand-in.
  kBrokenFontProgram,
  // The one content stream cannot be read where the cross-reference table
  // points to it (the object's "N 0 obj" line is damaged): qpdf finds no
  // such object after regenerating the table and reads null.
  kContentObjectDamaged,
  // /Contents an array of the page's own content stream and a reference to
  // an object that is not in the file (kMissingPart) or null (kNullPart).
  kMissingPart,
  kNullPart,
  // No /Contents at all: the page is blank.
  kNoContents,
};
// `pages` A4 pages as writeUniform makes them, page 2 damaged as said; every
// stream is stored as it is made.
bool writeDamagedPage(const std::string& path, Damage damage, int pages = 3);
// `pages` pages of 300 x 500 points, each drawing its number, below a chain
// of `chain` page tree nodes that hand down nothing: the /MediaBox, /Rotate
// and /Resources of every page come from the root above the chain, the
// pages hanging from the chain's last node at depth chain + 1.
bool writePagesUnderChain(const std::string& path, int pages, int chain, int rotate = 0);

}  // namespace fixtures
