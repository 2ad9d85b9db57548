// The page box table of the PDF information window: for one page or for
// every page, a row per box the page has, then an empty separator row.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "pdf_info/page_analysis.h"

namespace info {

// The table's column headings.
inline const QStringList kBoxTableHeadings = {"Property", "Page",  "Left",
                                              "Bottom",   "Width", "Height"};

// Rows of six cells: box name, page number, left, bottom, width and height in
// Module1::pref_unit with two decimals (a reversed box gives a negative
// width); a separator row has six empty cells. page_field empty: every page;
// otherwise the page of its leading number (fraction dropped). A number that
// names no analysed page gives no rows.
std::vector<QStringList> box_table(const PdfData& data, const QString& page_field);

}  // namespace info
