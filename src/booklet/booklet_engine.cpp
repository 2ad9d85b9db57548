// The booklet engines until the imposition itself is built: every run is
// refused with a message, and nothing is written.
#include "booklet/booklet_job.h"
#include "platform/ui/dialogs.h"

namespace booklet {

namespace {
bool refuse() {
  ui::dialogs().message("Booklet imposition is not available in this version.");
  return false;
}
}  // namespace

bool write_pdf_hor(const BookletJob&, pdf::Document&, BookletRunDisplay&, BookletResult&) {
  return refuse();
}

bool write_pdf_ver(const BookletJob&, pdf::Document&, BookletRunDisplay&, BookletResult&) {
  return refuse();
}

}  // namespace booklet
