#include "multiple_up/step_repeat.h"

#include <algorithm>
#include <cmath>

#include "common/module1.h"
#include "multiple_up/engine_frame.h"
#include "multiple_up/marks.h"
#include "multiple_up/ups_job.h"
#include "platform/pdf/geometry.h"

namespace multiple_up {

// --- Arithmetic -------------------------------------------------------------

PageSize page_size(const pdf::Rect& media, const std::optional<pdf::Rect>& crop, int rotate) {
  const pdf::Rect box = pdf::VisibleBox(media, crop);
  PageSize p{box.width(), box.height(), pdf::QuarterTurn(rotate)};
  if (p.rotation == 90 || p.rotation == 270) std::swap(p.w, p.h);
  return p;
}

bool sizes_differ(const PageSize& a, const PageSize& b, double tolerance) {
  return std::abs(a.w - b.w) > tolerance || std::abs(a.h - b.h) > tolerance;
}

SheetGeometry sheet_geometry(const JobSettings& s) {
  SheetGeometry g;
  if (s.cut_marks) {
    g.bl = s.bleed;
    g.bll = s.bleed_length;
    g.blo = s.bleed_offset;
  }
  g.ogx = s.xg;
  g.ogy = s.yg;
  g.osx = s.sh_wd;
  g.osy = s.sh_ht;
  g.opx = s.prt_wd + s.size_tol;
  g.opy = s.prt_ht + s.size_tol;
  const double space = g.bll + g.blo;
  if (s.cut_marks && space > 0) {
    g.opx -= 2 * space;
    g.opy -= 2 * space;
  }
  return g;
}

namespace {

// A count as a whole number of cells: below 1 (or not a number) is none, and
// anything beyond what a sheet may hold is held just above that limit, so that
// products of counts stay exact in 64 bits and the grid is refused.
std::int64_t bounded_count(double whole) {
  if (!(whole >= 1)) return 0;
  if (whole > static_cast<double>(kMaxCellsPerSheet)) return kMaxCellsPerSheet + 1;
  return static_cast<std::int64_t>(whole);
}

}  // namespace

// How many cells of `size` with `gap` between them fit into `room`. A cell
// and gap of no length fit nowhere.
std::int64_t fitted(double room, double size, double gap) {
  const double pitch = size + gap;
  if (!(pitch > 0)) return 0;
  return bounded_count(std::floor((room + gap) / pitch));
}

std::int64_t typed_or_fitted(const std::optional<double>& typed, double room, double size,
                             double gap) {
  if (typed) return bounded_count(std::trunc(*typed));
  return fitted(room, size, gap);
}

bool Grid::fits() const {
  return ocol >= 1 && orow >= 1 && ocol * orow <= kMaxCellsPerSheet;
}

void place_grid(Grid& grid, const SheetGeometry& g, const JobSettings& s) {
  const double cols = static_cast<double>(grid.ocol);
  const double rows = static_cast<double>(grid.orow);
  grid.plm = (g.osx - cols * grid.cw - (cols - 1) * grid.ogx) / 2;
  grid.pbm = (g.osy - rows * grid.ch - (rows - 1) * grid.ogy) / 2;
  if (!grid.fits()) return;
  if (s.left_margin) grid.plm = *s.left_margin;
  if (s.bottom_margin) grid.pbm = *s.bottom_margin;
}

Grid compute_grid(const SheetGeometry& g, const JobSettings& s, double page_w, double page_h) {
  Grid grid;
  grid.ogx = s.xg;
  grid.ogy = s.yg;
  grid.ocol = typed_or_fitted(s.columns, g.opx, page_w, grid.ogx);
  grid.orow = typed_or_fitted(s.rows, g.opy, page_h, grid.ogy);
  if (s.auto_rotate) {
    // Turned cells lie along the sheet's width with their page height, and
    // the gaps between them are the row gaps.
    grid.rocol = fitted(g.opx, page_h, grid.ogy);
    grid.rorow = fitted(g.opy, page_w, grid.ogx);
  }
  if (grid.rocol * grid.rorow <= grid.ocol * grid.orow) {
    grid.cw = page_w;
    grid.ch = page_h;
  } else {
    grid.turned = true;
    grid.ocol = grid.rocol;
    grid.orow = grid.rorow;
    std::swap(grid.ogx, grid.ogy);
    grid.cw = page_h;
    grid.ch = page_w;
  }
  place_grid(grid, g, s);
  if (!grid.fits()) return grid;

  const double cols = static_cast<double>(grid.ocol);
  const double rows = static_cast<double>(grid.orow);
  if (s.centre_page) {
    grid.ogx = (g.osx - cols * grid.cw) / cols;
    grid.plm = grid.ogx / 2;
    grid.ogy = (g.osy - rows * grid.ch) / rows;
    grid.pbm = grid.ogy / 2;
  }
  if (s.equal_margins) {
    grid.ogx = grid.plm = (g.osx - cols * grid.cw) / (cols + 1);
    grid.ogy = grid.pbm = (g.osy - rows * grid.ch) / (rows + 1);
  }
  return grid;
}

double cell_x(const Grid& grid, double osx, std::int64_t col, bool back) {
  const double offset = static_cast<double>(col - 1) * (grid.cw + grid.ogx);
  return back ? osx - grid.plm - grid.cw - offset : grid.plm + offset;
}

double cell_y(const Grid& grid, std::int64_t row) {
  return grid.pbm + static_cast<double>(row - 1) * (grid.ch + grid.ogy);
}

std::vector<int> cell_turns(bool turned, bool flip, bool head_even) {
  std::vector<int> turns;
  if (turned) turns.push_back(flip ? 270 : 90);
  else if (flip) turns.push_back(180);
  if (head_even) turns.push_back(180);
  return turns;
}

CentreLines centre_lines(double osx, double osy, std::int64_t ocol, std::int64_t orow) {
  CentreLines lines;
  for (std::int64_t i = 1; i < ocol; ++i)
    lines.xs.push_back(osx / static_cast<double>(ocol) * static_cast<double>(i));
  for (std::int64_t j = 1; j < orow; ++j)
    lines.ys.push_back(osy / static_cast<double>(orow) * static_cast<double>(j));
  return lines;
}

std::string output_path_for(const std::string& input_path) {
  const std::size_t slash = input_path.rfind('/');
  const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
  std::string lower = input_path.substr(name_at);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  const std::size_t ext = lower.find(".pdf");
  const std::size_t base_len = ext == std::string::npos ? lower.size() : ext;
  return input_path.substr(0, name_at + base_len) + "_ups.pdf";
}

// --- The engine -------------------------------------------------------------

namespace {

class Run : EngineFrame {
 public:
  Run(const UpsJob& job, pdf::Document& doc, UpsRunDisplay& display, UpsResult& result)
      : EngineFrame(job, doc, display, result) {}

