#include "multiple_up/tumble.h"

#include "multiple_up/work_and_back.h"

namespace multiple_up {

Grid tumble_grid(const SheetGeometry& g, const JobSettings& s, double W, double H) {
  return work_and_back_grid(g, s, W, H, EvenAxis::kRows);
}

std::vector<std::int64_t> tumble_sheet_order(std::int64_t sheet, std::int64_t ocol,
                                             std::int64_t orow) {
  std::vector<std::int64_t> order(static_cast<std::size_t>(ocol * orow));
  std::int64_t i = sheet * ocol * orow + 1;
  for (std::int64_t c = 0; c < ocol; ++c) {
    const auto column = static_cast<std::size_t>(c * orow);
    for (std::int64_t j = 0; j < orow / 2; ++j, i += 2) {
      order[column + static_cast<std::size_t>(j)] = i;
      order[column + static_cast<std::size_t>(orow - 1 - j)] = i + 1;
    }
  }
  return order;
}

std::vector<int> tumble_cell_turns(bool turned, bool upper_half, bool flip_back) {
  std::vector<int> turns;
  if (turned) turns.push_back(90);
  if (upper_half && !turned) turns.push_back(180);
  if (upper_half && flip_back) turns.push_back(180);
  return turns;
}

namespace {

std::vector<int> cell_turns_of(const Grid& grid, const JobSettings& s, std::int64_t,
                               std::int64_t row) {
  return tumble_cell_turns(grid.turned, 2 * row > grid.orow, s.flip_back);
}

}  // namespace

bool write_tumble(const UpsJob& job, pdf::Document& doc, UpsRunDisplay& display,
                  UpsResult& result) {
  static const WorkAndBack how{EvenAxis::kRows,
                               tumble_sheet_order,
                               true,
                               cell_turns_of,
                               "Cannot impose for Work and Tumble on this sheet size.",
                               "Writing PDF",
                               10};
  return write_work_and_back(job, doc, display, result, how);
}

}  // namespace multiple_up
