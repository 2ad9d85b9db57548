// Shared pieces of the single-copy engine tests: a run display that records
// what it was shown, and a fixture that runs the engine on the recording
// document with the shared state set for the test.
#pragma once

#include <QDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/pdf/recording_document.h"
#include "platform/ui/scripted_dialogs.h"
#include "single_copy/single_job.h"
#include "support/expect_at.h"
#include "support/shared_state.h"
#include "support/temp_dir.h"

namespace single::testing_support {

class RecordingDisplay : public SingleRunDisplay {
 public:
  std::vector<std::string> events;
  void set_caption(const QString& caption) override {
    events.push_back("caption " + caption.toStdString());
  }
  void hide_progress() override { events.push_back("hidden"); }
  void show_progress(qint64 value, qint64 maximum) override {
    events.push_back("progress " + std::to_string(value) + " of " + std::to_string(maximum));
  }
};

// A job in points on a 1000 x 700 sheet, print 960 x 680, with cut marks,
// the job line and the sheet marks off, simplex in page order.
inline SingleJob plain_job(const QString& pdf_in) {
  SingleJob job;
  job.pdf_in = pdf_in;
  job.sh_wd = "1000";
  job.sh_ht = "700";
  job.prt_wd = "960";
  job.prt_ht = "680";
  job.cut_marks = false;
  job.auto_rotate = false;
  job.duplex = false;
  job.cut_stack = false;
  job.job_desc = "";
  return job;
}

// The window's opening settings in millimetres: a sheet of 320 x 475, print
// 315 x 450, cut marks 1 long and 1 off without bleed, the grid free to turn.
inline void opening_settings_in_mm(SingleJob& job) {
  job.sh_wd = "320.00";
  job.sh_ht = "475.00";
  job.prt_wd = "315.00";
  job.prt_ht = "450.00";
  job.cut_marks = true;
  job.bleed = "0.00";
  job.bleed_length = "1.00";
  job.bleed_offset = "1.00";
  job.auto_rotate = true;
}

// A run of the engine on `Doc`: the shared state in points, the plain job
// on "job.pdf" in a folder of the test's own, its dialogs answered from a
// script and its run display recorded.
template <class Doc>
class EngineRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_shared_state("pt", 1);
    QDir().mkpath(folder);
    job = plain_job(file("job.pdf"));
  }

  QString file(const QString& name) const { return folder + "/" + name; }

  bool run() { return write_pdf(job, document(), display, result); }

  TempDir dir;
  QString folder = dir.file("jobs");
  ui::ScriptedDialogs dialogs;
  RecordingDisplay display;
  SingleResult result;
  SingleJob job;

 private:
  virtual Doc& document() = 0;
};

// The engine on the recording document.
class EngineTest : public EngineRunTest<pdf::RecordingDocument> {
 protected:
  // Pages of w x h points, no crop box, no rotation.
  void pages(int n, double w, double h) {
    doc.SetInputPages(std::vector<pdf::FakePage>(n, pdf::FakePage{{0, 0, w, h}}));
  }

  pdf::RecordingDocument doc;

 private:
  pdf::RecordingDocument& document() override { return doc; }
};

}  // namespace single::testing_support
