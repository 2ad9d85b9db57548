/*
 * Turns the page analysis into the window's summary text. It gives nothing unless every page was
 * analysed and read. When no page differs in size or rotation from page 1 it gives a short uniform
 * form; otherwise a mixed form with the size extremes and one tab-separated line per page. Lengths
 * are converted to the preferred unit with three decimals, and lines end in CR.
 */
#include "pdf_info/page_summary.h"

#include "common/module1.h"
#include "common/text_functions.h"

namespace info {

namespace {

const QChar kCr = u'\r';
const QChar kTab = u'\t';

// A length in points as text in the preferred unit with three decimals.
QString length(double points) { return Module1::convert_unitsd(number_text(points) + "pt", 3); }

QString size(double w, double h) { return length(w) + " x " + length(h); }

}  // namespace

PageSummary page_summary(const PdfData& d) {
  PageSummary s;
  if (!d.analysed() || d.unreadable_page != 0 || d.page_count != d.pc) return s;
  const QString unit = Module1::pref_unit;
  const QString page_count = QString::number(d.page_count);

  // Uniform case: every page matches page 1, so max_wd and max_ht are page 1's size and pg_r[1] is
  // the rotation all pages share.
  if (!d.diff_size && !d.diff_rot) {
    s.text = "Page Size : " + size(d.max_wd, d.max_ht) + " " + unit +
             "     Rotation : " + number_text(d.pg_r[1]) + kCr + kCr + "Page Count : " + page_count;
    return s;
  }

  s.mixed = true;
  QString t = "Page Size - Min : " + size(d.min_wd, d.min_ht) + " " + unit +
              "     Max : " + size(d.max_wd, d.max_ht) + " " + unit + kCr +
              "Page Count : " + page_count;
  if (d.diff_rot) t += "     Different Page Orientation";
  t += QString(kCr) + kCr + "Page" + kTab + "Size" + " (" + unit + ")";
  if (d.diff_rot) t += " & Orientation";
  t += kCr;
  for (qint64 n = 1; n <= d.page_count; ++n) {
    const auto i = static_cast<std::size_t>(n);
    t += QString::number(n) + kTab + kTab + size(d.pg_w[i], d.pg_h[i]);
    if (d.diff_rot) t += kTab + number_text(d.pg_r[i]);
    t += kCr;
  }
  s.text = t;
  return s;
}

}  // namespace info
