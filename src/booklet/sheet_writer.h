// Writes the sheet sides of a booklet through the document object: a new
// output page of the sheet's size, the pages of its pair each cut at its slot
// with the side's creep, then the side's marks and slug line.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "booklet/layout.h"
#include "imposition/marks.h"
#include "imposition/sheet_progress.h"
#include "platform/pdf/document.h"

namespace booklet {

// Everything the sheet sides of one run are drawn with, as numbers.
struct SheetSettings {
  Geometry geometry;
  double creep = 0;          // per sheet, points, never negative
  bool creep_scale = false;  // squeeze the pages instead of moving them
  bool last_rotate = false;  // Ver: the last page upside down on the first side

  bool sec_mark = false;
  double sm_width = 0;                  // section marker line width, points
  std::optional<pdf::Cmyk> scut_color;  // none: "None", the marker keeps the stroke colour
  bool cut_marks = false;               // cut marks and slug line
  pdf::Cmyk cut_color{0, 0, 0, 1};
  bool ecut_marks = false;
  pdf::Cmyk ecut_color{0, 0, 0, 1};
  double extra = 0;  // points: where the external marks stand

  QString description;  // "[filename]" and "[date]" already replaced
  std::string font;     // family of the slug line
};

// The work of writing each sheet side, for the progress bar.
std::vector<std::int64_t> side_work(const SheetSettings& s, const std::vector<SheetSide>& sides);

// How writing the sheet sides ended: all written, or stopped with nothing
// more drawn because the slug line's font cannot be found or input page
// `page` cannot be imported (the document object's last error says why).
struct SidesWritten {
  enum { kAll, kNoFont, kPageNotImported } what = kAll;
  std::int64_t page = 0;
  std::int64_t slugs_left_out = 0;  // sides whose slug line did not fit on the sheet
  imposition::MarkFates marks;      // what became of the cut and external cut marks
};

// Writes every sheet side, telling `progress` (when given) of each. `rotations`
// holds the /Rotate of each input page (index 0 is page 1).
SidesWritten write_sheet_sides(pdf::Document& doc, const SheetSettings& s,
                               const std::vector<SheetSide>& sides, std::int64_t sections,
                               const std::vector<int>& rotations,
                               imposition::SheetProgress* progress = nullptr);

}  // namespace booklet
