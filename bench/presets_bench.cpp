// The presets benchmark: how long the defaults file takes to read and to
// show, from a handful of presets to the largest defaults file the program
// reads, and how quickly what is no defaults file is refused.
//
//   trelm_bench_presets        (scripts/build --target trelm_bench_presets;
//                               build/bench/trelm_bench_presets)
//
// For each generated defaults file: the start-up reading, the opening of the
// defaults window (the list of every preset) and of the multiple-up window
// (its sheet-size popup). Then files far larger than any defaults file, and
// a FIFO, as the start-up reading and the import meet them. Times should grow
// in step with the number of presets, and a refusal take no time at all.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

#include "common/defaults_file.h"
#include "common/module1.h"
#include "common/text_functions.h"
#include "defaults/defaults.h"
#include "multiple_up/ups.h"
#include "platform/ui/scripted_dialogs.h"

namespace {

double milliseconds(const std::function<void()>& run) {
  QElapsedTimer timer;
  timer.start();
  run();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// A defaults file of n sheet presets as the defaults window writes them.
QByteArray defaults_file_of(int n) {
  defaults_file::Presets presets;
  for (int i = 0; i < n; ++i) {
    const QString name = "Sheet " + QString::number(i);
    defaults_file::RecordValues v;
    v.pref_unit = "mm";
    v.sh_wd = "320.00";
    v.sh_ht = "450.00";
    v.prt_wd = "315.00";
    v.prt_ht = "440.00";
    v.bleed = "3.00";
    v.bleed_length = "5.00";
    v.bleed_offset = "1.00";
    v.cut_mark_color = "Black";
    presets.sheet_names << name;
    presets.sheet_records << defaults_file::make_record(name, v);
  }
  return defaults_file::compose({"DejaVu Sans", "Normal", 10}, presets);
}

void close_windows() {
  if (defaults* w = defaults::existing()) delete w;
  if (ups* w = ups::existing()) delete w;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Module1::openwindows.clear();
}

void bench_presets(const QString& path, int n) {
  const QByteArray bytes = defaults_file_of(n);
  if (bytes.size() > kLargestDataFile) return;
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return;
  }
  const double scan = milliseconds([] { Module1::scan_defaults(); });
  const qsizetype read = Module1::default_group_name.size();
  const double window = milliseconds([] {
    Module1::openwindows.append("defaults");
    defaults::get();
  });
  close_windows();
  const double popup = milliseconds([] {
    Module1::openwindows.append("ups");
    ups::get();
  });
  close_windows();
  std::printf(
      "%8d presets %7.2f MB  read %6lld  start-up %8.1f ms  defaults window %8.1f ms"
      "  multiple-up window %8.1f ms\n",
      n, static_cast<double>(bytes.size()) / 1e6, static_cast<long long>(read), scan, window,
      popup);
}

void bench_refusal(const QString& what, const QString& path) {
  ui::ScriptedDialogs dialogs;
  const double scan = milliseconds([] { Module1::scan_defaults(); });
  defaults_file::Content content;
  defaults_file::ReadStatus status = defaults_file::ReadStatus::ok;
  const double import =
      milliseconds([&] { status = defaults_file::read_exchange(path, &content); });
  std::printf("%-34s start-up %8.1f ms (%s)  import %8.1f ms (%s)\n", qPrintable(what), scan,
              dialogs.messages.isEmpty() ? "read" : "refused", import,
              status == defaults_file::ReadStatus::unreadable ? "refused" : "read");
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QApplication app(argc, argv);
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  Module1::pref_unit = "mm";
  Module1::unit_array = {"mm", "in", "cm", "pt"};
  Module1::fonts = {"DejaVu Sans"};
  Module1::font_types = {"Normal", "Bold", "Italic", "BoldItalic"};
  Module1::defaults_folder = dir.filePath("defaults.txt");

  for (int n : {10, 1000, 3000, 6000, 11000}) bench_presets(Module1::defaults_folder, n);

  // Far beyond any defaults file: a 20 MB line, a 100 MB file, a device, a FIFO.
  const QString path = Module1::defaults_folder;
  QFile::remove(path);
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    const QByteArray block(1 << 20, ':');
    for (int i = 0; i < 20; ++i) file.write(block);
  }
  bench_refusal("a 20 MB line of \":\"", path);
  {
    QFile file(path);
    if (!file.open(QIODevice::Append)) return 1;
    const QByteArray block = defaults_file_of(2000);
    while (file.size() < 100'000'000) file.write(block);
  }
  bench_refusal("a 100 MB file", path);
  QFile::remove(path);
  QFile::link("/dev/zero", path);
  bench_refusal("a link to /dev/zero", path);
  QFile::remove(path);
  ::mkfifo(QFile::encodeName(path).constData(), 0600);
  bench_refusal("a FIFO", path);

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory %ld MB\n", usage.ru_maxrss / 1024);
  return 0;
}
