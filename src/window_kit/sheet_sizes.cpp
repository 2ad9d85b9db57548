#include "window_kit/sheet_sizes.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QSignalBlocker>

#include "common/defaults_file.h"
#include "common/module1.h"
#include "dialogs/color_picker.h"
#include "platform/ui/drop_button.h"

namespace window_kit {

void fill_sheet_sizes(QComboBox* set_names) {
  {
    const QSignalBlocker quiet(set_names);
    set_names->clear();
    set_names->addItem("Custom");
    set_names->addItems(Module1::default_group_name);
    set_names->setCurrentIndex(-1);
  }
  // The selection loads the set: its handler runs once, for this row.
  set_names->setCurrentIndex(set_names->count() > 1 ? 1 : 0);
}

QList<PresetValue> preset_values(const QString& record, const QString& set_name) {
  QList<PresetValue> values;
  QString record_unit;
  for (const defaults_file::PresetLine& line : defaults_file::lines_of(record, set_name)) {
    const QString key = line.key.toLower();
    if (key == "pref_unit") {
      record_unit = line.value;
      continue;
    }
    values.append({key, line.value, Module1::convert_units(line.value + record_unit)});
  }
  return values;
}

void load_sheet_set(const SheetSizeFields& f, int row, const QString& set_name,
                    const QString& custom_print_width) {
  // By row, never by name: the presets are the user's, and a name equal to
  // the built-in set's, or to another preset's, must not load other sizes
  // than the row's own.
  if (row == 0) {
    // Length fields convert these into the preferred unit at once.
    f.sh_wd->setText("320.00mm");
    f.sh_ht->setText("475.00mm");
    f.prt_wd->setText(custom_print_width);
    f.prt_ht->setText("450.00mm");
    f.left_margin->setText(QString());
    f.bottom_margin->setText(QString());
    f.bleed->setText("0.00");
    f.bleed_length->setText("1.00mm");
    f.bleed_offset->setText("1.00mm");
    f.cut_color->set_color("Black");
  } else {
    const QString record = Module1::default_group_val.value(row - 1);
    const QHash<QString, QLineEdit*> lengths = {{"sh_wd", f.sh_wd},
                                                {"sh_ht", f.sh_ht},
                                                {"prt_wd", f.prt_wd},
                                                {"prt_ht", f.prt_ht},
                                                {"bleed", f.bleed},
                                                {"bleed_length", f.bleed_length},
                                                {"bleed_offset", f.bleed_offset}};
    for (const PresetValue& v : preset_values(record, set_name)) {
      if (lengths.contains(v.key)) {
        lengths.value(v.key)->setText(v.length);
      } else if (v.key == "left_margin") {
        f.left_margin->setText(v.value.isEmpty() ? QString() : v.length);
      } else if (v.key == "bottom_margin") {
        f.bottom_margin->setText(v.value.isEmpty() ? QString() : v.length);
      } else if (v.key == "cut_mark_color") {
        // A name the popup lacks selects no row; the colour in force stays.
        f.cut_color->set_color(v.value);
      }
    }
  }
  f.columns->setText(QString());
  f.rows->setText(QString());
  f.sh_wd->selectAll();
  f.sh_wd->setFocus();
}

void switch_sizes(QLineEdit* sh_wd, QLineEdit* sh_ht, QLineEdit* prt_wd, QLineEdit* prt_ht) {
  const QString sheet_width = sh_wd->text();
  sh_wd->setText(sh_ht->text());
  sh_ht->setText(sheet_width);
  const QString print_width = prt_wd->text();
  prt_wd->setText(prt_ht->text());
  prt_ht->setText(print_width);
  sh_wd->setFocus();
  sh_wd->selectAll();
}

void set_up_action_button(ui::DropButton* button, const QRect& bar) {
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoDefault(false);
  button->setProgressRange(100);
  button->setProgressValue(0);
  button->setProgressGeometry(bar);
}

}  // namespace window_kit
