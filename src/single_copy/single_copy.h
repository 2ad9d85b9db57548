// The single-copy window ("SINGLE COPY").
//
// The window is the job model of a single-copy job: its controls hold the
// user's settings, its handlers keep the options consistent while the user
// edits them, and the job driver do_action runs the engine once per input
// file. The engine gets the settings as one SingleJob read from the controls
// when its run starts (single_copy/single_job.h).
//
// Every control is a public member named as the control; `unit_label(i)` is
// the member i (0 to 11) of the unit-label control set. Values that code
// writes into a control raise its change handler exactly as the user's edit
// does (toggled, textChanged, currentIndexChanged), so handlers nest.
//
// The controls the user never sees (repeat, pages per stack, scaling, plate,
// side lay, sheet outline, registration mark, job colour) always hold one
// value; they are not built, and a job never carries them.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "single_copy/single_job.h"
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
class single_copy : public ModuleWindow, public OneWindow<single_copy> {
  Q_OBJECT
  friend OneWindow<single_copy>;

 public:
  // An engine run: the settings of one input file in, the run display to
  // write, the output file out. True when the output was written; false
  // after the engine has shown its own message.
  using Engine =
      std::function<bool(const single::SingleJob&, single::SingleRunDisplay&, single::SingleResult&)>;
  // The engine the window runs. Tests put a fake here; real_engine() is the
  // engine on the shared document object.
  static Engine& engine();
  static Engine real_engine();

  // --- Controls ---
  QPushButton* help_button;
  QTabWidget* TabPanel1;
  LogoCanvas* Canvas1;
  QLabel* copyright_label;

  // Sheet and print size.
  QLabel* Label35;
  QComboBox* set_names;
  QLabel* Label34;
  measure* sh_wd;
  measure* sh_ht;
  QPushButton* BevelButton1;  // "Switch"
  QLabel* Label32;
  measure* prt_wd;
  measure* prt_ht;

  // Bleed, folds and cut marks.
  QLabel* Label30;
  measure* bleed;
  QLabel* Label37;
  QLineEdit* fold_h;
  QLabel* Label38;
  QLineEdit* fold_v;
  QLabel* Label28;
  measure* bleed_length;
  measure_n* bleed_offset;
  QLabel* Label24;
  QLabel* Label23;
  color_picker* cut_color_picker;
  QLineEdit* cut_mark_color;  // never shown: the colour value of the cut marks
  QCheckBox* cut_marks;
  QCheckBox* inner;
  QLabel* Label36;
  QLineEdit* layout;  // "Manual Layout": only its emptiness matters

  // Grid and gutters.
  QLabel* Label20;
  QLineEdit* rows;
  QLabel* Label19;
  QLineEdit* columns;
  QLabel* Label21;
  QLabel* Label18;
  QLineEdit* xg;  // plain comma lists, no unit suffix conversion
  QLineEdit* yg;
  QLabel* Label16;
  QCheckBox* auto_rotate;  // "Auto Rotate" or "Rotate": the caption is a setting

  // Margins and centring.
  QLabel* Label15;
  measure* left_margin;
  measure* bottom_margin;
  QLabel* Label13;
  QLabel* Label12;
  QCheckBox* centre_page;
  QCheckBox* equal_margins;
  QCheckBox* sheet_centre;

  // Sheet sides and page order.
  QCheckBox* duplex;
  QCheckBox* flip_back;
  QCheckBox* cut_stack;

  // Job description.
  QLabel* Label40;  // "Job": a press opens the description editor
  QLineEdit* job_desc;
  QLineEdit* job_desc_size;
  QLabel* Label42;
  QComboBox* job_location;

  // OPA and L marks.
  QCheckBox* opa;
  QCheckBox* lmark;
  QLabel* opalabel4;
  measure* opa_dia;
  QLabel* opalabel1;
  measure* s_margin;
  QLabel* opalabel2;
  measure* t_margin;
  QLabel* opalabel3;
  measure* w_margin;

  // Action area.
  QLabel* Label1;
  QLineEdit* pdf_file;
  ui::DropButton* action_button;  // also holds the progress bar `progress`, never shown
  QLabel* Label11;

  // Member i of the unit-label control set, or nullptr when it has none.
  QLabel* unit_label(int index) const;
  static constexpr int kUnitLabels = 12;

  // --- The working values the job driver exchanges with the engine ---
  QString pdf_in;   // the input of the current engine run
  QString pdf_out;  // the output of the latest engine run

  // --- Handlers ---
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
  void do_action();
  void load_defaults(const QString& name);
  void init_defaults();

  // The settings of a job as the controls hold them now.
  single::SingleJob read_job() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit single_copy(QWidget* parent = nullptr);
  void CreateControls();
  void wire_handlers();
  void set_focus_order();
  void Event_Open();
  void add_unit_label(int index, int left, int top, bool shown = true);

  // The centring options' common part: the four spacing fields emptied and
  // locked, or the gutters emptied and all four freed; "Inner" follows.
  void lock_spacing(bool locked);
  // The job driver's work; the caller holds the window busy.
  void run_job();

  window_kit::FixedPage* layout_ = nullptr;
  std::array<QLabel*, kUnitLabels> unit_labels_{};
};
