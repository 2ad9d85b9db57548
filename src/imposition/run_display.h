// The run display of an imposition job: the caption of the window's action
// button and the progress bar inside it. Every call must show its change at
// once (a job holds the user-interface thread, so the window repaints the
// control right away).
#pragma once

#include <QString>
#include <QtGlobal>

namespace imposition {

class RunDisplay {
 public:
  virtual ~RunDisplay() = default;
  // Phase captions such as "Reading page sizes.", "Laying out pages.",
  // "Writing PDF.".
  virtual void set_caption(const QString& caption) = 0;
  virtual void set_progress_maximum(qint64 maximum) = 0;
  virtual void set_progress_value(qint64 value) = 0;
  virtual void set_progress_visible(bool visible) = 0;
};

// A run display that shows nothing (benchmarks, tests of the arithmetic).
class NoRunDisplay : public RunDisplay {
 public:
  void set_caption(const QString&) override {}
  void set_progress_maximum(qint64) override {}
  void set_progress_value(qint64) override {}
  void set_progress_visible(bool) override {}
};

}  // namespace imposition
