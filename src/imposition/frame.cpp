#include "imposition/frame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "common/length_text.h"
#include "common/module1.h"
#include "common/text_functions.h"
#include "imposition/preferences.h"
#include "platform/pdf/geometry.h"
#include "platform/ui/dialogs.h"

namespace imposition {
namespace {

// 0 when an existing file at path may be replaced by a new output, else the
// error code that replacing it would meet. A file the user made read-only is
// kept as well: replacing it is what the user protected it against.
int replace_error(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  if (lstat(native.constData(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISLNK(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  if (access(folder.constData(), W_OK | X_OK) != 0) return errno;
  return 0;
}

// Why the system would refuse a file of that name in its folder (too long),
// or empty.
QString name_problem(const QString& path) {
  const QFileInfo info(path);
  const QByteArray folder = QFile::encodeName(info.absolutePath());
  const qsizetype name_bytes = QFile::encodeName(info.fileName()).size();
  const long limit = pathconf(folder.constData(), _PC_NAME_MAX);
  const qsizetype name_max = limit > 0 ? limit : 255;
  if (name_bytes > name_max) {
    return "The name of the output is too long: " + QString::number(name_bytes) +
           " bytes, where at most " + QString::number(name_max) +
           " are allowed. Shorten the name of the input.";
  }
  // PATH_MAX counts the terminating NUL.
  if (const qsizetype path_bytes = QFile::encodeName(info.absoluteFilePath()).size();
      path_bytes >= PATH_MAX) {
    return "The path of the output is too long: " + QString::number(path_bytes) +
           " bytes, where at most " + QString::number(PATH_MAX - 1) +
           " are allowed. Move the input to a folder with a shorter path.";
  }
  return {};
}

}  // namespace

std::string output_path_for(const std::string& input_path, std::string_view suffix) {
  const std::size_t slash = input_path.rfind('/');
  const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
  std::string lower = input_path.substr(name_at);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  const std::size_t ext = lower.find(".pdf");
  const std::size_t base_len = ext == std::string::npos ? lower.size() : ext;
  return input_path.substr(0, name_at + base_len) + std::string(suffix);
}

EngineFrame::EngineFrame(const QString& input, pdf::Document& doc, RunDisplay& display)
    : doc_(doc),
      display_(display),
      in_path_(QFileInfo(input).absoluteFilePath()),
      in_name_(QFileInfo(in_path_).fileName()),
      unit_(current_preferences().unit) {}

bool EngineFrame::name_output(std::string_view suffix) {
  out_path_ = QString::fromStdString(
      output_path_for(QDir::fromNativeSeparators(in_path_).toStdString(), suffix));

  // A name the system refuses is said for what it is, before anything is done.
  if (const QString why = name_problem(out_path_); !why.isEmpty()) {
    ui::dialogs().message("Unable to write " + QFileInfo(out_path_).fileName() + "\n" + why);
    return false;
  }
  // The older output is replaced only once the new one is whole (the
  // document object writes a temporary file and renames it); refuse up front
  // when it could not be replaced at all.
  if (const int code = replace_error(out_path_); code != 0) {
    ui::dialogs().message("Unable to delete existing " + QFileInfo(out_path_).fileName() + "\r" +
                          "I/O Error Code : " + QString::number(code));
    return false;
  }
  return true;
}

bool EngineFrame::sheet_has_size(double w, double h, const QString& what) {
  if (side_within_limits(w) && side_within_limits(h)) return true;
  const bool small = !(w >= kSmallestSide && h >= kSmallestSide);
  const Module1::SizeAgainst size =
      Module1::size_against(w, h, small ? kSmallestSide : kLargestSide,
                            small ? Module1::Breaks::kBelow : Module1::Breaks::kAbove, unit_);
  return fail(what + " is too " + (small ? "small" : "large") + ": the sheet would be " +
              size.size + ", and a PDF page " + (small ? "must be at least " : "can be at most ") +
              size.limit + " each way.");
}

bool EngineFrame::bleed_leaves_page(double bleed, double w, double h, int edges_w, int edges_h) {
  const QString refusal = bleed_refusal(bleed, w, h, edges_w, edges_h, unit_);
  return refusal.isEmpty() || fail(refusal);
}

bool EngineFrame::line_has_size(const std::string& text, double size) {
  if (text.empty() || size > 0) return true;
  return fail("The font size of the job description must be more than 0 pt: it is " +
              number_text(size) + " pt.");
}

int EngineFrame::open_input(bool import_options) {
  doc_.CreateNewPDF(out_path_.toStdString());
  if (import_options) {
    doc_.SetImportFlags(0x0FFFFFFEu | 0x80000000u);
    doc_.SetUseGlobalImpFiles(true);
  }
  std::string refusal;
  const int count =
      pdf::OpenForReading(doc_, in_path_.toStdString(), in_name_.toStdString(), &refusal);
  if (count == 0) fail(QString::fromStdString(refusal));
  return count;
}

std::optional<PageSize> EngineFrame::read_page_size(int page) {
  const pdf::PageReading read = pdf::ReadPage(doc_, page);
  if (!read.size) {
    fail_page(page, QString::fromStdString(read.why));
    return std::nullopt;
  }
  // Nothing can be placed on, or cut from, a page under a point; one beyond
  // the largest PDF page would make a sheet no reader shows.
  if (!side_within_limits(read.size->w) || !side_within_limits(read.size->h)) {
    const bool small = !(read.size->w >= kSmallestSide && read.size->h >= kSmallestSide);
    const Module1::SizeAgainst size =
        Module1::read_size_against(read.size->w, read.size->h,
                                   small ? kSmallestSide : kLargestSide,
                                   small ? Module1::Breaks::kBelow : Module1::Breaks::kAbove, unit_);
    fail("Page " + QString::number(page) + " of " + in_name_ + " is too " +
         (small ? "small" : "large") + " to impose: it is " + size.size + ", and a page must be " +
         (small ? "at least " : "at most ") + size.limit + " each way.");
    return std::nullopt;
  }
  // Said once a job, before anything is imposed: the page is placed upright.
  if (read.odd_rotation && !odd_rotation_said_) {
    odd_rotation_said_ = true;
    ui::dialogs().message(
        QString::fromStdString(pdf::OddRotationNotice(page, in_name_.toStdString())));
  }
  if (page >= 0) {
    const auto at = static_cast<std::size_t>(page);
    if (looks_.size() <= at) looks_.resize(at + 1);
    looks_[at] = {pdf::VisibleBox(*read.media, read.crop), read.size->rotation};
  }
  return read.size;
}

void EngineFrame::key_page(SideKey& key, std::int64_t page) const {
  const auto at = static_cast<std::size_t>(page);
  const PageLook look = page >= 0 && at < looks_.size() ? looks_[at] : PageLook{};
  key.add(look.box.Left).add(look.box.Bottom).add(look.box.Right).add(look.box.Top);
  key.add(look.rotation);
}

std::int64_t EngineFrame::key_cells(SideKey& key, std::span<const std::int64_t> cells) const {
  std::unordered_map<std::int64_t, std::int64_t> named;  // page -> its place among the side's
  for (const std::int64_t page : cells) {
    if (page <= 0) {
      key.add(-1);
      continue;
    }
    const auto [at, added] = named.try_emplace(page, static_cast<std::int64_t>(named.size()));
    key.add(static_cast<double>(at->second));
    if (added) key_page(key, page);
  }
  return static_cast<std::int64_t>(named.size());
}

void EngineFrame::key_line(SideKey& key, const std::string& text, std::int64_t page,
                           std::int64_t total) {
  // The file name and the date are the same on every side.
  key.add(text.empty() ? std::string() : fill_job_description(text, "", "", page, total));
}

bool EngineFrame::fail(const QString& message) {
  ui::dialogs().message(message);
  doc_.FreePDF();
  return false;
}

bool EngineFrame::font_found(const std::string& font, double size) {
  return doc_.SetFont(font, pdf::kRegular, size, true, kTextCodePage) || fail_font(font);
}

bool EngineFrame::pages_copy(std::span<const std::int64_t> pages) {
  for (const std::int64_t page : pages) {
    if (doc_.ImportPage(static_cast<int>(page)) == pdf::kNoTemplate) return fail_page(page);
  }
  return true;
}

bool EngineFrame::fail_font(const std::string& font) {
  return fail("Unable to find the font " + QString::fromStdString(font) + "\n" + reason());
}

bool EngineFrame::fail_page(std::int64_t page) {
  // The document names what failed itself when it is neither the page nor
  // the file.
  return doc_.InputAtFault() || !doc_.InputChanged().empty() ? fail_page(page, reason())
                                                              : fail(reason());
}

bool EngineFrame::fail_page(std::int64_t page, const QString& why) {
  // A page read from a file that changed under the job is no fault of the
  // page: the file is named.
  if (const std::string changed = doc_.InputChanged(); !changed.empty())
    return fail("Unable to read " + in_name_ + "\n" + QString::fromStdString(changed));
  return fail(
      QString::fromStdString(pdf::UnreadablePage(page, in_name_.toStdString(), why.toStdString())));
}

void EngineFrame::start_sheet(double width, double height) {
  doc_.Append();
  doc_.SetColorSpace(pdf::kDeviceCMYK);
  doc_.SetPageWidth(width);
  doc_.SetPageHeight(height);
}

bool EngineFrame::describe(const std::string& text, const LinePlaces& places,
                           const SheetPages& sheet, const std::string& font, double size,
                           std::int64_t page, std::int64_t total) {
  if (text.empty()) return true;
  const std::string date = Module1::current_date_string().toStdString();
  const std::string line = fill_job_description(text, in_name_.toStdString(), date, page, total);
  ++lined_sides_;
  switch (draw_job_description(doc_, line, font, size, places, sheet)) {
    case LineDrawn::kDrawn: return true;
    case LineDrawn::kNoRoom: ++sides_without_line_; return true;
    case LineDrawn::kNoFont: break;
  }
  return fail_font(font);
}

void EngineFrame::corner_marks(const OpaGeometry& g, const PlacedPages& pages) {
  draw_opa(doc_, g, pages, &mark_fates_);
}

bool EngineFrame::finish(const QString& caption) {
  display_.set_caption(caption);
  display_.set_progress_value(0);
  display_.set_progress_visible(false);
  // Known only while the output is open; told once the job is done, once
  // per font, however many sheets it stood in on.
  const std::vector<pdf::FontStandIn> stand_ins = doc_.FontStandIns();
  if (!doc_.CloseFile()) {
    return fail((doc_.InputAtFault() ? "Unable to read " + in_name_
                                     : "Unable to write " + QFileInfo(out_path_).fileName()) +
                "\n" + reason());
  }
  doc_.FreePDF();
  for (const pdf::FontStandIn& s : stand_ins) {
    ui::dialogs().message("Unable to find the font " + QString::fromStdString(s.asked) +
                          "\nThe text is set in " + QString::fromStdString(s.used) + " instead.");
  }
  if (const QString notice = left_out_notice("The job description", "beside the pages",
                                             sides_without_line_, lined_sides_);
      !notice.isEmpty())
    ui::dialogs().message(notice);
  for (const std::string& notice : mark_fates_.notices())
    ui::dialogs().message(QString::fromStdString(notice));
  return true;
}

}  // namespace imposition
