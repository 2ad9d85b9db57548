// Sheet-size sets of the multiple-up window: the built-in set "Custom" and
// the sheet presets by name, which fill the sheet and print size, bleed,
// cut-mark length, offset and colour (and, where a record carries them, the
// margins); and "Switch", which turns sheet and print a quarter turn.
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "common/measure.h"
#include "common/module1.h"
#include "common/text_functions.h"
#include "dialogs/color_picker.h"
#include "multiple_up/ups.h"

void ups::init_defaults() {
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

void ups::set_names_Change() {
  if (set_names->currentIndex() < 0) return;
  load_defaults(set_names->currentText());
}

void ups::load_defaults(const QString& name) {
  if (same_text(name, "Custom")) {
    // Length fields convert these into the preferred unit at once.
    sh_wd->setText("320.00mm");
    sh_ht->setText("475.00mm");
    prt_wd->setText("310.00mm");
    prt_ht->setText("450.00mm");
    left_margin->setText(QString());
    bottom_margin->setText(QString());
    bleed->setText("0.00");
    bleed_length->setText("1.00mm");
    bleed_offset->setText("1.00mm");
    cut_color_picker->set_color("Black");
  } else {
    // The first preset of that name, letter case ignored like every name.
    qsizetype index = 0;
    while (index < Module1::default_group_name.size() &&
           !same_text(Module1::default_group_name.at(index), name))
      ++index;
    const QString record = index < Module1::default_group_val.size()
                               ? Module1::default_group_val.at(index)
                               : QString();
    const QString set_name = set_names->currentText();
    // The lengths of a record are in the unit of its own "pref_unit" line;
    // before that line they are taken as in the preferred unit.
    QString record_unit;
    const QHash<QString, QLineEdit*> lengths = {
        {"sh_wd", sh_wd},   {"sh_ht", sh_ht},        {"prt_wd", prt_wd},
        {"prt_ht", prt_ht}, {"bleed", bleed},        {"bleed_length", bleed_length},
        {"bleed_offset", bleed_offset}};
    for (const QString& line : Module1::split_line(record)) {
      if (!same_text(field_at(line, ":", 1), set_name)) continue;
      const QString key = field_at(line, ":", 2).toLower();
      const QString value = field_at(line, ":", 3);
      const QString length = Module1::convert_units(value + record_unit);
      if (key == "pref_unit") {
        record_unit = value;
      } else if (lengths.contains(key)) {
        lengths.value(key)->setText(length);
      } else if (key == "left_margin") {
        left_margin->setText(value.isEmpty() ? QString() : length);
      } else if (key == "bottom_margin") {
        bottom_margin->setText(value.isEmpty() ? QString() : length);
      } else if (key == "cut_mark_color") {
        cut_color_picker->set_color(value);
      }
    }
  }
  columns->setText(QString());
  rows->setText(QString());
  sh_wd->selectAll();
  sh_wd->setFocus();
}

void ups::BevelButton1_Action() {
  const QString sheet_width = sh_wd->text();
  sh_wd->setText(sh_ht->text());
  sh_ht->setText(sheet_width);
  const QString print_width = prt_wd->text();
  prt_wd->setText(prt_ht->text());
  prt_ht->setText(print_width);
  sh_wd->setFocus();
  sh_wd->selectAll();
}
