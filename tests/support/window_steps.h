// What the tests of the module windows share: a fixture that opens a window
// headless with scripted dialogs in a temporary data folder, the user's steps
// as table entries, a snapshot of the option controls' states, the fields of
// a sheet-size set, drops on the action button, and the output a fake engine
// writes. Controls are reached by their names (support/controls.h).
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/module1.h"
#include "platform/ui/drop_button.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/controls.h"
#include "support/drops.h"
#include "support/print_qt.h"
#include "support/temp_dir.h"

namespace window_steps {

// --- The user's steps ------------------------------------------------------------

using Step = std::function<void(QWidget*)>;

inline Step Click(const char* name) {
  return [name](QWidget* w) { click(w, name); };
}
inline Step Type(const char* name, const QString& text) {
  return [name, text](QWidget* w) { type(w, name, text); };
}
inline Step Backspace(const char* name) {
  return [name](QWidget* w) { backspace(w, name); };
}
// Text put in at once, as a paste or a value written by code.
inline Step Put(const char* name, const QString& text) {
  return [name, text](QWidget* w) { control<QLineEdit>(w, name)->setText(text); };
}

// --- Snapshot of the option controls -----------------------------------------------

using Snapshot = std::map<std::string, std::string>;

// The option controls a window's snapshot reads, by name.
struct OptionControls {
  std::vector<const char*> boxes;   // check boxes; "auto_rotate" adds its caption
  std::vector<const char*> fields;  // text fields
  std::vector<const char*> labels;  // labels whose text changes
};

// Each option control's state in words: a check box "on"/"off", a field its
// text in quotes, then " disabled" and " hidden" where they apply;
// auto_rotate adds its caption, a label is its text.
inline Snapshot snapshot(QWidget* w, const OptionControls& options) {
  Snapshot s;
  auto suffix = [](QWidget* c) {
    std::string t;
    if (!c->isEnabled()) t += " disabled";
    if (c->isHidden()) t += " hidden";
    return t;
  };
  for (const char* name : options.boxes) {
    auto* box = control<QCheckBox>(w, name);
    std::string state = box->isChecked() ? "on" : "off";
    if (box->objectName() == "auto_rotate") state += " '" + box->text().toStdString() + "'";
    s[name] = state + suffix(box);
  }
  for (const char* name : options.fields) {
    auto* field = control<QLineEdit>(w, name);
    s[name] = "'" + field->text().toStdString() + "'" + suffix(field);
  }
  for (const char* name : options.labels) s[name] = control<QLabel>(w, name)->text().toStdString();
  return s;
}

// The snapshot with some entries replaced.
inline Snapshot with(Snapshot s, const Snapshot& changes) {
  for (const auto& [k, v] : changes) s[k] = v;
  return s;
}

// One row of an interlock table: the user's steps on a freshly opened
// window and what they change against it.
struct Case {
  const char* what;
  std::vector<Step> steps;
  Snapshot changes;
};

// --- Sheet-size sets ---------------------------------------------------------------

// The fields a set fills, in the order sh_wd, sh_ht, prt_wd, prt_ht, bleed,
// bleed_length, bleed_offset, left_margin, bottom_margin.
using Fields = std::array<QString, 9>;

inline Fields fields_of(QWidget* w) {
  Fields f;
  const char* names[] = {"sh_wd",        "sh_ht",        "prt_wd",      "prt_ht",       "bleed",
                         "bleed_length", "bleed_offset", "left_margin", "bottom_margin"};
  for (size_t i = 0; i < f.size(); ++i) f[i] = control<QLineEdit>(w, names[i])->text();
  return f;
}

// Selects the row of set_names holding name (the first such row).
inline void pick(QWidget* w, const QString& name) {
  auto* sets = control<QComboBox>(w, "set_names");
  sets->setCurrentIndex(sets->findText(name));
}

// --- Files ---------------------------------------------------------------------------

// The action button, where files are dropped and jobs start.
inline ui::DropButton* action_button(QWidget* w) {
  return control<ui::DropButton>(w, "action_button");
}

// The user drops these files on the action button.
inline void drop(QWidget* w, const QStringList& paths) {
  action_button(w)->simulateDrop(drag_of(paths).get());
}

// The part of a fake engine run that every window's fake shares: it
// imposes nothing, but refuses the inputs it is told to with an engine's
// message, or writes a small file as the output.
struct FakeOutput {
  QStringList refuse;  // input file names whose run fails
  // Runs inside each engine call (to act while a job is running).
  std::function<void()> during_run;

  // The output of an input: its base name with the engine's suffix, beside it.
  static QString output_of(const QString& pdf_in, const QString& suffix) {
    const QFileInfo in(pdf_in);
    return in.absolutePath() + "/" + in.completeBaseName() + suffix + ".pdf";
  }
  // The run itself, once the engine has named its output.
  bool write(const QString& pdf_in, const QString& pdf_out) const {
    if (during_run) during_run();
    if (refuse.contains(QFileInfo(pdf_in).fileName())) {
      ui::dialogs().message("Sheet size is small.");
      return false;
    }
    QFile out(pdf_out);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write("%PDF-1.4\n");
    return true;
  }
};

// --- The window fixture ------------------------------------------------------------

// A module window `Window` (one of OneWindow's) opened as the launcher opens
// it, under its name in the open windows, in mm with a size tolerance of
// 1 pt; deleted at the end, with its engines put back.
template <class Window>
class WindowTest : public ::testing::Test {
 protected:
  explicit WindowTest(const char* name) : name_(name) {}

  void SetUp() override {
    Module1::reset_state();
    Module1::pref_unit = "mm";
    Module1::size_tol = 1.0;
    Module1::openwindows = {name_};
  }

  void TearDown() override {
    if (Window* w = Window::existing()) delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    restore_engines();
    Module1::reset_state();
  }

  // The window's real engines, in place of a test's fakes.
  virtual void restore_engines() = 0;

  // Opens the window as the launcher does.
  Window* open() {
    if (!Module1::openwindows.contains(name_)) Module1::openwindows.append(name_);
    return Window::get();
  }
  // Closes the open window for good and opens a new one.
  Window* reopen() {
    if (Window* old = Window::existing()) delete old;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return open();
  }

  // Runs each case's steps on a freshly opened window and compares its
  // snapshot with `fresh` changed as the case says.
  void run_cases(const std::vector<Case>& cases, const Snapshot& fresh,
                 const OptionControls& options) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Module1::openwindows = {name_};
      Window* w = reopen();
      for (const Step& step : c.steps) step(w);
      EXPECT_EQ(snapshot(w, options), with(fresh, c.changes));
    }
  }

  // A preset record of lines "name:key:value" joined by CR.
  static void add_preset(const QString& name, const QStringList& key_values) {
    QStringList lines;
    for (const QString& kv : key_values) lines << name + ":" + kv;
    Module1::default_group_name << name;
    Module1::default_group_val << lines.join("\r");
  }

  // A small file in the test's folder; what it holds is the engine's business.
  QString file(const QString& name) {
    const QString path = dir.file(name);
    writeAll(path, "%PDF-1.4\n");
    return path;
  }

  TempDir dir;
  ui::ScriptedDialogs dialogs;

 private:
  QString name_;
};

}  // namespace window_steps
