/*
 * Completes the multiple-up frame over EngineFrame. start fills the shared settings s_ and
 * geometry geom_, which describe, corner_marks and cut_marks_of all read, so start has to succeed
 * before any of them is called. Each of the others turns those settings and a page's grid into the
 * structure the shared imposition code draws from.
 */
#include "multiple_up/ups_frame.h"

#include "imposition/preferences.h"

namespace multiple_up {

int UpsFrame::start(bool import_options) {
  // The output path is stored before the name is checked, so the job driver has it even when
  // naming fails.
  const bool named = name_output("_ups.pdf");
  result_.pdf_out = out_path_;
  if (!named) return 0;
  s_ = read_settings(job_, imposition::current_preferences());
  geom_ = sheet_geometry(s_);
  // A sheet without a size stops the run the same way an input with no pages would.
  if (!sheet_has_size(geom_.osx, geom_.osy)) return 0;
  return open_input(import_options);
}

bool UpsFrame::describe(const Grid& grid, bool back, const std::vector<pdf::Rect>& pages,
                        std::int64_t page, std::int64_t total, double size) {
  using imposition::LinePlacement;
  const double gap = s_.desc_gap;
  const imposition::DescriptionOrigin at =
      imposition::job_description_origin(grid.plm, grid.pbm, grid.ocol, grid.cw, grid.ogx, gap);
  // front_right is backed off by gap because beside adds it back. With at.x = 500, gap = 6 and
  // size = 10, the front candidates start at 500 and 510. On a back side the mirrored grid's right
  // edge lies at osx − plm.
  const double front_right = at.x - gap;
  const double back_right = geom_.osx - grid.plm;
  const double sheet_w = geom_.osx;
  const auto places = [=](double width, double descent) {
    // The line's glyphs stand toward the grid: a font larger than the gap
    // reaches into it, so the line then moves out until they start the gap
    // away from the grid.
    const auto beside = [&](double right) {
      return std::vector{LinePlacement{{right + gap, at.y}, true},
                         LinePlacement{{right + gap + size, at.y}, true}};
    };
    return imposition::side_places(beside(front_right), beside(back_right), back, sheet_w, width,
                                   size, descent);
  };
  return EngineFrame::describe(s_.job_desc, places, {pages, geom_.osx, geom_.osy}, s_.font, size,
                               page, total);
}

void UpsFrame::corner_marks(const imposition::PlacedPages& pages) {
  // The white margin counts only with OPA discs; without OPA it is 0, even when L marks are on.
  EngineFrame::corner_marks({.W = s_.sh_wd,
                             .H = s_.sh_ht,
                             .L = s_.s_margin,
                             .M = s_.t_margin,
                             .r = s_.opa_radius,
                             .wm = s_.opa ? s_.w_margin : 0,
                             .opa = s_.opa,
                             .lmark = s_.lmark},
                            pages);
}

imposition::CutMarkGeometry UpsFrame::cut_marks_of(const Grid& grid, bool back) const {
  return {.cw = grid.cw,
          .ch = grid.ch,
          .bl = geom_.bl,
          .bll = geom_.bll,
          .blo = geom_.blo,
          .ocol = grid.ocol,
          .orow = grid.orow,
          .turned = grid.turned,
          .back = back,
          .inner = s_.inner,
          .fold_h = s_.fold_h,
          .fold_v = s_.fold_v,
          .color = s_.cut_mark_color};
}

}  // namespace multiple_up
