// Shared pieces of the multiple-up window tests: a fixture that opens the
// window headless with scripted dialogs in a temporary data folder, a fake
// engine, and a snapshot of every option control's state for the tables of
// user steps.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <ostream>
#include <map>
#include <string>
#include <vector>

#include "common/measure.h"
#include "common/module1.h"
#include "dialogs/color_picker.h"
#include "multiple_up/ups.h"
#include "platform/ui/drop_button.h"
#include "platform/ui/scripted_dialogs.h"
#include "window_kit/logo.h"
#include "support/controls.h"
#include "support/print_qt.h"
#include "support/temp_dir.h"


namespace ups_testing {

// An engine that imposes nothing: it records each run's input and writes a
// small file as its output unless told to refuse that input.
struct FakeEngine {
  struct Run {
    std::string engine;  // "write_pdf", "write_turn" or "write_tumble"
    QString pdf_in;
  };
  std::vector<Run> runs;
  QStringList refuse;  // input file names whose run fails
  qint64 ocol = 2, orow = 3;
  // Runs inside each engine call (to act while a job is running).
  std::function<void()> during_run;

  ups::Engine as(const std::string& name) {
    return [this, name](const multiple_up::UpsJob& job, imposition::RunDisplay& display,
                        multiple_up::UpsResult& result) {
      runs.push_back({name, job.pdf_in});
      const QFileInfo in(job.pdf_in);
      result.pdf_out = in.absolutePath() + "/" + in.completeBaseName() + "_ups.pdf";
      display.set_caption("Laying out pages.");
      display.set_progress_maximum(10);
      display.set_progress_value(4);
      display.set_progress_visible(true);
      if (during_run) during_run();
      if (refuse.contains(in.fileName())) {
        ui::dialogs().message("Sheet size is small.");
        return false;
      }
      QFile out(result.pdf_out);
      if (!out.open(QIODevice::WriteOnly)) return false;
      out.write("%PDF-1.4\n");
      result.ocol = ocol;
      result.orow = orow;
      display.set_caption("Writing PDF.");
      display.set_progress_visible(false);
      return true;
    };
  }
  void install() {
    ups::engines() = {as("write_pdf"), as("write_turn"), as("write_tumble")};
  }
};

class UpsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::reset_state();
    Module1::pref_unit = "mm";
    Module1::size_tol = 1.0;
    Module1::openwindows = {"ups"};
  }

  void TearDown() override {
    if (ups* w = ups::existing()) delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ups::engines() = ups::Engines::defaults();
    Module1::reset_state();
  }

  // Opens the window as the launcher does.
  ups* open() {
    if (!Module1::openwindows.contains("ups")) Module1::openwindows.append("ups");
    return ups::get();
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
class UpsJobTest : public UpsWindowTest {
 protected:
  void SetUp() override {
    UpsWindowTest::SetUp();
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
inline Snapshot snapshot(ups* w) {
  Snapshot s;
  auto suffix = [](QWidget* c) {
    std::string t;
    if (!c->isEnabled()) t += " disabled";
    if (c->isHidden()) t += " hidden";
    return t;
  };
  for (const char* name : {"centre_page", "equal_margins", "auto_rotate", "inner", "cut_marks",
                           "duplex", "flip_back", "turn", "tumble", "head", "fill_blanks",
                           "sheet_centre", "opa", "lmark"}) {
    auto* box = control<QCheckBox>(w, name);
    std::string state = box->isChecked() ? "on" : "off";
    if (box->objectName() == "auto_rotate") state += " '" + box->text().toStdString() + "'";
    s[name] = state + suffix(box);
  }
  for (const char* name : {"rows", "columns", "xg", "yg", "left_margin", "bottom_margin",
                           "w_margin", "cut_mark_color", "job_desc"}) {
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

}  // namespace ups_testing
