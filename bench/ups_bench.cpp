// The multiple-up imposition benchmark (run through bench/run).
//
//   trelm_bench_ups [--engine step|turn|tumble]
//                                   generated inputs of 10, 100 and 1000 A4 pages,
//                                   then a running-text document of 10 and 1000
//                                   pages as a typesetting program writes it,
//                                   imposed through the multiple-up window on
//                                   sheets of 2 x 2 cells, beside
//                                   `qpdf --empty --pages`; then 20,000 and
//                                   50,000 pages under a chain of 999 page
//                                   tree nodes, beside `qpdf --check`
//   trelm_bench_ups --input FILE [--engine E] [--unit U] [--set NAME=VALUE]...
//                                   opens engine E's window (step, turn, tumble,
//                                   single, single-order, booklet, info) in
//                                   the preferred unit U, sets the named
//                                   controls in order as a user does, then
//                                   imposes FILE, answering Yes to every
//                                   question, and prints the result or
//                                   refusal; exits 0 when the output was
//                                   written, 1 when the job was refused or
//                                   failed, 2 when an argument or a setting
//                                   is refused
//   trelm_bench_ups --engine single  the same inputs laid out once each by
//                                   the single-copy window, duplex on sheets
//                                   of 2 x 2 cells, in cut-and-stack and in
//                                   page order
//   trelm_bench_ups --engine booklet the same inputs imposed through the
//                                   booklet window as one saddle-stitched
//                                   section, Hor, with cut marks and creep
//   trelm_bench_ups --text-document FILE PAGES
//                                   writes the running-text document only
//
// Each measured run is a child process of its own, so that its peak memory is
// its own; the parent reads it from the child's resource usage.
// BENCH_NO_MALLOPT=1 leaves glibc's heap settings at their defaults, to compare.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <malloc.h>
#include <optional>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "booklet/centre_pin.h"
#include "child_process.h"
#include "common/measure.h"
#include "common/memory_tuning.h"
#include "common/module1.h"
#include "common/process_signals.h"
#include "common/text_functions.h"
#include "deep_tree_document.h"
#include "info_bench.h"
#include "multiple_up/ups.h"
#include "platform/pdf/document.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/launcher/preferences.h"
#include "shell/launcher/startup.h"
#include "single_copy/single_copy.h"
#include "text_document.h"
#include "window_controls.h"

namespace {

// --- Inputs -------------------------------------------------------------------

// n A4 pages, each with its own compressed drawing, text and picture, as a
// page from a layout program would carry.
bool generate(const std::string& path, int n) {
  try {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    QPDFPageDocumentHelper pages(pdf);
    for (int i = 1; i <= n; ++i) {
      std::string c =
          "1 1 0.85 rg 0 0 595.28 841.89 re f\n1 0 0 rg 0 0 119 119 re f\n"
          "0 0 1 rg 476.28 722.89 119 119 re f\n"
          "q 200 0 0 200 200 320 cm /Im1 Do Q\n0 g\n";
      for (int line = 0; line < 120; ++line) {
        c += "BT /F1 6 Tf 40 " + std::to_string(800 - line * 6) + " Td (Page " + std::to_string(i) +
             ", line " + std::to_string(line) +
             ": The quick brown fox jumps over the lazy dog.) Tj ET\n";
      }
      for (int k = 0; k < 200; ++k) {
        c += std::to_string(60 + (i * 7 + k * 13) % 400) + " " +
             std::to_string(40 + (i * 11 + k * 17) % 700) + " m " +
             std::to_string(80 + (i * 5 + k * 19) % 400) + " " +
             std::to_string(60 + (i * 3 + k * 23) % 700) + " l S\n";
      }
      // A 96 x 96 picture of the page's own.
      std::string pixels(96 * 96 * 3, '\0');
      for (size_t p = 0; p < pixels.size(); ++p)
        pixels[p] = static_cast<char>((p * 31 + static_cast<size_t>(i) * 97 + (p / 288) * 7) % 251);
      QPDFObjectHandle image = QPDFObjectHandle::newStream(&pdf, pixels);
      image.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
      image.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
      image.getDict().replaceKey("/Width", QPDFObjectHandle::newInteger(96));
      image.getDict().replaceKey("/Height", QPDFObjectHandle::newInteger(96));
      image.getDict().replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceRGB"));
      image.getDict().replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));

      QPDFObjectHandle page = pdf.makeIndirectObject(
          QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 595.28 841.89] >>"));
      page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, c));
      auto resources = QPDFObjectHandle::parse("<< /Font << >> /XObject << >> >>");
      resources.getKey("/Font").replaceKey("/F1", font);
      resources.getKey("/XObject").replaceKey("/Im1", image);
      page.replaceKey("/Resources", resources);
      pages.addPage(QPDFPageObjectHelper(page), false);
    }
    QPDFWriter w(pdf, path.c_str());
    w.setCompressStreams(true);
    w.setObjectStreamMode(qpdf_o_generate);
    w.write();
    return true;
  } catch (const std::exception& e) {
    std::cerr << "cannot write " << path << ": " << e.what() << "\n";
    return false;
  }
}

