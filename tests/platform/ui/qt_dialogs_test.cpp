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
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "platform/ui/dialogs.h"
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

// The desktop's launcher finds the viewer only once it runs: a launcher that
// ends in failure is told, as a file that is not there is at once; one that
// ends well is not. The launcher gets the file's path as its one argument,
// whatever characters the name holds.
TEST(QtDialogs, OpenWithDefaultAppTellsWhenNothingCouldOpenTheFile) {
  struct Case {
    const char* what;
    const char* file;  // made in the folder unless it says "gone"
    int launcher_status;
    bool told;
  };
  const Case cases[] = {
      {"a viewer opened it", "job $(touch x) 'a'.pdf", 0, false},
      {"the launcher found no viewer", "job $(touch x) 'a'.pdf", 3, true},
      {"the launcher failed otherwise", "job.pdf", 4, true},
      {"no file", "gone", 0, true},
  };
  const QByteArray path = qgetenv("PATH");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir tmp;
    QDir().mkpath(tmp.file("bin"));
    const QString launcher = tmp.file("bin/xdg-open");
    writeAll(launcher, QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n")
                           .arg(tmp.file("arguments"))
                           .arg(c.launcher_status)
                           .toUtf8());
    QFile::setPermissions(launcher, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(tmp.file("bin")));
    const bool gone = QString(c.file) == "gone";
    const QString file = tmp.file(gone ? "gone.pdf" : c.file);
    if (!gone) writeAll(file, "%PDF-1.4");

    int told = 0;
    ui::QtDialogs().openWithDefaultApp(file, [&] { ++told; });
    QElapsedTimer waited;
    waited.start();
    const auto launching = [] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return !QCoreApplication::instance()->findChildren<QProcess*>().isEmpty();
    };
    while (told == 0 && launching() && waited.elapsed() < 60000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(launching());
    EXPECT_EQ(told, c.told ? 1 : 0);
    if (!gone) {
      EXPECT_EQ(readAll(tmp.file("arguments")), file.toUtf8() + "\n");
    }
    EXPECT_FALSE(QFileInfo::exists(tmp.file("bin/x")) || QFileInfo::exists("x"));
  }
  qputenv("PATH", path);
  int told = 0;
  ui::QtDialogs().openWithDefaultApp(QString(), [&] { ++told; });
  EXPECT_EQ(told, 1);
}

}  // namespace
