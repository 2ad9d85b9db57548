// The controls of the defaults window, as a generated form class keeps them:
// one member per control, named as the control, in creation order. The
// window inherits the form privately; its design table (defaults_design)
// creates every control, and the window's layout test reads the same table.
#pragma once

#include <array>
#include <span>

#include "platform/ui/design.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class LogoCanvas;
class color_picker;
class measure;
class measure_n;

namespace sheet_defaults {

struct DefaultsForm {
  QTabWidget* TabPanel1 = nullptr;
  QLineEdit* cut_mark_color = nullptr;  // never shown: the colour value of the chosen row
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
  QPushButton* save_button = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* set_name = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* xlabel = nullptr;
  QLabel* xlabel2 = nullptr;
  QTreeWidget* paper_names = nullptr;
  // Holds the arrows "UpDownArrows1_Up" and "UpDownArrows1_Down", made with it.
  QWidget* UpDownArrows1 = nullptr;
  QToolButton* up_arrow = nullptr;
  QToolButton* down_arrow = nullptr;
  QPushButton* add_button = nullptr;
  LogoCanvas* Canvas1 = nullptr;
  color_picker* cut_color_picker = nullptr;
  QComboBox* unit = nullptr;
  QPushButton* del_paper = nullptr;
  QComboBox* standard_sizes = nullptr;
  // The plate editor, never shown: plate presets pass through it.
  QLineEdit* pl_wd = nullptr;
  QLineEdit* pl_ht = nullptr;
  QLabel* plate_size_label = nullptr;
  QLabel* plate_x_label = nullptr;
  QLabel* plate_offset_label = nullptr;
  QLineEdit* pl_g = nullptr;
  QLineEdit* pl_o = nullptr;
  QPushButton* clear_button = nullptr;
  QTreeWidget* plate_names = nullptr;
  QPushButton* delete_plate = nullptr;  // without behaviour
  QWidget* UpDownArrows2 = nullptr;     // without behaviour
  QPushButton* export_button = nullptr;
  QPushButton* import_button = nullptr;
  QLabel* Label6 = nullptr;
  QComboBox* font_menu = nullptr;
  QLabel* Label7 = nullptr;
  QComboBox* style_menu = nullptr;
  QLineEdit* font_size = nullptr;
  QPushButton* help_button = nullptr;
  QLabel* Label2 = nullptr;
  // The unit-label control set "unit_label", by member index: after sh_ht,
  // prt_ht, bleed, bleed_length, then the plate editor's two (hidden).
  std::array<QLabel*, 6> unit_label{};
};

// The tab panel and the fixed design of its page, in creation order.
extern const ui::Panel kDefaultsPanel;
std::span<const ui::Placed<DefaultsForm>> defaults_design();

}  // namespace sheet_defaults
