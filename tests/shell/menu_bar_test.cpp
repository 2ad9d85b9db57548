/*
 * Tests the single menu bar that MenuBar1::instance() returns on every call: it has one Edit menu
 * of eight items in a fixed order, two of them separators. Its commands, fired through run(), act
 * on whichever line field or text area has focus. Opening the menu greys out the items that cannot
 * apply, and closing it enables them again so that shortcuts keep working. A read-only field is
 * never changed.
 */
#include "shell/menu_bar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

#include "support/print_qt.h"

namespace {

// item(name) finds an action by object name. Rows with an empty caption must be separators, and
// shortcuts are compared as QKeySequence, so an empty string means no shortcut.
TEST(MenuBar, OneEditMenuWithEightEntries) {
  MenuBar1* bar = MenuBar1::instance();
  EXPECT_EQ(MenuBar1::instance(), bar);
  ASSERT_EQ(bar->actions().size(), 1);
  QAction* edit = bar->actions().first();
  EXPECT_EQ(edit->text(), "&Edit");
  EXPECT_EQ(edit, bar->item("EditMenu"));
  EXPECT_TRUE(edit->shortcut().isEmpty());

  struct Row {
    const char *name, *caption, *shortcut;
  };
  const Row rows[] = {
      {"EditUndo", "&Undo", "Ctrl+Z"},   {"UntitledMenu1", "", ""},
      {"EditCut", "Cu&t", "Ctrl+X"},     {"EditCopy", "&Copy", "Ctrl+C"},
      {"EditPaste", "&Paste", "Ctrl+V"}, {"EditClear", "&Delete", ""},
      {"UntitledMenu0", "", ""},         {"EditSelectAll", "Select &All", "Ctrl+A"},
  };
  const QList<QAction*> items = edit->menu()->actions();
  ASSERT_EQ(items.size(), 8);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(items[i]->objectName(), rows[i].name);
    EXPECT_EQ(items[i], bar->item(rows[i].name));
    EXPECT_EQ(items[i]->isSeparator(), QString(rows[i].caption).isEmpty());
    if (!items[i]->isSeparator()) {
      EXPECT_EQ(items[i]->text(), rows[i].caption);
    }
    EXPECT_EQ(items[i]->shortcut(), QKeySequence(rows[i].shortcut));
    EXPECT_TRUE(items[i]->isVisible());
  }
}

// A window carrying the menu bar with a line field and a text area.
class EditCommands : public ::testing::Test {
 protected:
  // The window is shown so that focus can land in a field. The clipboard is cleared so that the
  // paste check starts from an empty clipboard.
  void SetUp() override {
    window = std::make_unique<QMainWindow>();
    bar = MenuBar1::instance();
    window->setMenuBar(bar);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    field = new QLineEdit;
    area = new QTextEdit;
    layout->addWidget(field);
    layout->addWidget(area);
    window->setCentralWidget(content);
    window->show();
    QApplication::clipboard()->clear();
  }
  // Triggering the action runs the command just as a menu choice would.
  void run(const char* name) { bar->item(name)->trigger(); }

  std::unique_ptr<QMainWindow> window;  // owns the menu bar
  MenuBar1* bar = nullptr;
  QLineEdit* field = nullptr;
  QTextEdit* area = nullptr;
};

TEST_F(EditCommands, ActOnTheFocusedLineField) {
  field->setText("28.35");
  field->setFocus();
  run("EditSelectAll");
  EXPECT_EQ(field->selectedText(), "28.35");
  run("EditCopy");
  EXPECT_EQ(QApplication::clipboard()->text(), "28.35");
  // Trace: cutting "28" leaves ".35"; pasting at position 3 (the end) gives ".3528"; deleting the
  // first character gives "3528" with the clipboard still "28"; undo restores ".3528".
  field->setSelection(0, 2);
  run("EditCut");
  EXPECT_EQ(field->text(), ".35");
  EXPECT_EQ(QApplication::clipboard()->text(), "28");
  field->setCursorPosition(3);
  run("EditPaste");
  EXPECT_EQ(field->text(), ".3528");
  field->setSelection(0, 1);
  run("EditClear");
  EXPECT_EQ(field->text(), "3528");
  EXPECT_EQ(QApplication::clipboard()->text(), "28");  // Delete leaves the clipboard
  run("EditUndo");
  EXPECT_EQ(field->text(), ".3528");
  EXPECT_TRUE(area->toPlainText().isEmpty());
}

TEST_F(EditCommands, ActOnTheFocusedTextArea) {
  area->setPlainText("one two");
  field->setText("untouched");
  area->setFocus();
  run("EditSelectAll");
  run("EditClear");
  EXPECT_TRUE(area->toPlainText().isEmpty());
  run("EditUndo");
  EXPECT_EQ(area->toPlainText(), "one two");
  EXPECT_EQ(field->text(), "untouched");
}

TEST_F(EditCommands, OpenMenuGreysOutWhatCannotApplyAndShortcutsStayLive) {
  field->setText("abc");
  field->setFocus();
  field->deselect();
  QMenu* menu = bar->item("EditMenu")->menu();
  // The signals are emitted directly to stand for opening and closing the menu. With no selection,
  // cut and copy are off; paste is off because SetUp cleared the clipboard; Select All stays on
  // for the text "abc".
  emit menu->aboutToShow();
  EXPECT_FALSE(bar->item("EditCut")->isEnabled());
  EXPECT_FALSE(bar->item("EditCopy")->isEnabled());
  EXPECT_FALSE(bar->item("EditPaste")->isEnabled());  // empty clipboard
  EXPECT_TRUE(bar->item("EditSelectAll")->isEnabled());
  emit menu->aboutToHide();
  EXPECT_TRUE(bar->item("EditCut")->isEnabled());
  // With nothing selected a command does nothing.
  run("EditCut");
  EXPECT_EQ(field->text(), "abc");
}

TEST_F(EditCommands, ReadOnlyFieldIsNeverChanged) {
  field->setText("fixed");
  field->setReadOnly(true);
  field->setFocus();
  run("EditSelectAll");
  // Cut and Delete leave the read-only text as it is, while Copy still puts it on the clipboard.
  run("EditCut");
  run("EditClear");
  EXPECT_EQ(field->text(), "fixed");
  run("EditCopy");
  EXPECT_EQ(QApplication::clipboard()->text(), "fixed");
}

}  // namespace
