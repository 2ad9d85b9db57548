#include "info_bench.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <string>
#include <vector>

#include "child_process.h"
#include "common/module1.h"
#include "deep_tree_document.h"
#include "pdf_info/pdf_info.h"
#include "platform/pdf/document.h"
#include "platform/ui/scripted_dialogs.h"
#include "window_controls.h"

namespace {

// n pages under intermediate page tree nodes that hand down the media box and
// /Rotate; every third page has its own crop box, every fifth trim and bleed
// boxes, every seventh is turned, every eleventh is A5. Each page carries a
// small text drawing of its own.
bool generate_boxes(const std::string& path, int n) {
  try {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle font = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
    QPDFObjectHandle root = pdf.getRoot().getKey("/Pages");
    QPDFObjectHandle kids = QPDFObjectHandle::newArray();
    const int per_node = 50;
    for (int first = 1; first <= n; first += per_node) {
      QPDFObjectHandle node = pdf.makeIndirectObject(
          QPDFObjectHandle::parse("<< /Type /Pages /MediaBox [0 0 595.28 841.89] /Rotate 0 >>"));
      node.replaceKey("/Parent", root);
      QPDFObjectHandle node_kids = QPDFObjectHandle::newArray();
      const int last = std::min(n, first + per_node - 1);
      for (int i = first; i <= last; ++i) {
        std::string c = "BT /F1 12 Tf 72 760 Td (Page " + std::to_string(i) + ") Tj ET\n";
        for (int k = 0; k < 40; ++k)
          c += std::to_string(72 + k * 10) + " " + std::to_string(100 + (i * 7 + k * 13) % 600) +
               " m " + std::to_string(90 + k * 10) + " 700 l S\n";
        QPDFObjectHandle page =
            pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page >>"));
        page.replaceKey("/Parent", node);
        if (i % 11 == 0)
          page.replaceKey("/MediaBox", QPDFObjectHandle::parse("[0 0 419.53 595.28]"));
        if (i % 3 == 0) page.replaceKey("/CropBox", QPDFObjectHandle::parse("[10 10 400 580]"));
        if (i % 5 == 0) {
          page.replaceKey("/TrimBox", QPDFObjectHandle::parse("[8.5 8.5 410 586]"));
          page.replaceKey("/BleedBox", QPDFObjectHandle::parse("[0 0 419.53 595.28]"));
        }
        if (i % 7 == 0) page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(90));
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, c));
        auto resources = QPDFObjectHandle::parse("<< /Font << >> >>");
        resources.getKey("/Font").replaceKey("/F1", font);
        page.replaceKey("/Resources", resources);
        node_kids.appendItem(page);
      }
      node.replaceKey("/Kids", node_kids);
      node.replaceKey("/Count", QPDFObjectHandle::newInteger(last - first + 1));
      kids.appendItem(node);
    }
    root.replaceKey("/Kids", kids);
    root.replaceKey("/Count", QPDFObjectHandle::newInteger(n));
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

// The window as the launcher opens it in the preferred unit, with the shared
// PDF object in place.
pdf_info* open_window(const QString& unit = "mm") {
  Module1::pref_unit = unit;
  Module1::pdfo = pdf::MakeDocument();
  return pdf_info::get();
}

// The page size summary the window shows, lines ended by CR.
QString summary_shown(QWidget* window) {
  QString text = named<QTextEdit>(window, "content")->toPlainText();
  text.replace(u'\n', u'\r');
  return text;
}

