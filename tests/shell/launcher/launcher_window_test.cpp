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

namespace {

using LauncherWindow = LauncherTest;

TEST_F(LauncherWindow, FixedLayout) {
  main_menu& w = start();
  w.show();
  EXPECT_EQ(w.centralWidget()->size(), QSize(900, 600));
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(w.menuBar(), MenuBar1::instance());

  struct Row {
    QWidget* control;
    const char* kind;
    QString caption;
    QRect geometry;
  };
  const auto caption = [](QWidget* c) -> QString {
    if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(c)) return l->text();
    return {};
  };
  const Row rows[] = {
      {w.PushButton1(), "QPushButton", "QUIT", {748, 22, 100, 20}},
      {w.menu_panel(), "QTabWidget", "", {47, 46, 800, 508}},
      {w.Label1(), "QLabel", "Units", {76, 105, 39, 20}},
      {w.unit_menu(), "QComboBox", "", {122, 105, 54, 20}},
      {w.Label2(), "QLabel", "Size Tolerance", {179, 105, 96, 20}},
      {w.tolerance(), "QLineEdit", "", {278, 105, 36, 22}},
      {w.Label3(), "QLabel", "points", {319, 105, 44, 20}},
      {(QWidget*)w.Canvas1(), "LogoCanvas", "", {425, 85, 50, 50}},
      {w.menu(1), "QPushButton", "MULTIPLE COPIES", {200, 200, 125, 125}},
      {w.menu(3), "QPushButton", "SINGLE COPY", {385, 200, 125, 125}},
      {w.menu(2), "QPushButton", "CENTRE PIN", {570, 200, 125, 125}},
      {w.menu(101), "QPushButton", "SET DEFAULTS", {535, 480, 125, 40}},
      {w.menu(100), "QPushButton", "PDF INFO", {685, 480, 125, 40}},
      {w.view_imposed_pdf(), "QCheckBox", "View Imposed PDF", {47, 566, 147, 20}},
      {w.copyright_label(), "QLabel", Module1::copyright, {705, 560, 141, 20}},
  };
  for (const Row& row : rows) {
    ASSERT_NE(row.control, nullptr);
    SCOPED_TRACE(row.control->objectName().toStdString() + " " + row.caption.toStdString());
    EXPECT_TRUE(row.control->inherits(row.kind));
    EXPECT_EQ(row.control->parentWidget(), w.centralWidget());
    EXPECT_EQ(row.control->geometry(), row.geometry);
    EXPECT_EQ(caption(row.control), row.caption);
    EXPECT_TRUE(row.control->isVisible());
  }
  EXPECT_EQ(w.menu(4), nullptr);
  EXPECT_EQ(w.menu_panel()->count(), 1);
  EXPECT_TRUE(w.PushButton1()->font().bold());
  EXPECT_FALSE(w.Label1()->font().bold());
  EXPECT_TRUE(w.Label1()->alignment() & Qt::AlignRight);
  EXPECT_TRUE(w.Label3()->alignment() & Qt::AlignLeft);
  EXPECT_TRUE(w.tolerance()->alignment() & Qt::AlignRight);
  EXPECT_TRUE(w.copyright_label()->alignment() & Qt::AlignRight);
  // The Tab key never stops in the tolerance field; module buttons and the
  // logo never take the focus.
  EXPECT_EQ(w.tolerance()->focusPolicy(), Qt::ClickFocus);
  for (int index : {1, 2, 3, 100, 101}) EXPECT_EQ(w.menu(index)->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(w.Canvas1()->focusPolicy(), Qt::NoFocus);
  // No logo file: an empty canvas and no message.
  EXPECT_TRUE(w.Canvas1()->backdrop().isNull());
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(LauncherWindow, ToleranceFieldTurnsTypedUnitsIntoPoints) {
  main_menu& w = start();
  struct Case {
    const char* typed;
    const char* shown;
    double size_tol;
  };
  const Case cases[] = {
      {"10mm", "28.35", 28.35}, {"2cm", "56.69", 56.69}, {"1in", "72.00", 72.0},
      {"10 mm", "28.35", 28.35}, {"2MM", "5.67", 5.67},  {"5pt", "5pt", 5.0},
      {"abc", "abc", 0.0},      {"mm", "0.00", 0.0},     {"2.5", "2.5", 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    w.tolerance()->setText(c.typed);
    EXPECT_EQ(w.tolerance()->text(), c.shown);
    EXPECT_DOUBLE_EQ(Module1::size_tol, c.size_tol);
  }
}

TEST_F(LauncherWindow, TypingKeyByKeyConvertsOnceTheUnitIsComplete) {
  main_menu& w = start();
  w.tolerance()->clear();
  struct Step {
    Qt::Key key;
    const char* text;
    double size_tol;
  };
  const Step steps[] = {{Qt::Key_1, "1", 1}, {Qt::Key_0, "0", 10}, {Qt::Key_M, "m", 10},
                        {Qt::Key_M, "m", 28.35}};
  for (const Step& s : steps) {
    QKeyEvent press(QEvent::KeyPress, s.key, Qt::NoModifier, s.text);
    QApplication::sendEvent(w.tolerance(), &press);
    EXPECT_DOUBLE_EQ(Module1::size_tol, s.size_tol);
  }
  EXPECT_EQ(w.tolerance()->text(), "28.35");
}

TEST_F(LauncherWindow, UnitChangeIsRefusedWhileAModuleWindowIsOpen) {
  main_menu& w = start();
  w.unit_menu()->setCurrentIndex(1);
  EXPECT_EQ(Module1::pref_unit, "in");
  w.unit_menu()->setCurrentIndex(3);
  EXPECT_EQ(Module1::pref_unit, "pt");

  Module1::openwindows = {"ups"};
  w.unit_menu()->setCurrentIndex(2);
  EXPECT_EQ(dialogs.messages, QStringList{"Please close all open windows before changing units."});
  EXPECT_EQ(w.unit_menu()->currentIndex(), 3);
  EXPECT_EQ(Module1::pref_unit, "pt");
}

TEST_F(LauncherWindow, ViewBoxSetsTheFlagWhetherClickedOrSetByCode) {
  main_menu& w = start();
  w.view_imposed_pdf()->click();
  EXPECT_TRUE(Module1::view_imposed);
  w.view_imposed_pdf()->setChecked(false);
  EXPECT_FALSE(Module1::view_imposed);
}

TEST_F(LauncherWindow, EditMenuWorksOnTheToleranceField) {
  main_menu& w = start();
  w.show();
  MenuBar1* bar = MenuBar1::instance();
  QApplication::clipboard()->setText("10mm");
  w.tolerance()->setFocus();
  bar->item("EditSelectAll")->trigger();
  bar->item("EditPaste")->trigger();
  // Pasted like typed: the unit is turned into points at once.
  EXPECT_EQ(w.tolerance()->text(), "28.35");
  EXPECT_DOUBLE_EQ(Module1::size_tol, 28.35);
  bar->item("EditSelectAll")->trigger();
  bar->item("EditCopy")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "28.35");
}

}  // namespace
