// Whether the lines an engine stroked stay off the pages it placed: every
// recorded segment against what each placed page on the same output page
// shows (its rectangle cut to the clip in force). A segment may run along a
// page's edge or end on it; it may not pass through its inside.
#pragma once

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pdf/recording_document.h"

namespace marks_testing {

// Asks a job of a multiple-up or single-copy window for every mark: the
// sheet centre mark, cut marks on every edge with a fold on each (bleed 9,
// marks 10 long, 3 off the cell), and L marks 30 long from 40 in from the
// sheet's corners.
template <class Job>
void ask_every_mark(Job& job) {
  job.sheet_centre = true;
  job.cut_marks = true;
  job.bleed = "9";
  job.bleed_length = "10";
  job.bleed_offset = "3";
  job.inner = true;
  job.fold_h = job.fold_v = "1";
  job.lmark = true;
  job.s_margin = job.t_margin = "40";
  job.opa_dia = "30";
}

// Whether the segment passes through the page drawn `touch` smaller on every
// side. The marks are level or upright lines, whose bounds tell it; any
// other line is followed in small steps.
inline bool crosses(const pdf::Segment& s, const pdf::Rect& page) {
  constexpr double kTouch = 1e-6;
  const double left = page.Left + kTouch, right = page.Right - kTouch;
  const double bottom = page.Bottom + kTouch, top = page.Top - kTouch;
  const auto in = [&](double x, double y) {
    return left < x && x < right && bottom < y && y < top;
  };
  if (s.from.x == s.to.x || s.from.y == s.to.y) {
    const double x0 = std::min(s.from.x, s.to.x), x1 = std::max(s.from.x, s.to.x);
    const double y0 = std::min(s.from.y, s.to.y), y1 = std::max(s.from.y, s.to.y);
    const bool level = s.from.y == s.to.y;
    return level ? bottom < y0 && y0 < top && x0 < right && left < x1
                 : left < x0 && x0 < right && y0 < top && bottom < y1;
  }
  constexpr int kSteps = 10000;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = static_cast<double>(i) / kSteps;
    if (in(s.from.x + t * (s.to.x - s.from.x), s.from.y + t * (s.to.y - s.from.y))) return true;
  }
  return false;
}

// Every stroked segment through a placed page, told as "page P: (x y)-(x y)
// through [l b r t]" (empty when all are clear).
inline std::vector<std::string> marks_over_pages(const pdf::RecordingDocument& doc) {
  std::vector<std::string> found;
  for (const pdf::Segment& s : doc.Lines()) {
    for (const pdf::Placement& p : doc.PlacementsOnPage(s.page)) {
      const pdf::Rect page = p.Shown();
      if (!crosses(s, page)) continue;
      std::ostringstream out;
      out << "page " << s.page << ": (" << s.from.x << " " << s.from.y << ")-(" << s.to.x << " "
          << s.to.y << ") through [" << page.Left << " " << page.Bottom << " " << page.Right << " "
          << page.Top << "]";
      found.push_back(out.str());
    }
  }
  return found;
}

// For EXPECT_TRUE: fails naming every stroked segment through a page (the
// first twenty).
inline ::testing::AssertionResult no_mark_over_pages(const pdf::RecordingDocument& doc) {
  const std::vector<std::string> found = marks_over_pages(doc);
  if (found.empty()) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << found.size() << " segments through pages:\n";
  for (std::size_t i = 0; i < found.size() && i < 20; ++i) failure << found[i] << "\n";
  return failure;
}

}  // namespace marks_testing
