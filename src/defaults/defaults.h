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
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "window_kit/module_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class LogoCanvas;
class color_picker;
namespace window_kit {
class FixedPage;
}
class measure;
class measure_n;

// At most one is open (get(), existing()); a closed window deletes itself.
class defaults : public ModuleWindow, public OneWindow<defaults> {
  Q_OBJECT
  friend OneWindow<defaults>;

 public:
  ~defaults() override;

  // The preferred unit when the window opened.
  const QString& start_unit() const { return start_unit_; }
  // The unit the length fields were in before the latest unit switch.
  const QString& last_units() const { return last_units_; }

  // --- Controls ---
  QPushButton* help_button;
  QTabWidget* TabPanel1;
  QLineEdit* cut_mark_color;  // hidden: the colour value of the chosen row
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
  QPushButton* save_button;
  QLabel* Label1;
  QLineEdit* set_name;
  QLabel* Label3;
  QLabel* xlabel;
  QLabel* xlabel2;
  QTreeWidget* paper_names;
  QWidget* UpDownArrows1;  // holds the two arrows below
  QToolButton* up_arrow;
  QToolButton* down_arrow;
  QPushButton* add_button;
  LogoCanvas* Canvas1;
  color_picker* cut_color_picker;
  QComboBox* unit;
  QPushButton* del_paper;
  QComboBox* standard_sizes;
  // The plate editor, never shown: plate presets pass through it.
  QLineEdit* pl_wd;
  QLineEdit* pl_ht;
  QLineEdit* pl_g;
  QLineEdit* pl_o;
  QPushButton* clear_button;
  QTreeWidget* plate_names;
  QPushButton* export_button;
  QPushButton* import_button;
  QLabel* Label6;
  QComboBox* font_menu;
  QLabel* Label7;
  QComboBox* style_menu;
  QLineEdit* font_size;
  QLabel* Label2;

  // Member index (0 to 5) of the unit captions, or nullptr for any other.
  QLabel* unit_label(int index) const;
  static constexpr int kUnitLabels = 6;

  // --- Handlers ---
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
  void load_units();
  void read_defaults();
  void add_setting();
  void load_new();
  void clear_fields();
  void disable_sheet();
  void enable_sheet();

  // The selected row of a list box, -1 when none.
  static int selected_row(const QTreeWidget* list);
  // Selects row (raising the list's change handler when that changes the
  // selection); -1 clears the selection.
  static void select_row(QTreeWidget* list, int row);

 protected:
  void Event_Close() override;
  bool Event_CancelClose() override;

 private:
  explicit defaults(QWidget* parent = nullptr);
  void CreateControls();
  void wire_handlers();
  void set_focus_order();
  void Event_Open();

  // Creation helpers: a control on the tab panel's page at its place in the
  // window's coordinates.
  template <class Control>
  Control* on_page(Control* control, const char* name, int left, int top, int width,
                   int height);
  QLabel* page_label(const char* name, const QString& text, int left, int top, int width,
                     int height, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);
  template <class Field>
  Field* length_field(Field* field, const char* name, const QString& text, int left, int top);
  QLineEdit* plate_field(const char* name, int left, int top);
  QTreeWidget* name_list(const char* name, const QString& heading, int left, int top);
  QPushButton* page_button(const char* name, const QString& caption, int left, int top,
                           int width, int height, bool takes_focus);
  void add_unit_label(int index, int left, int top, bool shown);

  // The seven length fields in the order the unit switch converts them.
  std::array<QLineEdit*, 7> length_fields() const;
  // The sheet part: the seven length fields and the colour popup.
  std::array<QWidget*, 8> sheet_part() const;
  // The names and list box of one kind of preset.
  void fill_list(QTreeWidget* list, const QStringList& names);
  // Swaps the selected sheet preset with its neighbour `step` rows away.
  void move_selected(int step);
  // Fills a popup under a blocker, then selects one row with one change.
  static void fill_popup(QComboBox* popup, const QStringList& rows, int row);
  // False after a message when a name or value cannot be stored.
  bool preset_texts_fit();

  window_kit::FixedPage* layout_ = nullptr;
  QString start_unit_;
  QString last_units_;
  std::array<QLabel*, kUnitLabels> unit_labels_{};
};
