// The fixed design of the launcher window: every control with its caption,
// initial state, place and size in the window's content area, in creation
// order.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "shell/launcher/main_menu.h"
#include "window_kit/fixed_page.h"
#include "window_kit/logo.h"

namespace launcher {
namespace {

using ui::in;
using ui::kNoFocus;
using ui::kRightText;
using F = MainMenuForm;
// Module button `Index` kept in place `Slot` of the set: the set's indexes
// are the modules' and not contiguous.
template <int Index, std::size_t Slot>
QWidget* module_button(F& form) {
  auto* button = new MenuButton(Index);
  form.menu.at(Slot) = button;
  return button;
}

// Every control lies on the window over the tab panel, not on its page.
constexpr unsigned kOver = ui::kOverPanel;

const ui::Placed<F> kDesign[] = {
    {"PushButton1", in<&F::PushButton1>, "QUIT", 748, 22, 100, 20, kOver},
    {"Label1", in<&F::Label1>, "Units", 76, 105, 39, 20, kOver | kRightText},
    {"unit_menu", in<&F::unit_menu>, "mm\nin\ncm", 122, 105, 54, 20, kOver},
    {"Label2", in<&F::Label2>, "Size Tolerance", 179, 105, 96, 20, kOver | kRightText},
    {"tolerance", in<&F::tolerance>, "0", 278, 105, 36, 22, kOver},
    {"Label3", in<&F::Label3>, "points", 319, 105, 44, 20, kOver},
    {"Canvas1", in<&F::Canvas1>, "", 425, 85, 50, 50, kOver | kNoFocus},
    {"menu", module_button<1, 0>, "MULTIPLE COPIES", 200, 200, 125, 125, kOver | kNoFocus},
    {"menu", module_button<3, 1>, "SINGLE COPY", 385, 200, 125, 125, kOver | kNoFocus},
    {"menu", module_button<2, 2>, "CENTRE PIN", 570, 200, 125, 125, kOver | kNoFocus},
    {"menu", module_button<101, 3>, "SET DEFAULTS", 535, 480, 125, 40, kOver | kNoFocus},
    {"menu", module_button<100, 4>, "PDF INFO", 685, 480, 125, 40, kOver | kNoFocus},
    {"view_imposed_pdf", in<&F::view_imposed_pdf>, "View Imposed PDF", 47, 566, 147, 20, kOver},
    // The notice text is set at start-up.
    {"copyright_label", in<&F::copyright_label>, "", 705, 560, 141, 20, kOver | kRightText},
};

}  // namespace

// Its caption becomes the window title at start-up.
const ui::Panel kMainMenuPanel{"menu_panel", "TRELM RIVIVO Utilities", 47, 46, 800, 508};

std::span<const ui::Placed<MainMenuForm>> main_menu_design() { return kDesign; }

}  // namespace launcher

void main_menu::CreateControls() {
  auto* content = new QWidget(this);
  content->setFixedSize(900, 600);
  setCentralWidget(content);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // The tab panel comes first so that every control created after it lies on
  // top of it.
  auto* page = new window_kit::FixedPage(content, launcher::kMainMenuPanel);
  menu_panel = page->panel();
  page->build(static_cast<launcher::MainMenuForm&>(*this), launcher::main_menu_design());

  QFont bold = PushButton1->font();
  bold.setBold(true);
  PushButton1->setFont(bold);
  // No button of the window answers Return.
  PushButton1->setAutoDefault(false);
  PushButton1->setDefault(false);
  for (launcher::MenuButton* button : menu) button->setAutoDefault(false);
  tolerance->setFocusPolicy(Qt::ClickFocus);  // not in the Tab order
  // The narrow field gives the text the room of the inner margins, so that
  // a tolerance such as "28.35" (1 cm in points) shows whole.
  tolerance->setTextMargins(-2, 0, -2, 0);
  copyright_label->setTextFormat(Qt::PlainText);
}
