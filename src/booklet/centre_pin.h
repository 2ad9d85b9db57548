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
// The controls live in the window's private form (booklet/centre_pin_form.h),
// built from the design table; outside the window they are reached by their
// names, as the user knows them; `hor` and `unit_label` are control sets
// whose members share one name. Values that code writes into a control raise
// its change handler exactly as the user's edit does (textChanged, toggled,
// currentIndexChanged), so handlers nest.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "booklet/booklet_job.h"
#include "booklet/centre_pin_form.h"
#include "imposition/run_display.h"
#include "window_kit/module_window.h"

namespace window_kit {
class FixedPage;
}

// At most one is open (get(), existing()); a closed window deletes itself.
class centre_pin : public ModuleWindow,
                   public OneWindow<centre_pin>,
                   private booklet::CentrePinForm {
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

  // --- The working values the job driver exchanges with the engines ---
  QString pdf_in;       // the input of the current engine run
  QString pdf_out;      // the output of the latest engine run
  QString sec_details;  // the section summary of the latest run

  // The job driver: checks the section sizes, then runs the engine of the
  // chosen direction on every file of Module1::files, one after the other,
  // and says how it went.
  void do_action();

  // The settings of a job as the controls hold them now.
  booklet::BookletJob read_job() const;

  // True while a job runs: no drop, click or close request is taken.
  bool jobRunning() const { return isBusy(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Event_Close() override;

 private:
  explicit centre_pin(QWidget* parent = nullptr);

  // --- Handlers, connected as the window is built ---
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
  bool write_pdf_ver();

  void CreateControls();
  void wire_handlers();
  void set_focus_order();
  void Event_Open();

  // The section marker's five controls, shown or hidden together; either
  // way the width becomes width_text and the colour Black.
  void show_marker_group(bool shown, const QString& width_text);
  // "SADDLE STITCH" or "SECTION SEWED" after a change of the section fields.
  void update_mode_label();
  // A plain length field: a typed unit is converted at once (with decimals
  // decimals); then the box goes with the number it holds.
  static void convert_typed_unit(QLineEdit* field, int decimals);

  bool run_engine(const Engine& engine);
  // The job driver's work; the caller holds the window busy.
  void run_job();

  window_kit::FixedPage* page_ = nullptr;
  // "Description" got the focus by a mouse press whose release is to come.
  bool desc_select_on_release_ = false;
};
