// Marks of a booklet sheet side, in the pair's coordinates (origin at the
// pair's lower-left corner): the section marker on the spine, ten cut marks
// in line with the trim lines and the spine, ten external cut marks at the
// corners of the extra space, and the slug line below the pair.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "booklet/layout.h"

namespace booklet {

// 1 mm as the marks use it: rounded to two decimals.
inline constexpr double kMarkOffset = 2.83;  // gap between the pair and a cut mark
inline constexpr double kMarkLength = 2.83;  // a cut mark, an arm of an external mark
inline constexpr double kSlugIndent = 5.67;  // 2 mm: slug line start right of the trim line
inline constexpr double kSlugBaseline = -8;  // below the pair
inline constexpr double kSlugSize = 7;       // points
inline constexpr double kMarksLineWidth = 0.5;

struct Line {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const Line&) const = default;
};

// The cut marks: two below and two above the trim lines across the spine
// and at the spine itself, then two on each side at the trim lines along it.
std::array<Line, 10> cut_mark_lines(const Geometry& g);

// The external cut marks at the distance `extra` around the pair: its four
// corners and the spine's two ends, every arm pointing inward.
std::array<Line, 10> external_mark_lines(const Geometry& g, double extra);

// The section marker of section `section` (from 1) of `sections`: one
// section's share of the spine, the sections' markers following one another
// along it.
Line section_marker(const Geometry& g, std::int64_t section, std::int64_t sections);

// The slug line's text: the description, the section number and the sheet
// side's number within its section (from 1).
QString slug_text(const QString& description, std::int64_t section, std::int64_t sheet);

// Whether a slug line `width` points long, in a font of that `descent`
// below the baseline (negative), lies wholly on the sheet side: its box from
// the descent to the font size above its baseline, as the job description's,
// to a hundredth of a point. A line cut at the sheet's edge would lose its
// end, where the section and the sheet stand.
bool slug_on_sheet(const Geometry& g, double width, double descent);

// The description with "[filename]" replaced by the input's file name, then
// "[date]" by the date.
QString fill_description(const QString& desc, const QString& file_name, const QString& date);

}  // namespace booklet
