// Sheets printed with fronts and backs on one side, then turned (work and
// turn) or tumbled (work and tumble) and printed again with the same plate:
// what the two engines share. One grid for the whole job from page 1's size,
// the page list filled up to whole sheets, and a sheet loop that places each
// cell's page as the engine's sheet order and turns say.
#pragma once

#include <cstdint>
#include <vector>

#include "multiple_up/job_settings.h"
#include "multiple_up/step_repeat.h"
#include "multiple_up/ups_job.h"
#include "platform/pdf/document.h"

namespace multiple_up {

// An odd positive count loses one (5 becomes 4, 1 becomes 0); zero and
// negative counts stay as they are.
std::int64_t even_count(std::int64_t n);

// Which count of the grid must be even so that fronts and backs pair up.
enum class EvenAxis { kColumns, kRows };

// The one grid of a job whose pages are W x H. Typed counts serve the
// upright and the turned grid alike (an empty field is fitted for each); the
// even rule applies to one axis; the turned grid is taken only when it holds
// strictly more cells; the gutters keep their axes when the cells turn. The
// grid is centred on the sheet; entered margins replace the centred values
// when the grid fits().
Grid work_and_back_grid(const SheetGeometry& g, const JobSettings& s, double W, double H,
                        EvenAxis even);

// The page-list indices of sheet `sheet` (from 0) whose cells lie in `lines`
// lines of `length` cells each (an even length), line by line: each line
// takes the next `length` indices as pairs of an odd index (a front) and the
// index after it (its back), the fronts ascending from the line's start and
// each back at the mirror place from its end ("1 3 4 2" for a length of 4).
std::vector<std::int64_t> mirrored_pairs(std::int64_t sheet, std::int64_t lines,
                                         std::int64_t length);

// The page number of every entry of the page list once it is filled up to a
// multiple of `cells` (index 0 unused and 0; entries 1 to n are pages 1 to
// n). The added entries are blank (0), or with `fill_blanks` the job's pages
// again from page 1 on, as often as needed.
std::vector<std::int64_t> filled_page_list(std::int64_t n, std::int64_t cells, bool fill_blanks);

// What sets the two engines apart.
struct WorkAndBack {
  EvenAxis even;
  // The page-list indices of the cells of sheet `sheet` (from 0), in cell
  // order: row by row from the bottom, columns from the left within a row;
  // or, with `by_columns`, column by column from the left, rows from the
  // bottom within a column.
  std::vector<std::int64_t> (*sheet_order)(std::int64_t sheet, std::int64_t ocol,
                                           std::int64_t orow);
  bool by_columns;
  // The quarter turns of the page in cell (col, row), both from 1.
  std::vector<int> (*turns)(const Grid& grid, const JobSettings& s, std::int64_t col,
                            std::int64_t row);
  const char* no_grid;          // the refusal when no grid fits
  const char* writing_caption;  // the last phase caption
  double description_size;      // the description's size in points; 0: as typed
};

// Imposes job.pdf_in into result.pdf_out as `how` lays the sheets out, on the
// same terms as write_pdf: true when written; false after one message, with
// any older output untouched and no partial file.
bool write_work_and_back(const UpsJob& job, pdf::Document& doc, imposition::RunDisplay& display,
                         UpsResult& result, const WorkAndBack& how);

}  // namespace multiple_up
