// Looking at imposed PDFs as a user would: parsed with qpdf (sheet sizes and
// where every page is placed) and rendered with pdftoppm (which colour lands
// where).
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/pdf/geometry.h"

namespace imposed_pdf {

// One form drawn on a sheet: its box mapped to the sheet.
struct PlacedForm {
  std::string object;    // "obj gen" of the form XObject
  pdf::Rect bounds;      // axis-aligned bounds on the sheet
  pdf::Matrix to_sheet;  // the form's own space (its input page's) to the sheet
  int page = 0;          // the fixture page it shows (its "P<n>" label), 0 when none
  // The operators of the sheet that set a part of the graphics state the form
  // inherits (colours and colour spaces, line width, dash, cap, join, miter
  // limit, flatness, rendering intent, extended state, text state) and are
  // still in force where it is drawn, each once, in the order first met. A
  // page is drawn from the state a viewer starts a page with when there is
  // none: only q, cm and clipping paths may enclose it.
  std::vector<std::string> state;
};

struct Sheet {
  double width = 0, height = 0;
  std::vector<PlacedForm> forms;
  std::string content;  // the page's content stream, decoded
};

// Every page of a PDF, or none when it cannot be read.
std::vector<Sheet> read_sheets(const QString& path);

// For EXPECT_TRUE: fails naming every form drawn on a sheet of the PDF under
// a state the sheet set (PlacedForm::state), or a PDF without forms.
::testing::AssertionResult pages_drawn_from_a_fresh_state(const QString& path);

enum class Colour { kRed, kBlue, kGreen, kPale, kWhite, kBlack, kOther };
const char* colour_name(Colour c);

// For EXPECT_TRUE: `sheets` sheets, each with its grid's lower-left cell
// `left` from the sheet's left edge, and no filled disc on any (a disc is
// drawn with curves and filled).
::testing::AssertionResult no_disc_written(const QString& path, std::size_t sheets, double left);

// One page rendered by pdftoppm; colours looked up in page points.
class Rendering {
 public:
  Rendering(const QString& pdf, int page, int dpi);
  bool ok() const { return !image_.isNull(); }
  Colour at(double x, double y) const;  // page point, origin lower left
  // Whether any pixel has the colour.
  bool any(Colour c) const;

 private:
  int dpi_ = 0;
  QImage image_;
};

// For EXPECT_TRUE: the rules of every page of fixtures::writeRuled (pages
// of page_w x page_h points) placed on the first `sheets` sheets of the PDF,
// rendered, print black wherever the page was placed and however it was
// turned.
::testing::AssertionResult rules_print_black(const QString& path, double page_w, double page_h,
                                             int sheets = 2);

// A corner of a cell. The fixture pages mark their lower-left corner with a
// red square and their upper-right corner with a blue one.
enum Corner { kLowerLeft, kLowerRight, kUpperLeft, kUpperRight };

// The page placed in `cell` shows its red square (`square` points wide) in
// corner `red` of the cell and its blue square in the opposite corner: which
// way the page was turned or mirrored.
void expect_page(const Rendering& r, const pdf::Rect& cell, Corner red, double square);

// Runs a program and gives its standard output.
std::string output_of(const QString& program, const QStringList& args);

}  // namespace imposed_pdf
