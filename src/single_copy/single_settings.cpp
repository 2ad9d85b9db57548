/*
 * Turns the window's job texts into the numbers the engine computes with. read_settings builds one
 * Lengths reader from the preferred unit and sends every length field, gutter lists included,
 * through it. Counts, colour and font size go through their own field readers.
 */
#include "single_copy/single_settings.h"

#include "common/text_functions.h"
#include "imposition/job_fields.h"

namespace single {
namespace {

using imposition::field_number;
using imposition::Lengths;

// Entries are taken as typed: an empty one reads 0, blanks before a number
// are passed over by the number reader.
GutterList gutters(const QString& text, const Lengths& length) {
  GutterList g;
  // first reads the whole text as one length, so "3,5" gives 3 here, while listed turns true and
  // gaps gets 3 and 5.
  g.first = length(text);
  const QString comma = QStringLiteral(",");
  g.listed = text.contains(comma);
  if (g.listed) {
    for (const QString& entry : split_fields(text, comma)) g.gaps.push_back(length(entry));
  }
  return g;
}

}  // namespace

SingleSettings read_settings(const SingleJob& job, const imposition::Preferences& prefs) {
  const Lengths length(prefs.unit);
  SingleSettings s;
  s.sh_wd = length(job.sh_wd);
  s.sh_ht = length(job.sh_ht);
  s.prt_wd = length(job.prt_wd);
  s.prt_ht = length(job.prt_ht);
  s.size_tol = prefs.size_tol;

  s.cut_marks = job.cut_marks;
  s.bleed = length(job.bleed);
  s.bleed_length = length(job.bleed_length);
  s.bleed_offset = length.signed_length(job.bleed_offset);
  s.cut_mark_color = imposition::colour(job.cut_mark_color);
  s.inner = job.inner;
  s.fold_h = field_number(job.fold_h);
  s.fold_v = field_number(job.fold_v);

  s.xg = gutters(job.xg, length);
  s.yg = gutters(job.yg, length);
  s.columns = imposition::optional_count(job.columns);
  s.rows = imposition::optional_count(job.rows);
  s.auto_rotate = job.auto_rotate;
  // A caption reading "Rotate" selects rotate_cells; any other caption selects rotate_grid when
  // ticked.
  s.rotate_caption = same_text(job.auto_rotate_caption, QStringLiteral("Rotate"));
  s.left_margin = length.optional(job.left_margin);
  s.bottom_margin = length.optional(job.bottom_margin);
  s.centre_page = job.centre_page;
  s.equal_margins = job.equal_margins;

  s.duplex = job.duplex;
  s.flip_back = job.flip_back;
  s.cut_stack = job.cut_stack;

  s.sheet_centre = job.sheet_centre;
  s.opa = job.opa;
  s.lmark = job.lmark;
  s.s_margin = length(job.s_margin);
  s.t_margin = length(job.t_margin);
  // The diameter is halved before it becomes a length: "10" typed gives a radius of 5 in the
  // preferred unit.
  s.opa_radius = length.of(field_number(job.opa_dia) / 2);
  s.w_margin = length(job.w_margin);

  s.job_desc = job.job_desc.toStdString();
  s.job_desc_size = field_number(job.job_desc_size);
  // Any location other than kRightBottom puts the description below the grid.
  s.desc_below = job.job_location != kRightBottom;
  s.font = prefs.font;
  return s;
}

}  // namespace single
