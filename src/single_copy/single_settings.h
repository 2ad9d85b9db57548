// The settings of a single-copy job as numbers: what the engine and its mark
// drawers compute with, read once per run from the window's texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "imposition/preferences.h"
#include "platform/pdf/document.h"
#include "single_copy/single_job.h"

namespace single {

// A gutter field: one length, or lengths separated by "," (one gap per column
// or row boundary). `first` is what the field reads as a single length (its
// leading number stops at the first ","); `gaps` holds every entry's length
// and is used only when the text held a ",".
struct GutterList {
  double first = 0;
  bool listed = false;
  std::vector<double> gaps;
};

struct SingleSettings {
  // Sheet and print size, points; the size tolerance is added to the print size.
  double sh_wd = 0, sh_ht = 0, prt_wd = 0, prt_ht = 0;
  double size_tol = 0;

  // Bleed, cut and fold marks (points; the offset keeps its sign).
  bool cut_marks = false;
  double bleed = 0, bleed_length = 0, bleed_offset = 0;
  pdf::Cmyk cut_mark_color{0, 0, 0, 1};
  bool inner = false;
  double fold_h = 0, fold_v = 0;  // as typed; whole counts are taken when drawn

  // Grid.
  GutterList xg, yg;
  std::optional<double> columns, rows;  // typed counts; none when the field is empty
  bool auto_rotate = false;
  bool rotate_caption = false;  // the check box reads "Rotate", not "Auto Rotate"
  std::optional<double> left_margin, bottom_margin;
  bool centre_page = false, equal_margins = false;

  // Sheet sides.
  bool duplex = false, flip_back = false, cut_stack = false;

  // Sheet marks (points).
  bool sheet_centre = false, opa = false, lmark = false;
  double s_margin = 0, t_margin = 0, opa_radius = 0, w_margin = 0;

  // Job description.
  std::string job_desc;  // UTF-8; empty: none
  double job_desc_size = 0;
  bool desc_below = false;  // "Bottom Right" instead of "Right Bottom"
  std::string font;

  // Ticked as "Auto Rotate" the grid turns when the turned grid holds more
  // cells; ticked as "Rotate" (the window's caption once a count is typed)
  // every cell turns and the grid is kept.
  bool rotate_grid() const { return auto_rotate && !rotate_caption; }
  bool rotate_cells() const { return auto_rotate && rotate_caption; }
};

// Reads the job's texts by the window's rules: lengths through the preferred
// unit of `prefs` to points rounded to two decimals without sign (the cut-mark offset
// keeps its sign), the OPA diameter halved first; gutter entries as lengths;
// empty margins and counts stay empty; a colour value gives its four leading
// numbers C M Y K (words and missing fields read 0).
SingleSettings read_settings(const SingleJob& job, const imposition::Preferences& prefs);

}  // namespace single
