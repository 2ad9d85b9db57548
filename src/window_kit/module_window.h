// The base of the five module windows the launcher opens: "ups",
// "single_copy", "centre_pin", "pdf_info" and "defaults".
//
// Every way a module window closes (its close box, close(), reject() or
// done() by code, the launcher closing it) runs Event_Close exactly once: it
// takes the window's name out of Module1::openwindows and closes its help
// window. Escape does nothing. While a job runs (setBusy(true)) the window
// refuses every close request.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QPushButton;

class ModuleWindow : public QDialog {
  Q_OBJECT
 public:
  // name: the window's name in Module1::openwindows; help_name: its help window.
  ModuleWindow(const QString& name, const QString& help_name, QWidget* parent = nullptr);
  // A window the launcher opens: titled, and deleted once closed.
  ModuleWindow(const QString& name, const QString& help_name, const QString& title,
               QWidget* parent = nullptr);
  ~ModuleWindow() override;

  const QString& windowName() const { return name_; }
  const QString& helpName() const { return help_name_; }

  // Shows the window's help window modally (the "HELP" button).
  void showHelp();
  // Creates the "HELP" push button `help_button` at (x, y), 80 by 20, which
  // shows the help window.
  QPushButton* addHelpButton(int x = 20, int y = 20);

  // While busy, close requests are refused.
  bool isBusy() const { return busy_; }
  void setBusy(bool busy) { busy_ = busy; }

  // True once Event_Close has run.
  bool isClosed() const { return closed_; }

  void done(int r) override;

 protected:
  // Runs once when the window closes. Subclasses that extend it call this
  // base version last.
  virtual void Event_Close();
  // True keeps the window open; the base refuses while busy.
  virtual bool Event_CancelClose();

  // The frame of a module window: a dialog of 900 by 600 with a title bar,
  // minimise and close boxes and no maximise box.
  void set_module_frame();

  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool finishClose();

  QString name_;
  QString help_name_;
  bool busy_ = false;
  bool closed_ = false;
};

// The accessors of a module window of which at most one is open: a class W
// derives from OneWindow<W> (and befriends it, so that only get() builds it).
template <class W>
class OneWindow {
 public:
  // The open window, or a new one (whose open handler runs now) when none is
  // open. A window that has closed counts as none.
  static W* get() {
    if (!slot() || slot()->isClosed()) slot() = new W();
    return slot();
  }
  // The open window, or nullptr.
  static W* existing() { return slot() && !slot()->isClosed() ? slot().data() : nullptr; }

 private:
  static QPointer<W>& slot() {
    static QPointer<W> window;
    return window;
  }
};
