// The single-copy engine: every input page laid out once across as many sheet
// sides as it takes, in page order or cut-and-stack order, the last sheet
// filled up with blank pages after asking, with the sheet's marks and the job
// line.
#include <algorithm>
#include <numeric>

#include "common/text_functions.h"
#include "imposition/cells.h"
#include "imposition/frame.h"
#include "imposition/job_size.h"
#include "imposition/marks.h"
#include "imposition/preferences.h"
#include "imposition/sheet_progress.h"
#include "platform/ui/dialogs.h"
#include "single_copy/page_order.h"
#include "single_copy/sheet_layout.h"
#include "single_copy/single_job.h"
#include "single_copy/single_settings.h"

namespace single {
namespace {

// The window's display as the frame sees it: a single-copy run shows its
// phase on the button, and a progress bar only while a long job writes its
// sheets.
class CaptionDisplay : public imposition::RunDisplay {
 public:
  explicit CaptionDisplay(SingleRunDisplay& shown) : shown_(shown) {}
  void set_caption(const QString& caption) override { shown_.set_caption(caption); }
  void set_progress_maximum(qint64 maximum) override { maximum_ = maximum; }
  void set_progress_value(qint64 value) override {
    value_ = value;
    if (visible_) shown_.show_progress(value_, maximum_);
  }
  void set_progress_visible(bool visible) override {
    visible_ = visible;
    if (visible)
      shown_.show_progress(value_, maximum_);
    else
      shown_.hide_progress();
  }

 private:
  SingleRunDisplay& shown_;
  qint64 maximum_ = 0, value_ = 0;
  bool visible_ = false;
};

// Holds the display adapter so that it exists before the frame that uses it.
struct DisplayHolder {
  explicit DisplayHolder(SingleRunDisplay& shown) : captions(shown) {}
  CaptionDisplay captions;
};

class Run : DisplayHolder, imposition::EngineFrame {
 public:
  Run(const SingleJob& job, pdf::Document& doc, SingleRunDisplay& display, SingleResult& result)
      : DisplayHolder(display),
        EngineFrame(job.pdf_in, doc, captions),
        job_(job),
        result_(result) {}

  bool go();

 private:
  bool read_page_sizes(int count);
  bool write_side(std::int64_t side, const std::vector<std::int64_t>& cells, std::int64_t total,
                  imposition::SheetProgress& progress);
  bool describe_side(std::int64_t side, std::int64_t total, bool back,
                     const std::vector<pdf::Rect>& pages);
  bool place(std::int64_t page, double x, double y, std::int64_t side);
  // The job description as every side's line starts from.
  std::string line_text() const;

