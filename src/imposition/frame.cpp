#include "imposition/frame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "common/module1.h"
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
      in_name_(QFileInfo(in_path_).fileName()) {}

bool EngineFrame::name_output(std::string_view suffix) {
  out_path_ = QString::fromStdString(
      output_path_for(QDir::fromNativeSeparators(in_path_).toStdString(), suffix));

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

int EngineFrame::open_input(bool import_options) {
  doc_.CreateNewPDF(out_path_.toStdString());
  if (import_options) {
    doc_.SetImportFlags(0x0FFFFFFEu | 0x80000000u);
    doc_.SetUseGlobalImpFiles(true);
  }
  if (!doc_.OpenImportFile(in_path_.toStdString(), 0, "")) {
    fail("Unable to read " + in_name_ + "\n" + reason());
    return 0;
  }
  const int count = doc_.GetInPageCount();
  if (count <= 0) fail(in_name_ + " has no pages.");
  return count > 0 ? count : 0;
}

std::optional<PageSize> EngineFrame::read_page_size(int page) {
  const std::optional<pdf::Rect> media = doc_.GetInBBox(page, pdf::kMediaBox);
  const std::optional<pdf::Rect> crop = doc_.GetInBBox(page, pdf::kCropBox);
  if (!media) {
    // Absent or malformed: not a failure of the document object, so it has
    // no reason of its own to give.
    fail_page(page, "The page has no readable media box.");
    return std::nullopt;
  }
  return page_size(*media, crop, doc_.GetInOrientation(page));
}

bool EngineFrame::fail(const QString& message) {
  ui::dialogs().message(message);
  doc_.FreePDF();
  return false;
}

bool EngineFrame::fail_page(std::int64_t page) { return fail_page(page, reason()); }

bool EngineFrame::fail_page(std::int64_t page, const QString& why) {
  return fail("Unable to read page " + QString::number(page) + " of " + in_name_ + "\n" + why);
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
  return fail("Unable to find the font " + QString::fromStdString(font) + "\n" + reason());
}

void EngineFrame::corner_marks(const OpaGeometry& g) {
  if (!g.opa && !g.lmark) return;
  draw_opa(doc_, g);
}

bool EngineFrame::finish(const QString& caption) {
  display_.set_caption(caption);
  display_.set_progress_value(0);
  display_.set_progress_visible(false);
  if (!doc_.CloseFile()) {
    return fail("Unable to write " + QFileInfo(out_path_).fileName() + "\n" + reason());
  }
  doc_.FreePDF();
  if (sides_without_line_ == lined_sides_ && lined_sides_ > 0) {
    ui::dialogs().message("The job description does not fit beside the pages and was not printed.");
  } else if (sides_without_line_ > 0) {
    ui::dialogs().message("The job description does not fit beside the pages on " +
                          QString::number(sides_without_line_) + " of " +
                          QString::number(lined_sides_) +
                          " sheet sides and was not printed there.");
  }
  return true;
}

}  // namespace imposition