  bool go();

 private:
  bool read_page_sizes(int count);
  bool write_sheet(int page, int count, pdf::Template tpl, const Grid& grid);

  std::vector<PageSize> pages_;  // index 0 unused; input page i at index i
};

bool Run::go() {
  if (!name_output()) return false;
  const int count = open_input(true);
  if (count == 0) return false;
  display_.set_caption("Reading page sizes.");
  if (!read_page_sizes(count)) return false;

  display_.set_caption("Laying out pages.");
  display_.set_progress_value(0);
  display_.set_progress_maximum(count);
  display_.set_progress_visible(true);
  for (int u = 1; u <= count; ++u) {
    display_.set_progress_value(u);
    const pdf::Template tpl = doc_.ImportPage(u);
    if (tpl == pdf::kNoTemplate) return fail_page(u);
    const Grid grid = compute_grid(geom_, s_, pages_[u].w, pages_[u].h);
    result_.ocol = grid.ocol;
    result_.orow = grid.orow;
    if (!grid.fits()) return fail("Sheet size is small.");
    if (!write_sheet(u, count, tpl, grid)) return false;
  }

  return finish("Writing PDF.");
}

bool Run::read_page_sizes(int count) {
  pages_.assign(1, PageSize{});
  pages_.reserve(static_cast<std::size_t>(count) + 1);
  PageSize odd;
  for (int i = 1; i <= count; ++i) {
    const std::optional<PageSize> size = read_page_size(i);
    if (!size) return false;
    const PageSize& p = pages_.emplace_back(*size);
    if (!s_.duplex) continue;
    if (i % 2 == 1) {
      odd = p;
    } else if (sizes_differ(odd, p, s_.size_tol)) {
      return fail("Pages " + QString::number(i - 1) + " and " + QString::number(i) +
                  " are of different sizes.");
    }
  }
  return true;
}

bool Run::write_sheet(int page, int count, pdf::Template tpl, const Grid& grid) {
  const PageSize& p = pages_[page];
  start_sheet();

  if (s_.sheet_centre) {
    doc_.SetStrokeColor(s_.cut_mark_color);
    const CentreLines lines = centre_lines(geom_.osx, geom_.osy, grid.ocol, grid.orow);
    for (double x : lines.xs) {
      doc_.MoveTo(x, 0);
      doc_.LineTo(x, geom_.osy);
      doc_.StrokePath();
    }
    for (double y : lines.ys) {
      doc_.MoveTo(0, y);
      doc_.LineTo(geom_.osx, y);
      doc_.StrokePath();
    }
  }

  if (!describe(grid, page, count, s_.job_desc_size)) return false;

  if (p.rotation > 0) {
    tpl = doc_.RotateTemplate(tpl, p.rotation, false);
    if (tpl == pdf::kNoTemplate) return fail_page(page);
  }

  const bool even = page % 2 == 0;
  const bool back = even && s_.duplex;
  const bool flip = even && s_.flip_back;
  const CutMarkGeometry marks{grid.cw,  grid.ch,  geom_.bl, geom_.bll,  geom_.blo,
                              grid.ocol, grid.orow, grid.turned, back,    s_.inner,
                              s_.fold_h, s_.fold_v, s_.cut_mark_color};
  for (std::int64_t r = 1; r <= grid.orow; ++r) {
    const double y = cell_y(grid, r);
    for (std::int64_t c = 1; c <= grid.ocol; ++c) {
      const double x = cell_x(grid, geom_.osx, c, back);
      const bool head_even = s_.head && (grid.turned ? c : r) % 2 == 0;
      doc_.SaveGraphicState();
      doc_.TranslateCoords(x, y);
      for (int angle : cell_turns(grid.turned, flip, head_even)) Module1::page_rotate(doc_, angle, p.w, p.h);
      doc_.PlaceTemplateEx(tpl, 0, 0, p.w, p.h);
      doc_.RestoreGraphicState();
      if (s_.cut_marks) draw_cut_marks(doc_, marks, x, y, c, r);
    }
  }

  corner_marks();
  return true;
}

}  // namespace

bool write_pdf(const UpsJob& job, pdf::Document& doc, UpsRunDisplay& display, UpsResult& result) {
  return Run(job, doc, display, result).go();
}

}  // namespace multiple_up