  const SingleJob& job_;
  SingleResult& result_;
  SingleSettings s_;
  SheetLayout l_;
  std::vector<imposition::PageSize> pages_;  // index 0 unused; input page i at index i
};

bool Run::go() {
  const bool named = name_output("_single.pdf");
  result_.pdf_out = out_path_;
  if (!named) return false;
  s_ = read_settings(job_, imposition::current_preferences());
  if (!sheet_has_size(s_.sh_wd, s_.sh_ht) || !line_has_size(s_.job_desc, s_.job_desc_size))
    return false;
  const int count = open_input(false);
  if (count == 0) return false;

  display_.set_caption("Reading page sizes.");
  if (!read_page_sizes(count)) return false;
  // Every page is laid out at page 1's size.
  l_ = layout_sheet(s_, pages_[1].w, pages_[1].h);
  if (!bleed_leaves_page(l_.bl, pages_[1].w, pages_[1].h)) return false;
  if (const QString why = imposition::grid_refusal(l_.ocol, l_.orow, "Sheet size is small.");
      !why.isEmpty())
    return fail(why);

  const std::int64_t cells = l_.ocol * l_.orow;
  const std::int64_t blanks = blanks_needed(count, cells, s_.duplex);
  // Every cell has its marks, blank or not; only the input's pages are placed.
  const imposition::CutMarkGeometry marks = cut_mark_geometry(l_, s_);
  const imposition::CutMarkGeometry* marked = s_.cut_marks ? &marks : nullptr;
  const SheetSides sides = sheet_sides(l_.ocol, l_.orow, count, blanks, s_.duplex, s_.cut_stack);
  const auto total = static_cast<std::int64_t>(sides.size());
  imposition::JobSize size;
  std::vector<std::int64_t> side_work;
  side_work.reserve(sides.size());
  for (std::int64_t e = 1; e <= total; ++e) {
    const std::vector<std::int64_t>& side = sides[static_cast<std::size_t>(e - 1)];
    const std::int64_t placed =
        std::count_if(side.begin(), side.end(), [](std::int64_t page) { return page > 0; });
    const std::int64_t bytes = imposition::sheet_content_bytes(placed, marked);
    // Fronts and backs differ in their turns and mirrored cells.
    imposition::SideKey key;
    key.add(static_cast<double>(e % 2));
    const std::int64_t pages = key_cells(key, side);
    key_line(key, line_text(), e, total);
    size.add_side(key, bytes, pages);
    side_work.push_back(bytes + placed * imposition::kPageImportWork);
  }
  if (size.too_large()) return fail(size.refusal());

  // The blank pages are asked for only once nothing that the answer cannot
  // change is left to refuse the job.
  if (blanks > 0) {
    if (!s_.job_desc.empty() && !font_found(s_.font, s_.job_desc_size)) return false;
    std::vector<std::int64_t> every_page(static_cast<std::size_t>(count));
    std::iota(every_page.begin(), every_page.end(), 1);
    if (!pages_copy(every_page)) return false;
    if (!ui::dialogs().question("Add " + QString::number(blanks) + " pages at end and proceed ?")) {
      doc_.FreePDF();  // declined: nothing written, nothing to say
      return false;
    }
  }

  display_.set_caption("Laying out pages.");
  imposition::SheetProgress progress(display_, side_work, {.shown = false});
  progress.begin();
  for (std::int64_t e = 1; e <= total; ++e) {
    progress.sheet(static_cast<std::size_t>(e - 1));
    if (!write_side(e, sides[static_cast<std::size_t>(e - 1)], total, progress)) return false;
  }
  return finish("Wrting Imposed PDF");
}

bool Run::read_page_sizes(int count) {
  pages_.assign(1, imposition::PageSize{});
  pages_.reserve(static_cast<std::size_t>(count) + 1);
  for (int i = 1; i <= count; ++i) {
    const std::optional<imposition::PageSize> size = read_page_size(i);
    if (!size) return false;
    if (i > 1 && imposition::sizes_differ(*size, pages_[1], s_.size_tol)) {
      return fail(
          "Cannot impose pages with different page sizes. Please use Scale of Resize module to "
          "set it right.");
    }
    pages_.push_back(*size);
  }
  return true;
}

bool Run::write_side(std::int64_t side, const std::vector<std::int64_t>& cells, std::int64_t total,
                     imposition::SheetProgress& progress) {
  start_sheet(l_.osx, l_.osy);
  const bool back = s_.duplex && side % 2 == 0;
  const std::vector<double> xs = column_lefts(l_, back);
  const std::vector<double> ys = row_bottoms(l_);
  // A blank page the job added is a page of the finished job as well: the
  // marks and the job line keep clear of every cell.
  std::vector<pdf::Rect> every_cell;
  every_cell.reserve(cells.size());
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    const double x = xs[cell % xs.size()], y = ys[cell / xs.size()];
    every_cell.push_back({x, y, x + l_.cw, y + l_.ch});
  }
  const imposition::PlacedPages placed(every_cell, {0, 0, l_.osx, l_.osy});
  if (s_.sheet_centre) {
    imposition::draw_centre_lines(doc_, imposition::centre_lines(l_.osx, l_.osy, l_.ocol, l_.orow),
                                  l_.osx, l_.osy, s_.cut_mark_color, placed, &mark_fates_);
  }
  if (!describe_side(side, total, back, every_cell)) return false;

