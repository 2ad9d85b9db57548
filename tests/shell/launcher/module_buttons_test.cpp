/*
 * Tests the launcher's module buttons. A click opens the module's ModuleWindow modally, and the
 * whenModal callback, registered before the click, inspects and closes it. While the window is up,
 * Module1::openwindows holds only its name; after the click returns, the list is empty, any help
 * window opened for the module is gone and the window is deleted. Further tests check that Escape
 * closes nothing, that the defaults window puts back the launcher's unit, and that hiding a window
 * also clears the list.
 */
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "defaults/defaults.h"
#include "launcher_fixture.h"
#include "single_copy/single_copy.h"
#include "support/modal.h"
#include "window_kit/help_windows.h"
#include "window_kit/module_window.h"

namespace {

using ModuleButtons = LauncherTest;

// Button index, the window name in Module1::openwindows, and the help key for help::window.
struct ModuleRow {
  int index;
  const char* name;
  const char* help;
};

const ModuleRow kModules[] = {
    {1, "ups", "help_ups"},
    {2, "centre_pin", "help_centre_pin"},
    {3, "single_copy", "help_single"},
    {100, "pdf_info", "help_pdf_info"},
    {101, "defaults", "help_defaults"},
};

TEST_F(ModuleButtons, EachButtonOpensItsWindowOnceAndWorksAgainAfterEveryWayOfClosing) {
  main_menu& w = start();
  for (const ModuleRow& m : kModules) {
    // Every way of closing from testing_modal is tried for every module.
    for (const testing_modal::CloseWay& way : testing_modal::closeWays()) {
      SCOPED_TRACE(std::string(m.name) + ", " + way.name);
      // The second round shows that a closed window is rebuilt and that its button works again.
      for (int round = 0; round < 2; ++round) {
        // A QPointer goes null when the window is deleted, which 570 relies on.
        QPointer<ModuleWindow> shown;
        // The callback must be set before the click at 567 that opens the window.
        testing_modal::whenModal([&](QWidget* modal) {
          shown = qobject_cast<ModuleWindow*>(modal);
          ASSERT_NE(shown, nullptr);
          EXPECT_EQ(shown->windowName(), m.name);
          EXPECT_FALSE(shown->isClosed());
          EXPECT_EQ(Module1::openwindows, QStringList{m.name});
          // A second press while the window is open does nothing.
          member<QPushButton>(&w, "menu", m.index)->click();
          // The second click opened nothing new; the same window is still the modal one.
          EXPECT_EQ(QApplication::activeModalWidget(), modal);
          EXPECT_EQ(Module1::openwindows, QStringList{m.name});
          help::window(m.help);  // a help window the close must take along
          way.close(modal);
        });
        member<QPushButton>(&w, "menu", m.index)->click();
        EXPECT_TRUE(Module1::openwindows.isEmpty());
        EXPECT_FALSE(help::exists(m.help));
        EXPECT_TRUE(shown.isNull());  // gone, so the next press builds a new one
      }
    }
  }
  // No close asked a question, since no window was edited.
  EXPECT_TRUE(dialogs.questions.isEmpty());
}

// Escape pressed in a field, or on the window itself, closes no module window;
// the window still closes by its close box.
TEST_F(ModuleButtons, EscapeClosesNoModuleWindow) {
  main_menu& w = start();
  for (const ModuleRow& m : kModules) {
    SCOPED_TRACE(m.name);
    QPointer<ModuleWindow> shown;
    testing_modal::whenModal([&](QWidget* modal) {
      shown = qobject_cast<ModuleWindow*>(modal);
      ASSERT_NE(shown, nullptr);
      modal->activateWindow();
      QLineEdit* field = modal->findChild<QLineEdit*>();
      // Some module windows have no line edit; then both key presses go to the window itself.
      if (field) field->setFocus();
      for (QWidget* target : {field ? static_cast<QWidget*>(field) : modal, modal}) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target, &escape);
      }
      // Lets any close that Escape may have queued run before the checks.
      QCoreApplication::processEvents();
      EXPECT_FALSE(shown->isClosed());
      EXPECT_TRUE(modal->isVisible());
      EXPECT_EQ(Module1::openwindows, QStringList{m.name});
      // A plain close() stands in for the close box.
      modal->close();
    });
    member<QPushButton>(&w, "menu", m.index)->click();
    EXPECT_TRUE(Module1::openwindows.isEmpty());
    EXPECT_TRUE(shown.isNull());
  }
  EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(ModuleButtons, DefaultsWindowGivesTheLauncherItsUnitBack) {
  main_menu& w = start();
  // Index 2 is "cm".
  control<QComboBox>(&w, "unit_menu")->setCurrentIndex(2);  // cm
  testing_modal::whenModal([&](QWidget* modal) {
    // start_unit holds the unit in force when the window opened.
    EXPECT_EQ(qobject_cast<defaults*>(modal)->start_unit(), "cm");
    Module1::pref_unit = "pt";  // as the window's own unit popup would
    modal->close();
  });
  member<QPushButton>(&w, "menu", 101)->click();
  // Closing the defaults window puts back the unit it started with, replacing the "pt" set inside,
  // and the launcher's popup follows.
  EXPECT_EQ(Module1::pref_unit, "cm");
  EXPECT_EQ(control<QComboBox>(&w, "unit_menu")->currentText(), "cm");
}

TEST_F(ModuleButtons, WindowHiddenWithoutClosingStillLeavesTheList) {
  main_menu& w = start();
  // Hiding a window without closing it still removes "single_copy" (button 3) from the list.
  testing_modal::whenModal([](QWidget* modal) { modal->hide(); });
  member<QPushButton>(&w, "menu", 3)->click();
  EXPECT_TRUE(Module1::openwindows.isEmpty());
}

}  // namespace
