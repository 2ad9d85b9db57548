/*
 * Computes the lines and text of a booklet sheet side's marks from its Geometry, in the pair's
 * coordinates. The Ver cut marks are the Hor ones, built from a turned geometry with x and y
 * swapped; the Ver external marks are listed on their own. slug_on_sheet checks, in sheet
 * coordinates, the box of a slug that the writer draws at (b + kSlugIndent, kSlugBaseline) in the
 * pair's.
 */
#include "booklet/marks.h"

#include "common/text_functions.h"
#include "imposition/job_line.h"

namespace booklet {
namespace {

// x and y exchanged: Ver marks are the Hor ones turned about the diagonal.
Line swapped(const Line& l) { return {l.y1, l.x1, l.y2, l.x2}; }

}  // namespace

std::array<Line, 10> cut_mark_lines(const Geometry& g) {
  constexpr double o = kMarkOffset, l = kMarkLength;
  const double b = g.b;
  if (g.dir == Direction::kHor) {
    // The trim lines lie one bleed in from the pair's edges, so the marks stand at x = b and P - b
    // and at y = b and H - b, each kMarkOffset off the pair.
    const double P = g.pair_w, H = g.H, spine = g.slot_w;
    return {{{b, -o, b, -o - l},
             {spine, -o, spine, -o - l},
             {P - b, -o, P - b, -o - l},
             {b, H + o, b, H + o + l},
             {spine, H + o, spine, H + o + l},
             {P - b, H + o, P - b, H + o + l},
             {-o, b, -o - l, b},
             {-o, H - b, -o - l, H - b},
             {P + o, b, P + o + l, b},
             {P + o, H - b, P + o + l, H - b}}};
  }
  // The same ten marks with the pair's width and height exchanged.
  Geometry turned = g;
  // Only the fields that the Hor branch reads are exchanged; b stays, being one value for every
  // edge.
  turned.dir = Direction::kHor;
  turned.pair_w = g.pair_h;
  turned.H = g.W;
  turned.slot_w = g.slot_h;
  std::array<Line, 10> lines = cut_mark_lines(turned);
  for (Line& line : lines) line = swapped(line);
  return lines;
}

std::array<Line, 10> external_mark_lines(const Geometry& g, double extra) {
  constexpr double l = kMarkLength;
  const double e = extra;
  if (g.dir == Direction::kHor) {
    // Each corner gets two arms of length l pointing into the pair, and each end of the spine gets
    // one: 8 + 2 = 10 lines. They stand at `extra`, not at g.margin, which can be larger.
    const double P = g.pair_w, H = g.H, spine = g.slot_w;
    return {{{-e, -e, -e, -e + l},
             {spine, -e, spine, -e + l},
             {-e, -e, -e + l, -e},
             {-e, H + e, -e + l, H + e},
             {spine, H + e, spine, H + e - l},
             {-e, H + e, -e, H + e - l},
             {P + e, -e, P + e, -e + l},
             {P + e, -e, P + e - l, -e},
             {P + e, H + e, P + e, H + e - l},
             {P + e, H + e, P + e - l, H + e}}};
  }
  const double W = g.W, Q = g.pair_h, spine = g.slot_h;
  return {{{-e, -e, -e, -e + l},
           {-e, -e, -e + l, -e},
           {-e, spine, -e + l, spine},
           {-e, Q + e, -e + l, Q + e},
           {-e, Q + e, -e, Q + e - l},
           {W + e, -e, W + e, -e + l},
           {W + e, -e, W + e - l, -e},
           {W + e, spine, W + e - l, spine},
           {W + e, Q + e, W + e - l, Q + e},
           {W + e, Q + e, W + e, Q + e - l}}};
}

Line section_marker(const Geometry& g, std::int64_t section, std::int64_t sections) {
  const double along = g.dir == Direction::kHor ? g.H : g.W;
  // Hor with H 800 and 4 sections: section 3 runs from 400 to 600 along the spine at x = pair_w /
  // 2. Zero sections give a line of length 0.
  const double step = sections > 0 ? along / static_cast<double>(sections) : 0;
  const double from = static_cast<double>(section - 1) * step;
  if (g.dir == Direction::kHor) return {g.pair_w / 2, from, g.pair_w / 2, from + step};
  return {from, g.pair_h / 2, from + step, g.pair_h / 2};
}

QString slug_text(const QString& description, std::int64_t section, std::int64_t sheet) {
  return description + "     Section : " + QString::number(section) +
         "   Sheet : " + QString::number(sheet);
}

bool slug_on_sheet(const Geometry& g, double width, double descent) {
  // On the sheet, whose origin lies the margin below and left of the pair's.
  const imposition::LinePlacement at{{g.margin + g.b + kSlugIndent, g.margin + kSlugBaseline},
                                     false};
  return imposition::lies_on_sheet(imposition::line_box(at, width, kSlugSize, descent), g.sheet_w,
                                   g.sheet_h);
}

QString fill_description(const QString& desc, const QString& file_name, const QString& date) {
  // The file name goes in first, so a "[date]" inside it is replaced too.
  return replace_every(replace_every(desc, "[filename]", file_name), "[date]", date);
}

}  // namespace booklet
