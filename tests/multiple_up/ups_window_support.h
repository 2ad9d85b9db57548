// Shared pieces of the multiple-up window tests: the window fixture, a fake
// engine and the option controls of a snapshot (support/window_steps.h).
#pragma once

#include <QFileInfo>
#include <string>
#include <vector>

#include "common/measure.h"
#include "dialogs/color_picker.h"
#include "multiple_up/ups.h"
#include "platform/ui/drop_button.h"
#include "support/window_steps.h"
#include "window_kit/logo.h"

namespace ups_testing {

using namespace window_steps;

// An engine that imposes nothing: it records each run's input and writes a
// small file as its output unless told to refuse that input.
struct FakeEngine : FakeOutput {
  struct Run {
    std::string engine;  // "write_pdf", "write_turn" or "write_tumble"
    QString pdf_in;
  };
  std::vector<Run> runs;
  qint64 ocol = 2, orow = 3;

  ups::Engine as(const std::string& name) {
    return [this, name](const multiple_up::UpsJob& job, imposition::RunDisplay& display,
                        multiple_up::UpsResult& result) {
      runs.push_back({name, job.pdf_in});
      result.pdf_out = output_of(job.pdf_in, "_ups");
      display.set_caption("Laying out pages.");
      display.set_progress_maximum(10);
      display.set_progress_value(4);
      display.set_progress_visible(true);
      if (!write(job.pdf_in, result.pdf_out)) return false;
      result.ocol = ocol;
      result.orow = orow;
      display.set_caption("Writing PDF.");
      display.set_progress_visible(false);
      return true;
    };
  }
  void install() { ups::engines() = {as("write_pdf"), as("write_turn"), as("write_tumble")}; }
  QStringList inputs() const {
    QStringList in;
    for (const auto& run : runs) in << run.pdf_in;
    return in;
  }
};

class UpsWindowTest : public WindowTest<ups> {
 protected:
  UpsWindowTest() : WindowTest("ups") {}
  void restore_engines() override { ups::engines() = ups::Engines::defaults(); }
};

// A window whose jobs run on the fake engine, with input files in the
// test's folder.
class UpsJobTest : public UpsWindowTest {
 protected:
  void SetUp() override {
    UpsWindowTest::SetUp();
    engine.install();
  }
  FakeEngine engine;
};

// The option controls of the window's snapshot.
inline const OptionControls kOptions = {
    {"centre_page", "equal_margins", "auto_rotate", "inner", "cut_marks", "duplex", "flip_back",
     "turn", "tumble", "head", "fill_blanks", "sheet_centre", "opa", "lmark"},
    {"rows", "columns", "xg", "yg", "left_margin", "bottom_margin", "w_margin", "cut_mark_color",
     "job_desc"},
    {"opalabel4"}};

inline Snapshot snapshot(ups* w) { return window_steps::snapshot(w, kOptions); }

}  // namespace ups_testing
