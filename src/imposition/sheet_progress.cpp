/*
 * Precomputes where each sheet's work starts, then drives the bar either by the engine's sheet
 * count or by work done in steps of kProgressStep, a choice fixed at construction. begin() sets
 * the bar up before sheet() and add() move it, and show() writes to the display only when the step
 * count changes.
 */
#include "imposition/sheet_progress.h"

#include <algorithm>

namespace imposition {

SheetProgress::SheetProgress(RunDisplay& display, const std::vector<std::int64_t>& sheet_work,
                             Count count)
    : display_(display), count_(count) {
  starts_.reserve(sheet_work.size() + 1);
  std::int64_t total = 0, largest = 0;
  for (std::int64_t work : sheet_work) {
    starts_.push_back(total);
    total += work;
    largest = std::max(largest, work);
  }
  starts_.push_back(total);
  by_work_ = largest > kProgressStep || (!count.shown && total > kLongJobWork);
}

void SheetProgress::begin() {
  if (!by_work_ && !count_.shown) return;
  // Rounded up: 2.5 steps of total work give a maximum of 3.
  const qint64 maximum =
      by_work_ ? (starts_.back() + kProgressStep - 1) / kProgressStep : count_.maximum;
  display_.set_progress_value(0);
  display_.set_progress_maximum(maximum);
  display_.set_progress_visible(true);
  shown_ = 0;
}

void SheetProgress::sheet(std::size_t index) {
  if (!by_work_) {
    if (count_.shown) display_.set_progress_value(count_.first + static_cast<qint64>(index));
    return;
  }
  // An index past the last sheet clamps to the total work.
  done_ = starts_[std::min(index, starts_.size() - 1)];
  show();
}

void SheetProgress::add(std::int64_t work) {
  if (!by_work_) return;
  done_ += work;
  show();
}

void SheetProgress::show() {
  const qint64 value = done_ / kProgressStep;
  if (value == shown_) return;
  shown_ = value;
  display_.set_progress_value(value);
}

}  // namespace imposition
