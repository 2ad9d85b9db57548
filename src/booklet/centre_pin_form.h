// The controls of the booklet window, as a generated form class keeps them:
// one member per control, named as the control, in creation order. The
// window inherits the form privately; its design table (centre_pin_design)
// creates every control, and the window's layout test reads the same table.
#pragma once

#include <array>
#include <span>

#include "platform/ui/design.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class LogoCanvas;
class color_picker;
class measure;
namespace ui {
class DropButton;
}

namespace booklet {

struct CentrePinForm {
  QPushButton* help_button = nullptr;
  QTabWidget* TabPanel1 = nullptr;
  LogoCanvas* Canvas1 = nullptr;
  QLabel* Label13 = nullptr;   // mode: "SADDLE STITCH" / "SECTION SEWED"
  QWidget* Canvas2 = nullptr;  // groups the binding direction and its two boxes
  // The binding-direction control set "hor": "Hor", "Ver".
  std::array<QRadioButton*, 2> hor{};
  QCheckBox* last_rotate = nullptr;
  QCheckBox* before_last = nullptr;
  QLineEdit* sec_pages = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label25 = nullptr;
  QLineEdit* custom_sec = nullptr;
  QLabel* Label27 = nullptr;
  QLineEdit* min_pages = nullptr;
  QLabel* Label19 = nullptr;
  QLineEdit* odd_sec_no = nullptr;
  QLabel* Label23 = nullptr;  // "section before last" / "sections before last"
  QLabel* Label24 = nullptr;
  QCheckBox* sec_mark = nullptr;
  color_picker* scut_color_picker = nullptr;
  QLabel* Label17 = nullptr;
  measure* sm_width = nullptr;
  QLineEdit* scut_color = nullptr;  // never shown: the colour the popup keeps
  QLabel* Label20 = nullptr;
  QLineEdit* bleed = nullptr;
  QCheckBox* centre_bleed = nullptr;
  QLabel* Label22 = nullptr;
  measure* extra = nullptr;
  QLabel* Label30 = nullptr;
  QLineEdit* thick = nullptr;
  QCheckBox* creep_scale = nullptr;
  QCheckBox* cut_marks = nullptr;
  QLabel* Label14 = nullptr;
  color_picker* cut_color_picker = nullptr;
  QLineEdit* cut_color = nullptr;  // never shown
  QCheckBox* ecut_marks = nullptr;
  QLabel* Label15 = nullptr;
  color_picker* ecut_color_picker = nullptr;
  QLineEdit* ecut_color = nullptr;  // never shown
  QLabel* Label26 = nullptr;
  QLineEdit* desc = nullptr;
  QLabel* Label28 = nullptr;
  // The unit-label control set "unit_label", by member index: after bleed,
  // extra, thick and sm_width.
  std::array<QLabel*, 4> unit_label{};
  QLabel* Label1 = nullptr;
  QLineEdit* pdf_file = nullptr;
  ui::DropButton* action_button = nullptr;  // also holds the never shown progress bar
  QLabel* Label11 = nullptr;
  QLabel* copyright_label = nullptr;
};

// The tab panel and the fixed design of the window, in creation order.
extern const ui::Panel kCentrePinPanel;
std::span<const ui::Placed<CentrePinForm>> centre_pin_design();

}  // namespace booklet
