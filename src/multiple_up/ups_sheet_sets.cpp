// Sheet-size sets of the multiple-up window: the built-in set "Custom" and
// the sheet presets, each row its own, which fill the sheet and print size,
// bleed, cut-mark length, offset and colour (and, where a record carries
// them, the margins); and "Switch", which turns sheet and print a quarter
// turn.
#include <QComboBox>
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
  load_defaults(set_names->currentIndex());
}

void ups::load_defaults(int row) {
  const window_kit::SheetSizeFields fields{
      sh_wd,        sh_ht,       prt_wd,        prt_ht,           bleed,   bleed_length,
      bleed_offset, left_margin, bottom_margin, cut_color_picker, columns, rows};
  window_kit::load_sheet_set(fields, row, set_names->currentText(), "310.00mm");
}

void ups::BevelButton1_Action() { window_kit::switch_sizes(sh_wd, sh_ht, prt_wd, prt_ht); }
