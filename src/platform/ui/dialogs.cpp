#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ui {

namespace {

Dialogs* g_installed = nullptr;

QtDialogs& qtDialogs() {
  static QtDialogs d;
  return d;
}

// A message box belongs to the window the user is looking at: the modal
// window in front, else the active window.
QWidget* dialogParent() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  return QApplication::activeWindow();
}

// Callers join the lines of a message with CR (as the data files do); a
// label would show a lone CR as a blank, so every line end becomes LF.
QString displayText(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

// A message box with the text shown as it is (a file name with "<" in it is
// no markup) and the given buttons; true exactly when the accept button ended
// it (the reject button, Escape, the close box or a close by code give false).
bool runMessageBox(const QString& text, const QString& accept_caption,
                   const QString& reject_caption) {
  // Held by QPointer: the box lives on the heap so that a parent closed while
  // it is up takes the box with it instead of leaving a dangling object.
  QPointer<QMessageBox> box = new QMessageBox(dialogParent());
  box->setTextFormat(Qt::PlainText);
  box->setText(displayText(text));
  QPushButton* accept = box->addButton(accept_caption, QMessageBox::AcceptRole);
  box->setDefaultButton(accept);
  if (!reject_caption.isEmpty()) {
    QPushButton* reject = box->addButton(reject_caption, QMessageBox::RejectRole);
    box->setEscapeButton(reject);
  } else {
    box->setEscapeButton(accept);
  }
  box->exec();
  if (!box) return false;
  const bool accepted = box->clickedButton() == accept;
  delete box;
  return accepted;
}

// Shows a file chooser set up by the caller; the chosen paths, empty when
// cancelled.
QStringList runFileDialog(QFileDialog* raw) {
  QPointer<QFileDialog> dialog = raw;
  dialog->setModal(true);
  const bool accepted = dialog->exec() == QDialog::Accepted;
  if (!dialog) return {};
  QStringList files = accepted ? dialog->selectedFiles() : QStringList();
  delete dialog;
  for (QString& f : files) f = QFileInfo(f).absoluteFilePath();
  return files;
}

// Starts program with arg as its one argument (no shell reads it, so no
// character of a file name can be taken as a command), apart from this
// program: in a session of its own, so that neither a terminal's hang-up, nor
// Ctrl-C, nor this program's end reaches it; with no signal blocked and every
// signal's default action (this program ignores SIGXFSZ, and a viewer must
// not); reading nothing, and holding none of this program's files beyond its
// output and error output. Its process id, or -1 when it could not be started.
pid_t startApart(QByteArray program, QByteArray arg) {
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__)
#if __GLIBC_PREREQ(2, 34)
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
#endif
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = -1;
  const int error = posix_spawn(&pid, program.constData(), &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return error == 0 ? pid : -1;
}

// True when the launcher's wait status, elapsed_ms after its start, says that
// no viewer was shown. xdg-open ends with 1 (bad call), 2 (no file) or 3 (no
// way to open it) before it starts anything. Where it runs the viewer itself
// it ends only when the viewer does, with the viewer's status: any other
// failure counts only when it came too soon for a viewer to have been shown
// and closed (a desktop's opener that finds no application fails at once).
bool noViewerWasShown(int status, qint64 elapsed_ms) {
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    if (code == 0) return false;
    if (code == 1 || code == 2 || code == 3) return true;
  }
  return elapsed_ms < kLauncherFailsAtOnceMs;
}

// Watches a started launcher without blocking, and reaps it when it ends
// (through a pidfd where the kernel has them, else by polling). It never
// waits for it nor ends it: destroyed with the application, it leaves the
// launcher running, and the system takes it over. could_not_open runs only
// while the application is not closing down.
class LauncherWatch : public QObject {
 public:
  LauncherWatch(pid_t pid, std::function<void()> could_not_open, QCoreApplication* app)
      : QObject(app), pid_(pid), could_not_open_(std::move(could_not_open)) {
    started_.start();
    connect(app, &QCoreApplication::aboutToQuit, this, [this] { could_not_open_ = nullptr; });
    pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    if (pidfd_ >= 0) {
      notifier_ = new QSocketNotifier(pidfd_, QSocketNotifier::Read, this);
      connect(notifier_, &QSocketNotifier::activated, this, &LauncherWatch::check);
    } else {
      poll_ = new QTimer(this);
      connect(poll_, &QTimer::timeout, this, &LauncherWatch::check);
      poll_->start(100);
    }
  }
  ~LauncherWatch() override {
    delete notifier_;
    if (pidfd_ >= 0) close(pidfd_);
  }

 private:
  void check() {
    if (ended_) return;
    int status = 0;
    const pid_t reaped = waitpid(pid_, &status, WNOHANG);
    if (reaped == 0 || (reaped < 0 && errno == EINTR)) return;
    // Reaped here, or (where children are not waited for) by the system.
    ended_ = true;
    const bool told = reaped == pid_ && noViewerWasShown(status, started_.elapsed());
    const std::function<void()> could_not_open = std::move(could_not_open_);
    if (notifier_) notifier_->setEnabled(false);
    if (poll_) poll_->stop();
    deleteLater();
    if (told && could_not_open && !QCoreApplication::closingDown()) could_not_open();
  }

  pid_t pid_;
  int pidfd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  QTimer* poll_ = nullptr;
  bool ended_ = false;
  QElapsedTimer started_;
  std::function<void()> could_not_open_;
};

}  // namespace

Dialogs& dialogs() { return g_installed ? *g_installed : qtDialogs(); }

void setDialogs(Dialogs* d) { g_installed = d == &qtDialogs() ? nullptr : d; }

void QtDialogs::message(const QString& text) {
  runMessageBox(text, QStringLiteral("OK"), QString());
}

bool QtDialogs::question(const QString& text) {
  return runMessageBox(text, QStringLiteral("Yes"), QStringLiteral("No"));
}

QStringList QtDialogs::openFiles(const QString& title, const QString& filter,
                                 const QString& folder) {
  auto* dialog = new QFileDialog(dialogParent(), title, folder, filter);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFiles);
  return runFileDialog(dialog);
}

QString QtDialogs::openFile(const QString& filter) {
  auto* dialog = new QFileDialog(dialogParent(), QString(), QString(), filter);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  const QStringList files = runFileDialog(dialog);
  return files.isEmpty() ? QString() : files.first();
}

QString QtDialogs::saveFile(const QString& filter, const QString& default_name) {
  auto* dialog = new QFileDialog(dialogParent(), QString(), QString(), filter);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  if (!default_name.isEmpty()) dialog->selectFile(default_name);
  const QStringList files = runFileDialog(dialog);
  return files.isEmpty() ? QString() : files.first();
}

void QtDialogs::openWithDefaultApp(const QString& path, std::function<void()> could_not_open) {
  const auto fail = [&] {
    if (could_not_open) could_not_open();
  };
  if (path.isEmpty() || !QFileInfo::exists(path)) return fail();
  const QString file = QFileInfo(path).absoluteFilePath();
  // The desktop's launcher looks for an application only once it runs, and
  // says so only in its exit status (Qt starts it and reports success): it is
  // run here and watched, apart from the program.
  const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (launcher.isEmpty()) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) fail();
    return;
  }
  const pid_t pid = startApart(QFile::encodeName(launcher), QFile::encodeName(file));
  if (pid < 0) return fail();
  if (QCoreApplication* app = QCoreApplication::instance())
    new LauncherWatch(pid, std::move(could_not_open), app);
}

}  // namespace ui