// --- The window, headless ----------------------------------------------------------

void print_messages(const QStringList& messages) {
  for (const QString& m : messages) std::cout << m.toStdString() << "\n";
}

// The launcher's start-up as far as a job needs it, reading (never writing)
// the data folder: preferred unit, size tolerance, presets and default font.
// A message the start-up shows (a defaults file it cannot read) is printed,
// as the job's own are, and the run goes on: nobody is there to click it.
void start_like_the_launcher() {
  ui::ScriptedDialogs dialogs;
  Module1::pref_unit = "mm";
  Module1::size_tol = 1.0;
  const QDir data(startup::data_folder_path());
  Module1::defaults_folder = data.filePath("defaults.txt");
  Module1::pref_folder = data.filePath("pref.txt");
  bool readable = false;
  const QString line = preferences::read_first_line(Module1::pref_folder, &readable);
  for (const preferences::Item& item : preferences::parse_line(line)) {
    if (item.key.compare("pref_unit", Qt::CaseInsensitive) == 0) Module1::pref_unit = item.value;
    if (item.key.compare("tolerance", Qt::CaseInsensitive) == 0)
      Module1::size_tol = leading_number(item.value);
  }
  // Whatever is there: a folder, a FIFO or a device gets the launcher's
  // message as a file too large does, and nothing there gets none.
  Module1::scan_defaults();
  Module1::fonts = startup::embeddable_fonts();
  if (Module1::default_font.isEmpty())
    Module1::default_font = startup::choose_embeddable_default_font(Module1::fonts);
  Module1::pdfo = pdf::MakeDocument();
  print_messages(dialogs.questions + dialogs.messages);
}

// What a job showed, and whether it wrote its output.
struct JobResult {
  QStringList shown;  // every question and message, in that order
  bool written = false;
};

// Drops the file on the window's action button, answering Yes to every
// question. A job asks to open the output it has just written, and only
// that, when the preferences say so: they say so here, and the request
// (answered without opening anything) tells a written output from a
// refusal or a failure, whatever the messages say.
JobResult impose(QWidget* window, const QString& file) {
  ui::ScriptedDialogs dialogs;
  dialogs.answers.assign(16, true);
  const bool view = std::exchange(Module1::view_imposed, true);
  drop_on_action_button(window, file);
  Module1::view_imposed = view;
  return {dialogs.questions + dialogs.messages, !dialogs.opened_with_default_app.isEmpty()};
}

bool is_single(const QString& engine) { return engine.startsWith("single"); }
// "booklet-flat" (measured only) is the booklet without creep.
bool is_booklet(const QString& engine) { return engine.startsWith("booklet"); }

