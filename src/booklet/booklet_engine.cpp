// The booklet engines: one core for both binding directions. The settings are
// read once, the sections, pairs and geometry computed as plain arithmetic,
// and only then is anything drawn.
#include <QFileInfo>
#include <exception>
#include <vector>

#include "booklet/booklet_job.h"
#include "booklet/layout.h"
#include "booklet/marks.h"
#include "booklet/sections.h"
#include "booklet/sheet_writer.h"
#include "common/length_text.h"
#include "common/module1.h"
#include "common/text_functions.h"
#include "imposition/frame.h"
#include "imposition/job_fields.h"
#include "imposition/preferences.h"
#include "platform/ui/dialogs.h"

namespace booklet {
namespace {

class BookletEngine : imposition::EngineFrame {
 public:
  BookletEngine(const BookletJob& job, Direction dir, pdf::Document& doc,
                BookletRunDisplay& display, BookletResult& result)
      : EngineFrame(job.pdf_in, doc, display), job_(job), dir_(dir), result_(result) {}

  bool run();

 private:
  // The size of every input page, all within the size tolerance of page 1;
  // empty after the message.
  std::vector<imposition::PageSize> read_pages(int count, double tolerance);
  SheetSettings sheet_settings(const Geometry& g, const imposition::Lengths& length,
                               const std::string& font) const;

