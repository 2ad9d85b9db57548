/*
 * Works out a single-copy sheet in stages. The cut-mark space comes off the printable area first.
 * Then the upright grid is compared with a turned one, and the cells are centred. Typed margins,
 * centre or equal spacing, and gap lists are applied only when the grid fits. column_lefts and
 * row_bottoms turn the finished layout into cell positions. cut_mark_geometry and cell_turns give
 * what the mark drawer needs and the rotations of each placed page.
 */
#include "single_copy/sheet_layout.h"

#include <cmath>
#include <utility>

#include "imposition/cells.h"

namespace single {
namespace {

using imposition::fitted;
using imposition::typed_or_fitted;

// One gap per boundary of `count` cells from the list, its last entry
// repeated when it is short; their sum.
double list_gaps(const GutterList& list, std::int64_t count, std::vector<double>& gaps) {
  double sum = 0;
  for (std::int64_t k = 1; k < count; ++k) {
    const std::size_t at = static_cast<std::size_t>(k - 1);
    // With gaps {5, 8} and 4 cells, the gaps are 5, 8, 8 and their sum is 21; an empty list gives
    // zeros, and fewer than 2 cells give no gaps.
    const double gap = at < list.gaps.size() ? list.gaps[at]
                       : list.gaps.empty()   ? 0
                                             : list.gaps.back();
    gaps.push_back(gap);
    sum += gap;
  }
  return sum;
}

}  // namespace

bool SheetLayout::fits() const { return imposition::grid_fits(ocol, orow); }

SheetLayout layout_sheet(const SingleSettings& s, double w, double h) {
  SheetLayout l;
  // Without cut marks, bl, bll and blo stay 0, and no space is taken off below.
  if (s.cut_marks) {
    l.bl = s.bleed;
    l.bll = s.bleed_length;
    l.blo = s.bleed_offset;
  }
  l.ogx = s.xg.first;
  l.ogy = s.yg.first;
  l.osx = s.sh_wd;
  l.osy = s.sh_ht;
  l.opx = s.prt_wd + s.size_tol;
  l.opy = s.prt_ht + s.size_tol;
  // The marks stand on one side of the grid's edge each way, so their space
  // comes off each dimension once.
  const double space = l.bll + l.blo;
  // For example, a printable width of 500 with a mark length of 10 and an offset of 5 leaves 485.
  if (s.cut_marks && space > 0) {
    l.opx -= space;
    l.opy -= space;
  }

  l.ocol = typed_or_fitted(s.columns, l.opx, w, l.ogx);
  l.orow = typed_or_fitted(s.rows, l.opy, h, l.ogy);
  if (s.rotate_grid()) {
    l.rocol = fitted(l.opx, h, l.ogy);
    l.rorow = fitted(l.opy, w, l.ogx);
  }
  // The turned grid is taken only when it holds strictly more cells. When rotate_grid() is false,
  // rocol and rorow stay 0, so the upright grid always wins.
  if (l.rocol * l.rorow <= l.ocol * l.orow) {
    l.cw = w;
    l.ch = h;
  } else {
    l.turned = true;
    l.ocol = l.rocol;
    l.orow = l.rorow;
    // The turned grid's counts were fitted with the gutters on swapped axes, so the gutters change
    // places with them.
    std::swap(l.ogx, l.ogy);
    l.cw = h;
    l.ch = w;
  }
  // Rotating the cells swaps their size after the grid is chosen; the column and row counts stay
  // as fitted.
  if (s.rotate_cells()) {
    l.cw = h;
    l.ch = w;
  }

  const double cols = static_cast<double>(l.ocol);
  const double rows = static_cast<double>(l.orow);
  // For a 612-wide sheet with 2 columns of 200 and a gap of 12, the margin is (612 − 400 − 12) / 2
  // = 100.
  l.plm = (l.osx - cols * l.cw - (cols - 1) * l.ogx) / 2;
  l.pbm = (l.osy - rows * l.ch - (rows - 1) * l.ogy) / 2;
  // A grid that does not fit keeps these centring margins; typed margins, spacing modes and gap
  // lists are not applied.
  if (!l.fits()) return l;

  if (s.left_margin) l.plm = *s.left_margin;
  // A back lies where its front lies once the sheet is turned over about its
  // vertical centre line.
  const auto back_margin = [&](double grid_width) {
    // On a 612-wide sheet with a grid 412 wide and a left margin of 50, the back's margin is 612 −
    // 412 − 50 = 150.
    return s.duplex ? l.osx - grid_width - l.plm : l.plm;
  };
  l.plmb = back_margin(cols * l.cw + (cols - 1) * l.ogx);
  if (s.bottom_margin) l.pbm = *s.bottom_margin;
  if (s.centre_page) {
    // Each cell is centred in an equal slice of the sheet. For 612 with 2 cells of 200, the gap is
    // 106 and the margins 53: 53 + 200 + 106 + 200 + 53 = 612.
    l.ogx = (l.osx - cols * l.cw) / cols;
    l.plm = l.plmb = l.ogx / 2;
    l.ogy = (l.osy - rows * l.ch) / rows;
    l.pbm = l.ogy / 2;
  }
  if (s.equal_margins) {
    // When both options are set, this overrides centre_page: cols + 1 equal spaces, for example
    // (612 − 400) / 3 ≈ 70.67.
    l.ogx = l.plm = l.plmb = (l.osx - cols * l.cw) / (cols + 1);
    l.ogy = l.pbm = (l.osy - rows * l.ch) / (rows + 1);
  }

  // Gap lists follow the sheet's columns and rows, also on a turned grid.
  if (s.xg.listed) {
    l.gutter_x = list_gaps(s.xg, l.ocol, l.gax);
    if (!s.left_margin) l.plm = (l.osx - cols * l.cw - l.gutter_x) / 2;
    l.plmb = back_margin(cols * l.cw + l.gutter_x);
  }
  if (s.yg.listed) {
    l.gutter_y = list_gaps(s.yg, l.orow, l.gay);
    if (!s.bottom_margin) l.pbm = (l.osy - rows * l.ch - l.gutter_y) / 2;
  }
  return l;
}

std::vector<double> column_lefts(const SheetLayout& l, bool back) {
  std::vector<double> xs;
  xs.reserve(static_cast<std::size_t>(l.ocol));
  double x = back ? l.plmb : l.plm;
  for (std::int64_t col = 1; col <= l.ocol; ++col) {
    xs.push_back(x);
    if (col == l.ocol) break;
    // Backs take the gaps in mirror order: with 3 columns and gaps [a, b], a front steps by a then
    // b, and a back by b then a.
    const std::size_t at = static_cast<std::size_t>(back ? l.ocol - col - 1 : col - 1);
    x += l.cw + (l.gax.empty() ? l.ogx : l.gax[at]);
  }
  return xs;
}

std::vector<double> row_bottoms(const SheetLayout& l) {
  std::vector<double> ys;
  ys.reserve(static_cast<std::size_t>(l.orow));
  double y = l.pbm;
  for (std::int64_t row = 1; row <= l.orow; ++row) {
    ys.push_back(y);
    if (row == l.orow) break;
    // Rows start at the same bottom margin on both sides, so they need no back variant.
    y += l.ch + (l.gay.empty() ? l.ogy : l.gay[static_cast<std::size_t>(row - 1)]);
  }
  return ys;
}

imposition::CutMarkGeometry cut_mark_geometry(const SheetLayout& l, const SingleSettings& s) {
  return {.cw = l.cw,
          .ch = l.ch,
          .bl = l.bl,
          .bll = l.bll,
          .blo = l.blo,
          .ocol = l.ocol,
          .orow = l.orow,
          .turned = l.turned,
          .back = false,
          .inner = s.inner,
          .fold_h = s.fold_h,
          .fold_v = s.fold_v,
          .color = s.cut_mark_color};
}

std::vector<int> cell_turns(const SingleSettings& s, bool turned_grid, std::int64_t side) {
  // Sides count from 1, and odd sides are fronts.
  const bool odd = side % 2 == 1;
  std::vector<int> turns;
  if (s.rotate_cells()) turns.push_back(90);
  // On an upright grid, only back sides get a half turn, and only with flip_back set.
  if (!turned_grid) {
    if (!odd && s.flip_back) turns.push_back(180);
  } else if (odd && s.duplex) {
    turns.push_back(270);
  } else {
    turns.push_back(s.duplex ? 90 : 270);
    if (s.flip_back) turns.push_back(180);
  }
  return turns;
}

}  // namespace single