// One imposition of --input FILE: the engine, the preferred unit (empty: as
// the preferences file says) and the controls to set, in order.
struct InputRun {
  QString file;
  QString engine = "step";
  QString unit;
  std::vector<ControlSetting> settings;
};

// Ticks the engine's box as the user does; false for an unknown name.
bool choose_engine(ups* window, const QString& engine) {
  if (engine == "turn")
    named<QCheckBox>(window, "turn")->setChecked(true);
  else if (engine == "tumble")
    named<QCheckBox>(window, "tumble")->setChecked(true);
  else if (engine != "step") {
    std::cerr << "unknown engine " << engine.toStdString() << " (step, turn, tumble or single)\n";
    return false;
  }
  return true;
}

// The tick box that names an engine whose state no longer matches the engine
// asked for after the settings, or the empty text. The multiple-up window
// runs the engine its boxes tick; the page order runs with Cut && Stack off.
QString engine_contradiction(QWidget* window, const QString& engine) {
  if (engine == "step" || engine == "turn" || engine == "tumble") {
    for (const char* box : {"turn", "tumble"})
      if (named<QCheckBox>(window, box)->isChecked() != (engine == box)) return box;
  }
  if (engine == "single-order" && named<QCheckBox>(window, "cut_stack")->isChecked())
    return "cut_stack";
  return {};
}

// Sets the controls in the order given; false after the message that names
// the first that cannot be set, or a setting that contradicts the engine.
bool apply_settings(QWidget* window, const QString& engine, const InputRun& run) {
  if (!set_controls(window, run.settings)) return false;
  if (const QString box = engine_contradiction(window, engine); !box.isEmpty()) {
    std::cerr << "bench/run: the settings leave " << box.toStdString() << " "
              << (named<QCheckBox>(window, box.toUtf8().constData())->isChecked() ? "ticked"
                                                                                  : "not ticked")
              << ", which contradicts --engine " << engine.toStdString() << "\n";
    return false;
  }
  return true;
}

// Sets the controls, then drops the file: 0 when the job wrote its output,
// 1 when it was refused or failed, 2 when a setting was refused (the window
// closes without a job).
int set_and_impose(QWidget* window, const QString& engine, const InputRun& run) {
  int status = 2;
  if (apply_settings(window, engine, run)) {
    const JobResult job = impose(window, run.file);
    print_messages(job.shown);
    status = job.written ? 0 : 1;
  }
  window->close();
  return status;
}

// --input FILE [--engine E] [--unit U] [--set NAME=VALUE]...; none after
// the problem, which names the argument.
std::optional<InputRun> parse_input_run(const std::vector<std::string>& args, QString* problem) {
  static const QStringList engines = {"step",         "turn",    "tumble", "single",
                                      "single-order", "booklet", "info"};
  static const QStringList units = {"mm", "in", "cm", "pt"};
  InputRun run;
  run.file = QString::fromStdString(args[1]);
  bool engine_given = false, unit_given = false;
  for (std::size_t i = 2; i < args.size(); i += 2) {
    const QString option = QString::fromStdString(args[i]);
    if (i + 1 >= args.size()) {
      *problem = option + " needs a value";
      return std::nullopt;
    }
    const QString value = QString::fromStdString(args[i + 1]);
    if (option == "--engine" && !engine_given) {
      if (!engines.contains(value)) {
        *problem = "unknown engine " + value + " (" + engines.join(", ") + ")";
        return std::nullopt;
      }
      run.engine = value;
      engine_given = true;
    } else if (option == "--unit" && !unit_given) {
      if (!units.contains(value)) {
        *problem = "unknown unit " + value + " (" + units.join(", ") + ")";
        return std::nullopt;
      }
      run.unit = value;
      unit_given = true;
    } else if (option == "--set") {
      const std::optional<ControlSetting> setting = parse_setting(value);
      if (!setting) {
        *problem = "--set " + value + " is not NAME=VALUE";
        return std::nullopt;
      }
      run.settings.push_back(*setting);
    } else {
      *problem = "unexpected argument " + option;
      return std::nullopt;
    }
  }
  return run;
}

