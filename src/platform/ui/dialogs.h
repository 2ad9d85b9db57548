// Message boxes, Yes/No questions, file choosers and opening a file with the
// desktop's default application.
//
// Every window reaches them through ui::dialogs(), never through Qt's
// QMessageBox or QFileDialog directly, so that tests install a scripted
// double (ui::ScriptedDialogs) that answers from a script and records what was
// shown: no test ever blocks on a dialog.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace ui {

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A modal message box with one text and one "OK" button.
  virtual void message(const QString& text) = 0;
  // A modal Yes/No question; true exactly when "Yes" ended it.
  virtual bool question(const QString& text) = 0;
  // A modal open dialog with multiple selection; the chosen absolute paths in
  // the dialog's order, empty when cancelled. filter is a Qt name filter such
  // as "PDF (*.pdf *.PDF)".
  virtual QStringList openFiles(const QString& title, const QString& filter,
                                const QString& folder) = 0;
  // A single-file open chooser; the absolute path, empty when cancelled.
  virtual QString openFile(const QString& filter) = 0;
  // A save chooser; the absolute path, empty when cancelled.
  virtual QString saveFile(const QString& filter, const QString& default_name) = 0;
  // Opens the file with the application the desktop associates with it. The
  // desktop's launcher (and the viewer it may run itself) lives apart from
  // the program: a quit neither waits for it nor ends it. could_not_open runs
  // when no viewer could be started: at once, or later, when the launcher
  // ends in failure without having shown the file; never after a viewer was
  // shown, and never once the application is quitting.
  virtual void openWithDefaultApp(const QString& path, std::function<void()> could_not_open) = 0;
};

// A launcher that ends in failure (other than finding no viewer) within this
// time after its start is taken to have shown nothing: too soon for a viewer
// to have been shown and closed by the user.
inline constexpr int kLauncherFailsAtOnceMs = 2000;

// The dialogs in force: the Qt ones unless a test installed others.
Dialogs& dialogs();
// Installs d (not owned) as the dialogs in force; nullptr puts the Qt ones back.
void setDialogs(Dialogs* d);

// The real dialogs on Qt.
class QtDialogs : public Dialogs {
 public:
  void message(const QString& text) override;
  bool question(const QString& text) override;
  QStringList openFiles(const QString& title, const QString& filter,
                        const QString& folder) override;
  QString openFile(const QString& filter) override;
  QString saveFile(const QString& filter, const QString& default_name) override;
  void openWithDefaultApp(const QString& path, std::function<void()> could_not_open) override;
};

}  // namespace ui
