// Shared pieces of the work-and-turn and work-and-tumble tests: the page
// numbers each sheet's cells receive, and a fixture that runs either engine
// on the recording document.
#pragma once

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "engine_support.h"
#include "multiple_up/tumble.h"
#include "multiple_up/turn.h"
#include "multiple_up/work_and_back.h"

namespace multiple_up::testing_support {

// An input page of w x h points with that /Rotate.
inline pdf::FakePage fake_page(double w, double h, int rotate = 0) {
  pdf::FakePage p;
  p.media = {0, 0, w, h};
  p.rotate = rotate;
  return p;
}

using SheetOrder = std::vector<std::int64_t> (*)(std::int64_t, std::int64_t, std::int64_t);

// Numbers joined by one blank, as the sheet order is written down.
inline std::string joined(const std::vector<std::int64_t>& numbers) {
  std::ostringstream s;
  for (std::size_t i = 0; i < numbers.size(); ++i) s << (i ? " " : "") << numbers[i];
  return s.str();
}

// For each sheet of a job of n pages, the page number of every cell in the
// engine's cell order (0 for a blank cell), joined by blanks.
inline std::vector<std::string> sheet_pages(SheetOrder order, std::int64_t n, std::int64_t ocol,
                                            std::int64_t orow, bool fill_blanks) {
  const std::vector<std::int64_t> list = filled_page_list(n, ocol * orow, fill_blanks);
  std::vector<std::string> sheets;
  for (std::int64_t s = 0; s * ocol * orow < static_cast<std::int64_t>(list.size()) - 1; ++s) {
    std::vector<std::int64_t> pages;
    for (std::int64_t i : order(s, ocol, orow)) pages.push_back(list[static_cast<std::size_t>(i)]);
    sheets.push_back(joined(pages));
  }
  return sheets;
}

// A job in points: page size, printable area, sheet and gutters, the grid
// fields, no cut marks and no tolerance.
struct GridCase {
  const char* name;
  double W, H, opx, opy, osx, osy, ogx, ogy;
  std::optional<double> columns, rows;
  bool auto_rotate;
  // Expected.
  bool turned;
  std::int64_t ocol, orow;
  double plm, pbm;
};

inline Grid grid_of(const GridCase& c,
                    Grid (*grid)(const SheetGeometry&, const JobSettings&, double, double)) {
  JobSettings s;
  s.columns = c.columns;
  s.rows = c.rows;
  s.auto_rotate = c.auto_rotate;
  SheetGeometry g;
  g.opx = c.opx;
  g.opy = c.opy;
  g.osx = c.osx;
  g.osy = c.osy;
  g.ogx = c.ogx;
  g.ogy = c.ogy;
  return grid(g, s, c.W, c.H);
}

inline void expect_grid(const GridCase& c, const Grid& grid) {
  SCOPED_TRACE(c.name);
  EXPECT_EQ(grid.turned, c.turned);
  EXPECT_EQ(grid.ocol, c.ocol);
  EXPECT_EQ(grid.orow, c.orow);
  EXPECT_EQ(grid.cw, c.turned ? c.H : c.W);
  EXPECT_EQ(grid.ch, c.turned ? c.W : c.H);
  EXPECT_EQ(grid.ogx, c.ogx);  // the gutters keep their axes when the cells turn
  EXPECT_EQ(grid.ogy, c.ogy);
  if (grid.fits()) {
    EXPECT_DOUBLE_EQ(grid.plm, c.plm);
    EXPECT_DOUBLE_EQ(grid.pbm, c.pbm);
  }
  EXPECT_EQ(grid.fits(), c.ocol > 0 && c.orow > 0);
}

// How a page without /Rotate stands in its cell, told by where its own
// lower-left corner lands: 0 at the cell's lower left (upright), 90 at the
// lower right (head to the left), 180 at the upper right (head down), 270 at
// the upper left (head to the right); -1 anywhere else.
inline int turn_in_cell(const pdf::Placement& p) {
  const pdf::Rect cell = p.Bounds();
  const pdf::Matrix::Point ll = p.source_to_page.Apply(0, 0);
  const auto near = [&](double x, double y) {
    return std::abs(ll.x - x) < 1e-6 && std::abs(ll.y - y) < 1e-6;
  };
  if (near(cell.Left, cell.Bottom)) return 0;
  if (near(cell.Right, cell.Bottom)) return 90;
  if (near(cell.Right, cell.Top)) return 180;
  if (near(cell.Left, cell.Top)) return 270;
  return -1;
}

enum class Engine { kTurn, kTumble };

inline const char* name_of(Engine e) {
  return e == Engine::kTurn ? "work and turn" : "work and tumble";
}

// Runs the engines on the recording document; the job is plain_job's (a
// 600 x 800 point sheet, everything else off).
class WorkAndBackTest : public EngineTest {
 protected:
  bool run(Engine e) {
    return e == Engine::kTurn ? write_turn(job, doc, display, result)
                              : write_tumble(job, doc, display, result);
  }
};

// The step-and-repeat engine or either of the two.
enum class Kind { kStep, kTurn, kTumble };

class AnyEngineTest : public WorkAndBackTest {
 protected:
  bool run_engine(Kind k) {
    switch (k) {
      case Kind::kStep: return write_pdf(job, doc, display, result);
      case Kind::kTurn: return run(Engine::kTurn);
      case Kind::kTumble: return run(Engine::kTumble);
    }
    return false;
  }
};

}  // namespace multiple_up::testing_support
