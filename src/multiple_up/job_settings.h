// The settings of a multiple-up job as numbers: what the engines and the mark
// drawers compute with, read once per run from the texts of a UpsJob by the
// window's reading rules.
#pragma once

#include <optional>
#include <string>

#include "imposition/preferences.h"
#include "multiple_up/ups_job.h"
#include "platform/pdf/document.h"

namespace multiple_up {

struct JobSettings {
  // Sheet and print size, points.
  double sh_wd = 0, sh_ht = 0, prt_wd = 0, prt_ht = 0;

  // Bleed, cut and fold marks (points; the offset keeps its sign).
  bool cut_marks = false;
  double bleed = 0, bleed_length = 0, bleed_offset = 0;
  pdf::Cmyk cut_mark_color{0, 0, 0, 0};
  bool inner = false;
  double fold_h = 0, fold_v = 0;  // as typed; whole counts are taken later

  // Grid (points; counts as typed, none when the field is empty).
  double xg = 0, yg = 0;
  std::optional<double> columns, rows;
  bool auto_rotate = false;
  std::optional<double> left_margin, bottom_margin;
  bool centre_page = false, equal_margins = false;

  // Sheet sides.
  bool duplex = false, flip_back = false, head = false, fill_blanks = false;

  // Sheet marks (points).
  bool sheet_centre = false, opa = false, lmark = false;
  double s_margin = 0, t_margin = 0;
  double opa_radius = 0;  // half the typed diameter
  double w_margin = 0;

  // Job description.
  std::string job_desc;  // UTF-8; empty: none
  double job_desc_size = 0;

  // From the preferences.
  double size_tol = 0;  // points
  double desc_gap = 0;  // 5 mm in points: the description's distance from the grid
  std::string font;     // the default font's family
};

// Reads the job's texts by the window's rules: lengths through the preferred
// unit of `prefs` to points rounded to two decimals without sign (the cut-mark offset
// keeps its sign), the OPA diameter halved first; empty margins and counts
// stay empty; a colour value gives its four leading numbers C M Y K (words
// and missing fields read 0).
JobSettings read_settings(const UpsJob& job, const imposition::Preferences& prefs);

}  // namespace multiple_up
