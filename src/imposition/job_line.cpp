/*
 * Fills, places and draws the job description line. The placeholders of the user's text are filled
 * in, and candidate places are built for a front or a back side. clear_place picks the first
 * candidate whose box lies on the sheet and overlaps no placed page. draw_job_description selects
 * the font, then measures the line with it. It asks the LinePlaces callback for candidates from
 * that width and descent, then writes the line at the chosen place. left_out_notice words the
 * single message for sides that were left without a line.
 */
#include "imposition/job_line.h"

#include <string_view>

#include "platform/pdf/geometry.h"

namespace imposition {
namespace {

void replace_all(std::string& s, std::string_view what, const std::string& by) {
  // The search resumes after the inserted text, so a replacement that itself contains the
  // placeholder is not replaced again and the loop ends.
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + by.size()))
    s.replace(at, what.size(), by);
}

}  // namespace

std::string fill_job_description(const std::string& text, const std::string& filename,
                                 const std::string& date, std::int64_t page, std::int64_t total) {
  std::string s = text;
  replace_all(s, "[filename]", filename);
  replace_all(s, "[date]", date);
  replace_all(s, "[page]", std::to_string(page));
  replace_all(s, "[pageof]", std::to_string(page) + " of " + std::to_string(total));
  return s;
}

DescriptionOrigin job_description_origin(double plm, double pbm, std::int64_t ocol, double cw,
                                         double ogx, double gap) {
  const double n = static_cast<double>(ocol);
  // The grid's right edge is the left margin, plus ocol cells, plus the ocol - 1 gaps between
  // them. For example, plm 10, ocol 3, cw 100 and ogx 5 give 10 + 300 + 10 = 320, so the origin is
  // at (320 + gap, pbm + gap).
  const double right = plm + n * cw + (n - 1) * ogx;
  return {right + gap, pbm + gap};
}

pdf::Rect line_box(const LinePlacement& p, double width, double size, double descent) {
  const double x = p.at.x, y = p.at.y;
  // Turned by 90 degrees counterclockwise, the text's "up" points to the left.
  if (p.turned) return {x - size, y, x - descent, y + width};
  // Upright, the box runs from descent below the baseline to size above it.
  return {x, y + descent, x + width, y + size};
}

LinePlacement mirrored(const LinePlacement& p, double sheet_width, double width, double size,
                       double descent) {
  const pdf::Rect box = line_box(p, width, size, descent);
  // For example, a box from 500 to 550 on a 600-point sheet gives a mirrored box from 50 to 100.
  const double left = sheet_width - box.Right;
  // The origin keeps its place in the box.
  return {{left + (p.at.x - box.Left), p.at.y}, p.turned};
}

std::vector<LinePlacement> side_places(const std::vector<LinePlacement>& front,
                                       const std::vector<LinePlacement>& own, bool back,
                                       double sheet_width, double width, double size,
                                       double descent) {
  // A front, or a back with no front places, gets `front` unchanged; `own` is only added on a back
  // that has front places.
  if (!back || front.empty()) return front;
  // The front's first place stays unmirrored at the head of the list, and it appears again
  // mirrored in the loop below.
  std::vector<LinePlacement> places{front.front()};
  for (const LinePlacement& p : front) {
    places.push_back(mirrored(p, sheet_width, width, size, descent));
  }
  places.insert(places.end(), own.begin(), own.end());
  return places;
}

bool lies_on_sheet(const pdf::Rect& box, double sheet_width, double sheet_height) {
  // Lengths are given to hundredths of a point: a grid of pages that fill
  // the sheet may pass its edge by less than that, and so may a line beside
  // them that still prints whole.
  static constexpr double kEdge = 0.01;
  // For example, on a 600-point sheet a right edge at 600.005 passes, but one at 600.02 does not.
  return box.Left >= -kEdge && box.Bottom >= -kEdge && box.Right <= sheet_width + kEdge &&
         box.Top <= sheet_height + kEdge;
}

QString left_out_notice(const QString& line, const QString& where, std::int64_t left_out,
                        std::int64_t sides) {
  // A count of zero or less gives an empty notice. A line left out of every side gets the shorter
  // wording, without a count.
  if (left_out <= 0) return {};
  const QString does_not_fit = line + " does not fit " + where;
  if (left_out >= sides) return does_not_fit + " and was not printed.";
  return does_not_fit + " on " + QString::number(left_out) + " of " + QString::number(sides) +
         " sheet sides and was not printed there.";
}

std::optional<LinePlacement> clear_place(const std::vector<LinePlacement>& places, double width,
                                         double size, double descent, const SheetPages& sheet) {
  // Edges that only touch do not overlap; the tolerance absorbs rounding in
  // sums of lengths that meet exactly.
  static constexpr double kTouch = 1e-9;
  const auto overlaps = [](const pdf::Rect& a, const pdf::Rect& b) {
    // The comparisons are strict and shortened by kTouch, so boxes that share an edge count as
    // clear of each other.
    return a.Left < b.Right - kTouch && b.Left < a.Right - kTouch && a.Bottom < b.Top - kTouch &&
           b.Bottom < a.Top - kTouch;
  };
  for (const LinePlacement& place : places) {
    const pdf::Rect box = line_box(place, width, size, descent);
    // A place that is partly off the sheet is skipped before any page is tested.
    if (!lies_on_sheet(box, sheet.width, sheet.height)) continue;
    bool clear = true;
    for (const pdf::Rect& page : sheet.pages) {
      if (overlaps(box, pdf::Normalized(page))) {
        clear = false;
        break;
      }
    }
    if (clear) return place;
  }
  return std::nullopt;
}

LineDrawn draw_job_description(pdf::Document& doc, const std::string& line, const std::string& font,
                               double size, const LinePlaces& places, const SheetPages& sheet) {
  // The font must be selected first, because GetDescent and GetTextWidth measure the line in it.
  // When it cannot be selected, nothing is drawn.
  if (!doc.SetFont(font, pdf::kRegular, size, true, kTextCodePage)) return LineDrawn::kNoFont;
  const double descent = doc.GetDescent();
  const double width = doc.GetTextWidth(line);
  const std::optional<LinePlacement> p =
      clear_place(places(width, descent), width, size, descent, sheet);
  if (!p) return LineDrawn::kNoRoom;
  // The translation, rotation and fill colour stay inside this saved state, so drawing that
  // follows on the sheet keeps its own coordinates and colour.
  doc.SaveGraphicState();
  doc.TranslateCoords(p->at.x, p->at.y);
  if (p->turned) doc.RotateCoords(90, 0, 0);
  doc.SetFillColor({0, 0, 0, 1});
  doc.WriteText(0, 0, line);
  doc.RestoreGraphicState();
  return LineDrawn::kDrawn;
}

}  // namespace imposition
