#include "imposition/marks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/pdf/geometry.h"

namespace imposition {
namespace {

// Lengths closer than this are one: a line within rounding of a page's edge
// (sums of lengths that meet exactly) lies along it, not inside the page.
constexpr double kTouch = 1e-9;

bool all_numbers(const pdf::Rect& r) {
  return std::isfinite(r.Left) && std::isfinite(r.Bottom) && std::isfinite(r.Right) &&
         std::isfinite(r.Top);
}

// The stretch [t0, t1] of the line a + t (b - a), 0 <= t <= 1, that lies
// inside the page; none when the line only runs along an edge or misses it.
std::optional<std::pair<double, double>> inside(const pdf::Rect& r, Point a, double dx,
                                                double dy) {
  double t0 = 0, t1 = 1;
  const double along[4] = {-dx, dx, -dy, dy};
  const double room[4] = {a.x - r.Left, r.Right - a.x, a.y - r.Bottom, r.Top - a.y};
  for (int i = 0; i < 4; ++i) {
    if (along[i] == 0) {
      if (room[i] <= kTouch) return std::nullopt;  // beside the page, or on its edge
      continue;
    }
    const double t = room[i] / along[i];
    if (along[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
  }
  if (!(t0 < t1)) return std::nullopt;
  return std::pair{t0, t1};
}

}  // namespace

PlacedPages::PlacedPages(std::span<const pdf::Rect> pages) {
  double widest = 0, highest = 0;
  for (const pdf::Rect& page : pages) {
    const pdf::Rect r = pdf::Normalized(page);
    // A page without an inside covers nothing.
    if (!all_numbers(r) || !(r.width() > 2 * kTouch) || !(r.height() > 2 * kTouch)) continue;
    bounds_ = pages_.empty() ? r
                             : pdf::Rect{std::min(bounds_.Left, r.Left),
                                         std::min(bounds_.Bottom, r.Bottom),
                                         std::max(bounds_.Right, r.Right),
                                         std::max(bounds_.Top, r.Top)};
    widest = std::max(widest, r.width());
    highest = std::max(highest, r.height());
    pages_.push_back(r);
  }
  if (pages_.empty()) return;

  const double most = 4 * static_cast<double>(pages_.size());
  double columns = std::max(1.0, std::floor(bounds_.width() / widest));
  double rows = std::max(1.0, std::floor(bounds_.height() / highest));
  if (columns * rows > most) {
    const double f = std::sqrt(columns * rows / most);
    columns = std::max(1.0, std::floor(columns / f));
    rows = std::max(1.0, std::min(std::floor(rows / f), std::floor(most / columns)));
  }
  columns_ = static_cast<std::size_t>(columns);
  rows_ = static_cast<std::size_t>(rows);
  bucket_w_ = bounds_.width() / columns;
  bucket_h_ = bounds_.height() / rows;

  // Counted first, then filled, each page into the buckets it reaches.
  starts_.assign(columns_ * rows_ + 1, 0);
  const auto each_bucket = [this](const pdf::Rect& r, auto&& f) {
    for (std::size_t j = bucket_row(r.Bottom); j <= bucket_row(r.Top); ++j)
      for (std::size_t i = bucket_column(r.Left); i <= bucket_column(r.Right); ++i)
        f(j * columns_ + i);
  };
  for (const pdf::Rect& r : pages_) each_bucket(r, [&](std::size_t k) { ++starts_[k + 1]; });
  for (std::size_t k = 1; k < starts_.size(); ++k) starts_[k] += starts_[k - 1];
  members_.resize(starts_.back());
  std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
  for (std::size_t p = 0; p < pages_.size(); ++p)
    each_bucket(pages_[p], [&](std::size_t k) { members_[next[k]++] = p; });
}

std::size_t PlacedPages::bucket_column(double x) const {
  const double i = std::floor((x - bounds_.Left) / bucket_w_);
  return static_cast<std::size_t>(std::clamp(i, 0.0, static_cast<double>(columns_ - 1)));
}

std::size_t PlacedPages::bucket_row(double y) const {
  const double j = std::floor((y - bounds_.Bottom) / bucket_h_);
  return static_cast<std::size_t>(std::clamp(j, 0.0, static_cast<double>(rows_ - 1)));
}

std::vector<std::size_t> PlacedPages::near(double left, double bottom, double right,
                                           double top) const {
  std::vector<std::size_t> found;
  for (std::size_t j = bucket_row(bottom); j <= bucket_row(top); ++j) {
    for (std::size_t i = bucket_column(left); i <= bucket_column(right); ++i) {
      const std::size_t k = j * columns_ + i;
      found.insert(found.end(), members_.begin() + static_cast<std::ptrdiff_t>(starts_[k]),
                   members_.begin() + static_cast<std::ptrdiff_t>(starts_[k + 1]));
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

std::vector<MarkLine> PlacedPages::outside(const MarkLine& line, Point origin,
                                           double width) const {
  const Point a{line.from.x + origin.x, line.from.y + origin.y};
  const Point b{line.to.x + origin.x, line.to.y + origin.y};
  const double dx = b.x - a.x, dy = b.y - a.y;
  // A butt-capped stroke covers half its width to either side of its line,
  // and no more beyond its ends: a level line reaches up and down, an
  // upright one left and right, any other (or one without length) every way.
  const double half = std::isfinite(width) && width > 0 ? width / 2 : 0;
  const double grow_x = dy == 0 && dx != 0 ? 0 : half;
  const double grow_y = dx == 0 && dy != 0 ? 0 : half;
  // A line that is not all numbers is drawn as it is: nothing can tell
  // where it lies.
  const bool numbers = std::isfinite(dx) && std::isfinite(dy);
  if (!numbers || pages_.empty() || std::max(a.x, b.x) <= bounds_.Left - grow_x ||
      std::min(a.x, b.x) >= bounds_.Right + grow_x ||
      std::max(a.y, b.y) <= bounds_.Bottom - grow_y ||
      std::min(a.y, b.y) >= bounds_.Top + grow_y) {
    return {line};
  }

  std::vector<std::pair<double, double>> covered;
  for (const std::size_t p : near(std::min(a.x, b.x) - grow_x, std::min(a.y, b.y) - grow_y,
                                  std::max(a.x, b.x) + grow_x, std::max(a.y, b.y) + grow_y)) {
    const pdf::Rect& r = pages_[p];
    const pdf::Rect grown{r.Left - grow_x, r.Bottom - grow_y, r.Right + grow_x, r.Top + grow_y};
    if (const auto stretch = inside(grown, a, dx, dy)) covered.push_back(*stretch);
  }
  const double length = std::hypot(dx, dy);
  if (length == 0) return covered.empty() ? std::vector<MarkLine>{line} : std::vector<MarkLine>{};
  std::sort(covered.begin(), covered.end());

  // What the covered stretches leave, in the line's own coordinates; a
  // sliver no longer than the touching tolerance is no piece.
  std::vector<MarkLine> pieces;
  const auto at = [&](double t) {
    if (t <= 0) return line.from;
    if (t >= 1) return line.to;
    return Point{line.from.x + t * (line.to.x - line.from.x),
                 line.from.y + t * (line.to.y - line.from.y)};
  };
  const auto keep = [&](double t0, double t1) {
    if ((t1 - t0) * length > kTouch) pieces.push_back({at(t0), at(t1)});
  };
  double from = 0;
  for (const auto& [t0, t1] : covered) {
    if ((t1 - t0) * length <= kTouch) continue;  // only touches the page
    if (t0 > from) keep(from, t0);
    from = std::max(from, t1);
  }
  if (from < 1) keep(from, 1);
  return pieces;
}

PlacedPages::PlacedPages(std::span<const pdf::Rect> pages, const pdf::Rect& sheet)
    : PlacedPages(pages) {
  sheet_ = pdf::Normalized(sheet);
}

bool PlacedPages::on_sheet(const MarkLine& line, Point origin, double width) const {
  if (!sheet_) return true;
  const double x1 = line.from.x + origin.x, y1 = line.from.y + origin.y;
  const double x2 = line.to.x + origin.x, y2 = line.to.y + origin.y;
  // The stroke's box: half the width across a level or upright line, and
  // every way around any other (more than it covers, never less).
  const double half = width / 2;
  const double across_x = x1 == x2 || y1 != y2 ? half : 0;
  const double across_y = y1 == y2 || x1 != x2 ? half : 0;
  const double left = std::min(x1, x2) - across_x, right = std::max(x1, x2) + across_x;
  const double bottom = std::min(y1, y2) - across_y, top = std::max(y1, y2) + across_y;
  return left < sheet_->Right && right > sheet_->Left && bottom < sheet_->Top &&
         top > sheet_->Bottom;
}

namespace {

// DrawCircle's four Bezier arcs meet the circle on its axes and pass
// outside it between them, by at most 0.0273 % of the radius.
constexpr double kArcBulge = 1.0003;

// Whether a disc of that radius about `centre`, drawn as DrawCircle draws
// it, reaches into the rectangle; one that only touches it does not.
bool disc_reaches(const pdf::Rect& r, Point centre, double radius) {
  const double nx = std::clamp(centre.x, r.Left, r.Right);
  const double ny = std::clamp(centre.y, r.Bottom, r.Top);
  // Nearest to an edge, the disc reaches it with an axis point, where the
  // arcs lie on the circle; nearest to a corner, with a point between.
  const bool edge = nx == centre.x || ny == centre.y;
  return std::hypot(centre.x - nx, centre.y - ny) < (edge ? radius : radius * kArcBulge) - kTouch;
}

bool disc_has_size(Point centre, double radius) {
  return radius > kTouch && std::isfinite(centre.x) && std::isfinite(centre.y);
}

}  // namespace

bool PlacedPages::reached_by_disc(Point centre, double radius) const {
  if (pages_.empty() || !disc_has_size(centre, radius)) return false;
  const double reach = radius * kArcBulge;
  for (const std::size_t p : near(centre.x - reach, centre.y - reach, centre.x + reach,
                                  centre.y + reach)) {
    if (disc_reaches(pages_[p], centre, radius)) return true;
  }
  return false;
}

bool PlacedPages::disc_on_sheet(Point centre, double radius) const {
  return !sheet_ || (disc_has_size(centre, radius) && disc_reaches(*sheet_, centre, radius));
}

void MarkFates::add(MarkKind kind, MarkFate fate, std::int64_t n) {
  counts_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(fate)] += n;
}

void MarkFates::add(const MarkFates& other) {
  for (std::size_t k = 0; k < kKinds; ++k)
    for (std::size_t f = 0; f < kFates; ++f) counts_[k][f] += other.counts_[k][f];
}

std::int64_t MarkFates::count(MarkKind kind, MarkFate fate) const {
  return counts_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(fate)];
}

namespace {

// "A and b", "A" or "B": the kinds named, the first capitalised.
std::string named(bool first, const std::string& first_name, bool second,
                  const std::string& second_name) {
  std::string name = first && second ? first_name + " and " + second_name
                     : first         ? first_name
                                     : second_name;
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

}  // namespace

std::vector<std::string> MarkFates::notices() const {
  std::vector<std::string> said;
  const auto n = [this](MarkKind kind, MarkFate fate) { return count(kind, fate); };
  // No mark of the kind printed on any side, and why.
  const auto nowhere = [&](MarkKind kind, MarkFate why) {
    return n(kind, MarkFate::kDrawn) == 0 && n(kind, why) > 0 &&
           (why == MarkFate::kNoSize || n(kind, MarkFate::kNoSize) == 0);
  };
  const std::string not_printed = " and were not printed.";
  const std::string on_pages = " would print on the pages" + not_printed;

  const bool cut_short = nowhere(MarkKind::kCut, MarkFate::kNoSize);
  const bool fold_short = nowhere(MarkKind::kFold, MarkFate::kNoSize);
  if (cut_short || fold_short)
    said.push_back(named(cut_short, "cut", fold_short, "fold") + " marks have no length" +
                   not_printed);
  // Where the marks of a kind of which none printed went: onto the pages, off
  // the sheet, or some to each.
  enum class Where { kNowhere, kPages, kOff, kBoth };
  const auto where = [&](MarkKind kind) {
    if (n(kind, MarkFate::kDrawn) > 0 || n(kind, MarkFate::kNoSize) > 0) return Where::kNowhere;
    const bool on = n(kind, MarkFate::kOnPages) > 0, off = n(kind, MarkFate::kOffSheet) > 0;
    return on && off ? Where::kBoth : on ? Where::kPages : off ? Where::kOff : Where::kNowhere;
  };
  const std::pair<Where, std::string> causes[] = {
      {Where::kPages, on_pages},
      {Where::kOff, " would lie outside the sheet" + not_printed},
      {Where::kBoth, " would print on the pages or lie outside the sheet" + not_printed},
  };
  for (const auto& [cause, text] : causes) {
    const bool cut = where(MarkKind::kCut) == cause, fold = where(MarkKind::kFold) == cause;
    if (cut || fold) said.push_back(named(cut, "cut", fold, "fold") + " marks" + text);
  }
  if (nowhere(MarkKind::kCentre, MarkFate::kOnPages))
    said.push_back("Sheet centre lines" + on_pages);
  if (n(MarkKind::kExternalCut, MarkFate::kOnPages) > 0) {
    said.push_back((n(MarkKind::kExternalCut, MarkFate::kDrawn) > 0 ? "Some external cut marks"
                                                                     : "External cut marks") +
                   on_pages);
  }

  const std::string corners = " at the corners of the sheet";
  const bool opa_short = n(MarkKind::kOpa, MarkFate::kNoSize) > 0;
  const bool l_short = n(MarkKind::kL, MarkFate::kNoSize) > 0;
  if (opa_short || l_short)
    said.push_back(named(opa_short, "OPA", l_short, "L") + " marks" + corners + " have no size" +
                   not_printed);
  // Corner marks left out, told by kind: where they went, and "some" where
  // others of the kind printed; kinds alike in both in one sentence, a
  // single mark as one.
  struct LeftOut {
    bool on = false, off = false, some = false;
    std::int64_t marks = 0;
    bool alike(const LeftOut& o) const { return on == o.on && off == o.off && some == o.some; }
    std::string went(bool one) const {
      if (!off) return one ? " would print on a page" : " would print on the pages";
      return on ? " would print on the pages or lie outside the sheet"
                : " would lie outside the sheet";
    }
  };
  const auto left_out = [&](MarkKind kind) {
    const std::int64_t on = n(kind, MarkFate::kOnPages), off = n(kind, MarkFate::kOffSheet);
    return LeftOut{on > 0, off > 0, n(kind, MarkFate::kDrawn) > 0, on + off};
  };
  const LeftOut opa = left_out(MarkKind::kOpa), lmark = left_out(MarkKind::kL);
  const auto say = [&](const LeftOut& l, bool with_opa, bool with_l) {
    said.push_back((l.some ? "Some " : "") + named(with_opa, "OPA", with_l, "L") + " marks" +
                   corners + l.went(false) + not_printed);
  };
  if (opa.marks + lmark.marks == 1) {
    const LeftOut& l = opa.marks > 0 ? opa : lmark;
    said.push_back(std::string("An ") + (opa.marks > 0 ? "OPA" : "L") +
                   " mark at a corner of the sheet" + l.went(true) + " and was not printed.");
  } else if (opa.marks > 0 && lmark.marks > 0 && opa.alike(lmark)) {
    say(opa, true, true);
  } else {
    if (opa.marks > 0) say(opa, true, false);
    if (lmark.marks > 0) say(lmark, false, true);
  }
  return said;
}

MarkFate add_clear_line(pdf::Document& doc, const MarkLine& line, const PlacedPages& pages,
                        double width, Point origin) {
  if (line.from == line.to) return MarkFate::kNoSize;
  const std::vector<MarkLine> pieces = pages.outside(line, origin, width);
  if (pieces.empty()) return MarkFate::kOnPages;
  if (std::none_of(pieces.begin(), pieces.end(), [&](const MarkLine& piece) {
        return pages.on_sheet(piece, origin, width);
      }))
    return MarkFate::kOffSheet;
  for (const MarkLine& piece : pieces) {
    doc.MoveTo(piece.from.x, piece.from.y);
    doc.LineTo(piece.to.x, piece.to.y);
  }
  return MarkFate::kDrawn;
}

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

std::vector<MarkLine> cut_mark_lines(const CutMarkGeometry& g, std::int64_t col, std::int64_t row,
                                     std::vector<MarkKind>* kinds) {
  const MarkedEdges e = marked_edges(g, col, row);
  std::vector<MarkLine> lines;
  // Positions along an edge of `length`: both trim lines, then the folds.
  auto positions = [&](double length, std::int64_t folds) {
    std::vector<double> p{g.bl, length - g.bl};
    const double step = (length - 2 * g.bl) / static_cast<double>(folds + 1);
    for (std::int64_t k = 1; k <= folds; ++k) p.push_back(g.bl + static_cast<double>(k) * step);
    if (kinds) {
      kinds->insert(kinds->end(), 2, MarkKind::kCut);
      kinds->insert(kinds->end(), static_cast<std::size_t>(folds), MarkKind::kFold);
    }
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
                    std::int64_t col, std::int64_t row, const PlacedPages& pages,
                    MarkFates* fates) {
  doc.SaveGraphicState();
  doc.SetStrokeColor(g.color);
  doc.TranslateCoords(x, y);
  bool drawn = false;
  std::vector<MarkKind> kinds;
  const std::vector<MarkLine> lines = cut_mark_lines(g, col, row, &kinds);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const MarkFate fate = add_clear_line(doc, lines[i], pages, kPageLineWidth, {x, y});
    drawn = drawn || fate == MarkFate::kDrawn;
    if (fates) fates->add(kinds[i], fate);
  }
  if (drawn) doc.StrokePath();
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

void draw_opa(pdf::Document& doc, const OpaGeometry& g, const PlacedPages& pages,
              MarkFates* fates) {
  static constexpr pdf::Cmyk kWhite{0, 0, 0, 0};
  static constexpr pdf::Cmyk kBlack{0, 0, 0, 1};
  static constexpr int kFill = 3;
  if (!g.opa && !g.lmark) return;
  const auto count = [fates](MarkKind kind, MarkFate fate) {
    if (fates) fates->add(kind, fate);
  };
  const CornerMarks m = corner_marks(g);
  doc.SaveGraphicState();
  if (g.opa) {
    // A disc is left out whole, with its ring, where either would reach a
    // page, or where the disc lies wholly off the sheet (a white ring alone
    // is no mark); a disc without radius is no mark, and a ring about it none
    // either.
    std::array<bool, 4> shown{};
    for (int i = 0; i < 4; ++i) {
      const MarkFate fate = !(g.r > 0) ? MarkFate::kNoSize
                            : pages.reached_by_disc(m.centres[i], g.r + std::max(g.wm, 0.0))
                                ? MarkFate::kOnPages
                            : !pages.disc_on_sheet(m.centres[i], g.r) ? MarkFate::kOffSheet
                                                                      : MarkFate::kDrawn;
      shown[i] = fate == MarkFate::kDrawn;
      count(MarkKind::kOpa, fate);
    }
    if (g.wm > 0) {
      doc.SetFillColor(kWhite);
      for (int i = 0; i < 4; ++i)
        if (shown[i]) doc.DrawCircle(m.centres[i].x, m.centres[i].y, g.r + g.wm, kFill);
    }
    doc.SetFillColor(kBlack);
    for (int i = 0; i < 4; ++i)
      if (shown[i]) doc.DrawCircle(m.centres[i].x, m.centres[i].y, g.r, kFill);
  }
  if (g.lmark) {
    doc.SetStrokeColor(kBlack);
    bool drawn = false;
    for (int i = 0; i < 4; ++i) {
      const MarkFate first = add_clear_line(doc, {m.corners[i], m.first_arm_ends[i]}, pages,
                                            kPageLineWidth);
      const MarkFate second = add_clear_line(doc, {m.corners[i], m.second_arm_ends[i]}, pages,
                                             kPageLineWidth);
      // An L prints where either arm does; it has no size when neither has,
      // else it was left out for what covered an arm: a page, or the edge.
      const auto either = [&](MarkFate f) { return first == f || second == f; };
      const MarkFate fate = either(MarkFate::kDrawn) ? MarkFate::kDrawn
                            : first == MarkFate::kNoSize && second == MarkFate::kNoSize
                                ? MarkFate::kNoSize
                            : either(MarkFate::kOnPages) ? MarkFate::kOnPages
                                                         : MarkFate::kOffSheet;
      drawn = drawn || fate == MarkFate::kDrawn;
      count(MarkKind::kL, fate);
    }
    if (drawn) doc.StrokePath();
  }
  doc.RestoreGraphicState();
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
                       const pdf::Cmyk& color, const PlacedPages& pages, MarkFates* fates) {
  doc.SaveGraphicState();
  doc.SetStrokeColor(color);
  const auto line = [&](const MarkLine& l) {
    const MarkFate fate = add_clear_line(doc, l, pages, kPageLineWidth);
    if (fate == MarkFate::kDrawn) doc.StrokePath();
    if (fates) fates->add(MarkKind::kCentre, fate);
  };
  for (double x : lines.xs) line({{x, 0}, {x, osy}});
  for (double y : lines.ys) line({{0, y}, {osx, y}});
  doc.RestoreGraphicState();
}

}  // namespace imposition
