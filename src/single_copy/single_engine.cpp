// The single-copy engine's entry. Until the engine is built, a run refuses
// with a message and writes nothing.
#include "platform/ui/dialogs.h"
#include "single_copy/single_job.h"

namespace single {

bool write_pdf(const SingleJob&, pdf::Document&, SingleRunDisplay&, SingleResult& result) {
  result.pdf_out.clear();
  ui::dialogs().message("Single-copy imposition is not available yet.");
  return false;
}

}  // namespace single
