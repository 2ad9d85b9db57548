/*
 * Lays out a step-and-repeat job: each input page gets its own sheet, filled with a grid of copies
 * of it. Settings become a SheetGeometry and, per page, a Grid of counts, gaps, margins and
 * possibly turned cells. Run::go reads every page size, checks the bleed and builds every grid and
 * the job's size before writing, then writes one sheet per page while a SheetProgress moves the
 * bar, returning false at the first refusal or failure.
 */
#include "multiple_up/step_repeat.h"

#include <utility>

#include "imposition/cells.h"
#include "imposition/job_size.h"
#include "imposition/marks.h"
#include "imposition/page_size.h"
#include "imposition/sheet_progress.h"
#include "multiple_up/ups_frame.h"

namespace multiple_up {

// --- Arithmetic -------------------------------------------------------------

SheetGeometry sheet_geometry(const JobSettings& s) {
  SheetGeometry g;
  // Without cut marks the bleed, mark length and offset keep SheetGeometry's defaults.
  if (s.cut_marks) {
    g.bl = s.bleed;
    g.bll = s.bleed_length;
    g.blo = s.bleed_offset;
  }
  g.ogx = s.xg;
  g.ogy = s.yg;
  g.osx = s.sh_wd;
  g.osy = s.sh_ht;
  // The tolerance widens the printable area so a page overshooting by no more than it still fits:
  // print width 500, tolerance 1 gives 501.
  g.opx = s.prt_wd + s.size_tol;
  g.opy = s.prt_ht + s.size_tol;
  // Mark length plus offset is taken off each side: length 10 and offset 5 turn 501 into 471.
  const double space = g.bll + g.blo;
  if (s.cut_marks && space > 0) {
    g.opx -= 2 * space;
    g.opy -= 2 * space;
  }
  return g;
}

bool Grid::fits() const { return imposition::grid_fits(ocol, orow); }

void place_grid(Grid& grid, const SheetGeometry& g, const JobSettings& s) {
  const double cols = static_cast<double>(grid.ocol);
  const double rows = static_cast<double>(grid.orow);
  // Centred by default: a 600 wide sheet, 2 columns of 200 and a 20 gap give a left margin of (600
  // - 400 - 20) / 2 = 90.
  grid.plm = (g.osx - cols * grid.cw - (cols - 1) * grid.ogx) / 2;
  grid.pbm = (g.osy - rows * grid.ch - (rows - 1) * grid.ogy) / 2;
  // Typed margins replace the centred ones only when the grid fits.
  if (!grid.fits()) return;
  if (s.left_margin) grid.plm = *s.left_margin;
  if (s.bottom_margin) grid.pbm = *s.bottom_margin;
}

Grid compute_grid(const SheetGeometry& g, const JobSettings& s, double page_w, double page_h) {
  Grid grid;
  grid.ogx = s.xg;
  grid.ogy = s.yg;
  grid.ocol = imposition::typed_or_fitted(s.columns, g.opx, page_w, grid.ogx);
  grid.orow = imposition::typed_or_fitted(s.rows, g.opy, page_h, grid.ogy);
  if (s.auto_rotate) {
    // Turned cells lie along the sheet's width with their page height, and
    // the gaps between them are the row gaps.
    grid.rocol = imposition::fitted(g.opx, page_h, grid.ogy);
    grid.rorow = imposition::fitted(g.opy, page_w, grid.ogx);
  }
  // The turned layout is taken only when it holds strictly more cells; a tie stays upright.
  if (grid.rocol * grid.rorow <= grid.ocol * grid.orow) {
    grid.cw = page_w;
    grid.ch = page_h;
  } else {
    grid.turned = true;
    grid.ocol = grid.rocol;
    grid.orow = grid.rorow;
    // Turned cells were fitted with the row gap across and the column gap up, so the gaps swap
    // too.
    std::swap(grid.ogx, grid.ogy);
    grid.cw = page_h;
    grid.ch = page_w;
  }
  place_grid(grid, g, s);
  if (!grid.fits()) return grid;

  const double cols = static_cast<double>(grid.ocol);
  const double rows = static_cast<double>(grid.orow);
  // Centre page shares the leftover equally per cell, half a gap at each edge: 600 wide, 2 columns
  // of 200 give gap 100, margin 50.
  if (s.centre_page) {
    grid.ogx = (g.osx - cols * grid.cw) / cols;
    grid.plm = grid.ogx / 2;
    grid.ogy = (g.osy - rows * grid.ch) / rows;
    grid.pbm = grid.ogy / 2;
  }
  // Equal margins split the leftover into cols + 1 parts, edges and gaps alike: 200 / 3 ≈ 66.67 on
  // that sheet; this overrides centre_page.
  if (s.equal_margins) {
    grid.ogx = grid.plm = (g.osx - cols * grid.cw) / (cols + 1);
    grid.ogy = grid.pbm = (g.osy - rows * grid.ch) / (rows + 1);
  }
  return grid;
}

double cell_x(const Grid& grid, double osx, std::int64_t col, bool back) {
  // Columns count from 1; a back side counts them from the right edge, mirroring the front: column
  // 1 with plm 90 and width 200 on a 600 sheet lies at 310.
  const double offset = static_cast<double>(col - 1) * (grid.cw + grid.ogx);
  return back ? osx - grid.plm - grid.cw - offset : grid.plm + offset;
}

double cell_y(const Grid& grid, std::int64_t row) {
  return grid.pbm + static_cast<double>(row - 1) * (grid.ch + grid.ogy);
}

// --- The engine -------------------------------------------------------------

namespace {

using imposition::PageSize;

class Run : UpsFrame {
 public:
  Run(const UpsJob& job, pdf::Document& doc, imposition::RunDisplay& display, UpsResult& result)
      : UpsFrame(job, doc, display, result) {}

