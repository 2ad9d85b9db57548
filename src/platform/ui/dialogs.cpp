#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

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
  // run here and watched. The path is its one argument, never read by a
  // shell, so no character of a file name can be taken as a command.
  const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (launcher.isEmpty()) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) fail();
    return;
  }
  auto* process = new QProcess(QCoreApplication::instance());
  process->setProgram(launcher);
  process->setArguments({file});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  // Where the launcher runs the viewer itself it ends when the viewer does:
  // with the viewer's status, which is not held against it.
  QObject::connect(process, &QProcess::finished, process,
                   [process, could_not_open](int code, QProcess::ExitStatus status) {
                     process->deleteLater();
                     if ((status != QProcess::NormalExit || code != 0) && could_not_open)
                       could_not_open();
                   });
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, could_not_open](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;
                     process->deleteLater();
                     if (could_not_open) could_not_open();
                   });
  process->start();
}

}  // namespace ui
