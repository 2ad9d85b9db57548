#include "imposition/cells.h"

#include <algorithm>
#include <cmath>

#include "common/module1.h"

namespace imposition {
namespace {

// A count as a whole number of cells: below 1 (or not a number) is none, and
// anything beyond the largest count is held just above it.
std::int64_t bounded_count(double whole) {
  if (!(whole >= 1)) return 0;
  if (whole > static_cast<double>(kLargestCount)) return kLargestCount + 1;
  return static_cast<std::int64_t>(whole);
}

// A count of a grid as a message names it, a held one as what it is known
// to pass.
QString count_text(std::int64_t n, const char* one, const char* many) {
  if (n > kLargestCount) return "more than " + QString::number(kLargestCount) + " " + many;
  return QString::number(n) + " " + (n == 1 ? one : many);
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

bool grid_fits(std::int64_t ocol, std::int64_t orow) {
  return ocol >= 1 && orow >= 1 && ocol * orow <= kMaxCellsPerSheet;
}

QString grid_refusal(std::int64_t ocol, std::int64_t orow, const QString& no_cell) {
  if (grid_fits(ocol, orow)) return {};
  if (ocol < 1 || orow < 1) return no_cell;
  // A held count stands for more: the product of the held counts is then
  // what the grid is known to pass.
  const bool held = ocol > kLargestCount || orow > kLargestCount;
  const std::int64_t cells = std::min(ocol, kLargestCount) * std::min(orow, kLargestCount);
  return "The grid would hold too many cells: " + count_text(ocol, "column", "columns") + " by " +
         count_text(orow, "row", "rows") + " make " + (held ? "more than " : "") +
         QString::number(cells) + " cells, and a sheet can hold at most " +
         QString::number(kMaxCellsPerSheet) + ".";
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