int run_input(const InputRun& run) {
  start_like_the_launcher();
  if (!run.unit.isEmpty()) Module1::pref_unit = run.unit;
  const QString& engine = run.engine;
  if (is_single(engine)) {
    single_copy* window = single_copy::get();
    // The page order is the window's with Cut && Stack not ticked.
    if (engine == "single-order") named<QCheckBox>(window, "cut_stack")->setChecked(false);
    return set_and_impose(window, engine, run);
  }
  if (is_booklet(engine)) return set_and_impose(centre_pin::get(), engine, run);
  ups* window = ups::get();
  if (!choose_engine(window, engine)) {
    window->close();
    return 2;
  }
  return set_and_impose(window, engine, run);
}

// The shared state of a measured run, set before its window opens.
void measured_state() {
  Module1::pref_unit = "pt";
  Module1::size_tol = 1.0;
  Module1::default_font = "DejaVu Sans";
  Module1::pdfo = pdf::MakeDocument();
}

// Prints the job's seconds when its result holds `expected`.
int report(const QStringList& messages, double seconds, const QString& expected) {
  if (messages.isEmpty() || !messages.back().contains(expected)) {
    std::cerr << "unexpected result: " << messages.join(" | ").toStdString() << "\n";
    return 1;
  }
  std::printf("%.6f\n", seconds);
  return 0;
}

// The sheet of 2 x 2 A4 cells every measured run imposes on, in points.
void two_by_two_sheet(QWidget* window) {
  named<QLineEdit>(window, "sh_wd")->setText("1250");
  named<QLineEdit>(window, "prt_wd")->setText("1250");
  named<QLineEdit>(window, "sh_ht")->setText("1750");
  named<QLineEdit>(window, "prt_ht")->setText("1750");
}

// One measured imposition; prints the job's seconds when its result message
// holds `expected`.
int measured(QWidget* window, const QString& file, const QString& expected) {
  two_by_two_sheet(window);
  QElapsedTimer timer;
  timer.start();
  const QStringList messages = impose(window, file).shown;
  const double seconds = timer.nsecsElapsed() / 1e9;
  window->close();
  return report(messages, seconds, expected);
}

// One measured imposition on sheets of 2 x 2 A4 cells; prints the job's seconds.
int run_measured(const QString& file, const QString& engine) {
  measured_state();
  if (is_single(engine)) {
    // Duplex as the window opens; "single-order" lays the pages out in page order.
    single_copy* window = single_copy::get();
    named<QCheckBox>(window, "cut_stack")->setChecked(engine != "single-order");
    return measured(window, file, "created.");
  }
  if (is_booklet(engine)) {
    // Saddle stitch, Hor, with cut marks, the slug line and creep (not in
    // "booklet-flat").
    centre_pin* booklet = centre_pin::get();
    named<QCheckBox>(booklet, "cut_marks")->setChecked(true);
    named<QLineEdit>(booklet, "thick")->setText(engine == "booklet" ? "0.2" : "0");
    named<QLineEdit>(booklet, "desc")->setText("[filename] [date]");
    QElapsedTimer timer;
    timer.start();
    const QStringList messages = impose(booklet, file).shown;
    const double seconds = timer.nsecsElapsed() / 1e9;
    booklet->close();
    return report(messages, seconds, "created.");
  }
  ups* window = ups::get();
  if (!choose_engine(window, engine)) return 2;
  return measured(window, file, "2 columns and 2 rows");
}

// --- Measuring child processes --------------------------------------------------

