// Where and how much a test lets the program write: the folder for
// temporary files ($TMPDIR) for a while, and a limit on the size of any file
// this process writes, so that a write fails partway even for root.
#pragma once

#include <QByteArray>
#include <QString>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

// TMPDIR names the folder while this lives.
class TemporaryFilesIn {
 public:
  explicit TemporaryFilesIn(const QString& folder)
      : had_(qEnvironmentVariableIsSet("TMPDIR")), old_(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", folder.toUtf8());
  }
  ~TemporaryFilesIn() {
    if (had_)
      qputenv("TMPDIR", old_);
    else
      qunsetenv("TMPDIR");
  }
  TemporaryFilesIn(const TemporaryFilesIn&) = delete;
  TemporaryFilesIn& operator=(const TemporaryFilesIn&) = delete;

  // Whether the folder's file system makes unnamed files (O_TMPFILE).
  static bool UnnamedFilesIn(const QString& folder) {
    const int fd = ::open(folder.toUtf8().constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  }

 private:
  bool had_;
  QByteArray old_;
};

// No file this process writes grows beyond `bytes` while this lives: a
// write past the limit fails with EFBIG ("File too large").
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};
