// The imposition frame as the multiple-up engines use it: their output
// suffix, their settings read once from the job, and the sheet parts placed
// by their grid.
#pragma once

#include <cstdint>
#include <vector>

#include "imposition/frame.h"
#include "multiple_up/job_settings.h"
#include "multiple_up/step_repeat.h"
#include "multiple_up/ups_job.h"

namespace multiple_up {

class UpsFrame : protected imposition::EngineFrame {
 protected:
  UpsFrame(const UpsJob& job, pdf::Document& doc, imposition::RunDisplay& display,
           UpsResult& result)
      : EngineFrame(job.pdf_in, doc, display), job_(job), result_(result) {}

  // Names the output (result_.pdf_out, "_ups.pdf" beside the input), reads
  // the settings with the user's preferences and opens the input. The
  // input's page count, or 0 after the message.
  int start(bool import_options);
  // A new output page of the sheet's size.
  void start_sheet() { EngineFrame::start_sheet(geom_.osx, geom_.osy); }
  // The job description right of the grid, clear of `pages` (the rectangles
  // of the pages placed on this side, whose cells are mirrored when `back`);
  // false after the message.
  bool describe(const Grid& grid, bool back, const std::vector<pdf::Rect>& pages, std::int64_t page,
                std::int64_t total, double size);
  // OPA discs or L marks as the settings ask, clear of the placed pages.
  void corner_marks(const imposition::PlacedPages& pages);
  // The cut and fold marks of the cells of this grid.
  imposition::CutMarkGeometry cut_marks_of(const Grid& grid, bool back) const;

  const UpsJob& job_;
  UpsResult& result_;
  JobSettings s_;
  SheetGeometry geom_;
};

}  // namespace multiple_up
