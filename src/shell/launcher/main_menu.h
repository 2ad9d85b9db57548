// The launcher window: the program's main window. Its module buttons open the
// five module windows one at a time; its unit popup, size tolerance field and
// "View Imposed PDF" box set the preferences every module window reads.
//
// Building the window runs the start-up (Event_Open): data folder, data-file
// paths, start PDF, defaults, the shared PDF object, preferences, units, logo
// and fonts. Closing it (QUIT or the close box) closes the open module
// windows after asking, offers to save changed preferences and ends the
// program.
//
// The controls live in the window's private form
// (shell/launcher/main_menu_form.h), built from the design table; outside the
// window they are reached by their names, as the user knows them.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include "shell/launcher/main_menu_form.h"

class main_menu : public QMainWindow, private launcher::MainMenuForm {
  Q_OBJECT
 public:
  explicit main_menu(QWidget* parent = nullptr);

  // True when the start-up could not prepare the data folder: the message
  // was shown, the window closed itself and the program is to end.
  bool startFailed() const { return start_failed_; }

  // Closes the open module windows, last opened first, after asking; true
  // keeps the launcher open (the user said "No").
  bool close_app();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void CreateControls();

  // --- Handlers, connected as the window is built ---
  // A module button was pressed: opens its window modally unless it is open.
  void menu_Action(launcher::MenuButton* button);
  void unit_menu_Change(int row);
  void tolerance_TextChange(const QString& text);
  void view_imposed_pdf_Action(bool checked);
  // "QUIT".
  void PushButton1_Action();

  // --- Start-up and shutdown ---
  void Event_Open();
  bool Event_CancelClose();
  void Event_Close();
  // Creates the shared PDF object and opens the start PDF in it.
  void Thread1_Run();
  // Reads the preferences file; a problem the user must hear of is added to
  // *problems.
  void read_preferences(QStringList* problems);
  // The preferences as a first run has them (also after an unreadable file).
  void first_run_preferences();
  void fill_units();
  // Shows the logo in Canvas1.
  void do_variant();
  void settle_fonts();

  bool start_failed_ = false;
  bool closed_ = false;
  double start_size_tol_ = 0.0;  // the tolerance in force after start-up
};
