// The controls of the single-copy window, as a generated form class keeps
// them: one member per control, named as the control, in creation order.
// The window inherits the form privately; its design table (single_design)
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

namespace single {

struct SingleForm {
  QPushButton* help_button = nullptr;
  QTabWidget* TabPanel1 = nullptr;
  QLabel* copyright_label = nullptr;
  LogoCanvas* Canvas1 = nullptr;

  // Sheet and print size.
  QLabel* Label35 = nullptr;
  QComboBox* set_names = nullptr;
  QLabel* Label34 = nullptr;
  measure* sh_wd = nullptr;
  measure* sh_ht = nullptr;
  QPushButton* BevelButton1 = nullptr;  // "Switch"
  QLabel* Label32 = nullptr;
  measure* prt_wd = nullptr;
  measure* prt_ht = nullptr;

  // Bleed, folds and cut marks.
  QLabel* Label30 = nullptr;
  measure* bleed = nullptr;
  QLabel* Label37 = nullptr;
  QLineEdit* fold_h = nullptr;
  QLabel* Label38 = nullptr;
  QLineEdit* fold_v = nullptr;
  QLabel* Label28 = nullptr;
  measure* bleed_length = nullptr;
  measure_n* bleed_offset = nullptr;
  QLabel* Label24 = nullptr;
  QLabel* Label23 = nullptr;
  color_picker* cut_color_picker = nullptr;
  QLineEdit* cut_mark_color = nullptr;  // never shown: the colour value of the cut marks
  QCheckBox* sheet_centre = nullptr;

  // Grid and gutters.
  QLabel* Label20 = nullptr;
  QLineEdit* rows = nullptr;
  QLabel* Label19 = nullptr;
  QLineEdit* columns = nullptr;
  QLabel* Label21 = nullptr;
  QLabel* Label18 = nullptr;
  QLineEdit* xg = nullptr;  // plain comma lists, no unit suffix conversion
  QLineEdit* yg = nullptr;
  QLabel* Label16 = nullptr;

  // Margins and centring.
  QLabel* Label15 = nullptr;
  measure* left_margin = nullptr;
  measure* bottom_margin = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* Label12 = nullptr;
  QCheckBox* centre_page = nullptr;
  QCheckBox* equal_margins = nullptr;

  // Job description.
  QLabel* Label40 = nullptr;  // "Job": a press opens the description editor
  QLineEdit* job_desc = nullptr;
  QLineEdit* job_desc_size = nullptr;
  QLabel* Label42 = nullptr;
  QComboBox* job_location = nullptr;

  // Sheet sides, page order, rotation and cut marks.
  QCheckBox* duplex = nullptr;
  QCheckBox* cut_stack = nullptr;
  QCheckBox* flip_back = nullptr;
  QCheckBox* auto_rotate = nullptr;  // "Auto Rotate" or "Rotate": the caption is a setting
  QCheckBox* cut_marks = nullptr;
  QCheckBox* inner = nullptr;

  // OPA and L marks.
  QCheckBox* opa = nullptr;
  QCheckBox* lmark = nullptr;
  QLabel* opalabel4 = nullptr;
  measure* opa_dia = nullptr;
  QLabel* opalabel1 = nullptr;
  measure* s_margin = nullptr;
  QLabel* opalabel2 = nullptr;
  measure* t_margin = nullptr;
  QLabel* opalabel3 = nullptr;
  measure* w_margin = nullptr;

  // Action area.
  QLabel* Label1 = nullptr;
  QLineEdit* pdf_file = nullptr;
  ui::DropButton* action_button = nullptr;  // also holds the progress bar `progress`, never shown
  QLabel* Label11 = nullptr;
  QLabel* Label36 = nullptr;
  QLineEdit* layout = nullptr;  // "Manual Layout": only its emptiness matters

  // The unit-label control set "unit_label", by member index.
  std::array<QLabel*, 12> unit_label{};
};

// The tab panel and the fixed design of the window, in creation order.
extern const ui::Panel kSinglePanel;
std::span<const ui::Placed<SingleForm>> single_design();

}  // namespace single
