// The sheet-size controls a module window shares with others: the popup of
// sheet presets, the reading of a preset's record, "Switch", and the action
// button that takes dropped PDF files.
//
// A preset record is lines "set:key:value" (CR, LF or CR LF between them);
// only the lines of the selected set count. Its lengths are in the unit of
// its own "pref_unit" line; before that line they are taken as in the
// preferred unit.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class color_picker;
namespace ui {
class DropButton;
}

namespace window_kit {

// Fills the popup with "Custom" and the sheet presets' names without a
// change report, then selects the first preset (or "Custom" when there is
// none), so that its change handler runs once, for that row.
void fill_sheet_sizes(QComboBox* set_names);

struct PresetValue {
  QString key;     // lower case
  QString value;   // as the record has it
  QString length;  // the value as a length in the preferred unit
};
// The lines of the record that belong to set `set_name` (letter case
// ignored), in order, without the "pref_unit" lines.
QList<PresetValue> preset_values(const QString& record, const QString& set_name);

// The fields a sheet-size set fills.
struct SheetSizeFields {
  QLineEdit* sh_wd;
  QLineEdit* sh_ht;
  QLineEdit* prt_wd;
  QLineEdit* prt_ht;
  QLineEdit* bleed;
  QLineEdit* bleed_length;
  QLineEdit* bleed_offset;
  QLineEdit* left_margin;
  QLineEdit* bottom_margin;
  color_picker* cut_color;
  QLineEdit* columns;
  QLineEdit* rows;
};

// Loads the set of the popup's row `row` (as fill_sheet_sizes fills it) into
// the fields. Row 0 is the built-in set "Custom": a sheet of 320 by 475 mm, a
// print area custom_print_width (with its unit) by 450 mm, no margins, no
// bleed, cut marks 1 mm long and 1 mm off the trim, in black. Row n loads
// the record of the n-th sheet preset, whatever its name: a preset called
// "custom", or one of two presets of the same name, loads its own sizes. Of
// the record only the lines of the set `set_name` (the popup's text) count;
// a field without a line keeps its text, an empty margin value empties it.
// Either way the counts are emptied (a new sheet asks for the grid that fits
// it) and the sheet width takes the focus with its text selected.
void load_sheet_set(const SheetSizeFields& fields, int row, const QString& set_name,
                    const QString& custom_print_width);

// "Switch": sheet and print size turned a quarter (widths and heights
// exchanged); the sheet width gets the focus, its text selected.
void switch_sizes(QLineEdit* sh_wd, QLineEdit* sh_ht, QLineEdit* prt_wd, QLineEdit* prt_ht);

// The action button as created: no focus, not a default button, the
// progress bar at `bar` inside it at 0 of 100.
void set_up_action_button(ui::DropButton* button, const QRect& bar);

}  // namespace window_kit
