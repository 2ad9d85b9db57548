/*
 * Checks the uninstaller window: its layout and texts, the logo it shows, that every way of
 * leaving without YES keeps the installed files, and that YES removes the whole data folder,
 * reports it in a message and closes. Each test runs in a temporary folder; install() fills its
 * data folder and installed() tests for one of those files. The fixture points the logo at a file
 * that is never created and keeps Qt from quitting when a window closes. TearDown destroys the
 * window before restoring both settings. Every message the window shows is read back from
 * boxes.messages.
 */
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "common/module1.h"
#include "common/process_signals.h"
#include "common/text_functions.h"
#include "recorded_messages.h"
#include "platform/pdf/output_file.h"
#include "shell/launcher/main_menu.h"
#include "support/child_process.h"
#include "support/print_qt.h"
#include "support/temp_dir.h"
#include "uninstaller/data_folder.h"
#include "uninstaller/logo.h"
#include "uninstaller/uninstall.h"
#include "window_kit/logo.h"

namespace {

class UninstallWindow : public ::testing::Test {
 protected:
  // no-logo.png is never written, so a window opens with no picture unless the test names another
  // file; quit-on-close is off so that closing a window does not end the test program.
  void SetUp() override {
    uninstaller::setLogoFile(dir.file("no-logo.png"));
    QApplication::setQuitOnLastWindowClosed(false);
  }
  // The window is destroyed first, while the test's logo file and quit setting are still in force.
  void TearDown() override {
    window.reset();
    uninstaller::setLogoFile({});
    QApplication::setQuitOnLastWindowClosed(true);
  }

  // Replaces any window already held, which destroys it; the returned reference stays valid only
  // until the next open() or window.reset().
  uninstall& open() {
    window = std::make_unique<uninstall>();
    window->show();
    return *window;
  }
  QString data(const QString& name) const { return QDir(dir.dataFolder()).filePath(name); }
  // scripts is made first because scripts/a.sts is written inside it; a failing ASSERT here
  // returns only from install(), not from the calling test.
  void install() {
    QDir().mkpath(data("scripts"));
    for (const char* name : {"defaults.txt", "pref.txt", "start_pdfo.pdf", "scripts/a.sts"})
      ASSERT_TRUE(writeAll(data(name), "x"));
  }
  // pref.txt alone stands for the whole install; the other files are not checked.
  bool installed() const { return QFileInfo::exists(data("pref.txt")); }

