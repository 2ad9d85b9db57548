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

// --- Controls by name --------------------------------------------------------

template <class T = QWidget>
T* control(centre_pin* w, const char* name) {
  T* c = w->findChild<T*>(name);
  EXPECT_NE(c, nullptr) << name;
  return c;
}

// The user types text at the end of a field, key by key.
inline void type(QLineEdit* field, const QString& text) {
  field->end(false);
  for (const QChar c : text) field->insert(QString(c));
}
// The user empties a field.
inline void empty(QLineEdit* field) {
  field->selectAll();
  field->del();
}

// --- Snapshot of the option controls ---------------------------------------------

using Snapshot = std::map<std::string, std::string>;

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
  auto name = [](QWidget* c) { return c->objectName().toStdString(); };
  for (QAbstractButton* box : std::initializer_list<QAbstractButton*>{
           w->last_rotate, w->before_last, w->sec_mark, w->centre_bleed, w->creep_scale,
           w->cut_marks, w->ecut_marks})
    s[name(box)] = (box->isChecked() ? "on" : "off") + suffix(box);
  for (int i = 0; i < 2; ++i)
    s["hor(" + std::to_string(i) + ")"] = (w->hor(i)->isChecked() ? "on" : "off") + suffix(w->hor(i));
  for (QLineEdit* field : std::initializer_list<QLineEdit*>{
           w->sec_pages, w->custom_sec, w->min_pages, w->odd_sec_no, w->sm_width, w->scut_color,
           w->desc, w->bleed, w->extra, w->thick, w->cut_color, w->ecut_color, w->pdf_file})
    s[name(field)] = "'" + field->text().toStdString() + "'" + suffix(field);
  for (QLabel* label : {w->Label13, w->Label17, w->Label23})
    s[name(label)] = "'" + label->text().toStdString() + "'" + suffix(label);
  for (int i = 0; i < centre_pin::kUnitLabels; ++i)
    s["unit_label(" + std::to_string(i) + ")"] =
        "'" + w->unit_label(i)->text().toStdString() + "'" + suffix(w->unit_label(i));
  for (QComboBox* popup : {static_cast<QComboBox*>(w->scut_color_picker),
                           static_cast<QComboBox*>(w->cut_color_picker),
                           static_cast<QComboBox*>(w->ecut_color_picker)})
    s[name(popup)] = popup->currentText().toStdString() + suffix(popup);
  return s;
}

// The snapshot with some entries replaced.
inline Snapshot with(Snapshot s, const Snapshot& changes) {
  for (const auto& [k, v] : changes) s[k] = v;
  return s;
}

}  // namespace booklet_testing