struct Measure {
  double seconds = 0;  // the job's own time when the process reports one, else its wall time
  double wall = 0;     // wall time of the whole process, start-up included
  long peak_kb = 0;    // peak resident memory
  long long out_bytes = 0;
  bool ok = false;
};

Measure measure(const std::vector<std::string>& argv, const std::string& out) {
  Measure m;
  std::remove(out.c_str());
  const ChildRun run = run_child(argv);
  m.wall = run.wall;
  // A measured child prints its seconds and nothing else; what qpdf prints
  // (`qpdf --check` says what it found) is no time.
  char* end = nullptr;
  const double printed = std::strtod(run.printed.c_str(), &end);
  const bool timed = end != run.printed.c_str() &&
                     std::string_view(end).find_first_not_of(" \n") == std::string_view::npos;
  m.seconds = timed ? printed : run.wall;
  m.peak_kb = run.peak_kb;
  m.ok = run.exit_code == 0;
  m.out_bytes = QFileInfo(QString::fromStdString(out)).size();
  return m;
}

// The best of a few runs (the least disturbed by the rest of the machine).
Measure best_of(int runs, const std::vector<std::string>& argv, const std::string& out) {
  Measure best;
  for (int i = 0; i < runs; ++i) {
    const Measure m = measure(argv, out);
    if (!m.ok) return m;
    if (i == 0 || m.seconds < best.seconds) best = m;
  }
  return best;
}

struct Row {
  int pages;
  Measure engine, qpdf;
};

// The qpdf run an engine is measured against: on input `in`, writing `copy`
// when it writes anything.
using QpdfRun = std::vector<std::string> (*)(const std::string& in, const std::string& copy);
std::vector<std::string> qpdf_copy(const std::string& in, const std::string& copy) {
  return {"qpdf", "--empty", "--pages", in, "--", copy};
}
std::vector<std::string> qpdf_check(const std::string& in, const std::string&) {
  return {"qpdf", "--check", in};
}

// One table: the inputs that make(path, pages) writes, imposed by the engine
// and run through qpdf (copied, unless told otherwise); empty when a run
// failed.
std::vector<Row> run_rows(const char* self, const std::string& engine, const QTemporaryDir& dir,
                          const QString& name, const std::vector<int>& sizes,
                          bool (*make)(const std::string&, int), QpdfRun qpdf = qpdf_copy) {
  std::printf("%6s | %9s %9s %8s %8s %7s | %9s %8s %8s %7s | %6s\n", "pages", "engine s",
              "process s", "pages/s", "peak MB", "out MB", "qpdf s", "pages/s", "peak MB", "out MB",
              "ratio");
  std::vector<Row> rows;
  for (int n : sizes) {
    const std::string in = dir.filePath(QString("%1_%2.pdf").arg(name).arg(n)).toStdString();
    const QString suffix = is_single(QString::fromStdString(engine))    ? "_single"
                           : is_booklet(QString::fromStdString(engine)) ? "_imposed"
                                                                        : "_ups";
    const std::string out =
        dir.filePath(QString("%1_%2%3.pdf").arg(name).arg(n).arg(suffix)).toStdString();
    const std::string copy = dir.filePath(QString("%1_%2_copy.pdf").arg(name).arg(n)).toStdString();
    if (!generate_apart(make, in, n)) return {};
    Row r{n, best_of(3, {self, "--measure", in, engine}, out), best_of(3, qpdf(in, copy), copy)};
    if (!r.engine.ok || !r.qpdf.ok) {
      std::fprintf(stderr, "the run on %d pages failed\n", n);
      return {};
    }
    std::printf("%6d | %9.3f %9.3f %8.0f %8.1f %7.2f | %9.3f %8.0f %8.1f %7.2f | %6.2f\n", n,
                r.engine.seconds, r.engine.wall, n / r.engine.seconds, r.engine.peak_kb / 1024.0,
                r.engine.out_bytes / 1048576.0, r.qpdf.seconds, n / r.qpdf.seconds,
                r.qpdf.peak_kb / 1024.0, r.qpdf.out_bytes / 1048576.0,
                r.engine.seconds / r.qpdf.seconds);
    std::fflush(stdout);
    rows.push_back(r);
  }
  return rows;
}

