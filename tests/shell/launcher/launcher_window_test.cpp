/*
 * Tests the launcher window built by the fixture's start(). They cover its fixed size and layout,
 * the kind and focus rules of each control, and the tolerance field. That field turns text with a
 * unit into points in Module1::size_tol and rewrites itself. Further tests cover the unit popup,
 * which is refused while Module1::openwindows lists a window, the view checkbox, which sets its
 * flag, and the shared menu bar's edit items acting on the focused field. Controls are found by
 * object name, and results are read from Module1's globals.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "launcher_fixture.h"
#include "shell/menu_bar.h"
#include "support/window_design.h"

namespace {

using LauncherWindow = LauncherTest;

TEST_F(LauncherWindow, FixedLayout) {
  main_menu& w = start();
  w.show();
  EXPECT_EQ(w.centralWidget()->size(), QSize(900, 600));
  // Equal minimum and maximum sizes stop resizing; with no maximize hint, the layout cannot
  // change.
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
  // The window uses the shared MenuBar1 instance rather than a bar of its own.
  EXPECT_EQ(w.menuBar(), MenuBar1::instance());

  QWidget* content = w.centralWidget();
  auto* panel = control<QTabWidget>(&w, "menu_panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parentWidget(), content);
  EXPECT_EQ(panel->geometry(), QRect(47, 46, 800, 508));
  // One tab only; its page holds the designed controls checked next.
  EXPECT_EQ(panel->count(), 1);
  // Every control lies on the window over the tab panel, as designed; start-up
  // writes the notice and the tolerance in force.
  design_testing::expect_built_as_designed(
      content, panel->widget(0), launcher::main_menu_design(),
      {{"copyright_label", {.text = Module1::copyright.toStdString()}},
       {"tolerance", {.text = "1"}}});
  // Only direct children of the content widget are checked, and they are visible only because of
  // the show() at 362.
  for (QWidget* c : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    SCOPED_TRACE(c->objectName().toStdString());
    EXPECT_TRUE(c->isVisible());
  }

  // The module buttons, told apart by their module's index.
  struct Module {
    int index;
    const char* caption;
  };
  // The indexes are not in screen order; member() finds each button by the name "menu" and its
  // index.
  const Module modules[] = {{1, "MULTIPLE COPIES"},
                            {3, "SINGLE COPY"},
                            {2, "CENTRE PIN"},
                            {101, "SET DEFAULTS"},
                            {100, "PDF INFO"}};
  for (const Module& m : modules) {
    QPushButton* button = member<QPushButton>(&w, "menu", m.index);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), m.caption);
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
  }
  // Five buttons named "menu" in all, so none exists beyond the listed ones.
  EXPECT_EQ(content->findChildren<QPushButton*>("menu").size(), 5);
  // Each control is of its kind.
  for (const char* name : {"Label1", "Label2", "Label3", "copyright_label"})
    EXPECT_NE(control<QLabel>(&w, name), nullptr);
  EXPECT_NE(control<QComboBox>(&w, "unit_menu"), nullptr);
  EXPECT_NE(control<QCheckBox>(&w, "view_imposed_pdf"), nullptr);
  EXPECT_TRUE(control<QPushButton>(&w, "PushButton1")->font().bold());
  EXPECT_FALSE(control<QLabel>(&w, "Label1")->font().bold());
  // The Tab key never stops in the tolerance field; module buttons and the
  // logo never take the focus.
  EXPECT_EQ(control<QLineEdit>(&w, "tolerance")->focusPolicy(), Qt::ClickFocus);
  auto* canvas = control<LogoCanvas>(&w, "Canvas1");
  EXPECT_EQ(canvas->focusPolicy(), Qt::NoFocus);
  // No logo file: an empty canvas and no message.
  EXPECT_TRUE(canvas->backdrop().isNull());
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(LauncherWindow, ToleranceFieldTurnsTypedUnitsIntoPoints) {
  main_menu& w = start();
  struct Case {
    const char* typed;
    const char* shown;
    double size_tol;
  };
  // 10mm is 10 × 72 / 25.4 = 28.346, shown "28.35". Units are matched in any case ("2MM" gives
  // 5.67), and "5pt" keeps its text with size_tol 5. Text that is not a number stays as typed with
  // size_tol 0, a unit alone gives "0.00", and a bare number stays as typed.
  const Case cases[] = {
      {"10mm", "28.35", 28.35},  {"2cm", "56.69", 56.69}, {"1in", "72.00", 72.0},
      {"10 mm", "28.35", 28.35}, {"2MM", "5.67", 5.67},   {"5pt", "5pt", 5.0},
      {"abc", "abc", 0.0},       {"mm", "0.00", 0.0},     {"2.5", "2.5", 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    control<QLineEdit>(&w, "tolerance")->setText(c.typed);
    EXPECT_EQ(control<QLineEdit>(&w, "tolerance")->text(), c.shown);
    EXPECT_DOUBLE_EQ(Module1::size_tol, c.size_tol);
  }
}

TEST_F(LauncherWindow, TypingKeyByKeyConvertsOnceTheUnitIsComplete) {
  main_menu& w = start();
  control<QLineEdit>(&w, "tolerance")->clear();
  struct Step {
    Qt::Key key;
    const char* text;
    double size_tol;
  };
  // After "10m", size_tol is still 10 because "m" is not yet a unit; the second m completes
  // "10mm", which converts to 28.35 and rewrites the text.
  const Step steps[] = {
      {Qt::Key_1, "1", 1}, {Qt::Key_0, "0", 10}, {Qt::Key_M, "m", 10}, {Qt::Key_M, "m", 28.35}};
  for (const Step& s : steps) {
    QKeyEvent press(QEvent::KeyPress, s.key, Qt::NoModifier, s.text);
    QApplication::sendEvent(control<QLineEdit>(&w, "tolerance"), &press);
    EXPECT_DOUBLE_EQ(Module1::size_tol, s.size_tol);
  }
  EXPECT_EQ(control<QLineEdit>(&w, "tolerance")->text(), "28.35");
}

// 1 cm in points, "28.35", shows whole in the narrow field: with the cursor
// at either end, nothing of it scrolls out of sight.
TEST_F(LauncherWindow, ToleranceFieldShowsATwoDecimalValueWhole) {
  main_menu& w = start();
  w.show();
  auto* field = control<QLineEdit>(&w, "tolerance");
  field->setText("28.35");
  // Returns the x position of the cursor's centre at a given character position.
  auto cursor_x = [field](int position) {
    field->setCursorPosition(position);
    field->grab();  // the field scrolls its text as it paints
    return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
  };
  const int first = cursor_x(0);
  const int last = cursor_x(5);
  // The cursor moves the full width of the text, within a pixel, so no character is scrolled out
  // of the 36-pixel field.
  EXPECT_NEAR(last - first, field->fontMetrics().horizontalAdvance("28.35"), 1);
  EXPECT_EQ(field->geometry().size(), QSize(36, 22));
}

TEST_F(LauncherWindow, UnitChangeIsRefusedWhileAModuleWindowIsOpen) {
  main_menu& w = start();
  // Index 1 is "in" and index 3 is "pt".
  control<QComboBox>(&w, "unit_menu")->setCurrentIndex(1);
  EXPECT_EQ(Module1::pref_unit, "in");
  control<QComboBox>(&w, "unit_menu")->setCurrentIndex(3);
  EXPECT_EQ(Module1::pref_unit, "pt");

  // Any listed window makes the launcher refuse the change, put the popup back to index 3 and keep
  // pref_unit.
  Module1::openwindows = {"ups"};
  control<QComboBox>(&w, "unit_menu")->setCurrentIndex(2);
  EXPECT_EQ(dialogs.messages, QStringList{"Please close all open windows before changing units."});
  EXPECT_EQ(control<QComboBox>(&w, "unit_menu")->currentIndex(), 3);
  EXPECT_EQ(Module1::pref_unit, "pt");
}

TEST_F(LauncherWindow, ViewBoxSetsTheFlagWhetherClickedOrSetByCode) {
  main_menu& w = start();
  // click() toggles the box and sets the flag; setChecked(false) from code also clears it, so the
  // flag follows the box's state and not only user clicks.
  control<QCheckBox>(&w, "view_imposed_pdf")->click();
  EXPECT_TRUE(Module1::view_imposed);
  control<QCheckBox>(&w, "view_imposed_pdf")->setChecked(false);
  EXPECT_FALSE(Module1::view_imposed);
}

TEST_F(LauncherWindow, EditMenuWorksOnTheToleranceField) {
  main_menu& w = start();
  w.show();
  MenuBar1* bar = MenuBar1::instance();
  QApplication::clipboard()->setText("10mm");
  // The edit items act on the focused widget, and focus needs the window shown at 500.
  control<QLineEdit>(&w, "tolerance")->setFocus();
  bar->item("EditSelectAll")->trigger();
  // Select All first, so the paste replaces the whole field rather than inserting into it.
  bar->item("EditPaste")->trigger();
  // Pasted like typed: the unit is turned into points at once.
  EXPECT_EQ(control<QLineEdit>(&w, "tolerance")->text(), "28.35");
  EXPECT_DOUBLE_EQ(Module1::size_tol, 28.35);
  bar->item("EditSelectAll")->trigger();
  // Copy takes the converted text, not the "10mm" that was pasted.
  bar->item("EditCopy")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "28.35");
}

}  // namespace
