// The benchmark driver's settings (bench/run --set NAME=VALUE): each named
// control set as a user sets it, handlers running in the order given, and
// every name or value a control cannot take refused with a message naming
// it, and by the driver before anything is imposed.
#include "window_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "booklet/centre_pin.h"
#include "common/module1.h"
#include "common/text_functions.h"
#include "single_copy/page_order.h"
#include "support/controls.h"
#include "support/file_kinds.h"
#include "support/fixtures.h"
#include "support/imposed_pdf.h"
#include "support/temp_dir.h"
#include "support/window_steps.h"

namespace {

class BookletSettingsTest : public window_steps::WindowTest<centre_pin> {
 protected:
  BookletSettingsTest() : WindowTest("centre_pin") {}
  void restore_engines() override { centre_pin::engines() = centre_pin::Engines::defaults(); }

  centre_pin* shown() {
    centre_pin* w = open();
    w->show();
    return w;
  }
};

TEST(ParseSetting, SplitsAtTheFirstEqualsSign) {
  struct Case {
    const char* text;
    bool valid;
    const char* name;
    const char* value;
  };
  // clang-format off
  const Case cases[] = {
      {"sh_wd=1000",                  true,  "sh_wd",    "1000"},
      {"job_desc=[filename] [page]",  true,  "job_desc", "[filename] [page]"},
      {"desc=a=b",                    true,  "desc",     "a=b"},
      {"rows=",                       true,  "rows",     ""},
      {"hor(1)=1",                    true,  "hor(1)",   "1"},
      {"=1",                          false, "",         ""},
      {"duplex",                      false, "",         ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<ControlSetting> s = parse_setting(c.text);
    ASSERT_EQ(s.has_value(), c.valid);
    if (!s) continue;
    EXPECT_EQ(s->name, c.name);
    EXPECT_EQ(s->value, c.value);
  }
}

// Each control kind takes the values a user can give it, and the window's
// handlers run as for the user: a typed page count makes a section job, whose
// minimum field only then takes a value.
TEST_F(BookletSettingsTest, SetsEachKindOfControlAsAUserDoes) {
  centre_pin* w = shown();
  for (const ControlSetting& s : std::vector<ControlSetting>{{"sec_pages", "16"},
                                                             {"min_pages", "8"},
                                                             {"extra", "1in"},
                                                             {"bleed", "3"},
                                                             {"centre_bleed", "1"},
                                                             {"hor(1)", "1"},
                                                             {"cut_color_picker", "Cyan"},
                                                             {"desc", "[filename] [date]"}})
    EXPECT_EQ(set_control(w, s), "") << s.name.toStdString();
  EXPECT_EQ(control<QLineEdit>(w, "sec_pages")->text(), "16");
  EXPECT_EQ(control<QLineEdit>(w, "min_pages")->text(), "8");
  // Converted as typed, then given two decimals as the field is left.
  EXPECT_EQ(control<QLineEdit>(w, "extra")->text(), "25.40");
  EXPECT_EQ(control<QLineEdit>(w, "bleed")->text(), "3");
  EXPECT_TRUE(control<QCheckBox>(w, "centre_bleed")->isChecked());
  EXPECT_TRUE(member<QRadioButton>(w, "hor", 1)->isChecked());
  EXPECT_FALSE(member<QRadioButton>(w, "hor", 0)->isChecked());
  EXPECT_EQ(control<QLineEdit>(w, "cut_color")->text(), "1 0 0 0");
  EXPECT_EQ(control<QLineEdit>(w, "desc")->text(), "[filename] [date]");

  // A field's text is typed over, and an empty value empties it; a tick box
  // is unticked with 0.
  EXPECT_EQ(set_control(w, {"desc", "x"}), "");
  EXPECT_EQ(control<QLineEdit>(w, "desc")->text(), "x");
  EXPECT_EQ(set_control(w, {"desc", ""}), "");
  EXPECT_EQ(control<QLineEdit>(w, "desc")->text(), "");
  EXPECT_EQ(set_control(w, {"centre_bleed", "0"}), "");
  EXPECT_FALSE(control<QCheckBox>(w, "centre_bleed")->isChecked());
}

TEST_F(BookletSettingsTest, RefusesWhatNoUserCanSetNamingIt) {
  struct Case {
    ControlSetting setting;
    const char* message;
  };
  const std::vector<Case> cases = {
      {{"no_such", "1"}, "the window has no control no_such"},
      {{"hor(2)", "1"}, "the window has no control hor(2) (hor has 2 members)"},
      {{"hor(1)\n", "1"}, "the window has no control hor(1)\n"},
      {{"hor", "1"}, "hor is a control set of 2 members: name one as hor(INDEX)"},
      {{"hor(1)", "0"}, "cannot set hor(1) to \"0\": a radio button takes 1"},
      {{"cut_marks", "2"}, "cannot set cut_marks to \"2\": a tick box takes 1 or 0"},
      {{"cut_marks", "yes"}, "cannot set cut_marks to \"yes\": a tick box takes 1 or 0"},
      {{"min_pages", "8"}, "cannot set min_pages to \"8\": the control is disabled"},
      {{"sec_mark", "1"}, "cannot set sec_mark to \"1\": the control is hidden"},
      {{"cut_color", "0 1 0 0"}, "cannot set cut_color to \"0 1 0 0\": the control is hidden"},
      {{"cut_color_picker", "Purple"},
       "cannot set cut_color_picker to \"Purple\": the popup has no such row (its rows: Black, "
       "White, Red, Green, Blue, Cyan, Magenta, Yellow, Custom, Gradient, Random, None)"},
      {{"cut_color_picker", "cyan"},
       "cannot set cut_color_picker to \"cyan\": the popup has no such row (its rows: Black, "
       "White, Red, Green, Blue, Cyan, Magenta, Yellow, Custom, Gradient, Random, None)"},
      {{"cut_color_picker", "Custom"},
       "cannot set cut_color_picker to \"Custom\": the row opens the CMYK dialog, which cannot "
       "be answered headless"},
      {{"Label13", "x"}, "cannot set Label13 to \"x\": a QLabel holds no setting"},
      {{"help_button", "1"}, "cannot set help_button to \"1\": a QPushButton holds no setting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting.name.toStdString() + "=" + c.setting.value.toStdString());
    centre_pin* w = reopen();
    w->show();
    EXPECT_EQ(set_control(w, c.setting).toStdString(), c.message);
    // Nothing was changed.
    EXPECT_TRUE(member<QRadioButton>(w, "hor", 0)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(w, "cut_marks")->isChecked());
    EXPECT_EQ(control<QComboBox>(w, "cut_color_picker")->currentText(), "Black");
  }
}

// --- The driver, in a process of its own ---------------------------------------------

struct DriverRun {
  int exit_code = -1;
  QString out, err;
};

DriverRun run_driver(const QStringList& args) {
  QProcess p;
  p.start(TRELM_BENCH_UPS, args);
  DriverRun r;
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return r;
  r.exit_code = p.exitCode();
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

// Argument and setting refusals end with status 2, a message naming what was
// refused, and no output: nothing was imposed.
TEST(BenchDriver, RefusesBeforeImposing) {
  TempDir dir;
  const QString in = dir.file("six.pdf");
  ASSERT_TRUE(fixtures::writeUniform(in.toStdString(), 6, 200, 300));
  struct Case {
    QStringList args;
    const char* message;
    const char* output;  // the output the engine would write
  };
  // clang-format off
  const std::vector<Case> cases = {
      {{"--engine", "step", "--set", "no_such=1"}, "the window has no control no_such", "_ups"},
      {{"--engine", "turn", "--set", "sh_wd=900", "--set", "cut_marks=2"},
       "cannot set cut_marks to \"2\": a tick box takes 1 or 0", "_ups"},
      {{"--engine", "single", "--set", "cut_color_picker=Purple"},
       "cannot set cut_color_picker to \"Purple\"", "_single"},
      {{"--engine", "single-order", "--set", "cut_stack=1"},
       "the settings leave cut_stack ticked, which contradicts --engine single-order", "_single"},
      {{"--engine", "step", "--set", "tumble=1"},
       "the settings leave tumble ticked, which contradicts --engine step", "_ups"},
      {{"--engine", "booklet", "--set", "min_pages=8"},
       "cannot set min_pages to \"8\": the control is disabled", "_imposed"},
      {{"--engine", "info", "--set", "no_such=1"}, "the window has no control no_such", ""},
      {{"--engine", "booklet", "--unit", "px"}, "unknown unit px", "_imposed"},
      {{"--engine", "spiral"}, "unknown engine spiral", ""},
      {{"--engine", "step", "--set", "duplex"}, "--set duplex is not NAME=VALUE", "_ups"},
      {{"--engine", "step", "--set"}, "--set needs a value", "_ups"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const DriverRun r = run_driver(QStringList{"--input", in} + c.args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    EXPECT_EQ(r.out, "");
    if (*c.output) {
      EXPECT_FALSE(QFile::exists(dir.file(QString("six%1.pdf").arg(c.output))));
    }
  }
}

// The exit status tells a written output (0, notices beside the result
// included) from a job refused or failed (1); the messages are printed
// either way.
TEST(BenchDriver, ExitStatusTellsWhetherTheOutputWasWritten) {
  TempDir dir;
  const QString six = dir.file("six.pdf");
  ASSERT_TRUE(fixtures::writeUniform(six.toStdString(), 6, 200, 300));
  const QString bad = dir.file("bad.pdf");
  ASSERT_TRUE(writeAll(bad, "no PDF at all\n"));
  // A default font no system has: the job prints in a stand-in and says so.
  ASSERT_TRUE(QDir().mkpath(dir.dataFolder()));
  ASSERT_TRUE(writeAll(QDir(dir.dataFolder()).filePath("defaults.txt"),
                       "default_font~No Such Font Qx7,Normal,10\n"));
  const QStringList sheet = {"--unit",     "pt",    "--set",       "sh_wd=1000", "--set",
                             "sh_ht=1000", "--set", "prt_wd=1000", "--set",      "prt_ht=1000"};
  struct Case {
    const char* what;
    QString input;
    QStringList args;
    int status;
    const char* shown;   // a line the run prints
    const char* output;  // the output the engine writes, "" for none
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"written", six, QStringList{"--engine", "step"} + sheet, 0, "created", "six_ups.pdf"},
      {"written with a notice", six,
       QStringList{"--engine", "step"} + sheet + QStringList{"--set", "job_desc=[filename]"}, 0,
       "Unable to find the font No Such Font Qx7", "six_ups.pdf"},
      {"refused by the window", six,
       {"--engine", "step", "--unit", "pt", "--set", "sh_wd=100", "--set", "prt_wd=200"}, 1,
       "Improper Print area", ""},
      {"refused by the engine", six,
       {"--engine", "step", "--unit", "pt", "--set", "sh_wd=100", "--set", "sh_ht=100",
        "--set", "prt_wd=90", "--set", "prt_ht=90"}, 1, "Sheet size is small.", ""},
      {"no PDF, multiple-up", bad, QStringList{"--engine", "tumble"} + sheet, 1, "bad", ""},
      {"no PDF, single copy", bad, QStringList{"--engine", "single"} + sheet, 1, "bad", ""},
      {"no PDF, booklet", bad, {"--engine", "booklet"}, 1, "bad", ""},
      {"summary shown", six, {"--engine", "info"}, 0, "Page Count : 6", ""},
      {"no PDF, information", bad, {"--engine", "info"}, 1, "bad", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* out : {"six_ups.pdf", "bad_ups.pdf", "bad_single.pdf", "bad_imposed.pdf"})
      QFile::remove(dir.file(out));
    const DriverRun r = run_driver(QStringList{"--input", c.input} + c.args);
    EXPECT_EQ(r.exit_code, c.status) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(c.shown)) << r.out.toStdString();
    if (*c.output) {
      EXPECT_TRUE(QFile::exists(dir.file(c.output)));
    }
    EXPECT_FALSE(QFile::exists(dir.file("bad_ups.pdf")));
  }
}

// A message the start-up shows is printed and the run goes on: no one is
// there to click it away. The launcher says it cannot open the defaults file
// for anything there that is no regular file of at most the largest size,
// and so does the driver.
TEST(BenchDriver, PrintsAStartUpMessageAndGoesOn) {
  TempDir dir;
  const QString in = dir.file("six.pdf");
  ASSERT_TRUE(fixtures::writeUniform(in.toStdString(), 6, 200, 300));
  ASSERT_TRUE(QDir().mkpath(dir.dataFolder()));
  const QString defaults = QDir(dir.dataFolder()).filePath("defaults.txt");
  for (const file_kinds::ReadCase& c : file_kinds::kReadCases) {
    SCOPED_TRACE(c.what);
    file_kinds::place_unreadable(c, defaults, "default_font~Arial,Normal,10\n");
    QFile::remove(dir.file("six_ups.pdf"));
    const DriverRun r = run_driver({"--input", in, "--engine", "step", "--unit", "pt", "--set",
                                    "sh_wd=1000", "--set", "sh_ht=1000", "--set", "prt_wd=1000",
                                    "--set", "prt_ht=1000"});
    EXPECT_EQ(r.exit_code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("Unable to open defaults folder\r" + file_kinds::unread_reason(c) +
                                 "\n"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("six_ups.pdf")) << r.out.toStdString();
    EXPECT_TRUE(QFile::exists(dir.file("six_ups.pdf")));
  }
}

// The pages on each sheet side of a single-copy output, as sets.
std::vector<std::set<int>> pages_per_side(const QString& path) {
  std::vector<std::set<int>> sides;
  for (const imposed_pdf::Sheet& s : imposed_pdf::read_sheets(path)) {
    std::set<int> pages;
    for (const imposed_pdf::PlacedForm& f : s.forms) pages.insert(f.page);
    sides.push_back(pages);
  }
  return sides;
}

std::vector<std::set<int>> expected_sides(bool cut_stack) {
  std::vector<std::set<int>> sides;
  for (const std::vector<std::int64_t>& side : single::sheet_sides(2, 2, 16, 0, true, cut_stack))
    sides.push_back(std::set<int>(side.begin(), side.end()));
  return sides;
}

// "single-order" lays the pages out in page order, "single" cut and stacked,
// each with the settings given in points.
TEST(BenchDriver, SingleOrderRunsPageOrder) {
  ASSERT_NE(expected_sides(true), expected_sides(false));
  for (const bool order : {true, false}) {
    SCOPED_TRACE(order ? "single-order" : "single");
    TempDir dir;
    const QString in = dir.file("sixteen.pdf");
    ASSERT_TRUE(fixtures::writeUniform(in.toStdString(), 16, 200, 300));
    const DriverRun r = run_driver({"--input",  in,
                                    "--engine", order ? "single-order" : "single",
                                    "--unit",   "pt",
                                    "--set",    "sh_wd=1000",
                                    "--set",    "sh_ht=1000",
                                    "--set",    "prt_wd=1000",
                                    "--set",    "prt_ht=1000",
                                    "--set",    "rows=2",
                                    "--set",    "columns=2",
                                    "--set",    "duplex=1"});
    ASSERT_EQ(r.exit_code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("created")) << r.out.toStdString();
    EXPECT_EQ(pages_per_side(dir.file("sixteen_single.pdf")), expected_sides(!order));
  }
}

}  // namespace
