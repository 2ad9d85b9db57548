// Shared pieces of the single-copy window tests: the window fixture, a fake
// engine and the option controls of a snapshot (support/window_steps.h).
#pragma once

#include <QFileInfo>
#include <vector>

#include "common/measure.h"
#include "dialogs/color_picker.h"
#include "platform/ui/drop_button.h"
#include "single_copy/single_copy.h"
#include "support/window_steps.h"
#include "window_kit/logo.h"

namespace single_testing {

using namespace window_steps;

// An engine that imposes nothing: it records each run's settings and writes
// a small file as its output unless told to refuse that input.
struct FakeEngine : FakeOutput {
  std::vector<single::SingleJob> runs;

  single_copy::Engine engine() {
    return [this](const single::SingleJob& job, single::SingleRunDisplay& display,
                  single::SingleResult& result) {
      runs.push_back(job);
      result.pdf_out = output_of(job.pdf_in, "_single");
      display.set_caption("Laying out pages.");
      if (!write(job.pdf_in, result.pdf_out)) return false;
      display.set_caption("Wrting Imposed PDF");
      display.hide_progress();
      return true;
    };
  }
  void install() { single_copy::engine() = engine(); }
  QStringList inputs() const {
    QStringList in;
    for (const auto& run : runs) in << run.pdf_in;
    return in;
  }
};

class SingleWindowTest : public WindowTest<single_copy> {
 protected:
  SingleWindowTest() : WindowTest("single_copy") {}
  void restore_engines() override { single_copy::engine() = single_copy::real_engine(); }
};

// A window whose jobs run on the fake engine, with input files in the
// test's folder.
class SingleJobTest : public SingleWindowTest {
 protected:
  void SetUp() override {
    SingleWindowTest::SetUp();
    engine.install();
  }
  FakeEngine engine;
};

// The option controls of the window's snapshot.
inline const OptionControls kOptions = {
    {"centre_page", "equal_margins", "auto_rotate", "inner", "cut_marks", "duplex", "flip_back",
     "cut_stack", "sheet_centre", "opa", "lmark"},
    {"rows", "columns", "xg", "yg", "left_margin", "bottom_margin", "w_margin", "cut_mark_color",
     "job_desc", "layout"},
    {"opalabel4"}};

inline Snapshot snapshot(single_copy* w) { return window_steps::snapshot(w, kOptions); }

// The freshly opened window (preferred unit mm, "Custom" loaded).
// clang-format off
inline const Snapshot kFresh = {
    {"centre_page", "off"},   {"equal_margins", "off"},  {"auto_rotate", "on 'Auto Rotate'"},
    {"inner", "off"},         {"cut_marks", "on"},       {"duplex", "on"},
    {"flip_back", "off"},     {"cut_stack", "on"},       {"sheet_centre", "off"},
    {"opa", "off"},           {"lmark", "off"},          {"rows", "''"},
    {"columns", "''"},        {"xg", "''"},              {"yg", "''"},
    {"left_margin", "''"},    {"bottom_margin", "''"},   {"w_margin", "'2.00'"},
    {"cut_mark_color", "'0 0 0 1' hidden"},              {"job_desc", "''"},
    {"layout", "''"},         {"opalabel4", "OPA Dia"}};
// clang-format on

}  // namespace single_testing
