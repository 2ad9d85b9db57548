// Whether the marks an engine drew stay off the pages it placed: every
// recorded segment and disc against what each placed page on the same output
// page shows (its rectangle cut to the clip in force). A segment's stroke
// counts with its width: with butt caps it reaches half its width to either
// side of the line and not beyond its ends, so it may end on a page's edge,
// or run along it half its width away, but not reach into it. A disc may
// touch a page, not reach into it.
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pdf/recording_document.h"

namespace marks_testing {

// Asks a job of a multiple-up or single-copy window for every mark: the
// sheet centre mark, cut marks on every edge with a fold on each (bleed 9,
// marks 10 long, 3 off the cell), OPA discs 30 wide with a white ring of 5
// and L marks 30 long, both from 40 in from the sheet's corners (the window
// offers one or the other; the engines draw what they are asked).
template <class Job>
void ask_every_mark(Job& job) {
  job.sheet_centre = true;
  job.cut_marks = true;
  job.bleed = "9";
  job.bleed_length = "10";
  job.bleed_offset = "3";
  job.inner = true;
  job.fold_h = job.fold_v = "1";
  job.opa = true;
  job.w_margin = "5";
  job.lmark = true;
  job.s_margin = job.t_margin = "40";
  job.opa_dia = "30";
}

// Four pages of 500 x 300 fill a 1000 x 600 sheet in two butted columns and
// two butted rows from its lower-left corner (no margins, no gutters), with
// no mark asked for.
template <class Job>
void fill_the_sheet_with_four_pages(Job& job) {
  job.sh_wd = job.prt_wd = "1000";
  job.sh_ht = job.prt_ht = "600";
  job.columns = job.rows = "2";
  job.xg = job.yg = "0";
  job.left_margin = job.bottom_margin = "0";
  job.auto_rotate = false;
  job.cut_marks = false;
  job.sheet_centre = job.opa = job.lmark = false;
}

// A mark asked for where all of it (or, `some`, some of it) cannot print on
// that sheet, and what the job says of it once.
template <class Job>
struct MarkLeftOut {
  const char* name;
  std::function<void(Job&)> ask;
  QString notice;
  bool some = false;
};

// The height of the four pages 500 wide that a job of
// fill_the_sheet_with_four_pages places for that mark: 300, filling the
// sheet; 150 where some of it prints, filling the sheet's lower half.
template <class Job>
double page_height(const MarkLeftOut<Job>& mark) {
  return mark.some ? 150 : 300;
}

// Every mark of a multiple-up or single-copy job, each asked for where it
// prints nowhere on fill_the_sheet_with_four_pages's sheet: lines without
// length, lines that lie within the pages or along their butted edges or off
// the sheet, and corner marks of no size or off the sheet; then the corner
// marks asked for where they print at the sheet's upper corners and would
// print on the pages at its lower ones.
template <class Job>
std::vector<MarkLeftOut<Job>> marks_left_out() {
  const auto cut_marks = [](Job& j, const char* length, const char* offset) {
    j.cut_marks = true;
    j.bleed = "0";
    j.bleed_length = length;
    j.bleed_offset = offset;
  };
  const auto corners = [](Job& j) {
    j.s_margin = j.t_margin = "5.67";
    j.opa_dia = "0";
    j.w_margin = "0";
  };
  const auto beside_the_corners = [](Job& j) {
    j.s_margin = j.t_margin = "40";
    j.opa_dia = "30";
    j.w_margin = "5";
  };
  const auto off_the_corners = [=](Job& j) {
    beside_the_corners(j);
    j.s_margin = j.t_margin = "2000";
  };
  const QString on_pages = " would print on the pages and were not printed.";
  const QString at_corners_on_pages = " at the corners of the sheet" + on_pages;
  // clang-format off
  return {
      {"cut marks without length", [=](Job& j) { cut_marks(j, "0", "0"); },
       "Cut marks have no length and were not printed."},
      {"cut and fold marks without length", [=](Job& j) {
         cut_marks(j, "0", "3"); j.fold_h = j.fold_v = "1"; },
       "Cut and fold marks have no length and were not printed."},
      {"cut marks within the pages", [=](Job& j) { cut_marks(j, "10", "-20"); },
       "Cut marks" + on_pages},
      {"cut marks on every edge within the pages", [=](Job& j) {
         cut_marks(j, "10", "-20"); j.inner = true; },
       "Cut marks" + on_pages},
      {"cut and fold marks within the pages", [=](Job& j) {
         cut_marks(j, "10", "-20"); j.fold_h = j.fold_v = "2"; },
       "Cut and fold marks" + on_pages},
      // The grid fills the sheet: what the pages leave of a mark on the
      // grid's outside lies off the sheet.
      {"cut marks outside the sheet", [=](Job& j) { cut_marks(j, "0.5", "0"); },
       "Cut marks would lie outside the sheet and were not printed."},
      {"cut and fold marks outside the sheet", [=](Job& j) {
         cut_marks(j, "0.5", "0"); j.fold_h = j.fold_v = "1"; },
       "Cut and fold marks would lie outside the sheet and were not printed."},
      {"cut marks on every edge, outside the sheet or within the pages", [=](Job& j) {
         cut_marks(j, "0.5", "0"); j.inner = true; },
       "Cut marks would print on the pages or lie outside the sheet and were not printed."},
      {"sheet centre lines along the butted edges", [](Job& j) { j.sheet_centre = true; },
       "Sheet centre lines" + on_pages},
      {"OPA discs without size", [=](Job& j) { corners(j); j.opa = true; },
       "OPA marks at the corners of the sheet have no size and were not printed."},
      {"OPA discs without size in a ring", [=](Job& j) {
         corners(j); j.opa = true; j.w_margin = "5.67"; },
       "OPA marks at the corners of the sheet have no size and were not printed."},
      {"L marks without arms", [=](Job& j) { corners(j); j.lmark = true; },
       "L marks at the corners of the sheet have no size and were not printed."},
      // Discs 30 wide with a white ring of 5 and Ls 30 long, their corners
      // 2000 in from the sheet's edges: the far side of a sheet of 1000 x
      // 600, and beyond it.
      {"OPA discs outside the sheet", [=](Job& j) { off_the_corners(j); j.opa = true; },
       "OPA marks at the corners of the sheet would lie outside the sheet and were not printed."},
      {"L marks outside the sheet", [=](Job& j) { off_the_corners(j); j.lmark = true; },
       "L marks at the corners of the sheet would lie outside the sheet and were not printed."},
      {"OPA discs and L marks outside the sheet", [=](Job& j) {
         off_the_corners(j); j.opa = j.lmark = true; },
       "OPA and L marks at the corners of the sheet would lie outside the sheet and were not "
       "printed."},
      // Discs 30 wide with a white ring of 5 and Ls 30 long, 40 in from the
      // corners.
      {"OPA discs on the lower pages", [=](Job& j) { beside_the_corners(j); j.opa = true; },
       "Some OPA marks" + at_corners_on_pages, true},
      {"L marks on the lower pages", [=](Job& j) { beside_the_corners(j); j.lmark = true; },
       "Some L marks" + at_corners_on_pages, true},
      {"OPA discs and L marks on the lower pages", [=](Job& j) {
         beside_the_corners(j); j.opa = j.lmark = true; },
       "Some OPA and L marks" + at_corners_on_pages, true},
  };
  // clang-format on
}

// The window's OPA marks in points (3 mm from the side, 12.5 mm from the
// bottom and top edges, 4 mm wide with a white ring of 2 mm) on its opening
// sheet (320 x 475 mm), and the grid's lower-left corner 5 mm from the left
// and 10 mm from the bottom edge: the lower-left disc lies on the left edge
// of an A4 page there, its ring over the page.
template <class Job>
void ask_opa_beside_a_page_in_the_corner(Job& job) {
  job.sh_wd = job.prt_wd = "907.09";
  job.sh_ht = job.prt_ht = "1346.46";
  job.left_margin = "14.17";
  job.bottom_margin = "28.35";
  job.opa = true;
  job.s_margin = "8.5";
  job.t_margin = "35.43";
  job.opa_dia = "11.34";
  job.w_margin = "5.67";
}

// For EXPECT_TRUE after a job of A4 pages asked for as
// ask_opa_beside_a_page_in_the_corner says: on each of its `sides` sheet
// sides three white rings and three black discs, none at the lower left.
inline ::testing::AssertionResult only_the_lower_left_disc_left_out(
    const pdf::RecordingDocument& doc, std::size_t sides) {
  if (doc.Discs().size() != 6 * sides)
    return ::testing::AssertionFailure() << doc.Discs().size() << " discs drawn";
  for (const pdf::Disc& d : doc.Discs()) {
    if (d.center.x < 400 && d.center.y < 400)
      return ::testing::AssertionFailure() << "a disc at " << d.center.x << " " << d.center.y;
  }
  return ::testing::AssertionSuccess();
}

// Whether the stroke of the segment reaches into the page drawn `touch`
// smaller on every side. The marks are level or upright lines, whose
// stroke's bounds tell it; any other line is followed in small steps, with
// its stroke's reach taken every way.
inline bool crosses(const pdf::Segment& s, const pdf::Rect& page) {
  constexpr double kTouch = 1e-6;
  const double half = s.line_width / 2;
  const bool level = s.from.y == s.to.y, upright = s.from.x == s.to.x;
  const double across_x = level && !upright ? 0 : half;
  const double across_y = upright && !level ? 0 : half;
  const double left = page.Left - across_x + kTouch, right = page.Right + across_x - kTouch;
  const double bottom = page.Bottom - across_y + kTouch, top = page.Top + across_y - kTouch;
  const auto in = [&](double x, double y) {
    return left < x && x < right && bottom < y && y < top;
  };
  if (level || upright) {
    const double x0 = std::min(s.from.x, s.to.x), x1 = std::max(s.from.x, s.to.x);
    const double y0 = std::min(s.from.y, s.to.y), y1 = std::max(s.from.y, s.to.y);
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

// Whether the disc reaches into the page: nearer to it than its radius.
inline bool reaches(const pdf::Disc& d, const pdf::Rect& page) {
  constexpr double kTouch = 1e-6;
  const double nx = std::clamp(d.center.x, page.Left, page.Right);
  const double ny = std::clamp(d.center.y, page.Bottom, page.Top);
  return std::hypot(d.center.x - nx, d.center.y - ny) < d.radius - kTouch;
}

// Every stroked segment and disc that reaches into a placed page, told as
// "page P: (x y)-(x y) w W through [l b r t]" or "page P: disc (x y) r R
// over [l b r t]" (empty when all are clear). Segments that `exempt` names
// are not looked at.
inline std::vector<std::string> marks_over_pages(
    const pdf::RecordingDocument& doc,
    const std::function<bool(const pdf::Segment&)>& exempt = nullptr) {
  std::vector<std::string> found;
  const auto tell = [&](int sheet, const pdf::Rect& page, const auto& what) {
    std::ostringstream out;
    out << "page " << sheet << ": ";
    what(out);
    out << " [" << page.Left << " " << page.Bottom << " " << page.Right << " " << page.Top << "]";
    found.push_back(out.str());
  };
  for (const pdf::Segment& s : doc.Lines()) {
    if (exempt && exempt(s)) continue;
    for (const pdf::Placement& p : doc.PlacementsOnPage(s.page)) {
      const pdf::Rect page = p.Shown();
      if (!crosses(s, page)) continue;
      tell(s.page, page, [&](std::ostream& out) {
        out << "(" << s.from.x << " " << s.from.y << ")-(" << s.to.x << " " << s.to.y << ") w "
            << s.line_width << " through";
      });
    }
  }
  for (const pdf::Disc& d : doc.Discs()) {
    for (const pdf::Placement& p : doc.PlacementsOnPage(d.page)) {
      const pdf::Rect page = p.Shown();
      if (!reaches(d, page)) continue;
      tell(d.page, page, [&](std::ostream& out) {
        out << "disc (" << d.center.x << " " << d.center.y << ") r " << d.radius << " over";
      });
    }
  }
  return found;
}

// For EXPECT_TRUE: fails naming every stroked segment or disc that reaches
// into a page (the first twenty).
inline ::testing::AssertionResult no_mark_over_pages(
    const pdf::RecordingDocument& doc,
    const std::function<bool(const pdf::Segment&)>& exempt = nullptr) {
  const std::vector<std::string> found = marks_over_pages(doc, exempt);
  if (found.empty()) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << found.size() << " marks reach into pages:\n";
  for (std::size_t i = 0; i < found.size() && i < 20; ++i) failure << found[i] << "\n";
  return failure;
}

// For EXPECT_TRUE after a job of fill_the_sheet_with_four_pages that asked
// for one of marks_left_out: nothing of the mark drawn (no line, no disc),
// or where some of it prints, that part clear of the pages; its notice the
// job's only message.
template <class Job>
::testing::AssertionResult told_once(const pdf::RecordingDocument& doc, const QStringList& messages,
                                     const MarkLeftOut<Job>& mark) {
  const bool drawn = !doc.Lines().empty() || !doc.Discs().empty();
  if (drawn != mark.some)
    return ::testing::AssertionFailure()
           << doc.Lines().size() << " lines and " << doc.Discs().size() << " discs drawn";
  if (const ::testing::AssertionResult clear = no_mark_over_pages(doc); !clear) return clear;
  if (messages != QStringList{mark.notice})
    return ::testing::AssertionFailure() << "told: " << messages.join(" | ").toStdString();
  return ::testing::AssertionSuccess();
}

}  // namespace marks_testing