// The page count the summary names; 0 when it names none.
qint64 page_count_shown(const QString& summary) {
  static const QRegularExpression count("Page Count : (\\d+)");
  const QRegularExpressionMatch m = count.match(summary);
  return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

// A run of a program in a child process: its wall time, peak memory and, when
// it prints one, the seconds it measured itself.
struct Run {
  bool ok = false;
  double seconds = 0;
  double wall = 0;
  long peak_kb = 0;
};

Run run(const std::vector<std::string>& argv) {
  const ChildRun child = run_child(argv);
  Run r;
  r.wall = child.wall;
  r.seconds = child.printed.empty() ? child.wall : std::atof(child.printed.c_str());
  r.peak_kb = child.peak_kb;
  // qpdf ends with 3 when it read the file but warned.
  r.ok = child.exit_code == 0 || child.exit_code == 3;
  return r;
}

Run best_of_three(const std::vector<std::string>& argv) {
  Run best;
  for (int i = 0; i < 3; ++i) {
    const Run r = run(argv);
    if (!r.ok) return r;
    if (i == 0 || r.wall < best.wall) best = r;
  }
  return best;
}

// One row: the window reading the input beside the qpdf run; the ratio of
// their times, or -1 when a run failed.
double measured_row(const char* self, int pages, const std::string& in,
                    const std::vector<std::string>& qpdf_run) {
  const Run window = best_of_three({self, "--measure-info", in});
  const Run qpdf = best_of_three(qpdf_run);
  if (!window.ok || !qpdf.ok) {
    std::fprintf(stderr, "the run on %d pages failed\n", pages);
    return -1;
  }
  // qpdf's time is its whole process; the window's reading is compared
  // with it, and the window's process time is shown beside.
  const double ratio = window.seconds / qpdf.wall;
  std::printf("%6d | %9.3f %9.3f %8.1f | %9.3f %8.1f | %6.2f\n", pages, window.seconds, window.wall,
              window.peak_kb / 1024.0, qpdf.wall, qpdf.peak_kb / 1024.0, ratio);
  std::fflush(stdout);
  return ratio;
}

}  // namespace

int info_input(const QString& file, const QString& unit,
               const std::vector<ControlSetting>& settings) {
  pdf_info* window = open_window(unit.isEmpty() ? QString("mm") : unit);
  if (!set_controls(window, settings)) {
    window->close();
    return 2;
  }
  ui::ScriptedDialogs dialogs;
  drop_on_action_button(window, file);
  // Every message shown, then the summary when the window shows one (a
  // rotation notice comes with a summary; a refusal leaves none).
  for (const QString& m : dialogs.messages) std::cout << m.toStdString() << "\n";
  const QString summary = summary_shown(window);
  std::cout << summary.toStdString() << std::flush;
  window->close();
  return summary.isEmpty() ? 1 : 0;
}

int info_measured(const QString& file) {
  ui::ScriptedDialogs dialogs;
  pdf_info* window = open_window();
  window->show();
  QElapsedTimer timer;
  timer.start();
  drop_on_action_button(window, file);
  const double seconds = timer.nsecsElapsed() / 1e9;
  const QString summary = summary_shown(window);
  const qint64 pages = page_count_shown(summary);
  const qsizetype lines = summary.count(u'\r');
  window->close();
  if (!dialogs.messages.isEmpty() || pages < 1 || lines < 1) {
    std::cerr << "unexpected result: " << dialogs.messages.join(" | ").toStdString() << "\n";
    return 1;
  }
  std::printf("%.6f\n", seconds);
  return 0;
}

int info_benchmark(const char* self) {
  QTemporaryDir dir;
  qputenv("XDG_DATA_HOME", dir.filePath("xdg").toUtf8());
  std::printf(
      "PDF information: a drop on the window until its summary shows, beside\n"
      "`qpdf --json --json-key=pages` on the same file (best of 3 runs)\n"
      "window s: drop to summary; process s: with the program's start-up\n\n");
  std::printf("%6s | %9s %9s %8s | %9s %8s | %6s\n", "pages", "window s", "process s", "peak MB",
              "qpdf s", "peak MB", "ratio");
  double ratio = 0;
  for (int n : {100, 1000}) {
    const std::string in = dir.filePath(QString("boxes_%1.pdf").arg(n)).toStdString();
    const std::string json = dir.filePath(QString("boxes_%1.json").arg(n)).toStdString();
    if (!generate_apart(generate_boxes, in, n)) return 1;
    ratio = measured_row(self, n, in, {"qpdf", "--json", "--json-key=pages", in, json});
    if (ratio < 0) return 1;
  }
  std::printf("time at 1000 pages: %.2f x the qpdf run (target at most 1.0): %s\n", ratio,
              ratio <= 1.0 ? "met" : "NOT MET");

  std::printf(
      "\nPages under a chain of %d page tree nodes (the root hands down the media box and the "
      "resources), beside `qpdf --check`\n",
      kDeepTreeNodes);
  for (int n : {20000, 50000}) {
    const std::string in = dir.filePath(QString("deep_%1.pdf").arg(n)).toStdString();
    if (!generate_apart(write_deep_tree_document, in, n)) return 1;
    if (measured_row(self, n, in, {"qpdf", "--check", in}) < 0) return 1;
  }
  return 0;
}
