#include "imposition/cells.h"

#include <cmath>

#include "common/module1.h"

namespace imposition {
namespace {

// A count as a whole number of cells: below 1 (or not a number) is none, and
// anything beyond what a sheet may hold is held just above that limit, so that
// products of counts stay exact in 64 bits and the grid is refused.
std::int64_t bounded_count(double whole) {
  if (!(whole >= 1)) return 0;
  if (whole > static_cast<double>(kMaxCellsPerSheet)) return kMaxCellsPerSheet + 1;
  return static_cast<std::int64_t>(whole);
}

}  // namespace

// A cell and gap of no length fit nowhere.
std::int64_t fitted(double room, double size, double gap) {
  const double pitch = size + gap;
  if (!(pitch > 0)) return 0;
  return bounded_count(std::floor((room + gap) / pitch));
}

std::int64_t typed_or_fitted(const std::optional<double>& typed, double room, double size,
                             double gap) {
  if (typed) return bounded_count(std::trunc(*typed));
  return fitted(room, size, gap);
}

std::vector<int> cell_turns(bool turned, bool flip, bool head_even) {
  std::vector<int> turns;
  if (turned)
    turns.push_back(flip ? 270 : 90);
  else if (flip)
    turns.push_back(180);
  if (head_even) turns.push_back(180);
  return turns;
}

void place_in_cell(pdf::Document& doc, pdf::Template tpl, double x, double y,
                   const std::vector<int>& turns, double w, double h) {
  doc.SaveGraphicState();
  doc.TranslateCoords(x, y);
  for (int angle : turns) Module1::page_rotate(doc, angle, w, h);
  doc.PlaceTemplateEx(tpl, 0, 0, w, h);
  doc.RestoreGraphicState();
}

}  // namespace imposition
