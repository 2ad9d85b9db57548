// What the PDF information window knows of the last PDF it read: page count,
// page sizes and rotations, and the five page boxes of every page.
//
// Plain data and a reading function, with no window, so that the summary and
// the box table are built and tested on their own.
#pragma once

#include <QtGlobal>
#include <optional>
#include <string>
#include <vector>

#include "platform/pdf/document.h"

namespace info {

struct PdfData {
  // Page count of the file, and the same count as the summary shows it.
  qint64 pc = 0;
  qint64 page_count = 0;
  // Page size (crop box, else media box, turned for a quarter rotation) and
  // rotation in degrees: page n at index n, index 0 a placeholder 0.
  std::vector<double> pg_w, pg_h, pg_r;
  // The boxes exactly as stored, or none where the page has no such box:
  // page n at index n - 1.
  std::vector<std::optional<pdf::Rect>> mediabox, cropbox, artbox, trimbox, bleedbox;
  // Extremes of the page widths and heights, each dimension on its own.
  double max_wd = 0, max_ht = 0, min_wd = 0, min_ht = 0;
  // Some page's size, or rotation, differs from page 1's (compared exactly).
  bool diff_size = false;
  bool diff_rot = false;
  // Some page has neither a crop box at least 1 point wide nor a media box,
  // so it has no size: there is no summary to show.
  bool unsized_page = false;

  bool analysed() const { return pc >= 1 && pg_w.size() == static_cast<std::size_t>(pc) + 1; }
};

// The page size of a page: the crop box when it is at least 1 point wide,
// else the media box, with width and height swapped for a rotation of 90,
// -90, 270 or -270. None when neither box serves.
struct PageSize {
  double w = 0;
  double h = 0;
};
std::optional<PageSize> page_size(const std::optional<pdf::Rect>& crop,
                                  const std::optional<pdf::Rect>& media, int rotation);

// Reads the PDF at path through doc (which it leaves with no document open)
// into *data, replacing all of it. False when the file cannot be read or has
// no page; *data is then what a new window holds.
bool analyze_pdf(pdf::Document& doc, const std::string& path, PdfData* data);

}  // namespace info
