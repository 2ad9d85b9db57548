// The job description line: one line of the user's text, its placeholders
// filled, set in the default font in black, running up the sheet just right
// of the grid.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/pdf/document.h"

namespace imposition {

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

// Selects the font (it stays selected on the page) and writes the line at the
// origin, turned by 90 degrees, in black. False when the font cannot be
// found; nothing is drawn then.
bool draw_job_description(pdf::Document& doc, const std::string& line, const std::string& font,
                          double size, const DescriptionOrigin& at);

// Where a line stands once its font is selected, from the line's width and
// the font's descent (negative) in points: its origin, and whether it runs up
// the sheet (turned by 90 degrees) or across it.
struct LinePlacement {
  DescriptionOrigin at;
  bool turned = true;
};
using PlaceLine = std::function<LinePlacement(double width, double descent)>;

// The same, placed by `place` once the font is selected.
bool draw_job_description(pdf::Document& doc, const std::string& line, const std::string& font,
                          double size, const PlaceLine& place);

}  // namespace imposition
