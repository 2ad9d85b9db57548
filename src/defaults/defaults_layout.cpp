// The fixed design of the defaults window: every control with its caption,
// first state, place and size (in the window's coordinates, also for the
// controls on the tab panel's page), in creation order; the handlers each
// control's events run; and the keyboard focus order.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "common/measure.h"
#include "common/module1.h"
#include "defaults/defaults.h"
#include "dialogs/color_picker.h"
#include "window_kit/fixed_page.h"
#include "window_kit/logo.h"

namespace sheet_defaults {
namespace {

using ui::in;
using ui::in_set;
using ui::kCentredText;
using ui::kHidden;
using ui::kLeftText;
using ui::kNoFocus;
using ui::kOverPanel;
using ui::kRightText;
using F = DefaultsForm;
// The fields of the right half start in one column; their captions stand
// right-aligned against it, ending at 545.
constexpr int kField = 552;

const ui::Placed<F> kDesign[] = {
    {"cut_mark_color", in<&F::cut_mark_color>, "0 0 0 1", 660, 397, 60, 22, kLeftText | kHidden},
    {"Label23", in<&F::Label23>, "Cut Mark Color", 425, 398, 120, 20, kRightText},
    {"Label24", in<&F::Label24>, "offset", 721, 365, 50, 20, kLeftText},
    {"bleed_offset", in<&F::bleed_offset>, "1.00", 652, 364, 65, 22},
    {"unit_label", in_set<&F::unit_label, 3>, "mm", 619, 364, 31, 20},
    {"bleed_length", in<&F::bleed_length>, "1.00", kField, 364, 65, 22},
    {"Label26", in<&F::Label26>, "Cut Mark Length", 425, 365, 120, 20, kRightText},
    {"unit_label", in_set<&F::unit_label, 2>, "mm", 619, 330, 31, 20},
    {"bleed", in<&F::bleed>, "0.00", kField, 330, 65, 22},
    {"Label28", in<&F::Label28>, "Bleed", 425, 331, 120, 20, kRightText},
    {"unit_label", in_set<&F::unit_label, 1>, "mm", 702, 280, 31, 20},
    {"prt_ht", in<&F::prt_ht>, "450.00", 635, 280, 65, 22},
    {"prt_wd", in<&F::prt_wd>, "315.00", kField, 280, 65, 22},
    {"Label30", in<&F::Label30>, "Print Size", 425, 281, 120, 20, kRightText},
    {"unit_label", in_set<&F::unit_label, 0>, "mm", 702, 249, 31, 20},
    {"sh_ht", in<&F::sh_ht>, "475.00", 635, 249, 65, 22},
    {"sh_wd", in<&F::sh_wd>, "320.00", kField, 249, 65, 22},
    {"Label32", in<&F::Label32>, "Sheet Size", 425, 250, 120, 20, kRightText},
    {"save_button", in<&F::save_button>, "Save Defaults", kField, 468, 200, 40, kNoFocus},
    {"Label1", in<&F::Label1>, "Name", 425, 188, 120, 20, kRightText},
    {"set_name", in<&F::set_name>, "", kField, 187, 200, 22, kLeftText},
    {"Label3", in<&F::Label3>, "Units", 425, 219, 120, 20, kRightText},
    {"xlabel", in<&F::xlabel>, "x", 617, 250, 18, 20, kCentredText},
    {"xlabel2", in<&F::xlabel2>, "x", 617, 281, 18, 20, kCentredText},
    {"paper_names", in<&F::paper_names>, "Paper Size", 100, 80, 230, 330},
    {"UpDownArrows1", in<&F::UpDownArrows1>, "", 334, 80, 18, 40, kNoFocus},
    {"add_button", in<&F::add_button>, "Add/Update Setting", kField, 432, 200, 26},
    {"Canvas1", in<&F::Canvas1>, "", 790, 72, 50, 50},
    // The popup fills its twelve rows and selects "Black" as it is created.
    {"cut_color_picker", in<&F::cut_color_picker>, "", kField, 397, 100, 22},

    {"unit", in<&F::unit>, "mm\nin\ncm", kField, 218, 70, 22},
    {"del_paper", in<&F::del_paper>, "Delete Paper Size", 100, 418, 230, 26},
    {"standard_sizes", in<&F::standard_sizes>, "Add Standard Sizes\nA5\nA4\nA3\n19x26", kField, 156,
     160, 22},
    {"pl_wd", in<&F::pl_wd>, "", 215, 61, 60, 22, kHidden},
    {"pl_ht", in<&F::pl_ht>, "", 285, 61, 60, 22, kHidden},
    {"plate_size_label", in<&F::plate_size_label>, "Plate Size", 110, 62, 100, 20,
     kRightText | kHidden},
    {"plate_x_label", in<&F::plate_x_label>, "x", 275, 62, 10, 20, kCentredText | kHidden},
    {"unit_label", in_set<&F::unit_label, 4>, "mm", 349, 61, 31, 20, kHidden},
    {"plate_offset_label", in<&F::plate_offset_label>, "Offset / Gripper", 90, 92, 120, 20,
     kRightText | kHidden},
    {"pl_g", in<&F::pl_g>, "", 285, 91, 60, 22, kHidden},
    {"pl_o", in<&F::pl_o>, "", 215, 91, 60, 22, kHidden},
    {"unit_label", in_set<&F::unit_label, 5>, "mm", 349, 91, 31, 20, kHidden},
    {"clear_button", in<&F::clear_button>, "Clear Defaults", 100, 450, 230, 26, kNoFocus},
    {"plate_names", in<&F::plate_names>, "Plate Size", 60, 120, 230, 330, kHidden},
    {"delete_plate", in<&F::delete_plate>, "Delete Plate Size", 60, 455, 230, 26, kHidden},
    {"UpDownArrows2", in<&F::UpDownArrows2>, "", 40, 120, 18, 40, kHidden},
    {"export_button", in<&F::export_button>, "Export Defaults", 100, 505, 112, 32, kNoFocus},
    {"import_button", in<&F::import_button>, "Import Defaults", 218, 505, 112, 32, kNoFocus},
    {"Label6", in<&F::Label6>, "Default Font", 385, 95, 160, 20, kRightText},
    {"font_menu", in<&F::font_menu>, "", kField, 94, 200, 22},
    {"Label7", in<&F::Label7>, "Default Style && Size", 385, 126, 160, 20, kRightText},
    {"style_menu", in<&F::style_menu>, "", kField, 125, 120, 22},
    {"font_size", in<&F::font_size>, "", 680, 125, 50, 22},
    // At the tab panel's upper right corner, and under its lower right one.
    {"help_button", in<&F::help_button>, "HELP", 770, 27, 80, 20, kOverPanel},
    {"Label2", in<&F::Label2>, "", 450, 566, 400, 20, kOverPanel | kRightText},
};

// A list box of one kind of preset: one column under its heading, one row
// selected or none, no reordering by dragging, horizontal grid lines.
void set_up_name_list(QTreeWidget* list) {
  list->header()->setSectionsMovable(false);
  list->setRootIsDecorated(false);
  list->setItemsExpandable(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setDragDropMode(QAbstractItemView::NoDragDrop);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list->setUniformRowHeights(true);
  // A style sheet for the rows replaces their whole drawing, so the selected
  // row is coloured here too.
  list->setStyleSheet(
      "QTreeWidget::item { border-bottom: 1px solid #d8d8d8; }"
      "QTreeWidget::item:selected { background: palette(highlight);"
      " color: palette(highlighted-text); }");
}

QToolButton* arrow(QWidget* arrows, const char* name, Qt::ArrowType type, int top) {
  auto* button = new QToolButton(arrows);
  button->setObjectName(name);
  button->setArrowType(type);
  button->setGeometry(0, top, 18, 20);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

const ui::Panel kDefaultsPanel{"TabPanel1", "DEFAULTS", 50, 37, 800, 525};

std::span<const ui::Placed<DefaultsForm>> defaults_design() { return kDesign; }

}  // namespace sheet_defaults

void defaults::CreateControls() {
  // The tab panel, centred across the window; every control but the help
  // button and the caption under the panel lies on its one page.
  layout_ = new window_kit::FixedPage(this, sheet_defaults::kDefaultsPanel);
  TabPanel1 = layout_->panel();
  TabPanel1->setFocusPolicy(Qt::NoFocus);
  layout_->build(static_cast<sheet_defaults::DefaultsForm&>(*this),
                 sheet_defaults::defaults_design());

  // What a table cannot say.
  for (QTreeWidget* list : {paper_names, plate_names}) sheet_defaults::set_up_name_list(list);
  up_arrow = sheet_defaults::arrow(UpDownArrows1, "UpDownArrows1_Up", Qt::UpArrow, 0);
  down_arrow = sheet_defaults::arrow(UpDownArrows1, "UpDownArrows1_Down", Qt::DownArrow, 20);
  // With a buddy the label reads "&&" as one "&", as the caption means.
  Label7->setBuddy(style_menu);
  Label2->setText(Module1::copyright);
  // No button answers Return: a Return typed in a field must not press one.
  for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
  find_record_fields();
}

void defaults::wire_handlers() {
  connect(help_button, &QPushButton::clicked, this, &ModuleWindow::showHelp);
  connect(save_button, &QPushButton::clicked, this, &defaults::save_button_Action);
  connect(set_name, &QLineEdit::textChanged, this, &defaults::set_name_TextChange);
  for (QTreeWidget* list : {paper_names, plate_names})
    connect(list, &QTreeWidget::itemSelectionChanged, this,
            [this, list] { paper_names_Change(list); });
  connect(up_arrow, &QToolButton::clicked, this, &defaults::UpDownArrows1_Up);
  connect(down_arrow, &QToolButton::clicked, this, &defaults::UpDownArrows1_Down);
  connect(add_button, &QPushButton::clicked, this, &defaults::add_button_Action);
  connect(cut_color_picker, &QComboBox::currentIndexChanged, this,
          &defaults::cut_color_picker_Change);
  connect(unit, &QComboBox::currentIndexChanged, this, &defaults::unit_Change);
  connect(del_paper, &QPushButton::clicked, this, &defaults::del_paper_Action);
  connect(standard_sizes, &QComboBox::currentIndexChanged, this, &defaults::standard_sizes_Change);
  for (QLineEdit* field : plate_fields())
    connect(field, &QLineEdit::textChanged, this, [this, field] { pl_wd_TextChange(field); });
  connect(clear_button, &QPushButton::clicked, this, &defaults::clear_button_Action);
  connect(export_button, &QPushButton::clicked, this, &defaults::export_button_Action);
  connect(import_button, &QPushButton::clicked, this, &defaults::import_button_Action);
  connect(font_menu, &QComboBox::currentIndexChanged, this, &defaults::font_menu_Change);
  connect(style_menu, &QComboBox::currentIndexChanged, this, &defaults::style_menu_Change);
  connect(font_size, &QLineEdit::textChanged, this, &defaults::font_size_TextChange);
}

void defaults::set_focus_order() {
  QWidget* const order[] = {
      sh_wd,     sh_ht,       prt_wd,     prt_ht,           bleed, bleed_length, bleed_offset,
      set_name,  paper_names, add_button, cut_color_picker, unit,  del_paper,    standard_sizes,
      font_menu, style_menu,  font_size,  help_button};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}
