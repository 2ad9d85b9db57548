// Shared pieces of the single-copy window tests: a fixture that opens the
// window headless with scripted dialogs in a temporary data folder, a fake
// engine, and a snapshot of every option control's state for the tables of
// user steps.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "common/measure.h"
#include "common/module1.h"
#include "dialogs/color_picker.h"
#include "platform/ui/drop_button.h"
#include "platform/ui/scripted_dialogs.h"
#include "single_copy/single_copy.h"
#include "support/controls.h"
#include "support/print_qt.h"
#include "support/temp_dir.h"
#include "window_kit/logo.h"

namespace single_testing {

// An engine that imposes nothing: it records each run's settings and writes
// a small file as its output unless told to refuse that input.
struct FakeEngine {
  std::vector<single::SingleJob> runs;
  QStringList refuse;  // input file names whose run fails
  // Runs inside each engine call (to act while a job is running).
  std::function<void()> during_run;

  single_copy::Engine engine() {
    return [this](const single::SingleJob& job, single::SingleRunDisplay& display,
                  single::SingleResult& result) {
      runs.push_back(job);
      const QFileInfo in(job.pdf_in);
      result.pdf_out = in.absolutePath() + "/" + in.completeBaseName() + "_single.pdf";
      display.set_caption("Laying out pages.");
      if (during_run) during_run();
      if (refuse.contains(in.fileName())) {
        ui::dialogs().message("Sheet size is small.");
        return false;
      }
      QFile out(result.pdf_out);
      if (!out.open(QIODevice::WriteOnly)) return false;
      out.write("%PDF-1.4\n");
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

class SingleWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::reset_state();
    Module1::pref_unit = "mm";
    Module1::size_tol = 1.0;
    Module1::openwindows = {"single_copy"};
  }

  void TearDown() override {
    if (single_copy* w = single_copy::existing()) delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    single_copy::engine() = single_copy::real_engine();
    Module1::reset_state();
  }

  // Opens the window as the launcher does.
  single_copy* open() {
    if (!Module1::openwindows.contains("single_copy")) Module1::openwindows.append("single_copy");
    return single_copy::get();
  }
  // Closes the open window for good and opens a new one.
  single_copy* reopen() {
    if (single_copy* old = single_copy::existing()) delete old;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return open();
  }

  // A preset record of lines "name:key:value" joined by CR.
  static void add_preset(const QString& name, const QStringList& key_values) {
    QStringList lines;
    for (const QString& kv : key_values) lines << name + ":" + kv;
    Module1::default_group_name << name;
    Module1::default_group_val << lines.join("\r");
  }

  TempDir dir;
  ui::ScriptedDialogs dialogs;
};

// A window whose jobs run on the fake engine, with input files in the
// test's folder.
class SingleJobTest : public SingleWindowTest {
 protected:
  void SetUp() override {
    SingleWindowTest::SetUp();
    engine.install();
  }
  // A small file; what it holds is the engine's business.
  QString file(const QString& name) {
    const QString path = dir.file(name);
    writeAll(path, "%PDF-1.4\n");
    return path;
  }
  FakeEngine engine;
};

// --- Snapshot of the option controls ---------------------------------------------

using Snapshot = std::map<std::string, std::string>;

// Each option control's state in words: a check box "on"/"off", a field its
// text in quotes, then " disabled" and " hidden" where they apply;
// auto_rotate adds its caption, opalabel4 is its text.
inline Snapshot snapshot(single_copy* w) {
  Snapshot s;
  auto suffix = [](QWidget* c) {
    std::string t;
    if (!c->isEnabled()) t += " disabled";
    if (c->isHidden()) t += " hidden";
    return t;
  };
  for (const char* name : {"centre_page", "equal_margins", "auto_rotate", "inner", "cut_marks",
                           "duplex", "flip_back", "cut_stack", "sheet_centre", "opa", "lmark"}) {
    auto* box = control<QCheckBox>(w, name);
    std::string state = box->isChecked() ? "on" : "off";
    if (box->objectName() == "auto_rotate") state += " '" + box->text().toStdString() + "'";
    s[name] = state + suffix(box);
  }
  for (const char* name : {"rows", "columns", "xg", "yg", "left_margin", "bottom_margin",
                           "w_margin", "cut_mark_color", "job_desc", "layout"}) {
    auto* field = control<QLineEdit>(w, name);
    s[name] = "'" + field->text().toStdString() + "'" + suffix(field);
  }
  s["opalabel4"] = control<QLabel>(w, "opalabel4")->text().toStdString();
  return s;
}

// The snapshot with some entries replaced.
inline Snapshot with(Snapshot s, const Snapshot& changes) {
  for (const auto& [k, v] : changes) s[k] = v;
  return s;
}

}  // namespace single_testing
