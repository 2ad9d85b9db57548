// Shared pieces of the booklet window tests: a fixture that opens the window
// headless with scripted dialogs in a temporary folder, a fake engine, and a
// snapshot of the option controls for the tables of user steps.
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
#include <QRadioButton>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "booklet/centre_pin.h"
#include "common/measure.h"
#include "common/module1.h"
#include "dialogs/color_picker.h"
#include "platform/ui/drop_button.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/controls.h"
#include "support/print_qt.h"
#include "support/temp_dir.h"

namespace booklet_testing {

// An engine that imposes nothing: it records each run's direction and
// settings and writes a small file as its output, unless told to refuse that
// input (then it shows the engine's message and writes nothing).
struct FakeEngine {
  struct Run {
    std::string engine;  // "hor" or "ver"
    booklet::BookletJob job;
  };
  std::vector<Run> runs;
  QStringList refuse;     // input file names whose run fails
  QString sec_details;    // what a run reports as its section summary
  std::function<void()> during_run;  // runs inside each engine call

  centre_pin::Engine as(const std::string& name) {
    return [this, name](const booklet::BookletJob& job, booklet::BookletRunDisplay& display,
                        booklet::BookletResult& result) {
      runs.push_back({name, job});
      const QFileInfo in(job.pdf_in);
      result.pdf_out = in.absolutePath() + "/" + in.completeBaseName() + "_imposed.pdf";
      display.set_caption("Checking page sizes.");
      if (during_run) during_run();
      if (refuse.contains(in.fileName())) {
        ui::dialogs().message("Cannot impose " + in.fileName());
        return false;
      }
      result.sec_details = sec_details;
      QFile out(result.pdf_out);
      if (!out.open(QIODevice::WriteOnly)) return false;
      out.write("%PDF-1.4\n");
      display.set_caption("Writing imposed PDF");
      return true;
    };
  }
  void install() { centre_pin::engines() = {as("hor"), as("ver")}; }
};

class BookletWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::reset_state();
    Module1::pref_unit = "mm";
    Module1::openwindows = {"centre_pin"};
  }

  void TearDown() override {
    if (centre_pin* w = centre_pin::existing()) delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    centre_pin::engines() = centre_pin::Engines::defaults();
    Module1::reset_state();
  }

  // Opens the window as the launcher does.
  centre_pin* open() {
    if (!Module1::openwindows.contains("centre_pin")) Module1::openwindows.append("centre_pin");
    return centre_pin::get();
  }

  TempDir dir;
  ui::ScriptedDialogs dialogs;
};

// --- The user's typing ----------------------------------------------------------

// The user types text at the end of the named field, key by key: each key
// runs the field's handler, as it does for the user.
inline void type_keys(QWidget* w, const char* name, const QString& text) {
  auto* field = control<QLineEdit>(w, name);
  field->end(false);
  for (const QChar c : text) field->insert(QString(c));
}
// The user empties the named field.
inline void empty(QWidget* w, const char* name) {
  auto* field = control<QLineEdit>(w, name);
  field->selectAll();
  field->del();
}

// The user drops files on the action button.
inline void drop(QWidget* w, const QStringList& files) {
  emit control<ui::DropButton>(w, "action_button")->filesDropped(files);
}

// --- Snapshot of the option controls ---------------------------------------------

using Snapshot = std::map<std::string, std::string>;

// The members of the control set "unit_label": after bleed, extra, thick and
// sm_width.
constexpr int kUnitLabels = 4;

// Each option control's state in words: a check box or radio button
// "on"/"off", a field or label its text in quotes, a popup its row's name,
// then " disabled" and " hidden" where they apply.
inline Snapshot snapshot(centre_pin* w) {
  Snapshot s;
  auto suffix = [](QWidget* c) {
    std::string t;
    if (!c->isEnabled()) t += " disabled";
    if (c->isHidden()) t += " hidden";
    return t;
  };
  auto quoted = [](const QString& text) { return "'" + text.toStdString() + "'"; };
  for (const char* name : {"last_rotate", "before_last", "sec_mark", "centre_bleed", "creep_scale",
                           "cut_marks", "ecut_marks"}) {
    auto* box = control<QAbstractButton>(w, name);
    s[name] = (box->isChecked() ? "on" : "off") + suffix(box);
  }
  for (int i = 0; i < 2; ++i) {
    auto* button = member<QRadioButton>(w, "hor", i);
    s["hor(" + std::to_string(i) + ")"] = (button->isChecked() ? "on" : "off") + suffix(button);
  }
  for (const char* name : {"sec_pages", "custom_sec", "min_pages", "odd_sec_no", "sm_width",
                           "scut_color", "desc", "bleed", "extra", "thick", "cut_color",
                           "ecut_color", "pdf_file"}) {
    auto* field = control<QLineEdit>(w, name);
    s[name] = quoted(field->text()) + suffix(field);
  }
  for (const char* name : {"Label13", "Label17", "Label23"}) {
    auto* label = control<QLabel>(w, name);
    s[name] = quoted(label->text()) + suffix(label);
  }
  for (int i = 0; i < kUnitLabels; ++i) {
    auto* label = member<QLabel>(w, "unit_label", i);
    s["unit_label(" + std::to_string(i) + ")"] = quoted(label->text()) + suffix(label);
  }
  for (const char* name : {"scut_color_picker", "cut_color_picker", "ecut_color_picker"}) {
    auto* popup = control<QComboBox>(w, name);
    s[name] = popup->currentText().toStdString() + suffix(popup);
  }
  return s;
}

// The snapshot with some entries replaced.
inline Snapshot with(Snapshot s, const Snapshot& changes) {
  for (const auto& [k, v] : changes) s[k] = v;
  return s;
}

}  // namespace booklet_testing
