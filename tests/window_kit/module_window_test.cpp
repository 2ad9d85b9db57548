/*
 * Checks how a module window closes, using Probe, which counts each run of Event_Close. Each way
 * of closing from testing_modal, plus accept, must run the close handling once. It must remove
 * "pdf_info" from Module1::openwindows and close the window's help window. A busy window must
 * ignore close and reject. The help button must show the help window modally.
 */
#include "window_kit/module_window.h"

#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include "common/module1.h"
#include "support/modal.h"
#include "support/print_qt.h"
#include "window_kit/help_windows.h"

namespace {

class Probe : public ModuleWindow {
 public:
  Probe() : ModuleWindow("pdf_info", "help_pdf_info") { addHelpButton(); }
  int closes = 0;

 protected:
  void Event_Close() override {
    ++closes;
    ModuleWindow::Event_Close();
  }
};

TEST(ModuleWindow, EveryWayOfClosingLeavesTheListOnceAndTakesTheHelpWindow) {
  std::vector<testing_modal::CloseWay> ways = testing_modal::closeWays();
  ways.push_back({"accept", [](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); }});
  for (const testing_modal::CloseWay& way : ways) {
    SCOPED_TRACE(way.name);
    // Reset on each pass so that the list check below starts from the same two names.
    Module1::openwindows = {"ups", "pdf_info"};
    Probe w;
    // Opens the help window so the test can check that closing the module window closes it too.
    help::window("help_pdf_info");
    testing_modal::whenModal([&](QWidget*) {
      way.close(&w);
      w.close();  // a second close finds the window closed already
    });
    w.exec();
    // Exactly one run, even though the callback closed the window twice.
    EXPECT_EQ(w.closes, 1);
    EXPECT_TRUE(w.isClosed());
    EXPECT_EQ(Module1::openwindows, QStringList{"ups"});
    EXPECT_FALSE(help::exists("help_pdf_info"));
  }
  // Module1::openwindows is shared static state, so it is emptied before other tests run.
  Module1::openwindows.clear();
}

TEST(ModuleWindow, BusyWindowRefusesToClose) {
  Module1::openwindows = {"pdf_info"};
  Probe w;
  w.show();
  w.setBusy(true);
  w.close();
  w.reject();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.closes, 0);
  w.setBusy(false);
  w.close();
  EXPECT_FALSE(w.isVisible());
  // Once the window is no longer busy, an ordinary close goes through and removes its name from
  // the list.
  EXPECT_TRUE(Module1::openwindows.isEmpty());
}

TEST(ModuleWindow, HelpButtonShowsTheHelpWindowModally) {
  Probe w;
  auto* button = w.findChild<QPushButton*>("help_button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "HELP");
  QString seen;
  testing_modal::whenModal([&](QWidget* modal) {
    seen = modal->windowTitle();
    modal->close();
  });
  button->click();
  EXPECT_EQ(seen, "HELP PDF INFO - Help");
  EXPECT_FALSE(help::exists("help_pdf_info"));
}

}  // namespace
