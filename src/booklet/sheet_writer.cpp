#include "booklet/sheet_writer.h"

#include "booklet/marks.h"
#include "imposition/job_line.h"
#include "imposition/job_size.h"
#include "imposition/marks.h"

namespace booklet {
namespace {

// The parts of a mark whose stroke, `width` wide, stays off the side's
// pages; what became of it.
imposition::MarkFate add_line(pdf::Document& doc, const Line& l,
                              const imposition::PlacedPages& pages, double width) {
  return imposition::add_clear_line(doc, {{l.x1, l.y1}, {l.x2, l.y2}}, pages, width);
}

// The marks of one kind, each counted in `fates`; whether any was added.
bool add_lines(pdf::Document& doc, const std::array<Line, 10>& lines,
               const imposition::PlacedPages& pages, imposition::MarkKind kind,
               imposition::MarkFates& fates) {
  bool added = false;
  for (const Line& l : lines) {
    const imposition::MarkFate fate = add_line(doc, l, pages, kMarksLineWidth);
    added = added || fate == imposition::MarkFate::kDrawn;
    fates.add(kind, fate);
  }
  return added;
}

// Page p, cut at its slot, with the side's creep; false, with nothing drawn,
// when the page cannot be imported.
bool place_page(pdf::Document& doc, std::int64_t page, int rotation, const SlotPlacement& at) {
  pdf::Template t = doc.ImportPage(static_cast<int>(page));
  if (t != pdf::kNoTemplate && rotation != 0) t = doc.RotateTemplate(t, rotation, false);
  if (t == pdf::kNoTemplate) return false;
  doc.SaveGraphicState();
  if (at.origin_x != 0 || at.origin_y != 0) doc.TranslateCoords(at.origin_x, at.origin_y);
  if (at.turned) doc.RotateCoords(180, at.turn_x, at.turn_y);
  doc.Rectangle(at.clip.x, at.clip.y, at.clip.w, at.clip.h, 10);
  doc.ClipPath(1, 10);
  doc.PlaceTemplateEx(t, at.place.x, at.place.y, at.place.w, at.place.h);
  doc.RestoreGraphicState();
  return true;
}

// The marks of a side, outside the pages placed on it (`pages`, in the
// pair's coordinates); the slug line only where it lies wholly on the sheet,
// counting the sides left without it, and what became of each cut mark.
bool draw_marks(pdf::Document& doc, const SheetSettings& s, const SheetSide& side,
                std::int64_t sections, const imposition::PlacedPages& pages,
                SidesWritten& written) {
  const Geometry& g = s.geometry;
  // Each mark sets its width and colours in its own saved graphics state, so
  // that nothing of it is in force where a page is drawn.
  if (s.sec_mark && side.starts_section()) {
    doc.SaveGraphicState();
    doc.SetLineWidth(s.sm_width);
    if (s.scut_color) doc.SetStrokeColor(*s.scut_color);
    // A collation mark, printed across the spine fold on purpose: only the
    // line itself is kept off the pages, not its width.
    if (add_line(doc, section_marker(g, side.section, sections), pages, 0) ==
        imposition::MarkFate::kDrawn)
      doc.StrokePath();
    doc.RestoreGraphicState();
  }
  if (!s.cut_marks) return true;

  if (!doc.SetFont(s.font, pdf::kRegular, kSlugSize, true, imposition::kTextCodePage)) return false;
  const std::int64_t sheet = side.side_in_section + 1;
  const std::string slug = slug_text(s.description, side.section, sheet).toStdString();
  if (!slug_on_sheet(g, doc.GetTextWidth(slug), doc.GetDescent())) {
    ++written.slugs_left_out;
  } else {
    doc.SaveGraphicState();
    doc.SetFillColor(s.cut_color);
    doc.WriteText(g.b + kSlugIndent, kSlugBaseline, slug);
    doc.RestoreGraphicState();
  }

  // Two paths, each stroked in its own colour.
  doc.SaveGraphicState();
  doc.SetLineWidth(kMarksLineWidth);
  doc.SetStrokeColor(s.cut_color);
  if (add_lines(doc, cut_mark_lines(g), pages, imposition::MarkKind::kCut, written.marks))
    doc.StrokePath();
  if (s.ecut_marks) {
    doc.SetStrokeColor(s.ecut_color);
    if (add_lines(doc, external_mark_lines(g, s.extra), pages, imposition::MarkKind::kExternalCut,
                  written.marks))
      doc.StrokePath();
  }
  doc.RestoreGraphicState();
  return true;
}

}  // namespace

std::vector<std::int64_t> side_work(const SheetSettings& s, const std::vector<SheetSide>& sides) {
  // Each page placed and clipped, the slug line and up to twenty mark lines.
  const std::int64_t marks = s.cut_marks ? 20 * imposition::kMarkLineBytes + 256 : 0;
  std::vector<std::int64_t> work;
  work.reserve(sides.size());
  for (const SheetSide& side : sides) {
    const std::int64_t pages = (side.first != 0) + (side.second != 0);
    work.push_back(pages * (imposition::kPlacementBytes + imposition::kPageImportWork) + marks);
  }
  return work;
}

SidesWritten write_sheet_sides(pdf::Document& doc, const SheetSettings& s,
                               const std::vector<SheetSide>& sides, std::int64_t sections,
                               const std::vector<int>& rotations,
                               imposition::SheetProgress* progress) {
  const Geometry& g = s.geometry;
  auto rotation_of = [&](std::int64_t page) {
    return rotations[static_cast<std::size_t>(page - 1)];
  };
  SidesWritten written;
  for (std::size_t k = 0; k < sides.size(); ++k) {
    const SheetSide& side = sides[k];
    if (progress) progress->sheet(k);
    doc.Append();
    doc.SetColorSpace(pdf::kDeviceCMYK);
    doc.SetPageWidth(g.sheet_w);
    doc.SetPageHeight(g.sheet_h);
    // The pair's lower-left corner is the origin of its pages and marks.
    doc.TranslateCoords(g.margin, g.margin);

    const Creep creep = side_creep(side, s.creep, s.creep_scale);
    // What the pages of the side show, kept clear of the marks: a blank
    // page (0) is a page of the booklet too, where a placed one would show.
    std::vector<pdf::Rect> shown;
    const auto place = [&](std::int64_t page, const SlotPlacement& at) {
      if (page != 0 && !place_page(doc, page, rotation_of(page), at)) return false;
      const Rect r = shown_part(at);
      shown.push_back({r.x, r.y, r.x + r.w, r.y + r.h});
      return true;
    };
    if (!place(side.first, place_in_slot(g, false, creep, false))) {
      return {SidesWritten::kPageNotImported, side.first};
    }
    const bool turn = s.last_rotate && g.dir == Direction::kVer && k == 0;
    if (!place(side.second, place_in_slot(g, true, creep, turn))) {
      return {SidesWritten::kPageNotImported, side.second};
    }
    if (!draw_marks(doc, s, side, sections, imposition::PlacedPages(shown), written)) {
      return {SidesWritten::kNoFont};
    }
  }
  return written;
}

}  // namespace booklet