// Time at the largest input against the qpdf copy's, and the growth of peak
// memory from the smallest to the largest against the copy's growth times
// memory_factor.
void verdict(const std::vector<Row>& rows, double time_target, double memory_factor) {
  const Row& small = rows.front();
  const Row& large = rows.back();
  const double ratio = large.engine.seconds / large.qpdf.seconds;
  const double growth = (large.engine.peak_kb - small.engine.peak_kb) / 1024.0;
  const double qpdf_growth = (large.qpdf.peak_kb - small.qpdf.peak_kb) / 1024.0;
  std::printf("time at %d pages: %.2f x the qpdf copy (target at most %.1f): %s\n", large.pages,
              ratio, time_target, ratio <= time_target ? "met" : "NOT MET");
  std::printf(
      "peak memory growth %d -> %d pages: %.1f MB, qpdf copy %.1f MB (target at most "
      "%s): %s\n",
      small.pages, large.pages, growth, qpdf_growth, memory_factor == 1 ? "the same" : "twice",
      growth <= memory_factor * std::max(qpdf_growth, 0.0) ? "met" : "NOT MET");
}

// The running-text document of 10 and 1000 pages imposed by the engine and
// copied by qpdf; false when a run failed.
bool run_text_rows(const char* self, const std::string& engine, const QTemporaryDir& dir) {
  std::printf(
      "\nRunning text as a typesetting program writes it: subset fonts and pictures shared "
      "by all pages, a table every fourth page\n");
  const std::vector<Row> text =
      run_rows(self, engine, dir, "text", {10, 1000}, write_text_document);
  if (text.empty()) return false;
  verdict(text, 1.2, 1);
  return true;
}

// Pages hanging deep in their page tree, imposed by the engine and checked by
// `qpdf --check`, which reads every object; false when a run failed.
bool run_deep_tree_rows(const char* self, const std::string& engine, const QTemporaryDir& dir,
                        const char* note = "") {
  std::printf(
      "\nPages under a chain of %d page tree nodes (the root hands down the media box and the "
      "resources), beside `qpdf --check`%s\n",
      kDeepTreeNodes, note);
  return !run_rows(self, engine, dir, "deep", {20000, 50000}, write_deep_tree_document, qpdf_check)
              .empty();
}