  const imposition::CutMarkGeometry marks = cut_mark_geometry(l_, s_);
  std::size_t cell = 0;
  for (std::int64_t r = 1; r <= l_.orow; ++r) {
    const double y = ys[static_cast<std::size_t>(r - 1)];
    for (std::int64_t c = 1; c <= l_.ocol; ++c, ++cell) {
      const double x = xs[static_cast<std::size_t>(c - 1)];
      if (cells[cell] > 0 && !place(cells[cell], x, y, side)) return false;
      if (s_.cut_marks) imposition::draw_cut_marks(doc_, marks, x, y, c, r, placed, &mark_fates_);
      const bool shows = cells[cell] > 0;
      progress.add(imposition::cell_content_bytes(shows, s_.cut_marks ? &marks : nullptr, c, r) +
                   (shows ? imposition::kPageImportWork : 0));
    }
  }
  corner_marks(imposition::OpaGeometry{s_.sh_wd, s_.sh_ht, s_.s_margin, s_.t_margin, s_.opa_radius,
                                       s_.opa ? s_.w_margin : 0, s_.opa, s_.lmark},
               placed);
  return true;
}

bool Run::describe_side(std::int64_t side, std::int64_t total, bool back,
                        const std::vector<pdf::Rect>& pages) {
  const std::string text = line_text();
  // The grid's right edge as the line has always been placed: reckoned with
  // the fixed gutter also under a gap list, and from the fronts' margin also
  // on backs. Where that puts the line on a page, it goes beside the grid as
  // laid out with its gaps.
  const double cols = static_cast<double>(l_.ocol);
  const double fixed_right = cols * l_.cw + l_.plm + (cols - 1) * l_.ogx;
  const double front_right = column_lefts(l_, false).back() + l_.cw;
  const double side_right = column_lefts(l_, back).back() + l_.cw;
  const double marks = l_.blo + l_.bll;
  const double size = s_.job_desc_size;
  const bool below = s_.desc_below;
  const double bottom = l_.pbm;
  const double sheet_w = l_.osx;
  const auto places = [=](double width, double descent) {
    const auto beside = [&](double right) {
      if (below) {
        return imposition::LinePlacement{{right - marks - width, bottom - marks - size + descent},
                                         false};
      }
      return imposition::LinePlacement{
          {right + marks + size - descent, bottom + marks + size - descent}, true};
    };
    return imposition::side_places({beside(fixed_right), beside(front_right)}, {beside(side_right)},
                                   back, sheet_w, width, size, descent);
  };
  return describe(text, places, {pages, l_.osx, l_.osy}, s_.font, size, side, total);
}

std::string Run::line_text() const {
  // One stack of sheets: "[stack]" is always 1 and "[stackpage]" says nothing.
  std::string text = s_.job_desc;
  text = replace_every(QString::fromStdString(text), "[stack]", "1").toStdString();
  return replace_every(QString::fromStdString(text), "[stackpage]", "").toStdString();
}

bool Run::place(std::int64_t page, double x, double y, std::int64_t side) {
  const int p = static_cast<int>(page);
  pdf::Template tpl = doc_.ImportPage(p);
  if (tpl == pdf::kNoTemplate) return fail_page(page);
  const int rotation = pages_[static_cast<std::size_t>(page)].rotation;
  if (rotation > 0) {
    tpl = doc_.RotateTemplate(tpl, rotation, false);
    if (tpl == pdf::kNoTemplate) return fail_page(page);
  }
  imposition::place_in_cell(doc_, tpl, x, y, cell_turns(s_, l_.turned, side), pages_[1].w,
                            pages_[1].h);
  return true;
}

}  // namespace

bool write_pdf(const SingleJob& job, pdf::Document& doc, SingleRunDisplay& display,
               SingleResult& result) {
  try {
    return Run(job, doc, display, result).go();
  } catch (...) {
    // Whatever ends the run, the document object is left idle for the next
    // job and nothing of this one is written.
    doc.FreePDF();
    throw;
  }
}

}  // namespace single
