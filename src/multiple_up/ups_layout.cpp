// The fixed design of the multiple-up window: every control with its kind,
// caption, initial state, place and size (in the window's coordinates, also
// for the controls on the tab panel's page), in creation order, and the
// keyboard focus order.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/measure.h"
#include "dialogs/color_picker.h"
#include "multiple_up/ups.h"
#include "platform/ui/drop_button.h"
#include "window_kit/fixed_page.h"
#include "window_kit/logo.h"
#include "window_kit/sheet_sizes.h"

namespace {

const QColor kJobLabelGreen(0, 138, 57);

}  // namespace

void ups::add_unit_label(int index, int left, int top, bool shown) {
  unit_labels_[static_cast<size_t>(index)] = layout_->unit_label(index, left, top, shown);
}

void ups::CreateControls() {
  help_button = new QPushButton("HELP", this);
  help_button->setObjectName("help_button");
  help_button->setGeometry(785, 19, 50, 20);
  // No button of the window answers Return: a Return typed in a field would
  // otherwise press the first button of the dialog, "HELP".
  help_button->setAutoDefault(false);

  layout_ = new window_kit::FixedPage(this, "TabPanel1", QRect(50, 29, 800, 525),
                                      "MULTIPLE COPIES");
  TabPanel1 = layout_->panel();
  // The button lies over the panel's upper edge.
  help_button->raise();

  action_button =
      layout_->place(new ui::DropButton("Impose Pages"), "action_button", 252, 452, 396, 78);
  // The bar lies at 263, 504 in the window: 11, 52 inside the button.
  window_kit::set_up_action_button(action_button, QRect(11, 52, 374, 20));

  pdf_file = layout_->field(new QLineEdit, "pdf_file", QString(), 349, 420, 299, 22);
  pdf_file->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  pdf_file->setReadOnly(true);
  pdf_file->setEnabled(false);

  Label1 = layout_->label("Label1", "PDF Filename", 237, 420, 100, 20);
  Label11 = layout_->label("Label11",
                       "Drop pdf files into the above button or Click the button to select pdf files",
                       252, 533, 396, 20, 11);
  Label12 = layout_->label("Label12", "Leave blank to centre", 572, 233, 157, 20, 10);
  Label13 = layout_->label("Label13", "Bottom", 736, 210, 52, 20);
  bottom_margin = layout_->field(new measure, "bottom_margin", QString(), 668, 210, 60, 22);
  add_unit_label(5, 633, 210);
  left_margin =
      layout_->field(new measure, "left_margin", QString(), 569, 210, 60, 22);
  Label15 = layout_->label("Label15", "Margin Left", 478, 210, 81, 20);
  Label16 = layout_->label("Label16", "Y", 735, 179, 31, 21);
  yg = layout_->field(new measure, "yg", QString(), 668, 179, 60, 22);
  add_unit_label(4, 633, 179);
  xg = layout_->field(new measure, "xg", QString(), 569, 179, 60, 22);
  Label18 = layout_->label("Label18", "Gutter X", 457, 179, 100, 20);
  centre_page = layout_->check("centre_page", "Center Individual page", false, 485, 256, 169, 20);
  columns = layout_->field(new QLineEdit, "columns", QString(), 670, 114, 60, 22);
  Label19 = layout_->label("Label19", "Cols", 636, 114, 31, 20);
  rows = layout_->field(new QLineEdit, "rows", QString(), 568, 114, 60, 22);
  Label20 = layout_->label("Label20", "Rows", 489, 114, 68, 20);
  Label21 = layout_->label("Label21", "Leave blank to maximize", 569, 94, 157, 20, 10);

  // Never shown: the colour value of the cut marks, kept by the popup.
  cut_mark_color = layout_->field(new QLineEdit, "cut_mark_color", "0 0 0 1", 337, 307, 60, 22);
  cut_mark_color->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  cut_mark_color->hide();

  Label23 = layout_->label("Label23", "Cut Mark Color", 52, 275, 102, 20);
  Label24 = layout_->label("Label24", "offset", 340, 245, 43, 20);
  bleed_offset = layout_->field(new measure_n, "bleed_offset", "1.00", 263, 244, 65, 22);
  add_unit_label(3, 230, 245);
  bleed_length =
      layout_->field(new measure, "bleed_length", "1.00", 164, 244, 65, 22);
  Label26 = layout_->label("Label26", "Cut Mark", 73, 247, 81, 20);
  add_unit_label(2, 230, 211);
  bleed = layout_->field(new measure, "bleed", "0.00", 164, 210, 65, 22);
  Label28 = layout_->label("Label28", "Bleed", 52, 212, 100, 20);
  add_unit_label(1, 231, 178);
  prt_ht = layout_->field(new measure, "prt_ht", "450.00", 263, 178, 65, 22);
  prt_wd = layout_->field(new measure, "prt_wd", "315.00", 164, 178, 65, 22);
  Label30 = layout_->label("Label30", "Print Size", 86, 181, 68, 20);
  add_unit_label(0, 231, 147);
  sh_ht = layout_->field(new measure, "sh_ht", "475.00", 265, 147, 65, 22);
  sh_wd = layout_->field(new measure, "sh_wd", "320.00", 164, 147, 65, 22);
  Label32 = layout_->label("Label32", "Sheet Size", 86, 147, 68, 20);

  cut_marks = layout_->check("cut_marks", "Cut Marks", true, 520, 385, 89, 20);
  auto_rotate = layout_->check("auto_rotate", "Auto Rotate", true, 412, 385, 100, 20);
  inner = layout_->check("inner", "Inner", false, 616, 385, 64, 20);
  set_names = layout_->place(new QComboBox, "set_names", 161, 114, 164, 20);
  Label33 = layout_->label("Label33", "Sheet Size", 63, 115, 88, 20);
  Canvas1 = layout_->place(new LogoCanvas, "Canvas1", 785, 60, 50, 50);
  // The popup fills its twelve rows and selects "Black" as it is created.
  cut_color_picker = layout_->place(new color_picker, "cut_color_picker", 164, 275, 97, 20);
  BevelButton1 = layout_->place(new QPushButton("Switch"), "BevelButton1", 340, 147, 57, 22);
  BevelButton1->setFocusPolicy(Qt::NoFocus);
  BevelButton1->setAutoDefault(false);

  turn = layout_->check("turn", "Work && Turn", false, 695, 385, 106, 20);
  tumble = layout_->check("tumble", "Work && Tumble", false, 695, 410, 121, 20);
  head = layout_->check("head", "Head-Head", false, 520, 361, 100, 20);
  equal_margins = layout_->check("equal_margins", "Equal Margins", false, 694, 256, 114, 20);
  fold_h = layout_->field(new QLineEdit, "fold_h", "0", 329, 210, 33, 22);
  fold_v = layout_->field(new QLineEdit, "fold_v", "0", 392, 210, 33, 22);
  Label34 = layout_->label("Label34", "Folds H", 274, 210, 54, 20);
  Label35 = layout_->label("Label35", "V", 374, 210, 17, 20);
  duplex = layout_->check("duplex", "Duplex", true, 335, 385, 68, 20);
  fill_blanks = layout_->check("fill_blanks", "Fill Blanks", false, 695, 435, 100, 20);
  fill_blanks->hide();

  job_desc = layout_->field(new QLineEdit, "job_desc", QString(), 489, 285, 315, 22);
  job_desc->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Label38 = layout_->label("Label38", "Job", 443, 285, 37, 20);
  QPalette green = Label38->palette();
  green.setColor(QPalette::WindowText, kJobLabelGreen);
  Label38->setPalette(green);
  Label38->installEventFilter(this);
  Label39 = layout_->label("Label39", "[filename], [page], [pageof], [date] for substitution", 524,
                       306, 242, 20, 10);

  opa = layout_->check("opa", "OPA", false, 65, 393, 56, 20);
  s_margin = layout_->field(new measure, "s_margin", "3", 148, 442, 40, 22);
  t_margin = layout_->field(new measure, "t_margin", "13.5", 149, 467, 40, 22);
  opalabel1 = layout_->label("opalabel1", "Side Margin", 62, 442, 78, 20);
  opalabel2 = layout_->label("opalabel2", "Top Margin", 62, 467, 78, 20);
  add_unit_label(7, 194, 443);
  add_unit_label(8, 194, 467);
  w_margin = layout_->field(new measure, "w_margin", "2", 149, 492, 40, 22);
  opalabel3 = layout_->label("opalabel3", "White Margin", 60, 492, 80, 20);
  add_unit_label(9, 194, 492);
  job_desc_size = layout_->field(new QLineEdit, "job_desc_size", "10", 807, 285, 40, 22);
  sheet_centre = layout_->check("sheet_centre", "Sheet Centre Mark", false, 263, 277, 154, 20);
  add_unit_label(6, 633, 147, false);
  flip_back = layout_->check("flip_back", "Flip Back Side", false, 335, 361, 113, 20);
  lmark = layout_->check("lmark", "L Marks", false, 133, 393, 76, 20);
  opa_dia = layout_->field(new measure, "opa_dia", "4", 149, 416, 40, 22);
  opalabel4 = layout_->label("opalabel4", "OPA Dia", 63, 416, 78, 20);
  add_unit_label(10, 195, 417);
  add_unit_label(11, 687, 260, false);
}

void ups::set_focus_order() {
  const QList<QWidget*> order = {
      TabPanel1,     sh_wd,       sh_ht,    prt_wd,       prt_ht,        bleed,
      fold_h,        fold_v,      bleed_length, bleed_offset, rows,       columns,
      xg,            yg,          left_margin,  bottom_margin, centre_page, cut_marks,
      auto_rotate,   inner,       set_names,    cut_color_picker, turn,     tumble,
      head,          equal_margins, duplex,     fill_blanks,  job_desc,     opa,
      s_margin,      t_margin,    w_margin,     job_desc_size, sheet_centre, flip_back,
      lmark,         opa_dia,     help_button};
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}
