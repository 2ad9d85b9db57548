/*
 * Lays out the sheets of the work-and-turn and work-and-tumble engines. One grid serves the whole
 * job: it is sized from page 1, one of its counts is evened, and it is turned when that holds more
 * cells. The page list is filled up to whole sheets. Run, a private UpsFrame, drives two passes
 * through go: a sizing pass that builds every sheet's content key and refuses a job that grows too
 * large, then a writing pass that places pages and marks sheet by sheet. grid_, pages_ and list_
 * are set in go before write_sheet and place_page read them, and each call of write_work_and_back
 * uses a fresh Run.
 */
#include "multiple_up/work_and_back.h"

#include "imposition/cells.h"
#include "imposition/job_size.h"
#include "imposition/marks.h"
#include "imposition/page_size.h"
#include "imposition/sheet_progress.h"
#include "multiple_up/ups_frame.h"

namespace multiple_up {

std::int64_t even_count(std::int64_t n) { return n > 0 && n % 2 == 1 ? n - 1 : n; }

Grid work_and_back_grid(const SheetGeometry& g, const JobSettings& s, double W, double H,
                        EvenAxis even) {
  // A count held just above the largest count stays there: evened, it would
  // pass for a real count.
  const auto even_within_bound = [](std::int64_t n) {
    return n > imposition::kLargestCount ? n : even_count(n);
  };
  // Applies the even rule to one axis only and hands back the pair as (columns, rows); with
  // kColumns, a fitted 5 x 3 grid becomes 4 x 3.
  const auto evened = [even, even_within_bound](std::int64_t cols, std::int64_t rows) {
    return even == EvenAxis::kColumns ? std::pair{even_within_bound(cols), rows}
                                      : std::pair{cols, even_within_bound(rows)};
  };
  Grid grid;
  grid.ogx = g.ogx;
  grid.ogy = g.ogy;
  // The upright grid puts the page width W along the sheet's x axis and the height H along y, each
  // count being the typed one or one fitted to that axis.
  std::tie(grid.ocol, grid.orow) = evened(imposition::typed_or_fitted(s.columns, g.opx, W, g.ogx),
                                          imposition::typed_or_fitted(s.rows, g.opy, H, g.ogy));
  grid.cw = W;
  grid.ch = H;
  // The turned grid swaps W and H along the axes but keeps the gutters ogx and ogy, already set
  // above; rocol and rorow are kept even when the upright grid wins.
  if (s.auto_rotate) {
    std::tie(grid.rocol, grid.rorow) =
        evened(imposition::typed_or_fitted(s.columns, g.opx, H, g.ogx),
               imposition::typed_or_fitted(s.rows, g.opy, W, g.ogy));
    // Strictly more cells is needed, so a tie keeps the upright grid: an upright 4 x 3 (12 cells)
    // loses to a turned 2 x 7 (14 cells), and the cells then become H wide and W high.
    if (grid.ocol * grid.orow < grid.rocol * grid.rorow) {
      grid.turned = true;
      grid.ocol = grid.rocol;
      grid.orow = grid.rorow;
      grid.cw = H;
      grid.ch = W;
    }
  }
  // Called last, so the placement sees the final counts and cell size.
  place_grid(grid, g, s);
  return grid;
}

std::vector<std::int64_t> mirrored_pairs(std::int64_t sheet, std::int64_t lines,
                                         std::int64_t length) {
  // Every slot is written by the loop below when `length` is even; the vector starts zeroed.
  std::vector<std::int64_t> order(static_cast<std::size_t>(lines * length));
  // The first page-list index of this sheet, counting from 1: with 2 lines of 4, sheet 1 starts at
  // 9 and gives "9 11 12 10" and then "13 15 16 14".
  std::int64_t i = sheet * lines * length + 1;
  for (std::int64_t l = 0; l < lines; ++l) {
    const auto line = static_cast<std::size_t>(l * length);
    // j walks inwards from both ends at once, so each step takes one front and its back and i
    // moves on by two.
    for (std::int64_t j = 0; j < length / 2; ++j, i += 2) {
      order[line + static_cast<std::size_t>(j)] = i;
      order[line + static_cast<std::size_t>(length - 1 - j)] = i + 1;
    }
  }
  return order;
}

std::vector<std::int64_t> filled_page_list(std::int64_t n, std::int64_t cells, bool fill_blanks) {
  std::vector<std::int64_t> list;
  // A negative page count or a cell count below 1 gives an empty list, which has not even the
  // unused entry 0.
  if (n < 0 || cells < 1) return list;
  const std::int64_t rest = n % cells;
  // Rounds n up to the next multiple of `cells`: n = 10 and cells = 4 give rest 2 and total 12, so
  // entries 11 and 12 are added, as pages 1 and 2 with fill_blanks or else as 0 and 0.
  const std::int64_t total = rest > 0 ? n + cells - rest : n;
  // One more than the total, for the unused entry 0.
  list.reserve(static_cast<std::size_t>(total) + 1);
  for (std::int64_t i = 0; i <= n; ++i) list.push_back(i);
  for (std::int64_t i = n + 1, k = 1; i <= total; ++i) {
    list.push_back(fill_blanks ? k : 0);
    // k cycles through 1..n, so a short job repeats: n = 1 with 4 cells fills entries 2 to 4 with
    // page 1.
    k = k == n ? 1 : k + 1;
  }
  return list;
}

namespace {

using imposition::PageSize;

// Inherits privately, so only go is open to callers; start, fail, finish, the settings s_, the
// geometry geom_, doc_, display_ and result_ come from UpsFrame.
class Run : UpsFrame {
 public:
  Run(const UpsJob& job, pdf::Document& doc, imposition::RunDisplay& display, UpsResult& result,
      const WorkAndBack& how)
      : UpsFrame(job, doc, display, result), how_(how) {}

