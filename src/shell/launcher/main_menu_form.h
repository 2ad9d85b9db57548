// The controls of the launcher window, as a generated form class keeps them:
// one member per control, named as the control, in creation order. The
// window inherits the form privately; its design table (main_menu_design)
// creates every control, and the window's layout test reads the same table.
#pragma once

#include <QPushButton>
#include <array>
#include <span>

#include "platform/ui/design.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class LogoCanvas;

namespace launcher {

// A module button: a member of the control set `menu`, told apart by the
// index of the module window it opens (1, 2, 3, 100, 101).
using MenuButton = ControlSetMember<QPushButton>;

struct MainMenuForm {
  QTabWidget* menu_panel = nullptr;
  QPushButton* PushButton1 = nullptr;  // "QUIT"
  QLabel* Label1 = nullptr;
  QComboBox* unit_menu = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* tolerance = nullptr;
  QLabel* Label3 = nullptr;
  LogoCanvas* Canvas1 = nullptr;
  // In creation order; each member keeps its module's index.
  std::array<MenuButton*, 5> menu{};
  QCheckBox* view_imposed_pdf = nullptr;
  QLabel* copyright_label = nullptr;
};

// The tab panel and the fixed design of the window, in creation order.
extern const ui::Panel kMainMenuPanel;
std::span<const ui::Placed<MainMenuForm>> main_menu_design();

}  // namespace launcher