  const BookletJob& job_;
  Direction dir_;
  BookletResult& result_;
};

std::vector<imposition::PageSize> BookletEngine::read_pages(int count, double tolerance) {
  std::vector<imposition::PageSize> pages;
  pages.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    const std::optional<imposition::PageSize> size = read_page_size(i);
    if (!size) return {};
    if (!pages.empty() && imposition::sizes_differ(*size, pages.front(), tolerance)) {
      fail(
          "Cannot impose files with different page sizes. Use Resize module to make all "
          "pages the same size.");
      return {};
    }
    pages.push_back(*size);
  }
  return pages;
}

SheetSettings BookletEngine::sheet_settings(const Geometry& g, const imposition::Lengths& length,
                                            const std::string& font) const {
  SheetSettings s;
  s.geometry = g;
  s.creep = length(job_.thick);
  s.creep_scale = job_.creep_scale;
  s.last_rotate = job_.last_rotate;
  s.sec_mark = job_.sec_mark;
  s.sm_width = length(job_.sm_width);
  if (!same_text(job_.scut_color, "None")) s.scut_color = imposition::colour(job_.scut_color);
  s.cut_marks = job_.cut_marks;
  s.cut_color = imposition::colour(job_.cut_color);
  s.ecut_marks = job_.ecut_marks;
  s.ecut_color = imposition::colour(job_.ecut_color);
  s.extra = length(job_.extra);
  s.description = fill_description(job_.desc, in_name_, Module1::current_date_string());
  s.font = font;
  return s;
}

bool BookletEngine::run() {
  const bool named = name_output("_imposed.pdf");
  result_.pdf_out = out_path_;
  if (!named) return false;
  const imposition::Preferences prefs = imposition::current_preferences();
  const imposition::Lengths length(prefs.unit);

  const int count = open_input(false);
  if (count <= 0) return false;
  display_.set_caption("Checking page sizes.");
  const std::vector<imposition::PageSize> pages = read_pages(count, prefs.size_tol);
  if (pages.empty()) return false;

  const SectionPlan plan = plan_sections(
      count, {job_.custom_sec, job_.sec_pages, job_.min_pages, job_.odd_sec_no, job_.before_last});
  if (!plan.refusal.isEmpty()) return fail(plan.refusal);

  const std::vector<std::int64_t> positions = page_positions(count, plan.blanks, plan.before_last);
  // Every page is placed at the size of the first position; a blank page has
  // the last page's size.
  const imposition::PageSize& first = positions.front() == 0 ? pages.back() : pages.front();
  const Geometry g = sheet_geometry({.page_w = first.w,
                                     .page_h = first.h,
                                     .bleed = length(job_.bleed),
                                     .extra = length(job_.extra),
                                     .cut_marks = job_.cut_marks,
                                     .centre = job_.centre_bleed},
                                    dir_);
  // The bleed is trimmed where the cut marks stand, and Centre cuts it away
  // at the spine as well; without either it plays no part. A page carries
  // no bleed at the spine unless Centre cuts it away.
  if (job_.cut_marks || g.centre) {
    const int spine_edges = g.centre ? 2 : 1;
    const bool hor = dir_ == Direction::kHor;
    if (!bleed_leaves_page(g.b, g.W, g.H, hor ? spine_edges : 2, hor ? 2 : spine_edges))
      return false;
  }
  // The window has no sheet size: the sheet is the page pair with its margin
  // all round, which the Extra Space sets, or the cut marks' room when larger.
  const QString pair_with = g.margin <= 0           ? "The page pair"
                            : g.margin == length(job_.extra) ? "The page pair with the Extra Space"
                                                             : "The page pair with the cut marks";
  if (!sheet_has_size(g.sheet_w, g.sheet_h, pair_with)) return false;
  const SheetSettings s = sheet_settings(g, length, prefs.font);
  // Creep that reaches what is left of the page across the spine (its width,
  // less the bleed Centre cuts away) would leave nothing of the innermost
  // pages, or turn them over.
  if (const double creep = largest_creep(plan.sections, s.creep); creep >= g.spine()) {
    const int d = Module1::decimals_against(creep, g.spine(), Module1::Breaks::kReaches, unit_);
    return fail("The Creep Value is too large: the innermost sheet would creep " +
                Module1::length_text(creep, unit_, d) + ", and its pages are " +
                Module1::length_text(g.spine(), unit_, d) + " across" +
                (g.centre ? " once Centre cuts the bleed." : "."));
  }
  const std::vector<SheetSide> sides = sheet_sides(positions, plan.sections, dir_);

  // The blank pages are asked for only once nothing that the answer cannot
  // change is left to refuse the job.
  if (plan.ask) {
    if (s.cut_marks && !font_found(s.font, kSlugSize)) return false;
    if (!pages_copy(placed_pages(sides))) return false;
    if (!Module1::confirm(blank_question(plan.blanks))) {
      // The user said no: nothing to report.
      doc_.FreePDF();
      return false;
    }
  }
  result_.sec_details = plan.details;

  std::vector<int> rotations;
  rotations.reserve(pages.size());
  for (const imposition::PageSize& p : pages) rotations.push_back(p.rotation);

  display_.set_caption("Laying out pages.");
  imposition::SheetProgress progress(display_, side_work(s, sides), {.shown = false});
  progress.begin();
  const SidesWritten written = write_sheet_sides(
      doc_, s, sides, static_cast<std::int64_t>(plan.sections.size()), rotations, &progress);
  switch (written.what) {
    case SidesWritten::kAll: break;
    case SidesWritten::kNoFont: return fail_font(s.font);
    case SidesWritten::kPageNotImported: return fail_page(written.page);
  }
  mark_fates_.add(written.marks);
  if (!finish("Writing imposed PDF")) return false;
  // The window lets them be ticked alone; the sheet sides draw them only
  // with the cut marks.
  if (s.ecut_marks && !s.cut_marks)
    ui::dialogs().message(
        "External cut marks are printed only together with Cut Marks and were "
        "not printed.");
  // Told beside the result, as a job description left out is.
  if (const QString notice =
          imposition::left_out_notice("The slug line", "within the sheet", written.slugs_left_out,
                                      static_cast<std::int64_t>(sides.size()));
      !notice.isEmpty())
    ui::dialogs().message(notice);
  return true;
}

bool impose(const BookletJob& job, Direction dir, pdf::Document& doc, BookletRunDisplay& display,
            BookletResult& result) {
  try {
    return BookletEngine(job, dir, doc, display, result).run();
  } catch (const std::exception& e) {
    // Whatever went wrong, the document object is left free for the next job.
    doc.FreePDF();
    ui::dialogs().message("Unable to impose " + QFileInfo(job.pdf_in).fileName() + "\n" +
                          QString::fromUtf8(e.what()));
    return false;
  }
}

}  // namespace

bool write_pdf_hor(const BookletJob& job, pdf::Document& doc, BookletRunDisplay& display,
                   BookletResult& result) {
  return impose(job, Direction::kHor, doc, display, result);
}

bool write_pdf_ver(const BookletJob& job, pdf::Document& doc, BookletRunDisplay& display,
                   BookletResult& result) {
  return impose(job, Direction::kVer, doc, display, result);
}

}  // namespace booklet
