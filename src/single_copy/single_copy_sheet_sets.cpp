// Sheet-size sets of the single-copy window: the built-in set "Custom" and
// the sheet presets, each row its own, which fill the sheet and print size,
// bleed, cut-mark length, offset and colour (and, where a record carries
// them, the margins); and "Switch", which turns sheet and print a quarter
// turn.
#include <QComboBox>
#include <QLineEdit>

#include "common/measure.h"
#include "dialogs/color_picker.h"
#include "single_copy/single_copy.h"
#include "window_kit/sheet_sizes.h"

void single_copy::init_defaults() { window_kit::fill_sheet_sizes(set_names); }

void single_copy::set_names_Change() {
  if (set_names->currentIndex() < 0) return;
  load_defaults(set_names->currentIndex());
}

void single_copy::load_defaults(int row) {
  const window_kit::SheetSizeFields fields{
      sh_wd,        sh_ht,       prt_wd,        prt_ht,           bleed,   bleed_length,
      bleed_offset, left_margin, bottom_margin, cut_color_picker, columns, rows};
  window_kit::load_sheet_set(fields, row, set_names->currentText(), "315.00mm");
}

void single_copy::BevelButton1_Action() { window_kit::switch_sizes(sh_wd, sh_ht, prt_wd, prt_ht); }
