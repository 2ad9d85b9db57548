#include "multiple_up/work_and_back.h"

#include <QDir>
#include <QFileInfo>

#include "common/module1.h"
#include "multiple_up/job_description.h"
#include "multiple_up/marks.h"
#include "platform/ui/dialogs.h"

namespace multiple_up {

std::int64_t even_count(std::int64_t n) { return n > 0 && n % 2 == 1 ? n - 1 : n; }

Grid work_and_back_grid(const SheetGeometry& g, const JobSettings& s, double W, double H,
                        EvenAxis even) {
  const auto evened = [even](std::int64_t cols, std::int64_t rows) {
    return even == EvenAxis::kColumns ? std::pair{even_count(cols), rows}
                                      : std::pair{cols, even_count(rows)};
  };
  Grid grid;
  grid.ogx = g.ogx;
  grid.ogy = g.ogy;
  std::tie(grid.ocol, grid.orow) = evened(typed_or_fitted(s.columns, g.opx, W, g.ogx),
                                          typed_or_fitted(s.rows, g.opy, H, g.ogy));
  grid.cw = W;
  grid.ch = H;
  if (s.auto_rotate) {
    std::tie(grid.rocol, grid.rorow) = evened(typed_or_fitted(s.columns, g.opx, H, g.ogx),
                                              typed_or_fitted(s.rows, g.opy, W, g.ogy));
    if (grid.ocol * grid.orow < grid.rocol * grid.rorow) {
      grid.turned = true;
      grid.ocol = grid.rocol;
      grid.orow = grid.rorow;
      grid.cw = H;
      grid.ch = W;
    }
  }
  const double cols = static_cast<double>(grid.ocol);
  const double rows = static_cast<double>(grid.orow);
  grid.plm = (g.osx - cols * grid.cw - (cols - 1) * grid.ogx) / 2;
  grid.pbm = (g.osy - rows * grid.ch - (rows - 1) * grid.ogy) / 2;
  if (!grid.fits()) return grid;
  if (s.left_margin) grid.plm = *s.left_margin;
  if (s.bottom_margin) grid.pbm = *s.bottom_margin;
  return grid;
}

std::vector<std::int64_t> filled_page_list(std::int64_t n, std::int64_t cells, bool fill_blanks) {
  std::vector<std::int64_t> list;
  if (n < 0 || cells < 1) return list;
  const std::int64_t rest = n % cells;
  const std::int64_t total = rest > 0 ? n + cells - rest : n;
  list.reserve(static_cast<std::size_t>(total) + 1);
  for (std::int64_t i = 0; i <= n; ++i) list.push_back(i);
  for (std::int64_t i = n + 1, k = 1; i <= total; ++i) {
    list.push_back(fill_blanks ? k : 0);
    k = k == n ? 1 : k + 1;
  }
  return list;
}

namespace {

class Run {
 public:
  Run(const UpsJob& job, pdf::Document& doc, UpsRunDisplay& display, UpsResult& result,
      const WorkAndBack& how)
      : job_(job), doc_(doc), display_(display), result_(result), how_(how) {}

  bool go();

 private:
  // Shows one message and leaves any older output as it was.
  bool fail(const QString& message) {
    ui::dialogs().message(message);
    doc_.FreePDF();
    return false;
  }
  QString reason() const { return QString::fromStdString(doc_.LastError()); }
  QString unreadable_page(std::int64_t page) const {
    return "Unable to read page " + QString::number(page) + " of " + in_name_ + "\n" + reason();
  }
  bool read_page_sizes(int count);
  bool write_sheet(std::int64_t sheet, std::int64_t sheets);
  bool place_page(std::int64_t page, double x, double y, const std::vector<int>& turns);

