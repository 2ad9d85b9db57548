// The program as it starts, with a module window that opens an output in the
// viewer as a job does at its end (View Imposed PDF ticked), and then, once
// the viewer runs, quits one way. The quit tests run it as a program of its
// own: trelm_quit_with_viewer WAY MODULE PDF VIEWER_PID_FILE.
//
// WAY: "quit-button" and "close-box" close the module window first, then the
// launcher; "windows-open" presses QUIT with the module window open;
// "application-quit" asks the application to quit (as a platform's Quit menu
// item does) with the module window open; "wait" waits to be ended by a
// signal. MODULE: the launcher's button index of the module.
//
// Every question is answered Yes; every message is printed as "message: "
// and shown (without waiting for it), as a message box of the program is.
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "common/process_signals.h"
#include "platform/ui/control_set.h"
#include "platform/ui/dialogs.h"
#include "shell/launcher/app.h"
#include "shell/launcher/main_menu.h"
#include "shell/menu_bar.h"
#include "window_kit/file_types.h"
#include "window_kit/job_driver.h"

namespace {

class AnsweringDialogs : public ui::Dialogs {
 public:
  void message(const QString& text) override {
    std::printf("message: %s\n", qPrintable(text));
    std::fflush(stdout);
    auto* box = new QMessageBox;
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setText(text);
    box->show();
  }
  bool question(const QString& text) override {
    std::printf("question: %s\n", qPrintable(text));
    std::fflush(stdout);
    return true;
  }
  QStringList openFiles(const QString&, const QString&, const QString&) override { return {}; }
  QString openFile(const QString&) override { return {}; }
  QString saveFile(const QString&, const QString&) override { return {}; }
  void openWithDefaultApp(const QString& path, std::function<void()> could_not_open) override {
    ui::QtDialogs().openWithDefaultApp(path, std::move(could_not_open));
  }
};

QPushButton* moduleButton(main_menu& launcher, int index) {
  for (QPushButton* b : launcher.findChildren<QPushButton*>("menu"))
    if (auto* m = dynamic_cast<ControlSetMember<QPushButton>*>(b); m && m->index() == index)
      return b;
  return nullptr;
}

// Runs then() once the file exists.
void whenExists(const QString& file, std::function<void()> then) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, file, then] {
    if (!QFileInfo::exists(file)) return;
    poll->stop();
    poll->deleteLater();
    then();
  });
  poll->start(20);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  set_up_signals();
  FileTypes1::types();
  App app(argc, argv);
  const QString way = argv[1];
  const int module = std::atoi(argv[2]);
  const QString pdf = QString::fromLocal8Bit(argv[3]);
  const QString viewer_started = QString::fromLocal8Bit(argv[4]);
  AnsweringDialogs dialogs;
  ui::setDialogs(&dialogs);
  MenuBar1::instance();
  main_menu launcher;
  if (launcher.startFailed()) return 1;
  launcher.show();
  launcher.findChild<QCheckBox*>("view_imposed_pdf")->setChecked(true);
  QPushButton* button = moduleButton(launcher, module);
  if (!button) return 3;

  QTimer::singleShot(0, [&] {
    // Inside the module window's exec(): its job has written the output.
    QTimer::singleShot(0, [&] {
      QPointer<QWidget> module_window = QApplication::activeModalWidget();
      window_kit::view_output(pdf);
      whenExists(viewer_started, [&, module_window] {
        if (way == "quit-button" || way == "close-box") {
          if (module_window) module_window->close();
          QTimer::singleShot(0, [&] {
            if (way == "quit-button")
              launcher.findChild<QPushButton*>("PushButton1")->click();
            else
              launcher.close();
          });
        } else if (way == "windows-open") {
          launcher.findChild<QPushButton*>("PushButton1")->click();
        } else if (way == "application-quit") {
          QCoreApplication::quit();
        }
      });
    });
    button->click();
  });
  return app.exec();
}
