// The controls of the multiple-up window, as a generated form class keeps
// them: one member per control, named as the control, in creation order.
// The window inherits the form privately; its design table (ups_design)
// creates every control, and the window's layout test reads the same table.
#pragma once

#include <array>
#include <span>

#include "platform/ui/design.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class LogoCanvas;
class color_picker;
class measure;
class measure_n;
namespace ui {
class DropButton;
}

namespace multiple_up {

struct UpsForm {
  QPushButton* help_button = nullptr;
  QTabWidget* TabPanel1 = nullptr;
  ui::DropButton* action_button = nullptr;  // also shows the progress bar `progress`
  QLineEdit* pdf_file = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label13 = nullptr;
  measure* bottom_margin = nullptr;
  measure* left_margin = nullptr;
  QLabel* Label15 = nullptr;
  QLabel* Label16 = nullptr;
  measure* yg = nullptr;
  measure* xg = nullptr;
  QLabel* Label18 = nullptr;
  QCheckBox* centre_page = nullptr;
  QLineEdit* columns = nullptr;
  QLabel* Label19 = nullptr;
  QLineEdit* rows = nullptr;
  QLabel* Label20 = nullptr;
  QLabel* Label21 = nullptr;
  QLineEdit* cut_mark_color = nullptr;  // never shown: the colour the popup keeps
  QLabel* Label23 = nullptr;
  QLabel* Label24 = nullptr;
  measure_n* bleed_offset = nullptr;
  measure* bleed_length = nullptr;
  QLabel* Label26 = nullptr;
  measure* bleed = nullptr;
  QLabel* Label28 = nullptr;
  measure* prt_ht = nullptr;
  measure* prt_wd = nullptr;
  QLabel* Label30 = nullptr;
  measure* sh_ht = nullptr;
  measure* sh_wd = nullptr;
  QLabel* Label32 = nullptr;
  QCheckBox* cut_marks = nullptr;
  QCheckBox* auto_rotate = nullptr;
  QCheckBox* inner = nullptr;
  QComboBox* set_names = nullptr;
  QLabel* Label33 = nullptr;
  LogoCanvas* Canvas1 = nullptr;
  color_picker* cut_color_picker = nullptr;
  QPushButton* BevelButton1 = nullptr;  // "Switch"
  QCheckBox* turn = nullptr;
  QCheckBox* tumble = nullptr;
  QCheckBox* head = nullptr;
  QCheckBox* equal_margins = nullptr;
  QLineEdit* fold_h = nullptr;
  QLineEdit* fold_v = nullptr;
  QLabel* Label34 = nullptr;
  QLabel* Label35 = nullptr;
  QCheckBox* duplex = nullptr;
  QCheckBox* fill_blanks = nullptr;
  QLineEdit* job_desc = nullptr;
  QLabel* Label38 = nullptr;  // "Job": a press opens the description editor
  QLabel* Label39 = nullptr;
  QCheckBox* opa = nullptr;
  measure* s_margin = nullptr;
  measure* t_margin = nullptr;
  QLabel* opalabel1 = nullptr;
  QLabel* opalabel2 = nullptr;
  measure* w_margin = nullptr;
  QLabel* opalabel3 = nullptr;
  QLineEdit* job_desc_size = nullptr;
  QCheckBox* sheet_centre = nullptr;
  QCheckBox* flip_back = nullptr;
  QCheckBox* lmark = nullptr;
  measure* opa_dia = nullptr;
  QLabel* opalabel4 = nullptr;
  // The unit-label control set "unit_label", by member index.
  std::array<QLabel*, 12> unit_label{};
};

// The tab panel and the fixed design of its page, in creation order.
extern const ui::Panel kUpsPanel;
std::span<const ui::Placed<UpsForm>> ups_design();

}  // namespace multiple_up
