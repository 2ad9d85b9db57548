#include "multiple_up/engine_frame.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "common/module1.h"
#include "multiple_up/job_description.h"
#include "multiple_up/marks.h"
#include "platform/ui/dialogs.h"

namespace multiple_up {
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

bool EngineFrame::name_output() {
  in_path_ = QFileInfo(job_.pdf_in).absoluteFilePath();
  in_name_ = QFileInfo(in_path_).fileName();
  result_.pdf_out =
      QString::fromStdString(output_path_for(QDir::fromNativeSeparators(in_path_).toStdString()));

  // The older output is replaced only once the new one is whole (the
  // document object writes a temporary file and renames it); refuse up front
  // when it could not be replaced at all.
  if (const int code = replace_error(result_.pdf_out); code != 0) {
    ui::dialogs().message("Unable to delete existing " + QFileInfo(result_.pdf_out).fileName() +
                          "\r" + "I/O Error Code : " + QString::number(code));
    return false;
  }
  return true;
}

int EngineFrame::open_input(bool import_options) {
  s_ = read_settings(job_);
  geom_ = sheet_geometry(s_);
  doc_.CreateNewPDF(result_.pdf_out.toStdString());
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

void EngineFrame::start_sheet() {
  doc_.Append();
  doc_.SetColorSpace(pdf::kDeviceCMYK);
  doc_.SetPageWidth(geom_.osx);
  doc_.SetPageHeight(geom_.osy);
}

bool EngineFrame::describe(const Grid& grid, std::int64_t page, std::int64_t total,
                           double size) {
  if (s_.job_desc.empty()) return true;
  const std::string date = Module1::current_date_string().toStdString();
  const std::string line =
      fill_job_description(s_.job_desc, in_name_.toStdString(), date, page, total);
  const DescriptionOrigin at =
      job_description_origin(grid.plm, grid.pbm, grid.ocol, grid.cw, grid.ogx, s_.desc_gap);
  if (!draw_job_description(doc_, line, s_.font, size, at)) {
    return fail("Unable to find the font " + QString::fromStdString(s_.font) + "\n" + reason());
  }
  return true;
}

void EngineFrame::corner_marks() {
  if (!s_.opa && !s_.lmark) return;
  draw_opa(doc_, OpaGeometry{s_.sh_wd, s_.sh_ht, s_.s_margin, s_.t_margin, s_.opa_radius,
                             s_.opa ? s_.w_margin : 0, s_.opa, s_.lmark});
}

bool EngineFrame::finish(const QString& caption) {
  display_.set_caption(caption);
  display_.set_progress_value(0);
  display_.set_progress_visible(false);
  if (!doc_.CloseFile()) {
    return fail("Unable to write " + QFileInfo(result_.pdf_out).fileName() + "\n" + reason());
  }
  doc_.FreePDF();
  return true;
}

}  // namespace multiple_up
