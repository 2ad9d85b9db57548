// The fixed design of the defaults window: every control with its kind,
// caption, first state, place and size, in creation order; the handlers each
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

namespace {

// The column where the fields of the right half start, and the right edge of
// their captions.
constexpr int kFieldColumn = 552;
constexpr int kCaptionRight = 545;

}  // namespace

template <class Control>
Control* defaults::on_page(Control* control, const char* name, int left, int top, int width,
                           int height) {
  return layout_->place(control, name, left, top, width, height);
}

QLabel* defaults::page_label(const char* name, const QString& text, int left, int top,
                             int width, int height, Qt::Alignment alignment) {
  QLabel* label = layout_->label(name, text, left, top, width, height);
  label->setAlignment(alignment);
  return label;
}

template <class Field>
Field* defaults::length_field(Field* field, const char* name, const QString& text, int left,
                              int top) {
  return layout_->field(field, name, text, left, top, 65, 22);
}

QLineEdit* defaults::plate_field(const char* name, int left, int top) {
  auto* field = on_page(new QLineEdit, name, left, top, 60, 22);
  field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  field->hide();
  return field;
}

QTreeWidget* defaults::name_list(const char* name, const QString& heading, int left, int top) {
  auto* list = on_page(new QTreeWidget, name, left, top, 230, 330);
  list->setColumnCount(1);
  list->setHeaderLabels({heading});
  list->header()->setSectionsMovable(false);
  list->setRootIsDecorated(false);
  list->setItemsExpandable(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setDragDropMode(QAbstractItemView::NoDragDrop);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list->setUniformRowHeights(true);
  // Horizontal grid lines between the rows; a style sheet for the rows
  // replaces their whole drawing, so the selected row is coloured here too.
  list->setStyleSheet(
      "QTreeWidget::item { border-bottom: 1px solid #d8d8d8; }"
      "QTreeWidget::item:selected { background: palette(highlight);"
      " color: palette(highlighted-text); }");
  return list;
}

QPushButton* defaults::page_button(const char* name, const QString& caption, int left, int top,
                                   int width, int height, bool takes_focus) {
  auto* button = on_page(new QPushButton(caption), name, left, top, width, height);
  // No button answers Return: a Return typed in a field must not press one.
  button->setAutoDefault(false);
  // Bevel buttons take no focus.
  if (!takes_focus) button->setFocusPolicy(Qt::NoFocus);
  return button;
}

void defaults::add_unit_label(int index, int left, int top, bool shown) {
  unit_labels_[static_cast<size_t>(index)] = layout_->unit_label(index, left, top, shown);
}

QLabel* defaults::unit_label(int index) const {
  if (index < 0 || index >= kUnitLabels) return nullptr;
  return unit_labels_[static_cast<size_t>(index)];
}

void defaults::CreateControls() {
  // A caption right-aligned up to the field column.
  const auto caption = [this](const char* name, const QString& text, int top, int width) {
    return page_label(name, text, kCaptionRight - width, top, width, 20);
  };

  // The tab panel, centred across the window; every control but the help
  // button and the caption under the panel lies on its one page.
  layout_ = new window_kit::FixedPage(this, "TabPanel1", QRect(50, 37, 800, 525), "DEFAULTS");
  TabPanel1 = layout_->panel();
  TabPanel1->setFocusPolicy(Qt::NoFocus);

  // First batch.
  cut_mark_color = on_page(new QLineEdit("0 0 0 1"), "cut_mark_color", 660, 397, 60, 22);
  cut_mark_color->hide();
  Label23 = caption("Label23", "Cut Mark Color", 398, 120);
  Label24 = page_label("Label24", "offset", 721, 365, 50, 20, Qt::AlignLeft | Qt::AlignVCenter);
  bleed_offset = length_field(new measure_n, "bleed_offset", "1.00", 652, 364);
  add_unit_label(3, 619, 364, true);
  bleed_length = length_field(new measure, "bleed_length", "1.00", kFieldColumn, 364);
  Label26 = caption("Label26", "Cut Mark Length", 365, 120);
  add_unit_label(2, 619, 330, true);
  bleed = length_field(new measure, "bleed", "0.00", kFieldColumn, 330);
  Label28 = caption("Label28", "Bleed", 331, 120);
  add_unit_label(1, 702, 280, true);
  prt_ht = length_field(new measure, "prt_ht", "450.00", 635, 280);
  prt_wd = length_field(new measure, "prt_wd", "315.00", kFieldColumn, 280);
  Label30 = caption("Label30", "Print Size", 281, 120);
  add_unit_label(0, 702, 249, true);
  sh_ht = length_field(new measure, "sh_ht", "475.00", 635, 249);
  sh_wd = length_field(new measure, "sh_wd", "320.00", kFieldColumn, 249);
  Label32 = caption("Label32", "Sheet Size", 250, 120);
  save_button = page_button("save_button", "Save Defaults", kFieldColumn, 468, 200, 40, false);
  Label1 = caption("Label1", "Name", 188, 120);
  set_name = on_page(new QLineEdit, "set_name", kFieldColumn, 187, 200, 22);
  Label3 = caption("Label3", "Units", 219, 120);
  xlabel = page_label("xlabel", "x", 617, 250, 18, 20, Qt::AlignCenter);
  xlabel2 = page_label("xlabel2", "x", 617, 281, 18, 20, Qt::AlignCenter);
  paper_names = name_list("paper_names", "Paper Size", 100, 80);
  UpDownArrows1 = on_page(new QWidget, "UpDownArrows1", 334, 80, 18, 40);
  up_arrow = new QToolButton(UpDownArrows1);
  up_arrow->setObjectName("UpDownArrows1_Up");
  up_arrow->setArrowType(Qt::UpArrow);
  up_arrow->setGeometry(0, 0, 18, 20);
  down_arrow = new QToolButton(UpDownArrows1);
  down_arrow->setObjectName("UpDownArrows1_Down");
  down_arrow->setArrowType(Qt::DownArrow);
  down_arrow->setGeometry(0, 20, 18, 20);
  for (QToolButton* arrow : {up_arrow, down_arrow}) arrow->setFocusPolicy(Qt::NoFocus);
  UpDownArrows1->setFocusPolicy(Qt::NoFocus);
  add_button = page_button("add_button", "Add/Update Setting", kFieldColumn, 432, 200, 26, true);
  Canvas1 = on_page(new LogoCanvas, "Canvas1", 790, 72, 50, 50);
  // The popup fills its twelve rows and selects "Black" as it is created.
  cut_color_picker = on_page(new color_picker, "cut_color_picker", kFieldColumn, 397, 100, 22);

  // Second batch.
  unit = on_page(new QComboBox, "unit", kFieldColumn, 218, 70, 22);
  unit->addItems({"mm", "in", "cm"});
  unit->setCurrentIndex(0);
  del_paper = page_button("del_paper", "Delete Paper Size", 100, 418, 230, 26, true);
  standard_sizes = on_page(new QComboBox, "standard_sizes", kFieldColumn, 156, 160, 22);
  standard_sizes->addItems({"Add Standard Sizes", "A5", "A4", "A3", "19x26"});
  standard_sizes->setCurrentIndex(0);
  pl_wd = plate_field("pl_wd", 215, 61);
  pl_ht = plate_field("pl_ht", 285, 61);
  auto* plate_caption = page_label("plate_size_label", "Plate Size", 110, 62, 100, 20);
  auto* plate_x = page_label("plate_x_label", "x", 275, 62, 10, 20, Qt::AlignCenter);
  add_unit_label(4, 349, 61, false);
  auto* plate_offset_caption =
      page_label("plate_offset_label", "Offset / Gripper", 90, 92, 120, 20);
  pl_g = plate_field("pl_g", 285, 91);
  pl_o = plate_field("pl_o", 215, 91);
  add_unit_label(5, 349, 91, false);
  clear_button = page_button("clear_button", "Clear Defaults", 100, 450, 230, 26, false);
  plate_names = name_list("plate_names", "Plate Size", 60, 120);
  plate_names->hide();
  auto* delete_plate = page_button("delete_plate", "Delete Plate Size", 60, 455, 230, 26, true);
  auto* plate_arrows = on_page(new QWidget, "UpDownArrows2", 40, 120, 18, 40);
  for (QWidget* w : {static_cast<QWidget*>(plate_caption), static_cast<QWidget*>(plate_x),
                     static_cast<QWidget*>(plate_offset_caption),
                     static_cast<QWidget*>(delete_plate), plate_arrows})
    w->hide();
  export_button = page_button("export_button", "Export Defaults", 100, 505, 112, 32, false);
  import_button = page_button("import_button", "Import Defaults", 218, 505, 112, 32, false);
  Label6 = caption("Label6", "Default Font", 95, 160);
  font_menu = on_page(new QComboBox, "font_menu", kFieldColumn, 94, 200, 22);
  Label7 = caption("Label7", "Default Style && Size", 126, 160);
  style_menu = on_page(new QComboBox, "style_menu", kFieldColumn, 125, 120, 22);
  // With a buddy the label reads "&&" as one "&", as the caption means.
  Label7->setBuddy(style_menu);
  font_size = on_page(new QLineEdit, "font_size", 680, 125, 50, 22);
  font_size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // At the tab panel's upper right corner.
  help_button = addHelpButton(770, 27);
  Label2 = new QLabel(Module1::copyright, this);
  Label2->setObjectName("Label2");
  Label2->setGeometry(450, 566, 400, 20);
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void defaults::wire_handlers() {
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
  connect(standard_sizes, &QComboBox::currentIndexChanged, this,
          &defaults::standard_sizes_Change);
  for (QLineEdit* field : {pl_wd, pl_ht, pl_g, pl_o})
    connect(field, &QLineEdit::textChanged, this, [this, field] { pl_wd_TextChange(field); });
  connect(clear_button, &QPushButton::clicked, this, &defaults::clear_button_Action);
  connect(export_button, &QPushButton::clicked, this, &defaults::export_button_Action);
  connect(import_button, &QPushButton::clicked, this, &defaults::import_button_Action);
  connect(font_menu, &QComboBox::currentIndexChanged, this, &defaults::font_menu_Change);
  connect(style_menu, &QComboBox::currentIndexChanged, this, &defaults::style_menu_Change);
  connect(font_size, &QLineEdit::textChanged, this, &defaults::font_size_TextChange);
}

void defaults::set_focus_order() {
  QWidget* const order[] = {sh_wd,        sh_ht,          prt_wd,     prt_ht,
                            bleed,        bleed_length,   bleed_offset, set_name,
                            paper_names,  add_button,     cut_color_picker, unit,
                            del_paper,    standard_sizes, font_menu,  style_menu,
                            font_size,    help_button};
  for (size_t i = 1; i < std::size(order); ++i)
    setTabOrder(order[i - 1], order[i]);
}
