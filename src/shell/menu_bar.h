// The program's one menu bar: a single Edit menu whose commands act on the
// focused text field (Undo, Cut, Copy, Paste, Delete, Select All). Only the
// launcher window shows it.
#pragma once

#include <QMenuBar>

class QAction;

class MenuBar1 : public QMenuBar {
  Q_OBJECT
 public:
  // The one menu bar, created on first use. The launcher takes it as its
  // window's menu bar (and so owns it); when that window is gone, the next
  // call creates a new one.
  static MenuBar1* instance();

  // The menu item of that name ("EditMenu", "EditUndo", "UntitledMenu1",
  // "EditCut", "EditCopy", "EditPaste", "EditClear", "UntitledMenu0",
  // "EditSelectAll"), or nullptr.
  QAction* item(const QString& name) const;

 private:
  MenuBar1();
  // Builds the whole menu.
  void Untitled0();
  // Greys out the commands the focused text field cannot carry out now.
  void enableForFocus();
  void enableAll();
};
