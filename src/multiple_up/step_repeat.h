// The arithmetic of the step-and-repeat engine: page sizes, the per-job
// sheet and printable area, the grid of each page, the cells and their turns.
// Plain functions of numbers; the engine (write_pdf, below) reads the
// settings once, computes with these and draws through the document object.
#pragma once

#include <cstdint>

#include "imposition/run_display.h"
#include "multiple_up/job_settings.h"
#include "multiple_up/ups_job.h"
#include "platform/pdf/document.h"

namespace multiple_up {

// Per-job geometry, in points.
struct SheetGeometry {
  double bl = 0, bll = 0, blo = 0;  // bleed, cut-mark length, cut-mark offset
  double ogx = 0, ogy = 0;          // gutters as typed
  double osx = 0, osy = 0;          // sheet
  double opx = 0, opy = 0;          // printable area
};

SheetGeometry sheet_geometry(const JobSettings& s);

// The grid of one page.
struct Grid {
  std::int64_t ocol = 0, orow = 0;    // columns and rows of the chosen grid
  std::int64_t rocol = 0, rorow = 0;  // fitted counts of the turned grid (0 without auto rotate)
  bool turned = false;                // cells turned by 90 degrees
  double cw = 0, ch = 0;              // cell size
  double ogx = 0, ogy = 0;            // gutters
  double plm = 0, pbm = 0;            // left and bottom margin of the grid

  // At least one column and one row, and no more cells than a sheet may hold.
  bool fits() const;
};

Grid compute_grid(const SheetGeometry& g, const JobSettings& s, double page_w, double page_h);

// Centres the grid on the sheet; once it fits(), entered margins replace the
// centred values of their own axis.
void place_grid(Grid& grid, const SheetGeometry& g, const JobSettings& s);

// Lower-left corner of cell (col, row), both from 1; on a back side the
// columns are mirrored about the sheet's vertical centre line (column 1 at
// the right).
double cell_x(const Grid& grid, double osx, std::int64_t col, bool back);
double cell_y(const Grid& grid, std::int64_t row);

// The step-and-repeat engine: imposes job.pdf_in into result.pdf_out, one
// sheet per input page with that page in every cell, through doc (the shared
// document object, idle before and after the call). True when the imposed PDF
// was written; false after a failure the engine has reported itself with one
// message box (ui::dialogs()), having left any older output untouched and no
// partial file behind. The caption and progress bar are left as they were at
// the failure: the job driver resets them.
bool write_pdf(const UpsJob& job, pdf::Document& doc, imposition::RunDisplay& display,
               UpsResult& result);

}  // namespace multiple_up
