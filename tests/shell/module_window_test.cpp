/*
 * Tests that a module window runs its close handling once however it is closed, leaves the shared
 * open-window list and takes its help window with it, that a busy window refuses to close, and
 * that its help button shows help modally. Probe counts each Event_Close and then hands it on to
 * ModuleWindow. whenModal is armed before exec() or click(), because it polls for the modal window
 * those calls open.
 */
#include "shell/module_window.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include "print_qt.h"

#include <functional>

#include "common/module1.h"
#include "modal.h"
#include "shell/help_windows.h"

namespace {

class Probe : public ModuleWindow {
 public:
  Probe() : ModuleWindow("pdf_info", "help_pdf_info") { addHelpButton(); }
  int closes = 0;

 protected:
  // The count comes before the base call, so the base close handling still runs each time.
  void Event_Close() override {
    ++closes;
    ModuleWindow::Event_Close();
  }
};

// Local to this file, with accept added beside testing_modal's ways.
struct CloseWay {
  const char* name;
  std::function<void(QDialog*)> close;
};

const CloseWay kWays[] = {
    {"close box", [](QDialog* w) { w->close(); }},
    {"Escape",
     [](QDialog* w) {
       QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
       QApplication::sendEvent(w, &esc);
     }},
    {"reject", [](QDialog* w) { w->reject(); }},
    {"accept", [](QDialog* w) { w->accept(); }},
};

TEST(ModuleWindow, EveryWayOfClosingLeavesTheListOnceAndTakesTheHelpWindow) {
  for (const CloseWay& way : kWays) {
    SCOPED_TRACE(way.name);
    // Reset on each pass, so each way is checked for removing only "pdf_info".
    Module1::openwindows = {"ups", "pdf_info"};
    Probe w;
    help::window("help_pdf_info");
    testing_modal::whenModal([&](QWidget*) {
      way.close(&w);
      w.close();  // a second close finds the window closed already
    });
    w.exec();
    EXPECT_EQ(w.closes, 1);
    EXPECT_TRUE(w.isClosed());
    EXPECT_EQ(Module1::openwindows, QStringList{"ups"});
    EXPECT_FALSE(help::exists("help_pdf_info"));
  }
  Module1::openwindows.clear();
}

TEST(ModuleWindow, BusyWindowRefusesToClose) {
  Module1::openwindows = {"pdf_info"};
  Probe w;
  w.show();
  w.setBusy(true);
  // While busy, neither close() nor reject() may hide the window or reach Event_Close.
  w.close();
  w.reject();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.closes, 0);
  w.setBusy(false);
  w.close();
  EXPECT_FALSE(w.isVisible());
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
