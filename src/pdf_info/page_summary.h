// The page size summary of the PDF information window: one plain text with
// CR line ends, in the preferred unit.
#pragma once

#include <QString>

#include "pdf_info/page_analysis.h"

namespace info {

struct PageSummary {
  QString text;
  // The mixed form (sizes or rotations differ) is shown left-aligned.
  bool mixed = false;
};

// The summary of the data in Module1::pref_unit. Uniform form when every page
// has page 1's size and rotation: size, rotation, page count. Mixed form
// otherwise: smallest and largest size, page count, then one line per page.
// Empty when the data holds no readable page.
PageSummary page_summary(const PdfData& data);

}  // namespace info
