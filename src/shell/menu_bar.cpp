/*
 * Builds a single menu bar with one Edit menu from the kEntries table and sends each command to
 * the focused text widget, whether a QLineEdit, QTextEdit or QPlainTextEdit. available() decides
 * whether a command applies to that widget. enableForFocus greys the items by it when the menu
 * opens, and enableAll enables them again when it closes. run() repeats the test before acting, so
 * a shortcut pressed over a field where the command cannot apply does nothing.
 */
#include "shell/menu_bar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

enum class Edit { Undo, Cut, Copy, Paste, Delete, SelectAll };

// The text field the Edit commands act on: the application's focused widget,
// else the one last focused in the menu bar's window (while the menu is open
// the menu itself may hold the focus).
QWidget* editTarget(const QWidget* bar) {
  // Only these three widget types count; any other focused widget, such as a combo box, gives
  // nullptr and every command then does nothing.
  const auto is_text = [](QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
           qobject_cast<QPlainTextEdit*>(w);
  };
  QWidget* w = QApplication::focusWidget();
  if (is_text(w)) return w;
  // This is the fallback for while the open menu holds the application focus: the window remembers
  // which of its widgets had focus last.
  w = bar->window() ? bar->window()->focusWidget() : nullptr;
  return is_text(w) ? w : nullptr;
}

bool clipboardHasText() { return !QApplication::clipboard()->text().isEmpty(); }

bool available(QWidget* w, Edit cmd) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    const bool sel = e->hasSelectedText();
    switch (cmd) {
      case Edit::Undo: return !e->isReadOnly() && e->isUndoAvailable();
      // Cut and Copy are offered only in Normal echo mode, so a password field's text is not
      // placed on the clipboard through this menu.
      case Edit::Cut: return sel && !e->isReadOnly() && e->echoMode() == QLineEdit::Normal;
      case Edit::Copy: return sel && e->echoMode() == QLineEdit::Normal;
      // A line edit needs non-empty clipboard text; text areas ask canPaste() instead.
      case Edit::Paste: return !e->isReadOnly() && clipboardHasText();
      case Edit::Delete: return sel && !e->isReadOnly();
      // Select All stays available on read-only fields, because it changes no text.
      case Edit::SelectAll: return !e->text().isEmpty();
    }
  }
  // QTextEdit and QPlainTextEdit share these member names but no base class.
  const auto text_area = [cmd](auto* e) {
    const bool sel = e->textCursor().hasSelection();
    switch (cmd) {
      case Edit::Undo: return !e->isReadOnly() && e->document()->isUndoAvailable();
      case Edit::Cut: return sel && !e->isReadOnly();
      case Edit::Copy: return sel;
      case Edit::Paste: return !e->isReadOnly() && e->canPaste();
      case Edit::Delete: return sel && !e->isReadOnly();
      case Edit::SelectAll: return !e->document()->isEmpty();
    }
    // This is reached only for a value outside the enumerators.
    return false;
  };
  if (auto* e = qobject_cast<QTextEdit*>(w)) return text_area(e);
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return text_area(e);
  return false;
}

void run(QWidget* w, Edit cmd) {
  // The test is repeated here because outside the open menu enableAll leaves every action enabled,
  // so shortcuts arrive whether or not the command applies.
  if (!w || !available(w, cmd)) return;
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    switch (cmd) {
      case Edit::Undo: e->undo(); break;
      case Edit::Cut: e->cut(); break;
      case Edit::Copy: e->copy(); break;
      case Edit::Paste: e->paste(); break;
      case Edit::Delete: e->del(); break;
      case Edit::SelectAll: e->selectAll(); break;
    }
    return;
  }
  const auto text_area = [cmd](auto* e) {
    switch (cmd) {
      case Edit::Undo: e->undo(); break;
      case Edit::Cut: e->cut(); break;
      case Edit::Copy: e->copy(); break;
      case Edit::Paste: e->paste(); break;
      // The returned cursor edits the same document, so removing its selection deletes the
      // selected text in the field.
      case Edit::Delete: e->textCursor().removeSelectedText(); break;
      case Edit::SelectAll: e->selectAll(); break;
    }
  };
  if (auto* e = qobject_cast<QTextEdit*>(w))
    text_area(e);
  else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
    text_area(e);
}

