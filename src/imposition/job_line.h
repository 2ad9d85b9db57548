// The job description line: one line of the user's text, its placeholders
// filled, set in the default font in black, beside the grid and never over a
// page placed on the sheet.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/pdf/document.h"

namespace imposition {

// The code page every text of the engines is set with (the text is UTF-8).
inline constexpr int kTextCodePage = 39;

// The text with "[filename]", then "[date]", then "[page]", then "[pageof]"
// replaced everywhere, each on the result of the one before ("[pageof]" gives
// "<page> of <total>").
std::string fill_job_description(const std::string& text, const std::string& filename,
                                 const std::string& date, std::int64_t page, std::int64_t total);

// Where the line starts: `gap` right of the front grid's right edge and `gap`
// above its bottom edge.
struct DescriptionOrigin {
  double x = 0, y = 0;
};
DescriptionOrigin job_description_origin(double plm, double pbm, std::int64_t ocol, double cw,
                                         double ogx, double gap);

// Where a line stands once its font is selected, from the line's width and
// the font's descent (negative) in points: its origin, and whether it runs up
// the sheet (turned by 90 degrees) or across it.
struct LinePlacement {
  DescriptionOrigin at;
  bool turned = true;
};

// The rectangle on the sheet a line of that width covers at `p`: from the
// font's descent below its baseline to the font size above it (the em box
// that the glyphs of ordinary text stay within), along its whole width.
pdf::Rect line_box(const LinePlacement& p, double width, double size, double descent);

// The placement of the same line mirrored about the sheet's vertical centre
// line, as a back side mirrors its front: its box mirrored, its text still
// reading the same way.
LinePlacement mirrored(const LinePlacement& p, double sheet_width, double width, double size,
                       double descent);

// Where a line may stand on a side, best first. A front takes `front`. A
// back first keeps the place the line has always had there, the front's
// first; then, as a sheet turned over shows its front's margin on the other
// side, the places of `front` mirrored; then `own`, beside the back's own
// cells.
std::vector<LinePlacement> side_places(const std::vector<LinePlacement>& front,
                                       const std::vector<LinePlacement>& own, bool back,
                                       double sheet_width, double width, double size,
                                       double descent);

// Where a line may stand on one sheet side, best first. The first is where
// the engine has always put it and is kept wherever it leaves the pages
// clear on the sheet; the others are the places it moves to when it does
// not.
using LinePlaces = std::function<std::vector<LinePlacement>(double width, double descent)>;

// What a sheet side is given to keep the line off its pages: the rectangles
// of the pages placed on it and the sheet's size.
struct SheetPages {
  std::span<const pdf::Rect> pages;
  double width = 0, height = 0;
};

// Whether a line's box lies wholly on a sheet of that size, to a hundredth of
// a point: a line off the sheet, wholly or in part, would not print.
bool lies_on_sheet(const pdf::Rect& box, double sheet_width, double sheet_height);

// What a job is told once when a line it writes on every sheet side was left
// out of `left_out` of its `sides` (nothing when of none): that `line` does
// not fit `where`, and was not printed (there).
QString left_out_notice(const QString& line, const QString& where, std::int64_t left_out,
                        std::int64_t sides);

// The first of `places` whose box overlaps no page and lies wholly on the
// sheet. None when no place is left.
std::optional<LinePlacement> clear_place(const std::vector<LinePlacement>& places, double width,
                                         double size, double descent, const SheetPages& sheet);

enum class LineDrawn { kDrawn, kNoRoom, kNoFont };

// Selects the font and writes the line at the first clear place of
// `places`; nothing is drawn when the font cannot be found or no place is
// clear of the pages.
LineDrawn draw_job_description(pdf::Document& doc, const std::string& line, const std::string& font,
                               double size, const LinePlaces& places, const SheetPages& sheet);

}  // namespace imposition
