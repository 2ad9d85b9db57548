// Whether the lines of text an engine wrote stay off the pages it placed:
// each line's box (the recording document's fixed metric: 0.5 x size a
// character, descent -0.2 x size, and the font size above the baseline),
// turned as the line was written, against every placed page's rectangle on
// the same sheet side.
#pragma once

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pdf/recording_document.h"

namespace job_line_testing {

inline double code_points(const std::string& s) {
  return static_cast<double>(
      std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The axis-aligned box of a written line on its page.
inline pdf::Rect text_box(const pdf::TextRun& t) {
  const double width = code_points(t.text) * pdf::RecordingDocument::kCharWidth * t.size;
  const double descent = pdf::RecordingDocument::kDescent * t.size;
  const pdf::Matrix& m = t.ctm;
  pdf::Rect box{t.at.x, t.at.y, t.at.x, t.at.y};
  for (const double u : {0.0, width}) {
    for (const double v : {descent, t.size}) {
      const double x = t.at.x + m.a * u + m.c * v, y = t.at.y + m.b * u + m.d * v;
      box = {std::min(box.Left, x), std::min(box.Bottom, y), std::max(box.Right, x),
             std::max(box.Top, y)};
    }
  }
  return box;
}

// Every line written over one of the rectangles `areas` gives for its sheet
// side (the output page), told as "page P: 'text' over [l b r t]" (empty
// when all are clear). Boxes that only touch are clear.
inline std::vector<std::string> lines_over(
    const pdf::RecordingDocument& doc, const std::function<std::vector<pdf::Rect>(int)>& areas) {
  constexpr double kTouch = 1e-6;
  std::vector<std::string> found;
  for (const pdf::TextRun& t : doc.Texts()) {
    const pdf::Rect box = text_box(t);
    for (const pdf::Rect& page : areas(t.page)) {
      if (box.Left < page.Right - kTouch && page.Left < box.Right - kTouch &&
          box.Bottom < page.Top - kTouch && page.Bottom < box.Top - kTouch) {
        std::ostringstream s;
        s << "page " << t.page << ": '" << t.text << "' over [" << page.Left << " " << page.Bottom
          << " " << page.Right << " " << page.Top << "]";
        found.push_back(s.str());
      }
    }
  }
  return found;
}

inline std::vector<pdf::Rect> placed_on(const pdf::RecordingDocument& doc, int page) {
  std::vector<pdf::Rect> placed;
  for (const pdf::Placement& p : doc.PlacementsOnPage(page)) placed.push_back(p.Bounds());
  return placed;
}

inline std::vector<std::string> lines_over_pages(const pdf::RecordingDocument& doc) {
  return lines_over(doc, [&](int page) { return placed_on(doc, page); });
}

inline ::testing::AssertionResult none_found(const std::vector<std::string>& found) {
  if (found.empty()) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  for (const std::string& f : found) failure << f << "\n";
  return failure;
}

// For EXPECT_TRUE: fails naming every line written over a page.
inline ::testing::AssertionResult no_line_over_pages(const pdf::RecordingDocument& doc) {
  return none_found(lines_over_pages(doc));
}

// For EXPECT_TRUE: fails naming every line written over a cell, blank or
// not: `cells` holds the cells of each side of a sheet (fronts, then backs),
// which repeat from sheet to sheet.
inline ::testing::AssertionResult no_line_over_cells(
    const pdf::RecordingDocument& doc, const std::vector<std::vector<pdf::Rect>>& cells) {
  return none_found(lines_over(doc, [&](int page) {
    return cells[static_cast<std::size_t>(page - 1) % cells.size()];
  }));
}

}  // namespace job_line_testing
