// The real Qt dialogs, driven headless: a timer finds the modal window once
// its exec() is running and acts on it as a user would.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/ui/dialogs.h"
#include "support/fake_launcher.h"
#include "support/modal.h"
#include "support/temp_dir.h"

namespace {

QAbstractButton* buttonCaptioned(QMessageBox* box, const QString& caption) {
  for (QAbstractButton* b : box->buttons())
    if (b->text() == caption) return b;
  ADD_FAILURE() << "no button " << caption.toStdString();
  return nullptr;
}

void pressKey(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

TEST(QtDialogs, AreInForceUnlessOthersAreInstalled) {
  EXPECT_NE(dynamic_cast<ui::QtDialogs*>(&ui::dialogs()), nullptr);
}

TEST(QtDialogs, QuestionIsTrueExactlyWhenYesEndsIt) {
  struct Case {
    const char* how;
    std::function<void(QMessageBox*)> end;
    bool expected;
  };
  const Case cases[] = {
      {"Yes", [](QMessageBox* b) { buttonCaptioned(b, "Yes")->click(); }, true},
      {"No", [](QMessageBox* b) { buttonCaptioned(b, "No")->click(); }, false},
      {"Escape", [](QMessageBox* b) { pressKey(b, Qt::Key_Escape); }, false},
      {"close box", [](QMessageBox* b) { b->close(); }, false},
      {"Return on the default button", [](QMessageBox* b) { pressKey(b, Qt::Key_Return); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    QString shown_text;
    QStringList captions;
    testing_modal::whenModalOf<QMessageBox>([&](QMessageBox* box) {
      shown_text = box->text();
      for (QAbstractButton* b : box->buttons()) captions.append(b->text());
      c.end(box);
    });
    EXPECT_EQ(ui::QtDialogs().question("Save Preferences ?"), c.expected);
    EXPECT_EQ(shown_text, "Save Preferences ?");
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"No", "Yes"}));
  }
}

TEST(QtDialogs, MessageShowsItsTextAsWrittenWithOneOkButton) {
  // The parent is the modal window in front.
  QDialog front;
  front.setModal(true);
  front.show();

  QStringList captions;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  QWidget* parent = nullptr;
  testing_modal::whenModalOf<QMessageBox>([&](QMessageBox* box) {
    for (QAbstractButton* b : box->buttons()) captions.append(b->text());
    text = box->text();
    format = box->textFormat();
    parent = box->parentWidget();
    buttonCaptioned(box, "OK")->click();
  });
  ui::QtDialogs().message("Unable to delete existing <b>x</b>.pdf\rI/O Error Code : 13");
  EXPECT_EQ(captions, QStringList{"OK"});
  // Shown as plain text (a name is no markup), the CR as a line break.
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(text, "Unable to delete existing <b>x</b>.pdf\nI/O Error Code : 13");
  EXPECT_EQ(parent, &front);
}

QLineEdit* fileNameEdit(QFileDialog* d) { return d->findChild<QLineEdit*>("fileNameEdit"); }

TEST(QtDialogs, OpenFilesOffersMultipleSelectionWithTitleFilterAndFolder) {
  TempDir tmp;
  ASSERT_TRUE(writeAll(tmp.file("a.pdf"), "%PDF-1.4\n"));
  ASSERT_TRUE(writeAll(tmp.file("b.pdf"), "%PDF-1.4\n"));

  testing_modal::whenModalOf<QFileDialog>([&](QFileDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Select PDF files to be modified");
    EXPECT_EQ(d->nameFilters(), QStringList{"PDF (*.pdf *.PDF)"});
    EXPECT_EQ(QDir(d->directory()).canonicalPath(), QDir(tmp.path()).canonicalPath());
    EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
    d->reject();
  });
  EXPECT_TRUE(ui::QtDialogs()
                  .openFiles("Select PDF files to be modified", "PDF (*.pdf *.PDF)", tmp.path())
                  .isEmpty());

  testing_modal::whenModalOf<QFileDialog>([&](QFileDialog* d) {
    QLineEdit* edit = fileNameEdit(d);
    ASSERT_NE(edit, nullptr);
    edit->setText("\"b.pdf\" \"a.pdf\"");
    static_cast<QDialog*>(d)->accept();
  });
  const QStringList chosen = ui::QtDialogs().openFiles("t", "PDF (*.pdf *.PDF)", tmp.path());
  ASSERT_EQ(chosen.size(), 2);
  QStringList names;
  for (const QString& f : chosen) {
    EXPECT_TRUE(QDir::isAbsolutePath(f)) << f.toStdString();
    names.append(QFileInfo(f).fileName());
  }
  names.sort();
  EXPECT_EQ(names, (QStringList{"a.pdf", "b.pdf"}));
}

TEST(QtDialogs, SingleFileAndSaveChoosers) {
  TempDir tmp;
  ASSERT_TRUE(writeAll(tmp.file("info.pdf"), "%PDF-1.4\n"));
  const QString target = tmp.file("trelm_impose defaults.txt");

  testing_modal::whenModalOf<QFileDialog>([&](QFileDialog* d) {
    EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(d->nameFilters(), QStringList{"PDF (*.pdf *.PDF)"});
    d->setDirectory(tmp.path());
    fileNameEdit(d)->setText("info.pdf");
    static_cast<QDialog*>(d)->accept();
  });
  EXPECT_EQ(ui::QtDialogs().openFile("PDF (*.pdf *.PDF)"), tmp.file("info.pdf"));

  testing_modal::whenModalOf<QFileDialog>([&](QFileDialog* d) {
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(d->nameFilters(), QStringList{"Text (*.txt)"});
    EXPECT_EQ(fileNameEdit(d)->text(), "trelm_impose defaults.txt");
    static_cast<QDialog*>(d)->accept();
  });
  EXPECT_EQ(ui::QtDialogs().saveFile("Text (*.txt)", target), target);

  testing_modal::whenModalOf<QFileDialog>([](QFileDialog* d) { d->reject(); });
  EXPECT_TRUE(ui::QtDialogs().saveFile("Text (*.txt)", target).isEmpty());
}

// Runs events until the launcher has ended and was reaped, or a minute passed.
void waitUntilReaped(pid_t pid) {
  QElapsedTimer waited;
  waited.start();
  while (processExists(pid) && waited.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Runs events for a while, as the program does while a viewer is open.
void runEventsFor(int ms) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The desktop's launcher finds the viewer only once it runs: a launcher that
// ends in failure without having shown the file is told, as a file that is
// not there is at once; one that ends well is not, nor one that ran a viewer
// the user closed later, whatever the viewer's status. The launcher gets the
// file's path as its one argument, whatever characters the name holds, and is
// reaped when it ends.
TEST(QtDialogs, OpenWithDefaultAppTellsWhenNothingCouldOpenTheFile) {
  struct Case {
    const char* what;
    const char* file;  // made in the folder unless it says "gone"
    int launcher_status;
    bool ends_later;  // once the user closed the viewer, past the first moments
    bool told;
  };
  // clang-format off
  const Case cases[] = {
      {"a viewer opened it",                  "job $(touch x) 'a'.pdf", 0, false, false},
      {"the launcher found no viewer",        "job $(touch x) 'a'.pdf", 3, false, true},
      {"the launcher failed at once",         "job.pdf",                4, false, true},
      {"a viewer was closed with a failure",  "job.pdf",                4, true,  false},
      {"no viewer found, after a while",      "job.pdf",                3, true,  true},
      {"no file",                             "gone",                   0, false, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir tmp;
    FakeLauncher launcher(tmp.file("bin"), c.launcher_status, c.ends_later);
    const bool gone = QString(c.file) == "gone";
    const QString file = tmp.file(gone ? "gone.pdf" : c.file);
    if (!gone) writeAll(file, "%PDF-1.4");

    int told = 0;
    ui::QtDialogs().openWithDefaultApp(file, [&] { ++told; });
    if (!gone) {
      const pid_t pid = launcher.pid();
      ASSERT_GT(pid, 0);
      if (c.ends_later) {
        runEventsFor(ui::kLauncherFailsAtOnceMs + 200);
        EXPECT_TRUE(processRuns(pid));
        launcher.release();
      }
      waitUntilReaped(pid);
      EXPECT_FALSE(processExists(pid));
      errno = 0;
      EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1);
      EXPECT_EQ(errno, ECHILD);
      EXPECT_EQ(launcher.arguments(), file.toUtf8() + "\n");
    }
    EXPECT_EQ(told, c.told ? 1 : 0);
    EXPECT_FALSE(QFileInfo::exists(tmp.file("bin/x")) || QFileInfo::exists("x"));
  }
  int told = 0;
  ui::QtDialogs().openWithDefaultApp(QString(), [&] { ++told; });
  EXPECT_EQ(told, 1);
}

// The launcher (and the viewer it may run itself) is started apart from the
// program: in a session of its own, no signal blocked nor ignored (the
// program ignores SIGXFSZ), reading nothing, and holding none of the
// program's files.
TEST(QtDialogs, OpenWithDefaultAppStartsTheLauncherApart) {
  TempDir tmp;
  FakeLauncher launcher(tmp.file("bin"), 0, true);
  writeAll(tmp.file("job.pdf"), "%PDF-1.4");
  int held[2];
  ASSERT_EQ(pipe(held), 0);
  const QString held_pipe = QFile::symLinkTarget(QString("/proc/self/fd/%1").arg(held[0]));

  struct sigaction old_xfsz {};
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &old_xfsz);
  sigset_t blocked, old_mask;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  sigprocmask(SIG_BLOCK, &blocked, &old_mask);
  int told = 0;
  ui::QtDialogs().openWithDefaultApp(tmp.file("job.pdf"), [&] { ++told; });
  sigprocmask(SIG_SETMASK, &old_mask, nullptr);
  sigaction(SIGXFSZ, &old_xfsz, nullptr);

  const pid_t pid = launcher.pid();
  ASSERT_GT(pid, 0);
  EXPECT_EQ(getsid(pid), pid);
  EXPECT_NE(getsid(pid), getsid(0));
  EXPECT_EQ(launcher.startMask(), 0u);
  EXPECT_EQ(launcher.startIgnored() & (1ull << (SIGXFSZ - 1)), 0u);
  const QString fds = QString("/proc/%1/fd").arg(pid);
  EXPECT_EQ(QFile::symLinkTarget(fds + "/0"), "/dev/null");
  for (const QString& fd : QDir(fds).entryList(QDir::System | QDir::NoDotAndDotDot))
    EXPECT_NE(QFile::symLinkTarget(fds + "/" + fd), held_pipe) << fd.toStdString();
  close(held[0]);
  close(held[1]);

  launcher.release();
  waitUntilReaped(pid);
  EXPECT_FALSE(processExists(pid));
  EXPECT_EQ(told, 0);
}

}  // namespace
