// The frame every multiple-up engine runs in: the output named beside the
// input, an older output that could not be replaced refused before anything
// starts, the input opened on the document object, one message for every
// failure (the document released, the older output left whole, no partial
// file), the parts every sheet has, and the output written only once whole.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "multiple_up/job_settings.h"
#include "multiple_up/step_repeat.h"
#include "multiple_up/ups_job.h"
#include "platform/pdf/document.h"

namespace multiple_up {

class EngineFrame {
 protected:
  EngineFrame(const UpsJob& job, pdf::Document& doc, UpsRunDisplay& display, UpsResult& result)
      : job_(job), doc_(doc), display_(display), result_(result) {}

  // Names the output (result_.pdf_out). False after its message when an
  // older output is there that could not be replaced.
  bool name_output();
  // Reads the settings and the sheet, starts the output and opens the input,
  // with the step-and-repeat engine's import options when asked. The input's
  // page count, or 0 after the message when it cannot be read or has none.
  int open_input(bool import_options);
  // The size of input page i, or none after the message.
  std::optional<PageSize> read_page_size(int page);

  // Shows one message and releases the document; the older output stays as
  // it was. Always false.
  bool fail(const QString& message);
  bool fail_page(std::int64_t page);  // the input's page cannot be read
  bool fail_page(std::int64_t page, const QString& why);

  // A new output page of the sheet's size, colours in CMYK.
  void start_sheet();
  // The job description line right of the grid, when there is one, with
  // "[page]" and "[pageof]" as given. False after the message when the font
  // cannot be found.
  bool describe(const Grid& grid, std::int64_t page, std::int64_t total, double size);
  // OPA discs or L marks at the sheet's corners, when asked for.
  void corner_marks();
  // Shows the last phase's caption and puts the progress bar away, then
  // writes the output over any older one and releases the document; false
  // after the message when it could not be written.
  bool finish(const QString& caption);

  const UpsJob& job_;
  pdf::Document& doc_;
  UpsRunDisplay& display_;
  UpsResult& result_;
  JobSettings s_;
  SheetGeometry geom_;
  QString in_path_, in_name_;

 private:
  QString reason() const { return QString::fromStdString(doc_.LastError()); }
};

}  // namespace multiple_up
