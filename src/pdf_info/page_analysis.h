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
  // Page size and turn as the engines lay the page out (the visible box,
  // normalised, turned by the page's /Rotate brought to 0, 90, 180 or 270;
  // upright for a /Rotate that is no multiple of 90): page n at index n,
  // index 0 a placeholder 0.
  std::vector<double> pg_w, pg_h, pg_r;
  // The boxes exactly as stored, or none where the page has no such box:
  // page n at index n - 1.
  std::vector<std::optional<pdf::Rect>> mediabox, cropbox, artbox, trimbox, bleedbox;
  // Extremes of the page widths and heights, each dimension on its own.
  double max_wd = 0, max_ht = 0, min_wd = 0, min_ht = 0;
  // Some page's size, or rotation, differs from page 1's (compared exactly).
  bool diff_size = false;
  bool diff_rot = false;
  // The first page that cannot be read (no media box, a damaged page tree)
  // and why; 0 when every page reads. There is no summary to show then.
  qint64 unreadable_page = 0;
  std::string why_unreadable;
  // The first page whose /Rotate is no multiple of 90 (read as upright, as
  // the engines place it); 0 when there is none.
  qint64 odd_rotation_page = 0;

  bool analysed() const { return pc >= 1 && pg_w.size() == static_cast<std::size_t>(pc) + 1; }
};

// Reads the PDF at path through doc (which it leaves with no document open)
// into *data, replacing all of it. False when the file cannot be read or has
// no page; *data is then what a new window holds, and *refusal (when given)
// what the engines say of such a file.
bool analyze_pdf(pdf::Document& doc, const std::string& path, PdfData* data,
                 std::string* refusal = nullptr);

}  // namespace info
