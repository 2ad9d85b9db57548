/*
 * Estimates how much page content an imposed job would write, so a job that is too large can be
 * refused. It gives byte estimates per sheet and per cell, from placed pages and cut-mark lines.
 * Capped sums and products stop just past kMaxJobContentBytes, so a huge grid reads as too large
 * rather than wrapping around. JobSize accumulates the estimates: every side pays its fixed cost,
 * but a side's content is counted only when its SideKey is not among the most recent keys. A
 * SideKey is the raw bytes of the values and texts that decide a side's content.
 */
#include "imposition/job_size.h"

#include <algorithm>
#include <cstring>

#include "platform/pdf/document.h"

namespace imposition {
namespace {

// The cap is one past the limit, so a capped total still reads as over it.
constexpr std::int64_t kPastLimit = kMaxJobContentBytes + 1;

// a * b, or just past the limit when that is larger (also on overflow).
std::int64_t bounded_product(std::int64_t a, std::int64_t b) {
  // Zero or negative factors give 0.
  if (a <= 0 || b <= 0) return 0;
  // This is tested before multiplying: a > floor(P / b) already implies a * b > P.
  if (a > kPastLimit / b) return kPastLimit;
  return std::min(a * b, kPastLimit);
}

std::int64_t bounded_sum(std::int64_t a, std::int64_t b) {
  // Each addend is capped before the addition, so the sum is at most twice the cap before the
  // final cap applies.
  return std::min(std::min(a, kPastLimit) + std::min(b, kPastLimit), kPastLimit);
}

}  // namespace

std::int64_t cut_mark_line_count(const CutMarkGeometry& g, std::int64_t col, std::int64_t row) {
  const MarkedEdges e = marked_edges(g, col, row);
  // Each left or right edge draws 2 + side_folds lines, and each bottom or top edge draws 2 +
  // end_folds. For example, with all four edges marked, side_folds 1 and end_folds 0, that is 2*3
  // + 2*2 = 10.
  return (e.left + e.right) * (2 + e.side_folds) + (e.bottom + e.top) * (2 + e.end_folds);
}

std::int64_t cut_mark_line_total(const CutMarkGeometry& g) {
  if (g.ocol < 1 || g.orow < 1) return 0;
  const MarkedEdges all = marked_edges(g, 1, 1);
  const std::int64_t side = 2 + all.side_folds, end = 2 + all.end_folds;
  // Every edge of every cell, or the outer edges of the grid only: a left
  // and a right edge in each row, a bottom and a top edge in each column.
  if (g.inner) return g.ocol * g.orow * 2 * (side + end);
  // For example, 3 columns and 2 rows with side = end = 2 give 2*2*2 + 2*3*2 = 20 lines.
  return 2 * g.orow * side + 2 * g.ocol * end;
}

std::int64_t sheet_content_bytes(std::int64_t placed, const CutMarkGeometry* marks) {
  std::int64_t bytes = bounded_product(placed, kPlacementBytes);
  if (marks) {
    bytes = bounded_sum(bytes, bounded_product(marks->ocol * marks->orow, kCellMarksBytes));
    bytes = bounded_sum(bytes, bounded_product(cut_mark_line_total(*marks), kMarkLineBytes));
  }
  return bytes;
}

std::int64_t cell_content_bytes(bool placed, const CutMarkGeometry* marks, std::int64_t col,
                                std::int64_t row) {
  std::int64_t bytes = placed ? kPlacementBytes : 0;
  if (marks) bytes += kCellMarksBytes + cut_mark_line_count(*marks, col, row) * kMarkLineBytes;
  return bytes;
}

SideKey& SideKey::add(double value) {
  char raw[sizeof value];
  // The bits of the double are copied as stored, so keys are equal only when every value has the
  // same bit pattern; 0.0 and -0.0 differ.
  std::memcpy(raw, &value, sizeof value);
  bytes_.append(raw, sizeof raw);
  return *this;
}

SideKey& SideKey::add(std::string_view text) {
  // The length prefix keeps the texts "ab" then "c" apart from "a" then "bc".
  add(static_cast<double>(text.size()));
  bytes_.append(text);
  return *this;
}

void JobSize::add(std::int64_t bytes) {
  // A negative estimate adds nothing.
  bytes_ = bounded_sum(bytes_, std::max<std::int64_t>(0, bytes));
}

void JobSize::add(std::int64_t bytes, std::int64_t sheets) { add(bounded_product(bytes, sheets)); }

void JobSize::add_side(const SideKey& key, std::int64_t content, std::int64_t pages) {
  // A repeated side still pays its fixed cost and its page entries.
  add(bounded_sum(kSideBytes, bounded_product(pages, kPageEntryBytes)));
  if (std::find(recent_.begin(), recent_.end(), key.bytes()) != recent_.end()) return;
  // When the list is full the oldest key is dropped, so a key that recurs after kRecentContents
  // other sides is counted again.
  if (recent_.size() == pdf::kRecentContents) recent_.erase(recent_.begin());
  recent_.push_back(key.bytes());
  add(content);
}

QString JobSize::refusal() const {
  return "The imposed PDF would be too large: its sheets would hold more than " +
         QString::number(kMaxJobContentBytes >> 20) +
         " MB of page content. Use fewer cells per sheet, fewer fold marks or fewer pages.";
}

}  // namespace imposition
