/*
 * Reads imposed PDFs back as a user would see them, by parsing with qpdf and by rendering with
 * pdftoppm. read_sheets runs the Placements callbacks over each output page's content to record
 * every form drawn there: its bounds, its matrix to the sheet, the fixture page it shows and the
 * state operators still in force. It also keeps the decoded content text. The assertion helpers
 * build on those records. pages_drawn_from_a_fresh_state checks the state lists, rules_print_black
 * maps writeRuled's rule spots onto a Rendering, and no_disc_written searches the content text.
 * Rendering turns page points into pixels at its dpi and sorts each pixel into a coarse Colour.
 */
#include "support/imposed_pdf.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <set>
#include <sstream>
#include <tuple>

#include "support/fixtures.h"

namespace imposed_pdf {
namespace {

double number(QPDFObjectHandle o) { return o.getNumericValue(); }

pdf::Matrix matrix_of(QPDFObjectHandle array) {
  // Anything but a six-item array, including an absent /Matrix, gives a default-constructed
  // Matrix.
  if (!array.isArray() || array.getArrayNItems() != 6) return {};
  return {number(array.getArrayItem(0)), number(array.getArrayItem(1)),
          number(array.getArrayItem(2)), number(array.getArrayItem(3)),
          number(array.getArrayItem(4)), number(array.getArrayItem(5))};
}

// The number n of the fixture page a form shows: its content writes "(Pn) Tj"
// (a page with annotations is the form /Page of the form that draws them
// over it).
int page_label(QPDFObjectHandle form) {
  // qpdf_dl_generalized decodes the common filters, so the label is searched in plain content
  // text.
  auto data = form.getStreamData(qpdf_dl_generalized);
  const std::string text(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
  const std::size_t at = text.find("(P");
  // atoi stops at the closing parenthesis, so "(P12) Tj" gives 12; "(P" with no digits after it
  // gives 0.
  if (at != std::string::npos) return std::atoi(text.c_str() + at + 2);
  // No label in this form, so the search follows its /Page XObject, the wrapped page under
  // annotations. Any break in that chain gives 0.
  QPDFObjectHandle resources = form.getDict().getKey("/Resources");
  if (!resources.isDictionary()) return 0;
  QPDFObjectHandle xobjects = resources.getKey("/XObject");
  if (!xobjects.isDictionary()) return 0;
  QPDFObjectHandle page = xobjects.getKey("/Page");
  return page.isStream() ? page_label(page) : 0;
}

// The operators that set a part of the graphics state a form XObject
// inherits: the general state, colours and colour spaces, and the text state.
bool sets_state(const std::string& op) {
  // Built once; the operators are those that set state a form inherits, while q, Q, cm and
  // clipping are handled or left out.
  static const std::set<std::string> kSetters = {
      "w",  "J",  "j",  "M",  "d",  "ri", "i",  "gs", "CS", "cs", "SC", "SCN", "sc",
      "scn", "G", "g",  "RG", "rg", "K",  "k",  "Tc", "Tw", "Tz", "TL", "Tf",  "Tr", "Ts"};
  return kSetters.count(op) > 0;
}

// Follows q, Q and cm to place every Do of a content stream, and the state
// set since the saved states that enclose it.
class Placements : public QPDFObjectHandle::ParserCallbacks {
 public:
  Placements(QPDFObjectHandle xobjects, std::vector<PlacedForm>& out)
      : xobjects_(xobjects), out_(out) {}

  // Operands pile up until an operator arrives, and every operator clears them at the end, whether
  // it was used or not.
  void handleObject(QPDFObjectHandle obj, size_t, size_t) override {
    if (!obj.isOperator()) {
      operands_.push_back(obj);
      return;
    }
    const std::string op = obj.getOperatorValue();
    if (op == "q") {
      // q saves both the matrix and the state list, so Q undoes state set inside it. A Q with
      // nothing saved is ignored.
      stack_.push_back({ctm_, state_});
    } else if (op == "Q" && !stack_.empty()) {
      std::tie(ctm_, state_) = stack_.back();
      stack_.pop_back();
    } else if (sets_state(op)) {
      // Each setter is kept once, in first-met order, so "w RG w" records [w, RG].
      if (std::find(state_.begin(), state_.end(), op) == state_.end()) state_.push_back(op);
    } else if (op == "cm" && operands_.size() == 6) {
      const pdf::Matrix m{number(operands_[0]), number(operands_[1]), number(operands_[2]),
                          number(operands_[3]), number(operands_[4]), number(operands_[5])};
      ctm_ = m.Then(ctm_);
    } else if (op == "Do" && operands_.size() == 1) {
      // The name is looked up in the page's /XObject dictionary passed in at construction.
      QPDFObjectHandle form = xobjects_.getKey(operands_[0].getName());
      QPDFObjectHandle bbox = form.getDict().getKey("/BBox");
      // The form's /Matrix is combined with the current matrix, which maps the form's own space to
      // the sheet.
      const pdf::Matrix m = matrix_of(form.getDict().getKey("/Matrix")).Then(ctm_);
      const double l = number(bbox.getArrayItem(0)), b = number(bbox.getArrayItem(1)),
                   r = number(bbox.getArrayItem(2)), t = number(bbox.getArrayItem(3));
      // All four /BBox corners are mapped because a turned or mirrored form can put any corner at
      // an extreme. The loop below takes their axis-aligned hull.
      const pdf::Matrix::Point p[4] = {m.Apply(l, b), m.Apply(r, b), m.Apply(l, t), m.Apply(r, t)};
      pdf::Rect box{p[0].x, p[0].y, p[0].x, p[0].y};
      for (const auto& q : p) {
        box.Left = std::min(box.Left, q.x);
        box.Right = std::max(box.Right, q.x);
        box.Bottom = std::min(box.Bottom, q.y);
        box.Top = std::max(box.Top, q.y);
      }
      // The object is named "obj gen", e.g. "12 0". The state is copied as it stands at this Do.
      out_.push_back({form.getObjGen().unparse(' '), box, m, page_label(form), state_});
    }
    operands_.clear();
  }
  // Nothing is left to settle at the end: an unclosed q affects no further Do.
  void handleEOF() override {}

 private:
  QPDFObjectHandle xobjects_;
  std::vector<PlacedForm>& out_;
  std::vector<QPDFObjectHandle> operands_;
  // Starts default-constructed; read_sheets makes a fresh Placements for each page.
  pdf::Matrix ctm_;
  std::vector<std::string> state_;
  std::vector<std::pair<pdf::Matrix, std::vector<std::string>>> stack_;
};

}  // namespace

// Any std::exception (unreadable, encrypted or malformed file) gives an empty vector, the same as
// a file with no pages.
std::vector<Sheet> read_sheets(const QString& path) {
  std::vector<Sheet> sheets;
  try {
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
      Sheet s;
      const QPDFObjectHandle::Rectangle media = page.getMediaBox().getArrayAsRectangle();
      // The sheet size comes from the media box corners, so a box not starting at 0,0 still gives
      // its true width.
      s.width = media.urx - media.llx;
      s.height = media.ury - media.lly;
      // getAttribute also finds /Resources inherited from the page tree. An absent /XObject leaves
      // Do lookups returning null handles.
      Placements placements(page.getAttribute("/Resources", false).getKey("/XObject"), s.forms);
      // Every content stream of the page is parsed in turn with the same callbacks, so q, cm and
      // state carry across streams.
      page.parseContents(&placements);
      for (QPDFObjectHandle& stream : page.getPageContents()) {
        auto data = stream.getStreamData(qpdf_dl_generalized);
        // Streams are joined with no separator between them.
        s.content.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
      }
      sheets.push_back(std::move(s));
    }
  } catch (const std::exception&) {
    return {};
  }
  return sheets;
}

::testing::AssertionResult pages_drawn_from_a_fresh_state(const QString& path) {
  const std::vector<Sheet> sheets = read_sheets(path);
  std::ostringstream found;
  std::size_t forms = 0, under_state = 0;
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    for (const PlacedForm& f : sheets[s].forms) {
      ++forms;
      if (f.state.empty()) continue;
      // Every offender is counted, but only the first 20 are listed, to keep the message short.
      if (++under_state > 20) continue;
      found << "sheet " << s + 1 << ", form " << f.object << " at [" << f.bounds.Left << " "
            << f.bounds.Bottom << " " << f.bounds.Right << " " << f.bounds.Top << "] under";
      for (const std::string& op : f.state) found << " " << op;
      found << "\n";
    }
  }
  // A file with no placed form fails, so an unreadable output cannot pass as clean.
  if (forms == 0) return ::testing::AssertionFailure() << "no page is placed in " << path.toStdString();
  if (under_state == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << under_state << " of " << forms
                                       << " pages drawn under a state the sheet set:\n"
                                       << found.str();
}

const char* colour_name(Colour c) {
  switch (c) {
    case Colour::kRed: return "red";
    case Colour::kBlue: return "blue";
    case Colour::kGreen: return "green";
    case Colour::kPale: return "pale";
    case Colour::kWhite: return "white";
    case Colour::kBlack: return "black";
    // Covers kOther.
    default: return "other";
  }
}

namespace {

// A point `inset` points in from corner c of the cell.
std::pair<double, double> near_corner(const pdf::Rect& cell, Corner c, double inset) {
  // For cell [0 0 100 200], kUpperRight and inset 5, this gives (95, 195).
  const bool right = c == kLowerRight || c == kUpperRight;
  const bool top = c == kUpperLeft || c == kUpperRight;
  return {right ? cell.Right - inset : cell.Left + inset,
          top ? cell.Top - inset : cell.Bottom + inset};
}

// The enum runs LL=0, LR=1, UL=2, UR=3, so 3 - c swaps diagonal corners: LL with UR, and LR with
// UL.
Corner opposite(Corner c) { return static_cast<Corner>(3 - c); }

}  // namespace

void expect_page(const Rendering& r, const pdf::Rect& cell, Corner red, double square) {
  // The inset is half the square, so each sample falls on the centre of its square.
  const auto [rx, ry] = near_corner(cell, red, square / 2);
  const auto [bx, by] = near_corner(cell, opposite(red), square / 2);
  EXPECT_STREQ(colour_name(r.at(rx, ry)), "red") << "at " << rx << ", " << ry;
  EXPECT_STREQ(colour_name(r.at(bx, by)), "blue") << "at " << bx << ", " << by;
}

Rendering::Rendering(const QString& pdf, int page, int dpi) : dpi_(dpi) {
  QTemporaryDir dir;
  // The image is loaded before dir goes out of scope and deletes the file.
  const QString prefix = dir.filePath("page");
  // -f and -l on the same page render one page, and -singlefile names the output prefix + ".ppm"
  // with no page number. If pdftoppm fails, image_ stays null and ok() is false.
  output_of("pdftoppm", {"-r", QString::number(dpi), "-f", QString::number(page), "-l",
                         QString::number(page), "-singlefile", pdf, prefix});
  image_ = QImage(prefix + ".ppm").convertToFormat(QImage::Format_RGB32);
}

namespace {
Colour classify(int r, int g, int b) {
  if (r > 200 && g < 90 && b < 90) return Colour::kRed;
  if (r < 90 && g < 90 && b > 200) return Colour::kBlue;
  if (r < 90 && g > 200 && b < 90) return Colour::kGreen;
  // Pale is tested before white. A near-white pixel with blue between 171 and 234, e.g. (250, 250,
  // 220), counts as pale, and white needs blue above 240.
  if (r > 230 && g > 230 && b > 170 && b < 235) return Colour::kPale;
  if (r > 240 && g > 240 && b > 240) return Colour::kWhite;
  if (r < 60 && g < 60 && b < 60) return Colour::kBlack;
  return Colour::kOther;
}
}  // namespace

Colour Rendering::at(double x, double y) const {
  // 72 points to the inch. At 36 dpi the point x = 100 becomes pixel column 50.
  const int px = static_cast<int>(x * dpi_ / 72.0);
  // Image rows count down from the top, so y is flipped. On a 421-pixel-tall image, y = 50 points
  // gives row 421 - 1 - 25 = 395.
  const int py = image_.height() - 1 - static_cast<int>(y * dpi_ / 72.0);
  // Points off the image, or any point on a null image, give kOther.
  if (!image_.valid(px, py)) return Colour::kOther;
  const QRgb p = image_.pixel(px, py);
  return classify(qRed(p), qGreen(p), qBlue(p));
}

bool Rendering::any(Colour c) const {
  for (int y = 0; y < image_.height(); ++y)
    for (int x = 0; x < image_.width(); ++x) {
      const QRgb p = image_.pixel(x, y);
      if (classify(qRed(p), qGreen(p), qBlue(p)) == c) return true;
    }
  return false;
}

::testing::AssertionResult rules_print_black(const QString& path, double page_w, double page_h,
                                             int sheets) {
  // Sheets are rendered at 36 dpi, coarse enough to be quick; the rules are drawn thick, so this
  // is enough to find them.
  const std::vector<Sheet> read = read_sheets(path);
  const fixtures::RuleSpots spots = fixtures::ruleSpots(page_w, page_h);
  std::ostringstream found;
  std::size_t checked = 0, wrong = 0;
  // Only sheets that exist are checked. A shorter file fails only if no form is reached at all.
  for (int s = 0; s < sheets && s < static_cast<int>(read.size()); ++s) {
    const Rendering r(path, s + 1, 36);
    if (!r.ok()) return ::testing::AssertionFailure() << "sheet " << s + 1 << " not rendered";
    for (const PlacedForm& f : read[static_cast<std::size_t>(s)].forms) {
      for (const auto& [what, spot] : {std::pair{"rule", spots.content},
                                        std::pair{"annotation's rule", spots.annotation}}) {
        ++checked;
        // to_sheet takes the spot from the page's own coordinates to wherever the page was placed,
        // turned or mirrored.
        const pdf::Matrix::Point at = f.to_sheet.Apply(spot.x, spot.y);
        const Colour c = r.at(at.x, at.y);
        if (c == Colour::kBlack) continue;
        ++wrong;
        found << "sheet " << s + 1 << ", page " << f.page << ": the " << what << " at (" << at.x
              << ", " << at.y << ") is " << colour_name(c) << "\n";
      }
    }
  }
  if (checked == 0) return ::testing::AssertionFailure() << "no page is placed";
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " of " << checked << " rules not black:\n"
                                       << found.str();
}

::testing::AssertionResult no_disc_written(const QString& path, std::size_t sheets,
                                           double left) {
  const std::vector<Sheet> read = read_sheets(path);
  // The sheet count must match exactly before anything else is checked.
  if (read.size() != sheets) return ::testing::AssertionFailure() << read.size() << " sheets";
  for (std::size_t i = 0; i < read.size(); ++i) {
    const Sheet& s = read[i];
    // The first Do in stream order is taken as the grid's lower-left cell; a 0.01-point tolerance
    // absorbs rounding.
    if (s.forms.empty() || std::abs(s.forms[0].bounds.Left - left) > 0.01)
      return ::testing::AssertionFailure() << "sheet " << i + 1 << ": the grid is not where asked";
    // Plain text search in the decoded content: a curve operator ending a line, or f alone on a
    // line, marks a disc.
    if (s.content.find(" c\n") != std::string::npos || s.content.find("\nf\n") != std::string::npos)
      return ::testing::AssertionFailure() << "sheet " << i + 1 << " fills a disc:\n" << s.content;
  }
  return ::testing::AssertionSuccess();
}

std::string output_of(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  // Waits up to 60 seconds. Whatever was collected from standard output is then returned, and the
  // exit status is not looked at.
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

}  // namespace imposed_pdf
