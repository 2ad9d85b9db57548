// The booklet window ("Centre Pin Books & Sections").
//
// The window is the job model of a booklet job: its controls hold the user's
// settings (saddle stitch or sections, binding direction, bleed, creep, marks
// and slug line), its handlers keep the options consistent while the user
// edits them, and the job driver do_action runs the engine of the chosen
// direction once per input file. The engines get the settings as one
// BookletJob read from the controls when their run starts
// (booklet/booklet_job.h).
//
// Every control is a public member named as the control; `hor(i)` and
// `unit_label(i)` are the members of the two control sets. Values that code
// writes into a control raise its change handler exactly as the user's edit
// does (textChanged, currentIndexChanged), so handlers nest; check boxes and
// radio buttons set by code run no handler of this window.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "booklet/booklet_job.h"
#include "window_kit/module_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class LogoCanvas;
class color_picker;
class measure;
namespace ui {
class DropButton;
}
namespace window_kit {
class FixedPage;
}

// At most one is open (get(), existing()); a closed window deletes itself.
class centre_pin : public ModuleWindow, public OneWindow<centre_pin> {
  Q_OBJECT
  friend OneWindow<centre_pin>;

 public:
  // An engine run: the settings of one input file in, the run display to
  // write, the output file and section details out. True when the output was
  // written; false after the engine has told the user why.
  using Engine = std::function<bool(const booklet::BookletJob&, imposition::RunDisplay&,
                                    booklet::BookletResult&)>;
  // The engines the window runs. Tests put fakes here; defaults() gives the
  // real ones back.
  struct Engines {
    Engine write_pdf_hor, write_pdf_ver;
    static Engines defaults();
  };
  static Engines& engines();

  // --- Controls ---
  QPushButton* help_button;
  QTabWidget* TabPanel1;
  LogoCanvas* Canvas1;
  QLabel* Label13;     // mode: "SADDLE STITCH" / "SECTION SEWED"
  QWidget* Canvas2;    // groups the binding direction and its two boxes
  QCheckBox* last_rotate;
  QCheckBox* before_last;
  QLineEdit* sec_pages;
  QLabel* Label12;
  QLabel* Label25;
  QLineEdit* custom_sec;
  QLabel* Label27;
  QLineEdit* min_pages;
  QLabel* Label19;
  QLineEdit* odd_sec_no;
  QLabel* Label23;     // "section before last" / "sections before last"
  QLabel* Label24;
  QCheckBox* sec_mark;
  color_picker* scut_color_picker;
  QLabel* Label17;
  measure* sm_width;
  QLineEdit* scut_color;
  QLabel* Label26;
  QLineEdit* desc;
  QLabel* Label28;
  QLabel* Label20;
  QLineEdit* bleed;
  QCheckBox* centre_bleed;
  QLabel* Label22;
  measure* extra;
  QLabel* Label30;
  QLineEdit* thick;
  QCheckBox* creep_scale;
  QCheckBox* cut_marks;
  QLabel* Label14;
  color_picker* cut_color_picker;
  QLineEdit* cut_color;
  QCheckBox* ecut_marks;
  QLabel* Label15;
  color_picker* ecut_color_picker;
  QLineEdit* ecut_color;
  QLabel* Label1;
  QLineEdit* pdf_file;
  ui::DropButton* action_button;  // also shows the (never shown) progress bar
  QLabel* Label11;
  QLabel* copyright_label;

  // Member i of a control set, or nullptr when the set has none.
  QRadioButton* hor(int index) const;
  QLabel* unit_label(int index) const;
  static constexpr int kUnitLabels = 4;

  // --- The working values the job driver exchanges with the engines ---
  QString pdf_in;       // the input of the current engine run
  QString pdf_out;      // the output of the latest engine run
  QString sec_details;  // the section summary of the latest run

  // --- Handlers ---
  void sec_pages_TextChange();
  void cut_marks_Action();
  void hor_Action(int index);
  void cut_color_picker_Change();
  void ecut_color_picker_Change();
  void scut_color_picker_Change();
  void min_pages_TextChange();
  void bleed_TextChange();
  void odd_sec_no_TextChange();
  void desc_GotFocus();
  void thick_TextChange();
  void custom_sec_TextChange();
  void action_button_DropObject(const QStringList& files);
  void action_button_Action();
  void help_button_Action();

  // --- Methods ---
  bool write_pdf_hor();
  void do_action();
  bool write_pdf_ver();

  // The settings of a job as the controls hold them now.
  booklet::BookletJob read_job() const;


 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Event_Close() override;

 private:
  explicit centre_pin(QWidget* parent = nullptr);
  void CreateControls();
  void wire_handlers();
  void set_focus_order();
  void Event_Open();

  QLineEdit* hidden_colour(const char* name);

  // The section marker's five controls, shown or hidden together; either
  // way the width becomes width_text and the colour Black.
  void show_marker_group(bool shown, const QString& width_text);
  // "SADDLE STITCH" or "SECTION SEWED" after a change of the section fields.
  void update_mode_label();
  // A plain length field: a typed unit is converted at once (with decimals
  // decimals); then the box goes with the number it holds.
  static void convert_typed_unit(QLineEdit* field, int decimals);

  bool run_engine(const Engine& engine);
  // The section sizes a job needs; false after the message that says why.
  bool sections_valid();
  // The job driver's work; the caller holds the window busy.
  void run_job();

  window_kit::FixedPage* page_ = nullptr;
  std::array<QRadioButton*, 2> hor_{};
  std::array<QLabel*, kUnitLabels> unit_labels_{};
};