  bool go();

 private:
  bool read_page_sizes(int count);
  bool write_sheet(int page, int count, pdf::Template tpl, const Grid& grid,
                   imposition::SheetProgress& progress);

  std::vector<PageSize> pages_;  // index 0 unused; input page i at index i
  std::vector<Grid> grids_;      // the same for the grid of each page
};

bool Run::go() {
  const int count = start(true);
  if (count == 0 || !line_has_size(s_.job_desc, s_.job_desc_size)) return false;
  display_.set_caption("Reading page sizes.");
  if (!read_page_sizes(count)) return false;
  for (int u = 1; u <= count; ++u) {
    if (!bleed_leaves_page(geom_.bl, pages_[u].w, pages_[u].h)) return false;
  }

  // Every page's grid before the first sheet: the size of the whole job
  // decides whether it starts, and each sheet's share moves the bar. A grid
  // that does not fit is refused when its page is reached.
  grids_.assign(1, Grid{});
  grids_.reserve(static_cast<std::size_t>(count) + 1);
  std::vector<std::int64_t> sheet_work;
  imposition::JobSize size;
  bool reached = true;  // the job reaches this page: every grid before it fits
  for (int u = 1; u <= count; ++u) {
    const Grid& grid = grids_.emplace_back(compute_grid(geom_, s_, pages_[u].w, pages_[u].h));
    reached = reached && grid.fits();
    // Grids past the first misfit are still stored so grids_[u] stays page u, but add no work, as
    // the job stops at that page.
    if (!reached) continue;
    const imposition::CutMarkGeometry marks = cut_marks_of(grid, false);
    const std::int64_t bytes =
        imposition::sheet_content_bytes(grid.ocol * grid.orow, s_.cut_marks ? &marks : nullptr);
    // The page's drawing and size decide the grid; a back side mirrors it.
    const bool even = u % 2 == 0;
    imposition::SideKey key;
    key_page(key, u);
    key.add(even && s_.duplex).add(even && s_.flip_back);
    key_line(key, s_.job_desc, u, count);
    size.add_side(key, bytes, 1);
    // A sheet's work is its content bytes plus one page import: 40000 bytes count as 48192.
    sheet_work.push_back(bytes + imposition::kPageImportWork);
  }
  if (size.too_large()) return fail(size.refusal());

  display_.set_caption("Laying out pages.");
  imposition::SheetProgress progress(display_, sheet_work, {.first = 1, .maximum = count});
  progress.begin();
  for (int u = 1; u <= count; ++u) {
    progress.sheet(static_cast<std::size_t>(u - 1));
    const pdf::Template tpl = doc_.ImportPage(u);
    if (tpl == pdf::kNoTemplate) return fail_page(u);
    const Grid& grid = grids_[static_cast<std::size_t>(u)];
    // Set before the refusal so the result holds the counts of a grid that does not fit.
    result_.ocol = grid.ocol;
    result_.orow = grid.orow;
    if (const QString why = imposition::grid_refusal(grid.ocol, grid.orow, "Sheet size is small.");
        !why.isEmpty())
      return fail(why);
    if (!write_sheet(u, count, tpl, grid, progress)) return false;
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
    // In duplex pages pair as 1 and 2, 3 and 4; an odd last page has no partner to compare.
    if (i % 2 == 1) {
      odd = p;
    } else if (imposition::sizes_differ(odd, p, s_.size_tol)) {
      return fail("Pages " + QString::number(i - 1) + " and " + QString::number(i) +
                  " are of different sizes.");
    }
  }
  return true;
}

bool Run::write_sheet(int page, int count, pdf::Template tpl, const Grid& grid,
                      imposition::SheetProgress& progress) {
  const PageSize& p = pages_[page];
  start_sheet();

  const bool even = page % 2 == 0;
  // Only even pages of a duplex job are back sides, with mirrored columns.
  const bool back = even && s_.duplex;
  // Every cell shows the page: the job line and the marks keep clear of them.
  std::vector<pdf::Rect> cells;
  cells.reserve(static_cast<std::size_t>(grid.ocol * grid.orow));
  for (std::int64_t r = 1; r <= grid.orow; ++r) {
    for (std::int64_t c = 1; c <= grid.ocol; ++c) {
      const double x = cell_x(grid, geom_.osx, c, back);
      const double y = cell_y(grid, r);
      cells.push_back({x, y, x + grid.cw, y + grid.ch});
    }
  }
  const imposition::PlacedPages placed(cells, {0, 0, geom_.osx, geom_.osy});

  if (s_.sheet_centre) {
    imposition::draw_centre_lines(
        doc_, imposition::centre_lines(geom_.osx, geom_.osy, grid.ocol, grid.orow), geom_.osx,
        geom_.osy, s_.cut_mark_color, placed, &mark_fates_);
  }

  if (!describe(grid, back, cells, page, count, s_.job_desc_size)) return false;

  if (p.rotation > 0) {
    tpl = doc_.RotateTemplate(tpl, p.rotation, false);
    if (tpl == pdf::kNoTemplate) return fail_page(page);
  }

  // Unlike back, flip applies to even pages whether or not the job is duplex.
  const bool flip = even && s_.flip_back;
  const imposition::CutMarkGeometry marks = cut_marks_of(grid, back);
  for (std::int64_t r = 1; r <= grid.orow; ++r) {
    const double y = cell_y(grid, r);
    for (std::int64_t c = 1; c <= grid.ocol; ++c) {
      const double x = cell_x(grid, geom_.osx, c, back);
      // With head, every second row, or every second column when cells are turned, counts as
      // head_even: rows 2 and 4 on an upright grid.
      const bool head_even = s_.head && (grid.turned ? c : r) % 2 == 0;
      imposition::place_in_cell(doc_, tpl, x, y,
                                imposition::cell_turns(grid.turned, flip, head_even), p.w, p.h);
      if (s_.cut_marks) imposition::draw_cut_marks(doc_, marks, x, y, c, r, placed, &mark_fates_);
      // Each cell adds its own bytes as it is written, so a bar counting work moves within the
      // sheet.
      progress.add(imposition::cell_content_bytes(true, s_.cut_marks ? &marks : nullptr, c, r));
    }
  }

  corner_marks(placed);
  return true;
}

}  // namespace

bool write_pdf(const UpsJob& job, pdf::Document& doc, imposition::RunDisplay& display,
               UpsResult& result) {
  return Run(job, doc, display, result).go();
}

}  // namespace multiple_up
