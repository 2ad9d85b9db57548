// The multiple-up window ("MULTIPLE COPIES").
//
// The window is the job model of a multiple-up job: its controls hold the
// user's settings, its handlers keep the options consistent while the user
// edits them, and the job driver do_action runs one engine per input file.
// The engines get the settings as one UpsJob read from the controls when
// their run starts (multiple_up/ups_job.h).
//
// Every control is a public member named as the control; `unit_label(i)` is
// the member i (0 to 11) of the unit-label control set. Values that code
// writes into a control raise its change handler exactly as the user's edit
// does (toggled, textChanged, currentIndexChanged), so handlers nest.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "imposition/run_display.h"
#include "multiple_up/ups_job.h"
#include "window_kit/module_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class LogoCanvas;
class color_picker;
class measure;
class measure_n;
namespace ui {
class DropButton;
}
namespace window_kit {
class FixedPage;
}

// At most one is open (get(), existing()); a closed window deletes itself.
class ups : public ModuleWindow, public OneWindow<ups> {
  Q_OBJECT
  friend OneWindow<ups>;

 public:

  // An engine run: the settings of one input file in, the run display to
  // write, and the output file and grid out. True when the output was
  // written; false after the engine has shown its own message.
  using Engine = std::function<bool(const multiple_up::UpsJob&, imposition::RunDisplay&,
                                    multiple_up::UpsResult&)>;
  // The engines the window runs. Tests put fakes here; defaults() gives the
  // real ones back.
  struct Engines {
    Engine write_pdf, write_turn, write_tumble;
    static Engines defaults();
  };
  static Engines& engines();

  // --- Controls, in creation order ---
  QPushButton* help_button;
  QTabWidget* TabPanel1;
  ui::DropButton* action_button;  // also shows the progress bar `progress`
  QLineEdit* pdf_file;
  QLabel* Label1;
  QLabel* Label11;
  QLabel* Label12;
  QLabel* Label13;
  measure* bottom_margin;
  measure* left_margin;
  QLabel* Label15;
  QLabel* Label16;
  measure* yg;
  measure* xg;
  QLabel* Label18;
  QCheckBox* centre_page;
  QLineEdit* columns;
  QLabel* Label19;
  QLineEdit* rows;
  QLabel* Label20;
  QLabel* Label21;
  QLineEdit* cut_mark_color;
  QLabel* Label23;
  QLabel* Label24;
  measure_n* bleed_offset;
  measure* bleed_length;
  QLabel* Label26;
  measure* bleed;
  QLabel* Label28;
  measure* prt_ht;
  measure* prt_wd;
  QLabel* Label30;
  measure* sh_ht;
  measure* sh_wd;
  QLabel* Label32;
  QCheckBox* cut_marks;
  QCheckBox* auto_rotate;
  QCheckBox* inner;
  QComboBox* set_names;
  QLabel* Label33;
  LogoCanvas* Canvas1;
  color_picker* cut_color_picker;
  QPushButton* BevelButton1;  // "Switch"
  QCheckBox* turn;
  QCheckBox* tumble;
  QCheckBox* head;
  QCheckBox* equal_margins;
  QLineEdit* fold_h;
  QLineEdit* fold_v;
  QLabel* Label34;
  QLabel* Label35;
  QCheckBox* duplex;
  QCheckBox* fill_blanks;
  QLineEdit* job_desc;
  QLabel* Label38;  // "Job": a press opens the description editor
  QLabel* Label39;
  QCheckBox* opa;
  measure* s_margin;
  measure* t_margin;
  QLabel* opalabel1;
  QLabel* opalabel2;
  measure* w_margin;
  QLabel* opalabel3;
  QLineEdit* job_desc_size;
  QCheckBox* sheet_centre;
  QCheckBox* flip_back;
  QCheckBox* lmark;
  measure* opa_dia;
  QLabel* opalabel4;

  // Member i of the unit-label control set, or nullptr when it has none.
  QLabel* unit_label(int index) const;
  static constexpr int kUnitLabels = 12;

  // --- The working values the job driver exchanges with the engines ---
  QString pdf_in;   // the input of the current engine run
  QString pdf_out;  // the output of the latest engine run
  qint64 ocol = 0;  // grid of the last page that run laid out
  qint64 orow = 0;

  // --- Handlers ---
  void help_button_Action();
  void action_button_DropObject(const QStringList& files);
  void action_button_Action();
  void centre_page_Action();
  void columns_TextChange();
  void rows_TextChange();
  void cut_marks_Action();
  void set_names_Change();
  void cut_color_picker_Change();
  void BevelButton1_Action();
  void turn_Action();
  void tumble_Action();
  void head_Action();
  void equal_margins_Action();
  void duplex_Action();
  bool Label38_MouseDown(int x, int y);
  void opa_Action();
  void lmark_Action();

  // --- Methods ---
  bool write_pdf();
  void init_defaults();
  void load_defaults(const QString& name);
  void do_action();
  bool write_turn();
  bool write_tumble();

  // The settings of a job as the controls hold them now.
  multiple_up::UpsJob read_job() const;

  // True while a job runs: no drop, click or close request is taken.
  bool jobRunning() const { return isBusy(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit ups(QWidget* parent = nullptr);
  void CreateControls();
  void wire_handlers();
  void set_focus_order();
  void Event_Open();

  // Member `index` of the unit-label control set, at its place.
  void add_unit_label(int index, int left, int top, bool shown = true);

  void lock_spacing(bool locked);
  void enter_work_and_back(QCheckBox* other_mode, bool head_to_head);
  void leave_work_and_back();

  bool run_engine(const Engine& engine);
  // The sheet and print size check before a job; false after its message.
  bool sizes_given();
  // The job driver's work; the caller holds the window busy.
  void run_job();

  window_kit::FixedPage* layout_ = nullptr;
  std::array<QLabel*, kUnitLabels> unit_labels_{};
};
