// A fake desktop launcher (xdg-open) in a folder put first in PATH: it
// records its arguments and its process id, then ends with its status, at
// once or, when held, once the test releases it (a viewer the user closes).
// It records too the signals it started with blocked and ignored. A held
// one ends too once its folder is gone, so that no test leaves it behind.
// It reads and writes no terminal.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <cerrno>
#include <csignal>
#include <sys/types.h>

#include "support/temp_dir.h"

// True while the process exists, even ended and not yet reaped.
inline bool processExists(pid_t pid) { return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM); }

// True while the process runs: it exists and has not ended.
inline bool processRuns(pid_t pid) {
  const QByteArray stat = readAll(QString("/proc/%1/stat").arg(pid));
  const qsizetype end_of_name = stat.lastIndexOf(')');
  return end_of_name > 0 && stat.size() > end_of_name + 2 && stat[end_of_name + 2] != 'Z' &&
         stat[end_of_name + 2] != 'X';
}

class FakeLauncher {
 public:
  FakeLauncher(const QString& folder, int status, bool held)
      : folder_(folder), old_path_(qgetenv("PATH")) {
    QDir().mkpath(folder);
    const QString script =
        QString(
            "#!/bin/sh\n"
            "exec >/dev/null 2>&1\n"
            "printf '%s\\n' \"$@\" > '%1'\n"
            "while read -r key value; do case $key in SigBlk:|SigIgn:)"
            " echo \"$key $value\";; esac; done < /proc/$$/status > '%2'\n"
            "echo $$ > '%3'\n"
            "%4"
            "exit %5\n")
            .arg(file("arguments"), file("signals"), file("pid"),
                 held ? QString("while [ ! -e '%1' ] && [ -d '%2' ]; do sleep 0.05; done\n")
                            .arg(file("released"), folder)
                      : QString())
            .arg(status);
    writeAll(file("xdg-open"), script.toUtf8());
    QFile::setPermissions(file("xdg-open"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(folder) + ":" + old_path_);
  }
  ~FakeLauncher() {
    release();
    qputenv("PATH", old_path_);
  }

  QString file(const QString& name) const { return QDir(folder_).filePath(name); }

  // Its process id once it has recorded it (events are processed meanwhile),
  // or -1 when it did not run within a minute.
  pid_t pid() const {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
      const QByteArray recorded = readAll(file("pid"));
      if (recorded.endsWith('\n')) return recorded.trimmed().toInt();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return -1;
  }
  QByteArray arguments() const { return readAll(file("arguments")); }
  // The signal mask it started with (hexadecimal, as the kernel shows it:
  // bit n - 1 for signal n), and the signals it ignored.
  quint64 startMask(const char* which = "SigBlk:") const {
    for (const QByteArray& line : readAll(file("signals")).split('\n'))
      if (line.startsWith(which))
        return line.mid(qstrlen(which)).trimmed().toULongLong(nullptr, 16);
    return ~0ull;
  }
  quint64 startIgnored() const { return startMask("SigIgn:"); }

  // Lets a held launcher end.
  void release() const { writeAll(file("released"), ""); }
  // Lets a held launcher end and waits (up to a minute) until it has.
  void releaseAndWait(pid_t pid) const {
    release();
    QElapsedTimer waited;
    waited.start();
    while (processRuns(pid) && waited.elapsed() < 60000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }

 private:
  QString folder_;
  QByteArray old_path_;
};
