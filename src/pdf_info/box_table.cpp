/*
 * Lists the page boxes of one page, or of all pages when the page field is empty, as table rows of
 * box name, page number, left, bottom, width and height in the preferred units. Each page's rows
 * end with one empty row as wide as the headings.
 */
#include "pdf_info/box_table.h"

#include <cmath>

#include "common/module1.h"
#include "common/text_functions.h"

namespace info {

std::vector<QStringList> box_table(const PdfData& d, const QString& page_field) {
  std::vector<QStringList> rows;
  qint64 first = 1, last = d.pc;
  if (!page_field.isEmpty()) {
    // The leading number is cut to a whole page: "3.7" means page 3.
    const double n = std::trunc(leading_number(page_field));
    // A page outside 1 to pc, or a field that reads as NaN, gives no rows at all.
    if (!(n >= 1 && n <= static_cast<double>(d.pc))) return rows;
    first = last = static_cast<qint64>(n);
  }
  const struct {
    const char* name;
    const std::vector<std::optional<pdf::Rect>>& boxes;
  } kinds[] = {{"Media Box", d.mediabox},
               {"Crop Box", d.cropbox},
               {"Art Box", d.artbox},
               {"Trim Box", d.trimbox},
               {"Bleed Box", d.bleedbox}};
  for (qint64 n = first; n <= last; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    for (const auto& kind : kinds) {
      // A box a page does not have, or a page past a box list's end, gives no row.
      if (i >= kind.boxes.size() || !kind.boxes[i]) continue;
      const pdf::Rect& r = *kind.boxes[i];
      rows.push_back({kind.name, QString::number(n), Module1::pref_units_string(r.Left),
                      Module1::pref_units_string(r.Bottom), Module1::pref_units_string(r.width()),
                      Module1::pref_units_string(r.height())});
    }
    rows.push_back(QStringList(kBoxTableHeadings.size()));
  }
  return rows;
}

}  // namespace info
