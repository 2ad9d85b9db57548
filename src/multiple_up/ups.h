// The multiple-up window ("MULTIPLE COPIES").
//
// The window is the job model of a multiple-up job: its controls hold the
// user's settings, its handlers keep the options consistent while the user
// edits them, and the job driver do_action runs one engine per input file.
// The engines get the settings as one UpsJob read from the controls when
// their run starts (multiple_up/ups_job.h).
//
// The controls live in the window's private form (multiple_up/ups_form.h),
// built from the design table; outside the window they are reached by their
// names, as the user knows them. Values that code writes into a control raise
// its change handler exactly as the user's edit does (toggled, textChanged,
// currentIndexChanged), so handlers nest.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "imposition/run_display.h"
#include "multiple_up/ups_form.h"
#include "multiple_up/ups_job.h"
#include "window_kit/module_window.h"

namespace window_kit {
class FixedPage;
}

// At most one is open (get(), existing()); a closed window deletes itself.
class ups : public ModuleWindow, public OneWindow<ups>, private multiple_up::UpsForm {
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

  // --- The working values the job driver exchanges with the engines ---
  QString pdf_in;   // the input of the current engine run
  QString pdf_out;  // the output of the latest engine run
  qint64 ocol = 0;  // grid of the last page that run laid out
  qint64 orow = 0;

  // The job driver: runs the window's engine on every file of
  // Module1::files, one after the other, then says how it went.
  void do_action();

  // The settings of a job as the controls hold them now.
  multiple_up::UpsJob read_job() const;

  // True while a job runs: no drop, click or close request is taken.
  bool jobRunning() const { return isBusy(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit ups(QWidget* parent = nullptr);

  // --- Handlers, connected as the window is built ---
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
  // Loads the sheet-size set of the popup's row: 0 "Custom", then the presets.
  void load_defaults(int row);
  bool write_turn();
  bool write_tumble();

  void CreateControls();
  void wire_handlers();
  void set_focus_order();
  void Event_Open();

  void lock_spacing(bool locked);
  void enter_work_and_back(QCheckBox* other_mode, bool head_to_head);
  void leave_work_and_back();

  bool run_engine(const Engine& engine);
  // The sheet and print size check before a job; false after its message.
  bool sizes_given();
  // The job driver's work; the caller holds the window busy.
  void run_job();

  window_kit::FixedPage* layout_ = nullptr;
};
