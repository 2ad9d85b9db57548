// The fixed design of the single-copy window: every control with its kind,
// caption, initial state, place and size (in the window's coordinates, also
// for the controls on the tab panel's page), and the keyboard focus order.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/measure.h"
#include "dialogs/color_picker.h"
#include "platform/ui/drop_button.h"
#include "single_copy/single_copy.h"
#include "window_kit/fixed_page.h"
#include "window_kit/logo.h"
#include "window_kit/sheet_sizes.h"

namespace {

const QColor kJobLabelGreen(0, 138, 57);

// A caption right-aligned against the field it names.
QLabel* caption(QLabel* label) {
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

}  // namespace

void single_copy::add_unit_label(int index, int left, int top, bool shown) {
  QLabel* label = layout_->unit_label(index, left, top, shown);
  // The units of the sizes, bleed, cut marks, gutters and margins stand
  // centred between two fields; those of the mark lengths follow theirs.
  label->setAlignment((index <= 5 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
  unit_labels_[static_cast<size_t>(index)] = label;
}

void single_copy::CreateControls() {
  help_button = new QPushButton("HELP", this);
  help_button->setObjectName("help_button");
  help_button->setGeometry(785, 19, 50, 20);
  // No button of the window answers Return: a Return typed in a field would
  // otherwise press the first button of the dialog, "HELP".
  help_button->setAutoDefault(false);

  layout_ = new window_kit::FixedPage(this, "TabPanel1", QRect(46, 23, 800, 525),
                                      "IMPOSE SINGLE COPY");
  TabPanel1 = layout_->panel();
  // The button lies over the panel's upper edge.
  help_button->raise();

  copyright_label = new QLabel(this);
  copyright_label->setObjectName("copyright_label");
  copyright_label->setGeometry(705, 560, 141, 20);
  copyright_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  Canvas1 = layout_->place(new LogoCanvas, "Canvas1", 781, 54, 50, 50);

  // --- Sheet and print size ---
  Label35 = caption(layout_->label("Label35", "Sheet Size", 55, 107, 92, 20));
  set_names = layout_->place(new QComboBox, "set_names", 157, 106, 164, 20);
  Label34 = caption(layout_->label("Label34", "Sheet Size", 60, 139, 90, 20));
  sh_wd = layout_->field(new measure, "sh_wd", "320.00", 160, 139, 65, 22);
  add_unit_label(0, 227, 140);
  sh_ht = layout_->field(new measure, "sh_ht", "475.00", 261, 139, 65, 22);
  BevelButton1 = layout_->place(new QPushButton("Switch"), "BevelButton1", 336, 139, 57, 22);
  BevelButton1->setFocusPolicy(Qt::NoFocus);
  BevelButton1->setAutoDefault(false);
  Label32 = caption(layout_->label("Label32", "Print Size", 60, 171, 90, 20));
  prt_wd = layout_->field(new measure, "prt_wd", "315.00", 160, 170, 65, 22);
  add_unit_label(1, 227, 171);
  prt_ht = layout_->field(new measure, "prt_ht", "450.00", 261, 170, 65, 22);

  // --- Bleed, folds and cut marks ---
  Label30 = caption(layout_->label("Label30", "Bleed", 60, 203, 90, 20));
  bleed = layout_->field(new measure, "bleed", "0.00", 160, 202, 65, 22);
  add_unit_label(2, 227, 203);
  Label37 = caption(layout_->label("Label37", "Folds H", 262, 203, 58, 20));
  fold_h = layout_->field(new QLineEdit, "fold_h", "0", 325, 202, 33, 22);
  Label38 = caption(layout_->label("Label38", "V", 362, 203, 20, 20));
  fold_v = layout_->field(new QLineEdit, "fold_v", "0", 388, 202, 33, 22);
  Label28 = caption(layout_->label("Label28", "Cut Mark", 60, 237, 90, 20));
  bleed_length = layout_->field(new measure, "bleed_length", "1.00", 160, 236, 65, 22);
  add_unit_label(3, 227, 237);
  bleed_offset = layout_->field(new measure_n, "bleed_offset", "1.00", 261, 236, 65, 22);
  Label24 = layout_->label("Label24", "offset", 332, 237, 43, 20);
  Label23 = caption(layout_->label("Label23", "Cut Mark Color", 40, 268, 110, 20));
  // The popup fills its twelve rows and selects "Black" as it is created.
  cut_color_picker = layout_->place(new color_picker, "cut_color_picker", 160, 268, 97, 20);
  cut_mark_color = layout_->field(new QLineEdit, "cut_mark_color", "0 0 0 1", 337, 300, 60, 22);
  cut_mark_color->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  cut_mark_color->hide();
  sheet_centre = layout_->check("sheet_centre", "Sheet Centre Mark", false, 264, 268, 154, 20);

  // --- Grid and gutters ---
  Label20 = caption(layout_->label("Label20", "Rows", 485, 107, 72, 20));
  rows = layout_->field(new QLineEdit, "rows", QString(), 565, 106, 60, 22);
  Label19 = caption(layout_->label("Label19", "Cols", 629, 107, 31, 20));
  columns = layout_->field(new QLineEdit, "columns", QString(), 664, 106, 60, 22);
  Label21 = layout_->label("Label21", "Leave blank to maximize", 565, 130, 159, 20, 10);
  Label21->setAlignment(Qt::AlignCenter);
  Label18 = caption(layout_->label("Label18", "Gutter X", 457, 172, 100, 20));
  xg = layout_->field(new QLineEdit, "xg", "0", 565, 171, 60, 22);
  add_unit_label(4, 629, 172);
  yg = layout_->field(new QLineEdit, "yg", "0", 664, 171, 60, 22);
  Label16 = layout_->label("Label16", "Y", 731, 172, 31, 20);

  // --- Margins and centring ---
  Label15 = caption(layout_->label("Label15", "Margin Left", 465, 203, 92, 20));
  left_margin = layout_->field(new measure, "left_margin", QString(), 565, 202, 60, 22);
  add_unit_label(5, 629, 203);
  bottom_margin = layout_->field(new measure, "bottom_margin", QString(), 664, 202, 60, 22);
  Label13 = layout_->label("Label13", "Bottom", 731, 203, 52, 20);
  Label12 = layout_->label("Label12", "Leave blank to centre", 565, 226, 159, 20, 10);
  Label12->setAlignment(Qt::AlignCenter);
  centre_page = layout_->check("centre_page", "Center Individual page", false, 481, 250, 180, 20);
  equal_margins = layout_->check("equal_margins", "Equal Margins", false, 690, 250, 120, 20);

  // --- Job description ---
  Label40 = caption(layout_->label("Label40", "Job", 439, 282, 40, 20));
  QPalette green = Label40->palette();
  green.setColor(QPalette::WindowText, kJobLabelGreen);
  Label40->setPalette(green);
  Label40->installEventFilter(this);
  job_desc = layout_->field(new QLineEdit, "job_desc", QString(), 485, 281, 312, 22);
  job_desc->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  job_desc_size = layout_->field(new QLineEdit, "job_desc_size", "10", 801, 281, 40, 22);
  Label42 = layout_->label("Label42", "[filename], [page], [pageof], [date] for substitution", 485,
                           304, 242, 20, 10);
  Label42->setAlignment(Qt::AlignCenter);
  job_location = layout_->place(new QComboBox, "job_location", 733, 306, 108, 20);
  job_location->addItems({"Right Bottom", "Bottom Right"});
  job_location->setCurrentIndex(0);

  // --- Sheet sides, page order, rotation and cut marks ---
  duplex = layout_->check("duplex", "Duplex", true, 331, 353, 80, 20);
  cut_stack = layout_->check("cut_stack", "Cut && Stack", true, 425, 353, 110, 20);
  flip_back = layout_->check("flip_back", "Flip Back", false, 331, 377, 90, 20);
  auto_rotate = layout_->check("auto_rotate", "Auto Rotate", true, 425, 377, 105, 20);
  cut_marks = layout_->check("cut_marks", "Cut Marks", true, 535, 377, 95, 20);
  inner = layout_->check("inner", "Inner", false, 635, 377, 64, 20);

  // --- OPA and L marks ---
  opa = layout_->check("opa", "OPA", false, 61, 385, 60, 20);
  lmark = layout_->check("lmark", "L Marks", false, 129, 385, 80, 20);
  opalabel4 = caption(layout_->label("opalabel4", "OPA Dia", 52, 409, 88, 20));
  opa_dia = layout_->field(new measure, "opa_dia", "4", 145, 408, 40, 22);
  add_unit_label(9, 190, 409);
  opalabel1 = caption(layout_->label("opalabel1", "Side Margin", 52, 434, 88, 20));
  s_margin = layout_->field(new measure, "s_margin", "3", 145, 433, 40, 22);
  add_unit_label(6, 190, 434);
  opalabel2 = caption(layout_->label("opalabel2", "Top Margin", 52, 459, 88, 20));
  t_margin = layout_->field(new measure, "t_margin", "13.5", 145, 458, 40, 22);
  add_unit_label(7, 190, 459);
  opalabel3 = caption(layout_->label("opalabel3", "White Margin", 52, 484, 88, 20));
  w_margin = layout_->field(new measure, "w_margin", "2", 145, 483, 40, 22);
  add_unit_label(8, 190, 484);
  // Members never shown.
  add_unit_label(10, 190, 509, false);
  add_unit_label(11, 760, 203, false);

  // --- Action area ---
  Label1 = caption(layout_->label("Label1", "PDF Filename", 233, 413, 100, 20));
  pdf_file = layout_->field(new QLineEdit, "pdf_file", QString(), 345, 412, 299, 22);
  pdf_file->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  pdf_file->setReadOnly(true);
  pdf_file->setEnabled(false);
  action_button = layout_->place(new ui::DropButton("Impose Single Copy"), "action_button", 248,
                                 444, 396, 78);
  // The bar lies at 259, 497 in the window: 11, 53 inside the button.
  window_kit::set_up_action_button(action_button, QRect(11, 53, 374, 20));
  Label11 = layout_->label(
      "Label11", "Drop pdf files into the above button or Click the button to select pdf files",
      248, 525, 396, 20, 11);
  Label11->setAlignment(Qt::AlignCenter);

  Label36 = layout_->label("Label36", "Manual Layout", 690, 412, 120, 20);
  layout = layout_->field(new QLineEdit, "layout", QString(), 690, 436, 120, 22);
  layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void single_copy::set_focus_order() {
  const QList<QWidget*> order = {
      sh_wd,     sh_ht,       prt_wd,        prt_ht,        bleed,         fold_h,
      fold_v,    bleed_length, bleed_offset, rows,          columns,       xg,
      yg,        left_margin, bottom_margin, set_names,     cut_color_picker, sheet_centre,
      centre_page, equal_margins, job_desc,  job_desc_size, job_location,  duplex,
      cut_stack, flip_back,   auto_rotate,   cut_marks,     inner,         opa,
      lmark,     opa_dia,     s_margin,      t_margin,      w_margin,      layout,
      help_button};
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}