  TempDir dir;
  RecordedMessages boxes;
  std::unique_ptr<uninstall> window;
};

TEST_F(UninstallWindow, OpensWithTheDesignedControlsAtTheirPlaces) {
  uninstall& w = open();
  EXPECT_EQ(w.windowTitle(), "TRELM RIVIVO Unistaller");
  EXPECT_EQ(w.actual_product_name, "TRELM RIVIVO");
  EXPECT_EQ(w.size(), QSize(600, 400));
  EXPECT_EQ(w.minimumSize(), QSize(64, 64));
  EXPECT_EQ(w.maximumSize(), QSize(32000, 32000));
  const Qt::WindowFlags flags = w.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  // The window offers close and minimise but no maximise.
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

  struct Place {
    QWidget* control;
    QRect geometry;
  };
  const Place places[] = {{w.Canvas1(), {275, 22, 50, 50}},
                          {w.Label1(), {80, 119, 440, 33}},
                          {w.Label2(), {80, 164, 440, 33}},
                          {w.PushButton1(), {314, 221, 80, 44}},
                          {w.PushButton2(), {207, 221, 80, 44}}};
  for (const Place& p : places) EXPECT_EQ(p.control->geometry(), p.geometry);
  // Resizing moves nothing: every control keeps to the top-left edges.
  w.resize(300, 200);
  for (const Place& p : places) EXPECT_EQ(p.control->geometry(), p.geometry);
  // 10 x 10 is below the minimum, so the size is held at 64 x 64.
  w.resize(10, 10);
  EXPECT_EQ(w.size(), QSize(64, 64));

  EXPECT_EQ(w.Label1()->text(), "Are you sure you wish to delete");
  EXPECT_EQ(w.Label2()->text(), "TRELM RIVIVO installation files ?");
  for (QLabel* label : {w.Label1(), w.Label2()}) {
    EXPECT_EQ(label->font().pointSize(), 20);
    EXPECT_FALSE(label->font().bold());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    EXPECT_FALSE(label->wordWrap());
  }
  EXPECT_EQ(w.PushButton1()->text(), "YES");
  EXPECT_EQ(w.PushButton2()->text(), "QUIT");
  for (QPushButton* button : {w.PushButton1(), w.PushButton2()}) {
    EXPECT_TRUE(button->font().bold());
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
  }
  EXPECT_EQ(w.Canvas1()->focusPolicy(), Qt::NoFocus);
  // Opening and resizing alone raise no message.
  EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(UninstallWindow, ShowsTheLogoItCarriesAndOpensWithoutOne) {
  uninstall& without = open();
  // The named logo file does not exist, so the backdrop is a null picture.
  EXPECT_TRUE(without.Canvas1()->backdrop().isNull());
  // Each case below sets the logo file before opening a fresh window.
  window.reset();

  // A picture in the named file is found...
  QImage red(50, 50, QImage::Format_ARGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(dir.file("logo.png")));
  uninstaller::setLogoFile(dir.file("logo.png"));
  // Pixel (5, 5) being red shows that the file's own picture is drawn.
  EXPECT_EQ(open().Canvas1()->backdrop().toImage().pixelColor(5, 5), QColor(Qt::red));
  window.reset();

  // ...and by default the picture built into the program.
  uninstaller::setLogoFile({});
  // With no file named, the built-in picture is used; only its 50 x 50 size is checked.
  EXPECT_EQ(open().Canvas1()->backdrop().size(), QSize(50, 50));
}

TEST_F(UninstallWindow, QuitTheCloseBoxAndTheKeysDeleteNothing) {
  install();
  const struct {
    const char* way;
    std::function<void(uninstall&)> act;
    bool closes;
  } ways[] = {
      {"QUIT", [](uninstall& w) { w.PushButton2()->click(); }, true},
      {"close box", [](uninstall& w) { w.close(); }, true},
      {"Return, Enter and Escape on the focused YES",
       [](uninstall& w) {
         // YES is neither default nor auto-default, so these keys neither press it nor close the
         // window; closes is false for this way.
         w.PushButton1()->setFocus();
         for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
           QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
           QApplication::sendEvent(w.PushButton1(), &press);
           QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
           QApplication::sendEvent(w.PushButton1(), &release);
         }
       },
       false},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    // Set again on every round, because a way that closes the window turns the setting back on.
    QApplication::setQuitOnLastWindowClosed(false);
    uninstall& w = open();
    way.act(w);
    EXPECT_EQ(w.isVisible(), !way.closes);
    // Closing, by whatever way, lets the program end with its window.
    EXPECT_EQ(QApplication::quitOnLastWindowClosed(), way.closes);
    EXPECT_TRUE(installed());
    EXPECT_TRUE(boxes.messages.isEmpty());
    window.reset();
  }
}

// The window opens with the focus on QUIT, and shows it: a Space pressed at
// once quits and deletes nothing. Tab goes to YES and back.
TEST_F(UninstallWindow, OpensWithTheFocusShownOnQuit) {
  install();
  uninstall& w = open();
  w.activateWindow();
  // QApplication::focusWidget() only reports focus once the window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QPushButton* yes = w.PushButton1();
  QPushButton* quit = w.PushButton2();
  EXPECT_EQ(QApplication::focusWidget(), quit);
  // Grabs before Tab give the reference look of QUIT with the focus and YES without it.
  const QImage quit_focused = quit->grab().toImage();
  const QImage yes_unfocused = yes->grab().toImage();

  QTest::keyClick(&w, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), yes);
  // The focus is seen, not only held: each button looks other with it.
  EXPECT_NE(quit->grab().toImage(), quit_focused);
  EXPECT_NE(yes->grab().toImage(), yes_unfocused);
  QTest::keyClick(&w, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), quit);
  EXPECT_EQ(quit->grab().toImage(), quit_focused);

  // Space clicks the focused QUIT, which hides the window.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(installed());
  EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(UninstallWindow, YesRemovesReportsAndCloses) {
  install();
  uninstall& w = open();
  w.PushButton1()->click();
  EXPECT_EQ(boxes.messages, QStringList{"TRELM RIVIVO Uninstalled."});
  // The folder itself is gone, not only the files installed in it.
  EXPECT_FALSE(QFileInfo::exists(dir.dataFolder()));
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(QApplication::quitOnLastWindowClosed());

  // A second run finds nothing to remove.
  boxes.messages.clear();
  // open() destroys the first window; with no folder left, a different message is shown and the
  // window still closes.
  open().PushButton1()->click();
  EXPECT_EQ(boxes.messages, QStringList{"TRELM RIVIVO installation files not found."});
  EXPECT_FALSE(window->isVisible());
}

