// The sheet-size defaults window ("DEFAULTS").
//
// The user keeps the sheet presets here (a named sheet size, print size,
// bleed, cut-mark length, offset and colour, typed in the window's own unit),
// adds standard sizes, picks the default font, saves everything to the
// defaults file and exchanges it with other installations through the
// defaults exchange file.
//
// The window edits the preset lists and the default font of Module1 in place,
// so a window opened later in the same run sees the edits, saved or not; the
// defaults file changes only with "Save Defaults" and "Clear Defaults". The
// enabled state of "Save Defaults" is the window's record of unsaved changes,
// and every way the window closes asks "Quit without saving changes ?" while
// it is enabled.
//
// The handlers chain through the controls' change events: selecting a row
// writes the name, the name loads the preset, the preset's unit line switches
// the unit popup, which converts the fields before the record's values
// overwrite them; plate values arriving in the hidden plate fields empty and
// disable the sheet fields. Values written by code raise the change handlers
// exactly as the user's edits do.
//
// While the window is open Module1::pref_unit is the window's unit; closing
// puts back the unit it had when the window opened.
//
// The controls live in the window's private form (defaults/defaults_form.h),
// built from the design table; outside the window they are reached by their
// names, as the user knows them. The editor's fields and a preset record map
// onto each other in one place: read_record and show_record.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <span>

#include "common/defaults_file.h"
#include "defaults/defaults_form.h"
#include "window_kit/module_window.h"

namespace window_kit {
class FixedPage;
}

// At most one is open (get(), existing()); a closed window deletes itself.
class defaults : public ModuleWindow,
                 public OneWindow<defaults>,
                 private sheet_defaults::DefaultsForm {
  Q_OBJECT
  friend OneWindow<defaults>;

 public:
  ~defaults() override;

  // The preferred unit when the window opened.
  const QString& start_unit() const { return start_unit_; }
  // The unit the length fields were in before the latest unit switch.
  const QString& last_units() const { return last_units_; }

 protected:
  void Event_Close() override;
  bool Event_CancelClose() override;

 private:
  explicit defaults(QWidget* parent = nullptr);

  // --- Handlers, connected as the window is built ---
  void save_button_Action();
  void set_name_TextChange();
  void paper_names_Change(QTreeWidget* list);
  void UpDownArrows1_Up();
  void UpDownArrows1_Down();
  void add_button_Action();
  void cut_color_picker_Change();
  void unit_Change();
  void del_paper_Action();
  void standard_sizes_Change();
  void pl_wd_TextChange(QLineEdit* field);
  void clear_button_Action();
  void export_button_Action();
  void import_button_Action();
  void font_menu_Change();
  void style_menu_Change();
  void font_size_TextChange();

  // --- Methods ---
  void load_defaults(const QString& name);
  // Writes the defaults file; false after a message when it could not.
  bool save_defaults();
  // Writes the default font and the presets as the defaults file, first
  // keeping a file there that cannot be read under a free name beside it,
  // and says so. False after the message "Unable to <verb> the defaults file
  // ..." when nothing was written: a file the program would refuse to read,
  // or read otherwise, is not written at all.
  bool write_defaults_file(const defaults_file::Presets& presets, const QString& verb);
  // Why a file would not read back, for a message: `subject` ("It") is what
  // would be too large, `remedy` follows that case.
  static QString fault_text(const defaults_file::Fault& fault, const QString& subject,
                            const QString& remedy);
  // False after the message "Unable to <verb> <name>" when storing record as
  // the preset of that name (in place of preset `found` of its kind, or as a
  // new one when -1) would make a defaults file the program cannot read back.
  bool record_fits(const QString& name, const QString& record, bool plate, qsizetype found);
  void load_units();
  void read_defaults();
  void add_setting();
  void load_new();
  void clear_fields();
  void disable_sheet();
  void enable_sheet();

  void CreateControls();
  void wire_handlers();
  void set_focus_order();
  void Event_Open();

  // --- The preset editor and a preset record ---
  // Finds the fields a record's lines name, once the controls exist.
  void find_record_fields();
  // What the editor holds now, as a preset record stores it.
  defaults_file::RecordValues read_record() const;
  // Writes the lines of preset `name` in record into the editor.
  void show_record(const QString& record, const QString& name);
  // The editor's text fields in the order of a record's lines, each line's
  // key being its field's name: the four plate fields, then the seven
  // lengths in the order the unit switch converts them.
  std::span<QLineEdit* const, 4> plate_fields() const {
    return std::span<QLineEdit* const>(record_fields_).first<4>();
  }
  std::span<QLineEdit* const, 7> length_fields() const {
    return std::span<QLineEdit* const>(record_fields_).last<7>();
  }
  // The sheet part, the seven lengths and the colour popup, enabled or not.
  void enable_sheet_part(bool enabled);

  // The selected row of a list box, -1 when none.
  static int selected_row(const QTreeWidget* list);
  // Selects row (raising the list's change handler when that changes the
  // selection); -1 clears the selection.
  static void select_row(QTreeWidget* list, int row);
  // The names and list box of one kind of preset.
  void fill_list(QTreeWidget* list, const QStringList& names);
  // Swaps the selected sheet preset with its neighbour `step` rows away.
  void move_selected(int step);
  // Fills a popup under a blocker, then selects one row with one change.
  static void fill_popup(QComboBox* popup, const QStringList& rows, int row);
  // Fills the font popup and shows the default font in it as it stands: its
  // row, or none with its name shown as not found when it is not installed.
  void show_default_font();
  // False after a message when a name or value cannot be stored.
  bool preset_texts_fit();

  window_kit::FixedPage* layout_ = nullptr;
  std::array<QLineEdit*, 11> record_fields_{};
  QString start_unit_;
  QString last_units_;
  // The defaults file was there but could not be read when the window opened.
  bool file_unread_ = false;
};
