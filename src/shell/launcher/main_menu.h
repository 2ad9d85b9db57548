// The launcher window: the program's main window. Its module buttons open the
// five module windows one at a time; its unit popup, size tolerance field and
// "View Imposed PDF" box set the preferences every module window reads.
//
// Building the window runs the start-up (Event_Open): data folder, data-file
// paths, start PDF, defaults, the shared PDF object, preferences, units, logo
// and fonts. Closing it (QUIT or the close box) closes the open module
// windows after asking, offers to save changed preferences and ends the
// program.
#pragma once

#include <QMainWindow>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "platform/ui/control_set.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class LogoCanvas;

class main_menu : public QMainWindow {
  Q_OBJECT
 public:
  using MenuButton = ControlSetMember<QPushButton>;

  explicit main_menu(QWidget* parent = nullptr);

  // True when the start-up could not prepare the data folder: the message
  // was shown, the window closed itself and the program is to end.
  bool startFailed() const { return start_failed_; }

  // --- Controls ---
  QTabWidget* menu_panel() const { return menu_panel_; }
  // The module button with that index (1, 2, 3, 100, 101), or nullptr.
  MenuButton* menu(int index) const;
  LogoCanvas* Canvas1() const { return canvas_; }
  QComboBox* unit_menu() const { return unit_menu_; }
  QLabel* Label1() const { return label1_; }
  QLineEdit* tolerance() const { return tolerance_; }
  QLabel* Label2() const { return label2_; }
  QLabel* Label3() const { return label3_; }
  QPushButton* PushButton1() const { return quit_; }
  QLabel* copyright_label() const { return copyright_label_; }
  QCheckBox* view_imposed_pdf() const { return view_imposed_pdf_; }

  // --- Handlers ---
  // A module button was pressed: opens its window modally unless it is open.
  void menu_Action(MenuButton* button);
  void unit_menu_Change(int row);
  void tolerance_TextChange(const QString& text);
  void view_imposed_pdf_Action(bool checked);
  // "QUIT".
  void PushButton1_Action();

  // Closes the open module windows, last opened first, after asking; true
  // keeps the launcher open (the user said "No").
  bool close_app();
  // Shows the logo in Canvas1.
  void do_variant();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void CreateControls();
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
  void settle_fonts();

  QTabWidget* menu_panel_ = nullptr;
  QList<MenuButton*> menu_;
  LogoCanvas* canvas_ = nullptr;
  QComboBox* unit_menu_ = nullptr;
  QLabel* label1_ = nullptr;
  QLineEdit* tolerance_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QPushButton* quit_ = nullptr;
  QLabel* copyright_label_ = nullptr;
  QCheckBox* view_imposed_pdf_ = nullptr;

  bool start_failed_ = false;
  bool closed_ = false;
  double start_size_tol_ = 0.0;  // the tolerance in force after start-up
};