  bool go();

 private:
  bool read_page_sizes(int count);
  bool write_sheet(std::int64_t sheet, std::int64_t sheets, imposition::SheetProgress& progress);
  bool place_page(std::int64_t page, double x, double y, const std::vector<int>& turns);

  const WorkAndBack& how_;
  double line_size_ = 0;  // of the job line: the engine's own, else the window's
  Grid grid_;
  std::vector<PageSize> pages_;     // index 0 unused; input page i at index i
  std::vector<std::int64_t> list_;  // page number of each page-list entry, 0 blank
};

bool Run::go() {
  // start yields the input's page count; 0 ends the run here with no further message.
  const int count = start(false);
  if (count == 0) return false;
  // The engine's fixed size wins when it is positive; otherwise the size typed in the window is
  // used.
  line_size_ = how_.description_size > 0 ? how_.description_size : s_.job_desc_size;
  if (!line_has_size(s_.job_desc, line_size_)) return false;
  // Fronts and backs pair up as an odd page and the page after it, so an odd count would leave a
  // front without a back.
  if (count % 2 == 1) return fail("Page count is not even.");

  display_.set_caption("Reading page sizes.");
  display_.set_progress_value(0);
  display_.set_progress_maximum(count);
  display_.set_progress_visible(true);
  // The sizes must be read before the grid, which is built from page 1's size.
  if (!read_page_sizes(count)) return false;
  // Every cell is cut at page 1's size.
  if (!bleed_leaves_page(geom_.bl, pages_[1].w, pages_[1].h)) return false;

  grid_ = work_and_back_grid(geom_, s_, pages_[1].w, pages_[1].h, how_.even);
  // The counts reach the result before the refusal check, so the caller sees them even when no
  // grid fits.
  result_.ocol = grid_.ocol;
  result_.orow = grid_.orow;
  if (const QString why = imposition::grid_refusal(grid_.ocol, grid_.orow, how_.no_grid);
      !why.isEmpty())
    return fail(why);

  const std::int64_t cells = grid_.ocol * grid_.orow;
  list_ = filled_page_list(count, cells, s_.fill_blanks);
  // The list minus its unused entry 0 is a whole number of sheets: 10 pages in 4 cells give 13
  // entries, so 12 / 4 = 3 sheets.
  const std::int64_t sheets = static_cast<std::int64_t>(list_.size() - 1) / cells;

  // Every cell of every sheet counted as filled: blank cells are few.
  const imposition::CutMarkGeometry marks = cut_marks_of(grid_, false);
  const std::int64_t sheet_bytes =
      imposition::sheet_content_bytes(cells, s_.cut_marks ? &marks : nullptr);
  imposition::JobSize size;
  std::vector<std::int64_t> drawn;  // the pages of a sheet's cells in the order they are drawn
  // The sizing pass draws nothing. It stops at the first sheet that makes the job too large and
  // keys each side's pages in the same order the writing pass will draw them.
  for (std::int64_t sheet = 0; sheet < sheets && !size.too_large(); ++sheet) {
    drawn.clear();
    for (const std::int64_t i : how_.sheet_order(sheet, grid_.ocol, grid_.orow))
      drawn.push_back(list_[static_cast<std::size_t>(i)]);
    imposition::SideKey key;
    const std::int64_t pages = key_cells(key, drawn);
    key_line(key, s_.job_desc, sheet + 1, sheets);
    size.add_side(key, sheet_bytes, pages);
  }
  if (size.too_large()) return fail(size.refusal());

  display_.set_caption("Laying out pages.");
  // Each sheet weighs the same: its estimated content plus one page import per cell, the same
  // amounts write_sheet adds cell by cell.
  imposition::SheetProgress progress(
      display_,
      std::vector<std::int64_t>(static_cast<std::size_t>(sheets),
                                sheet_bytes + cells * imposition::kPageImportWork),
      {.first = 0, .maximum = sheets - 1});
  progress.begin();
  // The first sheet that fails ends the run, returning false with the message already given by the
  // failing step.
  for (std::int64_t sheet = 0; sheet < sheets; ++sheet) {
    progress.sheet(static_cast<std::size_t>(sheet));
    if (!write_sheet(sheet, sheets, progress)) return false;
  }

  return finish(how_.writing_caption);
}

// Every page must have page 1's size within the tolerance, after the turn of
// its /Rotate: the grid is made for that one size.
bool Run::read_page_sizes(int count) {
  // Entry 0 is a placeholder, so pages_[i] holds page i, the numbers that list_ gives.
  pages_.assign(1, PageSize{});
  pages_.reserve(static_cast<std::size_t>(count) + 1);
  for (int i = 1; i <= count; ++i) {
    const std::optional<PageSize> size = read_page_size(i);
    if (!size) return false;
    pages_.push_back(*size);
    // Each page is checked against page 1 as soon as it is read, so a mismatch stops the reading
    // early.
    if (i > 1 && imposition::sizes_differ(pages_[1], pages_.back(), s_.size_tol)) {
      return fail("Pages " + QString::number(i - 1) + " and " + QString::number(i) +
                  " are of different sizes.");
    }
  }
  return true;
}

// Draws one sheet. Centre line, job line, pages with their cut marks, and corner marks are drawn
// in that order, and the pages' rectangles in `placed` are what the marks keep clear of.
bool Run::write_sheet(std::int64_t sheet, std::int64_t sheets,
                      imposition::SheetProgress& progress) {
  start_sheet();

  // The cells that show a page, and their rectangles, which the job line and
  // the marks keep clear of; a blank cell gets neither page nor marks.
  struct Cell {
    std::int64_t col, row, page;
    double x, y;
  };
  const std::vector<std::int64_t> order = how_.sheet_order(sheet, grid_.ocol, grid_.orow);
  std::vector<Cell> cells;
  std::vector<pdf::Rect> pages;
  cells.reserve(order.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    const auto i = static_cast<std::int64_t>(k);
    // The slot k in cell order gives the cell: row by row with ocol = 4, k = 5 is column 2 of row
    // 2; by columns with orow = 3, k = 5 is column 2, row 3.
    const std::int64_t col = how_.by_columns ? i / grid_.orow + 1 : i % grid_.ocol + 1;
    const std::int64_t row = how_.by_columns ? i % grid_.orow + 1 : i / grid_.ocol + 1;
    const std::int64_t page = list_[static_cast<std::size_t>(order[k])];
    // A blank entry leaves its cell empty; it gets no rectangle, so marks may run across it.
    if (page == 0) continue;
    const double x = cell_x(grid_, geom_.osx, col, false);
    const double y = cell_y(grid_, row);
    cells.push_back({col, row, page, x, y});
    pages.push_back({x, y, x + grid_.cw, y + grid_.ch});
  }
  const imposition::PlacedPages placed(pages, {0, 0, geom_.osx, geom_.osy});

  // One line at half the sheet's width, where it is turned.
  if (s_.sheet_centre) {
    imposition::draw_centre_lines(doc_, imposition::centre_lines(geom_.osx, geom_.osy, 2, 1),
                                  geom_.osx, geom_.osy, s_.cut_mark_color, placed, &mark_fates_);
  }

  // The job line is drawn before any page, with the rectangles of the filled cells to keep clear
  // of.
  if (!describe(grid_, false, pages, sheet + 1, sheets, line_size_)) return false;

  const imposition::CutMarkGeometry marks = cut_marks_of(grid_, false);
  for (const Cell& c : cells) {
    if (!place_page(c.page, c.x, c.y, how_.turns(grid_, s_, c.col, c.row))) return false;
    if (s_.cut_marks) imposition::draw_cut_marks(doc_, marks, c.x, c.y, c.col, c.row, placed,
                                                   &mark_fates_);
    // Adds this cell's share of the weight set for the sheet in go.
    progress.add(imposition::cell_content_bytes(true, s_.cut_marks ? &marks : nullptr, c.col, c.row) +
                 imposition::kPageImportWork);
  }

  corner_marks(placed);
  return true;
}

// The page at the job's page size (page 1's), turned into its cell. The
// document object imports a page once, however many cells show it.
bool Run::place_page(std::int64_t page, double x, double y, const std::vector<int>& turns) {
  // `page` comes from list_, so it is between 1 and the page count and indexes pages_ directly.
  const PageSize& p = pages_[static_cast<std::size_t>(page)];
  pdf::Template tpl = doc_.ImportPage(static_cast<int>(page));
  // The turn for /Rotate is made only on an imported page; a failed import or a failed turn both
  // end in fail_page.
  if (tpl != pdf::kNoTemplate && p.rotation > 0) tpl = doc_.RotateTemplate(tpl, p.rotation, false);
  if (tpl == pdf::kNoTemplate) return fail_page(page);
  // Every page is placed at page 1's size, the size the grid's cells were made for.
  imposition::place_in_cell(doc_, tpl, x, y, turns, pages_[1].w, pages_[1].h);
  return true;
}

}  // namespace

bool write_work_and_back(const UpsJob& job, pdf::Document& doc, imposition::RunDisplay& display,
                         UpsResult& result, const WorkAndBack& how) {
  // A Run lives for one job only, so no state carries over between calls.
  return Run(job, doc, display, result, how).go();
}

}  // namespace multiple_up
