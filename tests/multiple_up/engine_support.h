// Shared pieces of the step-and-repeat engine tests: a run display that
// records what it was shown, and a fixture that runs the engine on the
// recording document with the shared state set for the test.
#pragma once

#include <QDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "common/module1.h"
#include "imposition/run_display.h"
#include "multiple_up/step_repeat.h"
#include "multiple_up/ups_job.h"
#include "platform/pdf/recording_document.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/expect_at.h"
#include "support/shared_state.h"
#include "support/temp_dir.h"

namespace multiple_up::testing_support {

class RecordingDisplay : public imposition::RunDisplay {
 public:
  std::vector<std::string> events;
  void set_caption(const QString& caption) override {
    events.push_back("caption " + caption.toStdString());
  }
  void set_progress_maximum(qint64 maximum) override {
    events.push_back("maximum " + std::to_string(maximum));
  }
  void set_progress_value(qint64 value) override {
    events.push_back("value " + std::to_string(value));
  }
  void set_progress_visible(bool visible) override {
    events.push_back(visible ? "shown" : "hidden");
  }
};

// A job in points on a 600 x 800 sheet with everything else off.
inline UpsJob plain_job(const QString& pdf_in) {
  UpsJob job;
  job.pdf_in = pdf_in;
  job.sh_wd = job.prt_wd = "600";
  job.sh_ht = job.prt_ht = "800";
  job.cut_marks = false;
  job.auto_rotate = false;
  job.duplex = false;
  return job;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_shared_state("pt", 0);
    QDir().mkpath(folder);
    job = plain_job(folder + "/job.pdf");
  }

  // A file in the input's folder.
  QString file(const QString& name) const { return folder + "/" + name; }

  bool run() { return write_pdf(job, doc, display, result); }

  // Pages of w x h points, no crop box, no rotation.
  void pages(int n, double w, double h) {
    doc.SetInputPages(std::vector<pdf::FakePage>(n, pdf::FakePage{{0, 0, w, h}}));
  }

  TempDir dir;
  QString folder = dir.file("jobs");  // the input's folder, where the output goes
  ui::ScriptedDialogs dialogs;
  pdf::RecordingDocument doc;
  RecordingDisplay display;
  UpsResult result;
  UpsJob job;
};

// Where the input page's own point (X, Y) lands on the sheet.
inline pdf::Matrix::Point lands(const pdf::Placement& p, double X, double Y) {
  return p.source_to_page.Apply(X, Y);
}

}  // namespace multiple_up::testing_support