TEST_F(UninstallWindow, RemovesWhatTheMainProgramsStartUpInstalled) {
  // Cleared before and after the launcher runs so its start-up state does not carry into other
  // tests.
  Module1::reset_state();
  logo::setSearchFolders({dir.file("no-logo")});
  auto launcher = std::make_unique<main_menu>();
  ASSERT_FALSE(launcher->startFailed());
  // The data folder is the folder holding the launcher's preference file.
  const QString folder = QFileInfo(Module1::pref_folder).path();
  launcher.reset();
  Module1::reset_state();
  logo::setSearchFolders({});

  // The uninstaller derives the same folder from the product name alone.
  EXPECT_EQ(uninstaller::data_folder_path("TRELM RIVIVO"), folder);
  ASSERT_TRUE(QFileInfo(QDir(folder).filePath("start_pdfo.pdf")).isFile());
  ASSERT_TRUE(QFileInfo(QDir(folder).filePath("scripts")).isDir());
  // The launcher writes these two later (saving defaults and preferences).
  ASSERT_TRUE(
      writeAll(QDir(folder).filePath("defaults.txt"), "default_font~Helvetica,Normal,10\n"));
  ASSERT_TRUE(writeAll(QDir(folder).filePath("pref.txt"), "pref_unit~mm\n"));

  open().PushButton1()->click();
  EXPECT_EQ(boxes.messages, QStringList{"TRELM RIVIVO Uninstalled."});
  EXPECT_FALSE(QFileInfo::exists(folder));
  EXPECT_TRUE(QFileInfo(QFileInfo(folder).path()).isDir());  // the per-user data folder stays
}

// The main program's saves in the data folder, each killed by SIGKILL the
// moment its temporary file has a name (the finished file linked in, or in
// the named fallback the file being written), where no handler can remove
// it: what they leave is the main program's own, and all of it goes.
void KillSelf() { raise(SIGKILL); }

TEST_F(UninstallWindow, RemovesWhatSavesKilledMidwayLeft) {
  install();
  // Two output modes times three files gives six children, each killed once.
  for (const bool unnamed : {true, false})
    for (const char* name : {"defaults.txt", "pref.txt", "start_pdfo.pdf"}) {
      // The lambda runs in a child process; it reaches return 4 only if the hook never fired, and
      // then the status shows no signal.
      const int status = child_process::run([&] {
        set_up_signals();
        pdf::testing::set_unnamed_outputs(unnamed);
        pdf::testing::set_named_hook(KillSelf);
        write_whole_file(data(name), "new");
        return 4;  // the hook never ran
      });
      ASSERT_TRUE(WIFSIGNALED(status)) << child_process::describe(status);
    }
  // Four entries from install() (three files and the scripts folder) plus one leftover for each of
  // the 6 killed saves.
  EXPECT_EQ(entriesOf(dir.dataFolder()).size(), 4 + 6);

  open().PushButton1()->click();
  EXPECT_EQ(boxes.messages, QStringList{"TRELM RIVIVO Uninstalled."});
  EXPECT_FALSE(QFileInfo::exists(dir.dataFolder()));
}

}  // namespace
