/*
 * Reads each text field of a UpsJob through a Lengths built on the passed-in unit, copies the
 * switches as they are, and takes the tolerance and font from the Preferences argument.
 */
#include "multiple_up/job_settings.h"

#include "common/module1.h"
#include "imposition/job_fields.h"

namespace multiple_up {
namespace {

using imposition::colour;
using imposition::Lengths;
using imposition::optional_count;

double number(const QString& text) { return imposition::field_number(text); }

}  // namespace

JobSettings read_settings(const UpsJob& job, const imposition::Preferences& prefs) {
  const Lengths length(prefs.unit);
  JobSettings s;
  s.sh_wd = length(job.sh_wd);
  s.sh_ht = length(job.sh_ht);
  s.prt_wd = length(job.prt_wd);
  s.prt_ht = length(job.prt_ht);

  s.cut_marks = job.cut_marks;
  s.bleed = length(job.bleed);
  s.bleed_length = length(job.bleed_length);
  // Only the cut-mark offset is read with its sign.
  s.bleed_offset = length.signed_length(job.bleed_offset);
  s.cut_mark_color = colour(job.cut_mark_color);
  s.inner = job.inner;
  // Fold counts are bare numbers, with no unit applied.
  s.fold_h = number(job.fold_h);
  s.fold_v = number(job.fold_v);

  s.xg = length(job.xg);
  s.yg = length(job.yg);
  s.columns = optional_count(job.columns);
  s.rows = optional_count(job.rows);
  s.auto_rotate = job.auto_rotate;
  s.left_margin = length.optional(job.left_margin);
  s.bottom_margin = length.optional(job.bottom_margin);
  s.centre_page = job.centre_page;
  s.equal_margins = job.equal_margins;

  s.duplex = job.duplex;
  s.flip_back = job.flip_back;
  s.head = job.head;
  s.fill_blanks = job.fill_blanks;

  s.sheet_centre = job.sheet_centre;
  s.opa = job.opa;
  s.lmark = job.lmark;
  s.s_margin = length(job.s_margin);
  s.t_margin = length(job.t_margin);
  // The diameter is halved as a bare number before length.of converts it, so the radius, not the
  // diameter, gets converted.
  s.opa_radius = length.of(number(job.opa_dia) / 2);
  s.w_margin = length(job.w_margin);

  s.job_desc = job.job_desc.toStdString();
  s.job_desc_size = number(job.job_desc_size);

  s.size_tol = prefs.size_tol;
  // The description gap is fixed, not a job field.
  s.desc_gap = number(Module1::mm(5));
  s.font = prefs.font;
  return s;
}

}  // namespace multiple_up
