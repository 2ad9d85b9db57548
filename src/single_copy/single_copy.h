// The single-copy window ("SINGLE COPY").
//
// The window is the job model of a single-copy job: its controls hold the
// user's settings, its handlers keep the options consistent while the user
// edits them, and the job driver do_action runs the engine once per input
// file. The engine gets the settings as one SingleJob read from the controls
// when its run starts (single_copy/single_job.h).
//
// The controls live in the window's private form (single_copy/single_form.h),
// built from the design table; outside the window they are reached by their
// names, as the user knows them. Values that code writes into a control raise
// its change handler exactly as the user's edit does (toggled, textChanged,
// currentIndexChanged), so handlers nest.
//
// The controls the user never sees (repeat, pages per stack, scaling, plate,
// side lay, sheet outline, registration mark, job colour) always hold one
// value; they are not built, and a job never carries them.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "single_copy/single_form.h"
#include "single_copy/single_job.h"
#include "window_kit/module_window.h"

namespace window_kit {
class FixedPage;
}

// At most one is open (get(), existing()); a closed window deletes itself.
class single_copy : public ModuleWindow, public OneWindow<single_copy>, private single::SingleForm {
  Q_OBJECT
  friend OneWindow<single_copy>;

 public:
  // An engine run: the settings of one input file in, the run display to
  // write, the output file out. True when the output was written; false
  // after the engine has shown its own message.
  using Engine = std::function<bool(const single::SingleJob&, single::SingleRunDisplay&,
                                    single::SingleResult&)>;
  // The engine the window runs. Tests put a fake here; real_engine() is the
  // engine on the shared document object.
  static Engine& engine();
  static Engine real_engine();

  // --- The working values the job driver exchanges with the engine ---
  QString pdf_in;   // the input of the current engine run
  QString pdf_out;  // the output of the latest engine run

  // The job driver: runs the engine on every file of Module1::files, one
  // after the other, then says how it went.
  void do_action();

  // The settings of a job as the controls hold them now.
  single::SingleJob read_job() const;

  // True while a job runs: no drop, click or close request is taken.
  bool jobRunning() const { return isBusy(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit single_copy(QWidget* parent = nullptr);

  // The manual layout field, not the widget's layout manager.
  using single::SingleForm::layout;

  // --- Handlers, connected as the window is built ---
  void help_button_Action();
  void action_button_DropObject(const QStringList& files);
  void action_button_Action();
  void centre_page_Action();
  void columns_TextChange();  // also the handler of `rows`
  void duplex_Action();
  void set_names_Change();
  void BevelButton1_Action();
  void cut_marks_Action();
  void layout_TextChange();
  bool Label40_MouseDown(int x, int y);
  void equal_margins_Action();
  void opa_Action();
  void lmark_Action();

  // --- Methods ---
  bool write_pdf();
  // Loads the sheet-size set of the popup's row: 0 "Custom", then the presets.
  void load_defaults(int row);
  void init_defaults();

  void CreateControls();
  void wire_handlers();
  void set_focus_order();
  void Event_Open();

  // The centring options' common part: the four spacing fields emptied and
  // locked, or the gutters emptied and all four freed; "Inner" follows.
  void lock_spacing(bool locked);
  // The job driver's work; the caller holds the window busy.
  void run_job();

  window_kit::FixedPage* layout_ = nullptr;
};