  const UpsJob& job_;
  pdf::Document& doc_;
  UpsRunDisplay& display_;
  UpsResult& result_;
  const WorkAndBack& how_;
  JobSettings s_;
  SheetGeometry geom_;
  Grid grid_;
  std::vector<PageSize> pages_;     // index 0 unused; input page i at index i
  std::vector<std::int64_t> list_;  // page number of each page-list entry, 0 blank
  QString in_name_;
};

bool Run::go() {
  const QString in_path = QFileInfo(job_.pdf_in).absoluteFilePath();
  in_name_ = QFileInfo(in_path).fileName();
  result_.pdf_out =
      QString::fromStdString(output_path_for(QDir::fromNativeSeparators(in_path).toStdString()));
  const QString out_name = QFileInfo(result_.pdf_out).fileName();

  // The older output stays until the new one is whole (the document object
  // renames its temporary file over it only then).
  if (const int code = replace_error(result_.pdf_out); code != 0) {
    ui::dialogs().message("Unable to delete existing " + out_name + "\r" +
                          "I/O Error Code : " + QString::number(code));
    return false;
  }

  s_ = read_settings(job_);
  doc_.CreateNewPDF(result_.pdf_out.toStdString());
  if (!doc_.OpenImportFile(in_path.toStdString(), 0, "")) {
    return fail("Unable to read " + in_name_ + "\n" + reason());
  }
  const int count = doc_.GetInPageCount();
  if (count <= 0) return fail(in_name_ + " has no pages.");
  if (count % 2 == 1) return fail("Page count is not even.");

  display_.set_caption("Reading page sizes.");
  display_.set_progress_value(0);
  display_.set_progress_maximum(count);
  display_.set_progress_visible(true);
  if (!read_page_sizes(count)) return false;

  geom_ = sheet_geometry(s_);
  grid_ = work_and_back_grid(geom_, s_, pages_[1].w, pages_[1].h, how_.even);
  result_.ocol = grid_.ocol;
  result_.orow = grid_.orow;
  if (!grid_.fits()) return fail(how_.no_grid);

  const std::int64_t cells = grid_.ocol * grid_.orow;
  list_ = filled_page_list(count, cells, s_.fill_blanks);
  const std::int64_t sheets = static_cast<std::int64_t>(list_.size() - 1) / cells;

  display_.set_caption("Laying out pages.");
  display_.set_progress_value(0);
  display_.set_progress_maximum(sheets - 1);
  display_.set_progress_visible(true);
  for (std::int64_t sheet = 0; sheet < sheets; ++sheet) {
    display_.set_progress_value(sheet);
    if (!write_sheet(sheet, sheets)) return false;
  }

  display_.set_caption(how_.writing_caption);
  display_.set_progress_value(0);
  display_.set_progress_visible(false);
  if (!doc_.CloseFile()) return fail("Unable to write " + out_name + "\n" + reason());
  doc_.FreePDF();
  return true;
}

// Every page must have page 1's size within the tolerance, after the turn of
// its /Rotate: the grid is made for that one size.
bool Run::read_page_sizes(int count) {
  pages_.assign(1, PageSize{});
  pages_.reserve(static_cast<std::size_t>(count) + 1);
  for (int i = 1; i <= count; ++i) {
    const std::optional<pdf::Rect> media = doc_.GetInBBox(i, pdf::kMediaBox);
    const std::optional<pdf::Rect> crop = doc_.GetInBBox(i, pdf::kCropBox);
    if (!media) return fail(unreadable_page(i));
    pages_.push_back(page_size(*media, crop, doc_.GetInOrientation(i)));
    if (i > 1 && sizes_differ(pages_[1], pages_.back(), s_.size_tol)) {
      return fail("Pages " + QString::number(i - 1) + " and " + QString::number(i) +
                  " are of different sizes.");
    }
  }
  return true;
}

bool Run::write_sheet(std::int64_t sheet, std::int64_t sheets) {
  doc_.Append();
  doc_.SetColorSpace(pdf::kDeviceCMYK);
  doc_.SetPageWidth(geom_.osx);
  doc_.SetPageHeight(geom_.osy);

  // One line across the sheet at half its width: where it is turned.
  if (s_.sheet_centre) {
    doc_.SetStrokeColor(s_.cut_mark_color);
    doc_.MoveTo(geom_.osx / 2, 0);
    doc_.LineTo(geom_.osx / 2, geom_.osy);
    doc_.StrokePath();
  }

  if (!s_.job_desc.empty()) {
    const std::string line =
        fill_job_description(s_.job_desc, in_name_.toStdString(),
                             Module1::current_date_string().toStdString(), sheet + 1, sheets);
    const DescriptionOrigin at =
        job_description_origin(grid_.plm, grid_.pbm, grid_.ocol, grid_.cw, grid_.ogx, s_.desc_gap);
    const double size = how_.description_size > 0 ? how_.description_size : s_.job_desc_size;
    if (!draw_job_description(doc_, line, s_.font, size, at)) {
      return fail("Unable to find the font " + QString::fromStdString(s_.font) + "\n" + reason());
    }
  }

  const CutMarkGeometry marks{grid_.cw,   grid_.ch,    geom_.bl,     geom_.bll, geom_.blo,
                              grid_.ocol, grid_.orow,  grid_.turned, false,     s_.inner,
                              s_.fold_h,  s_.fold_v,   s_.cut_mark_color};
  const std::vector<std::int64_t> order = how_.sheet_order(sheet, grid_.ocol, grid_.orow);
  for (std::size_t k = 0; k < order.size(); ++k) {
    const auto i = static_cast<std::int64_t>(k);
    const std::int64_t col = how_.by_columns ? i / grid_.orow + 1 : i % grid_.ocol + 1;
    const std::int64_t row = how_.by_columns ? i % grid_.orow + 1 : i / grid_.ocol + 1;
    const std::int64_t page = list_[static_cast<std::size_t>(order[k])];
    if (page == 0) continue;  // a blank cell: no page, no marks
    const double x = cell_x(grid_, geom_.osx, col, false);
    const double y = cell_y(grid_, row);
    if (!place_page(page, x, y, how_.turns(grid_, s_, col, row))) return false;
    if (s_.cut_marks) draw_cut_marks(doc_, marks, x, y, col, row);
  }

  if (s_.opa || s_.lmark) {
    draw_opa(doc_, OpaGeometry{s_.sh_wd, s_.sh_ht, s_.s_margin, s_.t_margin, s_.opa_radius,
                               s_.opa ? s_.w_margin : 0, s_.opa, s_.lmark});
  }
  return true;
}

// The page at the job's page size (page 1's), turned into its cell. The
// document object imports a page once, however many cells show it.
bool Run::place_page(std::int64_t page, double x, double y, const std::vector<int>& turns) {
  const PageSize& p = pages_[static_cast<std::size_t>(page)];
  pdf::Template tpl = doc_.ImportPage(static_cast<int>(page));
  if (tpl != pdf::kNoTemplate && p.rotation > 0) tpl = doc_.RotateTemplate(tpl, p.rotation, false);
  if (tpl == pdf::kNoTemplate) return fail(unreadable_page(page));
  const double W = pages_[1].w, H = pages_[1].h;
  doc_.SaveGraphicState();
  doc_.TranslateCoords(x, y);
  for (int angle : turns) turn_cell(doc_, angle, W, H);
  doc_.PlaceTemplateEx(tpl, 0, 0, W, H);
  doc_.RestoreGraphicState();
  return true;
}

}  // namespace

bool write_work_and_back(const UpsJob& job, pdf::Document& doc, UpsRunDisplay& display,
                         UpsResult& result, const WorkAndBack& how) {
  return Run(job, doc, display, result, how).go();
}

}  // namespace multiple_up
