#include "imposition/marks.h"

#include <cmath>

namespace imposition {

std::int64_t fold_count(double typed) {
  if (!(typed >= 1)) return 0;  // also NaN
  if (typed >= static_cast<double>(kMaxFoldMarks)) return kMaxFoldMarks;
  return static_cast<std::int64_t>(std::trunc(typed));
}

MarkedEdges marked_edges(const CutMarkGeometry& g, std::int64_t col, std::int64_t row) {
  // fold_h divides the page's own width and fold_v its height, whichever way
  // the cell stands.
  const double side_typed = g.turned ? g.fold_h : g.fold_v;
  const double end_typed = g.turned ? g.fold_v : g.fold_h;
  const std::int64_t left_col = g.back ? g.ocol : 1;
  const std::int64_t right_col = g.back ? 1 : g.ocol;
  return {.left = g.inner || col == left_col,
          .right = g.inner || col == right_col,
          .bottom = g.inner || row == 1,
          .top = g.inner || row == g.orow,
          .side_folds = fold_count(side_typed),
          .end_folds = fold_count(end_typed)};
}

std::vector<MarkLine> cut_mark_lines(const CutMarkGeometry& g, std::int64_t col, std::int64_t row) {
  const MarkedEdges e = marked_edges(g, col, row);
  std::vector<MarkLine> lines;
  // Positions along an edge of `length`: both trim lines, then the folds.
  auto positions = [&](double length, std::int64_t folds) {
    std::vector<double> p{g.bl, length - g.bl};
    const double step = (length - 2 * g.bl) / static_cast<double>(folds + 1);
    for (std::int64_t k = 1; k <= folds; ++k) p.push_back(g.bl + static_cast<double>(k) * step);
    return p;
  };
  if (e.left) {
    for (double p : positions(g.ch, e.side_folds))
      lines.push_back({{-g.blo, p}, {-g.blo - g.bll, p}});
  }
  if (e.right) {
    for (double p : positions(g.ch, e.side_folds))
      lines.push_back({{g.cw + g.blo, p}, {g.cw + g.blo + g.bll, p}});
  }
  if (e.bottom) {
    for (double p : positions(g.cw, e.end_folds))
      lines.push_back({{p, -g.blo}, {p, -g.blo - g.bll}});
  }
  if (e.top) {
    for (double p : positions(g.cw, e.end_folds))
      lines.push_back({{p, g.ch + g.blo}, {p, g.ch + g.blo + g.bll}});
  }
  return lines;
}

void draw_cut_marks(pdf::Document& doc, const CutMarkGeometry& g, double x, double y,
                    std::int64_t col, std::int64_t row) {
  doc.SetStrokeColor(g.color);
  doc.SaveGraphicState();
  doc.TranslateCoords(x, y);
  const std::vector<MarkLine> lines = cut_mark_lines(g, col, row);
  for (const MarkLine& l : lines) {
    doc.MoveTo(l.from.x, l.from.y);
    doc.LineTo(l.to.x, l.to.y);
  }
  if (!lines.empty()) doc.StrokePath();
  doc.RestoreGraphicState();
}

CornerMarks corner_marks(const OpaGeometry& g) {
  const double r = g.r, a = 2 * g.r;
  const double xl = g.L, xr = g.W - g.L, yb = g.M, yt = g.H - g.M;
  CornerMarks m;
  m.centres = {Point{xl + r, yb + r}, Point{xr - r, yb + r}, Point{xl + r, yt - r},
               Point{xr - r, yt - r}};
  m.corners = {Point{xl, yb}, Point{xr, yb}, Point{xl, yt}, Point{xr, yt}};
  m.first_arm_ends = {Point{xl + a, yb}, Point{xr - a, yb}, Point{xl + a, yt}, Point{xr - a, yt}};
  m.second_arm_ends = {Point{xl, yb + a}, Point{xr, yb + a}, Point{xl, yt - a}, Point{xr, yt - a}};
  return m;
}

void draw_opa(pdf::Document& doc, const OpaGeometry& g) {
  static constexpr pdf::Cmyk kWhite{0, 0, 0, 0};
  static constexpr pdf::Cmyk kBlack{0, 0, 0, 1};
  static constexpr int kFill = 3;
  const CornerMarks m = corner_marks(g);
  if (g.opa) {
    if (g.wm > 0) {
      doc.SetFillColor(kWhite);
      for (const Point& c : m.centres) doc.DrawCircle(c.x, c.y, g.r + g.wm, kFill);
    }
    doc.SetFillColor(kBlack);
    for (const Point& c : m.centres) doc.DrawCircle(c.x, c.y, g.r, kFill);
  }
  if (g.lmark) {
    doc.SetStrokeColor(kBlack);
    for (int i = 0; i < 4; ++i) {
      doc.MoveTo(m.corners[i].x, m.corners[i].y);
      doc.LineTo(m.first_arm_ends[i].x, m.first_arm_ends[i].y);
      doc.MoveTo(m.corners[i].x, m.corners[i].y);
      doc.LineTo(m.second_arm_ends[i].x, m.second_arm_ends[i].y);
    }
    doc.StrokePath();
  }
}

CentreLines centre_lines(double osx, double osy, std::int64_t ocol, std::int64_t orow) {
  CentreLines lines;
  for (std::int64_t i = 1; i < ocol; ++i)
    lines.xs.push_back(osx / static_cast<double>(ocol) * static_cast<double>(i));
  for (std::int64_t j = 1; j < orow; ++j)
    lines.ys.push_back(osy / static_cast<double>(orow) * static_cast<double>(j));
  return lines;
}

void draw_centre_lines(pdf::Document& doc, const CentreLines& lines, double osx, double osy,
                       const pdf::Cmyk& color) {
  doc.SetStrokeColor(color);
  for (double x : lines.xs) {
    doc.MoveTo(x, 0);
    doc.LineTo(x, osy);
    doc.StrokePath();
  }
  for (double y : lines.ys) {
    doc.MoveTo(0, y);
    doc.LineTo(osx, y);
    doc.StrokePath();
  }
}

}  // namespace imposition
