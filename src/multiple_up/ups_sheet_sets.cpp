// Sheet-size sets of the multiple-up window: the built-in set "Custom" and
// the sheet presets by name, which fill the sheet and print size, bleed,
// cut-mark length, offset and colour (and, where a record carries them, the
// margins); and "Switch", which turns sheet and print a quarter turn.
#include <QComboBox>
#include <QHash>
#include <QLineEdit>

#include "common/measure.h"
#include "common/module1.h"
#include "common/text_functions.h"
#include "dialogs/color_picker.h"
#include "multiple_up/ups.h"
#include "window_kit/sheet_sizes.h"

void ups::init_defaults() { window_kit::fill_sheet_sizes(set_names); }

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
    const QString record = window_kit::preset_record(
        Module1::default_group_name, Module1::default_group_val, name);
    const QHash<QString, QLineEdit*> lengths = {
        {"sh_wd", sh_wd},   {"sh_ht", sh_ht},        {"prt_wd", prt_wd},
        {"prt_ht", prt_ht}, {"bleed", bleed},        {"bleed_length", bleed_length},
        {"bleed_offset", bleed_offset}};
    for (const window_kit::PresetValue& v :
         window_kit::preset_values(record, set_names->currentText())) {
      if (lengths.contains(v.key)) {
        lengths.value(v.key)->setText(v.length);
      } else if (v.key == "left_margin") {
        left_margin->setText(v.value.isEmpty() ? QString() : v.length);
      } else if (v.key == "bottom_margin") {
        bottom_margin->setText(v.value.isEmpty() ? QString() : v.length);
      } else if (v.key == "cut_mark_color") {
        cut_color_picker->set_color(v.value);
      }
    }
  }
  columns->setText(QString());
  rows->setText(QString());
  sh_wd->selectAll();
  sh_wd->setFocus();
}

void ups::BevelButton1_Action() { window_kit::switch_sizes(sh_wd, sh_ht, prt_wd, prt_ht); }
