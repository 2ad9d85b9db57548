// Shared pieces of the booklet window tests: the module windows' fixture
// (support/window_steps.h) for this window, a fake engine, the user's typing
// key by key, and a snapshot of the option controls for the tables of user
// steps.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "booklet/centre_pin.h"
#include "common/measure.h"
#include "common/module1.h"
#include "dialogs/color_picker.h"
#include "platform/ui/drop_button.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/window_steps.h"

namespace booklet_testing {

// An engine that imposes nothing: it records each run's direction and
// settings and writes a small file as its output, unless told to refuse that
// input (then it shows the engine's message and writes nothing).
struct FakeEngine : window_steps::FakeOutput {
  struct Run {
    std::string engine;  // "hor" or "ver"
    booklet::BookletJob job;
  };
  std::vector<Run> runs;
  QString sec_details;  // what a run reports as its section summary

  centre_pin::Engine as(const std::string& name) {
    return [this, name](const booklet::BookletJob& job, booklet::BookletRunDisplay& display,
                        booklet::BookletResult& result) {
      runs.push_back({name, job});
      result.pdf_out = output_of(job.pdf_in, "_imposed");
      display.set_caption("Checking page sizes.");
      if (!write(job.pdf_in, result.pdf_out)) return false;
      result.sec_details = sec_details;
      display.set_caption("Writing imposed PDF");
      return true;
    };
  }
  void install() { centre_pin::engines() = {as("hor"), as("ver")}; }
};

class BookletWindowTest : public window_steps::WindowTest<centre_pin> {
 protected:
  BookletWindowTest() : WindowTest("centre_pin") {}
  void restore_engines() override { centre_pin::engines() = centre_pin::Engines::defaults(); }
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

// --- Snapshot of the option controls ---------------------------------------------

using window_steps::Snapshot;
using window_steps::with;

// The members of the control set "unit_label": after bleed, extra, thick and
// sm_width.
constexpr int kUnitLabels = 4;

// Each option control's state in words: a check box or radio button
// "on"/"off", a field or label its text in quotes, a popup its row's name,
// then " disabled" and " hidden" where they apply.
inline Snapshot snapshot(centre_pin* w) {
  Snapshot s = window_steps::snapshot(
      w, {{"last_rotate", "before_last", "sec_mark", "centre_bleed", "creep_scale", "cut_marks",
           "ecut_marks"},
          {"sec_pages", "custom_sec", "min_pages", "odd_sec_no", "sm_width", "scut_color", "desc",
           "bleed", "extra", "thick", "cut_color", "ecut_color", "pdf_file"},
          {}});
  auto suffix = [](QWidget* c) {
    std::string t;
    if (!c->isEnabled()) t += " disabled";
    if (c->isHidden()) t += " hidden";
    return t;
  };
  auto quoted = [](const QString& text) { return "'" + text.toStdString() + "'"; };
  for (int i = 0; i < 2; ++i) {
    auto* button = member<QRadioButton>(w, "hor", i);
    s["hor(" + std::to_string(i) + ")"] = (button->isChecked() ? "on" : "off") + suffix(button);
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

}  // namespace booklet_testing
