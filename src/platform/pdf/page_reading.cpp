/*
 * Opens an input for imposition and reads each page's laid-out size through the document object,
 * turning each failure into the sentence the user is shown. OpenForReading refuses what is not a
 * plain file before the document object tries it, then a failed open, then a file without pages.
 * ReadPage keeps the media box's error, then sizes the visible box by the page's normalised turn.
 */
#include "platform/pdf/page_reading.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/pdf/geometry.h"

namespace pdf {

std::optional<int> TurnOfRotate(int rotate) {
  if (rotate % 90 != 0) return std::nullopt;
  // Integer division keeps the sign, so the added 4 brings a negative quarter count into range:
  // -90 gives -1, (-1 % 4 + 4) % 4 = 3, so 270.
  return ((rotate / 90) % 4 + 4) % 4 * 90;
}

PageSize LaidOut(const Rect& media, const std::optional<Rect>& crop, int turn) {
  const Rect box = VisibleBox(media, crop);
  PageSize p{box.width(), box.height(), turn};
  if (turn == 90 || turn == 270) std::swap(p.w, p.h);
  return p;
}

std::optional<std::string> NotAFile(const std::string& path, const std::string& file_name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A path whose status cannot be read, or that names nothing, gets no sentence here, so that
  // opening it says why.
  if (ec || !fs::exists(status) || fs::is_regular_file(status)) return std::nullopt;
  const char* what = fs::is_directory(status)                                     ? "a folder"
                     : fs::is_fifo(status)                                        ? "a named pipe"
                     : fs::is_block_file(status) || fs::is_character_file(status) ? "a device"
                     : fs::is_socket(status)                                      ? "a socket"
                                                                                  : nullptr;
  // A kind none of the tests above names gets the plainer sentence.
  if (what == nullptr) return file_name + " is not a PDF file.";
  return file_name + " is " + what + ", not a PDF file.";
}

int OpenForReading(Document& doc, const std::string& path, const std::string& file_name,
                   std::string* refusal) {
  // Said as the windows say it before a job starts.
  if (std::optional<std::string> no_file = NotAFile(path, file_name)) {
    *refusal = std::move(*no_file);
    return 0;
  }
  if (!doc.OpenImportFile(path, 0, "")) {
    *refusal = "Unable to read " + file_name + "\n" + doc.LastError();
    return 0;
  }
  const int count = doc.GetInPageCount();
  if (count > 0) return count;
  *refusal = file_name + " has no pages.";
  return 0;
}

std::string UnreadablePage(long long page, const std::string& file_name, const std::string& why) {
  return "Unable to read page " + std::to_string(page) + " of " + file_name + "\n" + why;
}

PageReading ReadPage(Document& doc, int page) {
  PageReading r;
  r.media = doc.GetInBBox(page, kMediaBox);
  // An absent or malformed media box is no failure of the document object;
  // a damaged page or page tree is, and the object says what is wrong.
  std::string why = doc.LastError();
  r.crop = doc.GetInBBox(page, kCropBox);
  if (!r.media) {
    r.why = why.empty() ? "The page has no readable media box." : std::move(why);
    return r;
  }
  const std::optional<int> turn = TurnOfRotate(doc.GetInOrientation(page));
  // An unreadable or odd rotation is laid out upright, with turn 0, and flagged for
  // OddRotationNotice.
  r.odd_rotation = !turn;
  r.size = LaidOut(*r.media, r.crop, turn.value_or(0));
  return r;
}

std::string OddRotationNotice(int page, const std::string& file_name) {
  return "Page " + std::to_string(page) + " of " + file_name +
         " has a rotation that is not a multiple of 90 degrees. Pages with such a rotation are "
         "imposed upright (rotation 0).";
}

}  // namespace pdf
