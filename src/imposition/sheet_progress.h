// The progress bar while a job writes its sheets. A job of quick sheets shows
// the sheet being written in the engine's own count, once per sheet, or
// nothing on an engine that keeps its bar hidden. A job with a long sheet, or
// on an engine without a bar a long job, shows its work done instead, in
// steps of kProgressStep, and moves within its sheets as their cells are
// written: the bar never stands still for longer than one step takes.
//
// Work is counted in bytes of page content (job_size.h), and taking an input
// page into the output counts as kPageImportWork bytes, which take about as
// long to write.
#pragma once

#include <QtGlobal>
#include <cstdint>
#include <vector>

#include "imposition/run_display.h"

namespace imposition {

inline constexpr std::int64_t kProgressStep = std::int64_t{1} << 20;
inline constexpr std::int64_t kPageImportWork = std::int64_t{8} << 10;
// A job on an engine without a bar shows one from this much work on.
inline constexpr std::int64_t kLongJobWork = 32 * kProgressStep;

class SheetProgress {
 public:
  // How the engine counts quick sheets: `first` for the first sheet, up to
  // `maximum`; `shown`: the engine shows its bar at all.
  struct Count {
    qint64 first = 0, maximum = 0;
    bool shown = true;
  };
  // sheet_work: the work of each sheet in writing order, from the grid.
  SheetProgress(RunDisplay& display, const std::vector<std::int64_t>& sheet_work, Count count);

  // The bar at its start: value 0, its maximum, shown (when it shows).
  void begin();
  // Sheet `index` (from 0) is about to be written.
  void sheet(std::size_t index);
  // `work` more of the current sheet done.
  void add(std::int64_t work);

  // The bar counts work (it moves within sheets).
  bool counts_work() const { return by_work_; }

 private:
  void show();

  RunDisplay& display_;
  Count count_;
  std::vector<std::int64_t> starts_;  // work before each sheet
  bool by_work_ = false;
  std::int64_t done_ = 0;
  qint64 shown_ = -1;
};

}  // namespace imposition