// Data and runtime folders of this process and its children inside dir,
// never the user's own.
void isolate(const QTemporaryDir& dir) {
  qputenv("XDG_DATA_HOME", dir.filePath("xdg").toUtf8());
  QDir().mkpath(dir.filePath("runtime"));
  QFile::setPermissions(dir.filePath("runtime"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", dir.filePath("runtime").toUtf8());
}

// The single copy: each page once, duplex on sheets of 2 x 2 cells, in both
// orders; the time of a run at most 1.3 times the qpdf copy's, and its peak
// memory growing no more than the copy's.
int run_single_benchmark(const char* self) {
  QTemporaryDir dir;
  isolate(dir);
  std::printf(
      "Single copy, A4 pages duplex on sheets of 2 x 2 cells (best of 3 runs)\n"
      "engine s: the job from drop to result; process s: with the program's start-up\n");
  for (const char* order : {"single-stack", "single-order"}) {
    std::printf(
        "\n%s order, generated pages: a drawing, 120 lines of text and a picture of "
        "their own on each\n",
        std::string(order) == "single-stack" ? "Cut-and-stack" : "Page");
    const std::vector<Row> rows = run_rows(self, order, dir, order, {10, 100, 1000}, generate);
    if (rows.empty()) return 1;
    verdict(rows, 1.3, 1);
    if (!run_text_rows(self, order, dir)) return 1;
  }
  return run_deep_tree_rows(self, "single-stack", dir) ? 0 : 1;
}

// The booklet: one saddle-stitched section, Hor, cut marks and creep; the
// time of a run at most 1.3 times the qpdf copy's, and its peak memory
// growing no more than the copy's.
int run_booklet_benchmark(const char* self) {
  QTemporaryDir dir;
  isolate(dir);
  std::printf(
      "Booklet, A4 pages saddle stitched, Hor, with cut marks, slug line and creep (best "
      "of 3 runs)\n"
      "engine s: the job from drop to result; process s: with the program's start-up\n\n");
  std::printf("Generated pages: a drawing, 120 lines of text and a picture of their own on each\n");
  const std::vector<Row> rows = run_rows(self, "booklet", dir, "a4", {10, 100, 1000}, generate);
  if (rows.empty()) return 1;
  verdict(rows, 1.3, 1);
  return run_text_rows(self, "booklet", dir) &&
                 run_deep_tree_rows(self, "booklet-flat", dir,
                                    ", without creep (over thousands of sheets it would pass "
                                    "the width of the pages)")
             ? 0
             : 1;
}

int run_benchmark(const char* self, const std::string& engine) {
  QTemporaryDir dir;
  isolate(dir);
  const char* title = engine == "turn"     ? "work and turn"
                      : engine == "tumble" ? "work and tumble"
                                           : "step and repeat";
  std::printf(
      "Multiple-up %s, A4 pages on sheets of 2 x 2 cells (best of 3 runs)\n"
      "engine s: the job from drop to result; process s: with the program's start-up\n\n",
      title);
  std::printf(
      "Generated pages: a drawing, 120 lines of text in a standard font and a picture of "
      "their own on each\n");
  const std::vector<Row> drawn = run_rows(self, engine, dir, "a4", {10, 100, 1000}, generate);
  if (drawn.empty()) return 1;
  verdict(drawn, 1.5, 2);
  return run_text_rows(self, engine, dir) && run_deep_tree_rows(self, engine, dir) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  set_up_signals();
  if (!getenv("BENCH_NO_MALLOPT")) keep_freed_memory();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return run_benchmark(argv[0], "step");
  if (args.size() == 2 && args[0] == "--engine") {
    if (args[1] == "single") return run_single_benchmark(argv[0]);
    if (args[1] == "info") return info_benchmark(argv[0]);
    if (args[1] == "booklet") return run_booklet_benchmark(argv[0]);
    if (args[1] != "step" && args[1] != "turn" && args[1] != "tumble") return 2;
    return run_benchmark(argv[0], args[1]);
  }

  QApplication app(argc, argv);
  if (args.size() == 3 && args[0] == "--text-document")
    return write_text_document(args[1], std::atoi(args[2].c_str())) ? 0 : 1;
  if (args.size() == 3 && args[0] == "--measure")
    return run_measured(QString::fromStdString(args[1]), QString::fromStdString(args[2]));
  if (args.size() == 2 && args[0] == "--measure-info")
    return info_measured(QString::fromStdString(args[1]));
  if (args.size() >= 2 && args[0] == "--input") {
    QString problem;
    const std::optional<InputRun> run = parse_input_run(args, &problem);
    if (!run) {
      std::cerr << "bench/run: " << problem.toStdString() << "\n";
      return 2;
    }
    const int code =
        run->engine == "info" ? info_input(run->file, run->unit, run->settings) : run_input(*run);
    // A closed window deletes itself once its deferred deletion runs: now,
    // so that the program ends with nothing left over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
  }
  std::cerr << "usage: bench/run [--engine step|turn|tumble|single|info|booklet]\n"
               "       bench/run --input FILE [--engine "
               "step|turn|tumble|single|single-order|booklet|info]\n"
               "                 [--unit mm|in|cm|pt] [--set NAME=VALUE]...\n";
  return 2;
}