struct Entry {
  const char* name;
  const char* caption;
  // An empty string, as for EditClear, also gives an empty key sequence and so no shortcut.
  const char* shortcut;  // nullptr: none set (separators)
  Edit command;
};

// The Edit menu, top to bottom; a caption "-" is a separator.
const Entry kEntries[] = {
    {"EditUndo", "&Undo", "Ctrl+Z", Edit::Undo},
    {"UntitledMenu1", "-", nullptr, Edit::Undo},
    {"EditCut", "Cu&t", "Ctrl+X", Edit::Cut},
    {"EditCopy", "&Copy", "Ctrl+C", Edit::Copy},
    {"EditPaste", "&Paste", "Ctrl+V", Edit::Paste},
    {"EditClear", "&Delete", "", Edit::Delete},
    {"UntitledMenu0", "-", nullptr, Edit::Undo},
    {"EditSelectAll", "Select &All", "Ctrl+A", Edit::SelectAll},
};

// A QPointer becomes null when the bar is destroyed with its window, which is what lets instance()
// build a fresh bar afterwards.
QPointer<MenuBar1> g_instance;

}  // namespace

MenuBar1* MenuBar1::instance() {
  if (!g_instance) g_instance = new MenuBar1();
  return g_instance;
}

MenuBar1::MenuBar1() { Untitled0(); }

void MenuBar1::Untitled0() {
  auto* edit_menu = new QMenu("&Edit", this);
  edit_menu->setObjectName("EditMenu");
  edit_menu->menuAction()->setObjectName("EditMenu");
  edit_menu->menuAction()->setShortcut(QKeySequence());
  addMenu(edit_menu);

  for (const Entry& entry : kEntries) {
    // This finds the menu by the object name set above; item() and enableAll depend on that same
    // name.
    auto* menu = findChild<QMenu*>("EditMenu");
    QAction* action = nullptr;
    // Separators also get object names below, so item() can return them, although no command is
    // connected to them.
    if (QString(entry.caption) == "-") {
      action = menu->addSeparator();
    } else {
      action = menu->addAction(entry.caption);
      action->setShortcut(QKeySequence(entry.shortcut));
      const Edit cmd = entry.command;
      // The target is looked up each time the action fires, not when the menu is built, so the
      // command follows the current focus.
      connect(action, &QAction::triggered, this, [this, cmd] { run(editTarget(this), cmd); });
    }
    action->setObjectName(entry.name);
  }
  // Items are greyed only while the menu is open; on hide they are enabled again so their
  // shortcuts keep working.
  connect(edit_menu, &QMenu::aboutToShow, this, &MenuBar1::enableForFocus);
  connect(edit_menu, &QMenu::aboutToHide, this, &MenuBar1::enableAll);
}

QAction* MenuBar1::item(const QString& name) const {
  const auto* menu = findChild<QMenu*>("EditMenu");
  if (!menu) return nullptr;
  // The menu's own title action carries the same name, so this is checked before the item loop.
  if (name == "EditMenu") return menu->menuAction();
  for (QAction* a : menu->actions())
    if (a->objectName() == name) return a;
  return nullptr;
}

void MenuBar1::enableForFocus() {
  QWidget* target = editTarget(this);
  for (const Entry& entry : kEntries) {
    QAction* a = item(entry.name);
    // With no text target, every command item is disabled.
    if (a && !a->isSeparator()) a->setEnabled(target && available(target, entry.command));
  }
}

// Outside the open menu every command stays enabled, so that its keyboard
// shortcut reaches it; the command itself does nothing when it cannot apply.
void MenuBar1::enableAll() {
  for (QAction* a : findChild<QMenu*>("EditMenu")->actions()) a->setEnabled(true);
}
