// The fixed design of the multiple-up window: every control with its kind,
// caption, initial state, place and size, in creation order, and the
// keyboard focus order.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>

#include "common/measure.h"
#include "dialogs/color_picker.h"
#include "multiple_up/ups.h"
#include "platform/ui/drop_button.h"
#include "shell/control_set.h"
#include "shell/logo.h"

namespace {

// The tab panel, which can tell where its page will lie before it is first
// shown (Qt lays a tab widget's page out only then).
class TabPanel : public QTabWidget {
 public:
  using QTabWidget::QTabWidget;
  // The page's top-left corner in the panel, as the panel lays it out.
  QPoint pageOrigin() const {
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
  }
};

const QColor kJobLabelGreen(0, 138, 57);

}  // namespace

// Positions in the design count from the window's top-left corner, also for
// the controls on the tab panel's page; the page's own place depends on the
// style's tab bar, so every page control is placed relative to it.
QPoint ups::page_origin() const {
  if (TabPanel1->isVisible()) return page_->mapTo(this, QPoint(0, 0));
  return TabPanel1->pos() + static_cast<const TabPanel*>(TabPanel1)->pageOrigin();
}

void ups::place_page_controls() {
  const QPoint origin = page_origin();
  for (auto it = page_places_.cbegin(); it != page_places_.cend(); ++it)
    it.key()->setGeometry(it.value().translated(-origin));
}

template <class Control>
Control* ups::on_page(Control* control, const char* name, int left, int top, int width,
                      int height) {
  control->setParent(page_);
  control->setObjectName(name);
  const QRect place(left, top, width, height);
  page_places_.insert(control, place);
  control->setGeometry(place.translated(-page_origin()));
  return control;
}

QLabel* ups::page_label(const char* name, const QString& text, int left, int top, int width,
                        int height, int point_size) {
  auto* label = on_page(new QLabel(text), name, left, top, width, height);
  if (point_size > 0) {
    // The design's sizes are in its own units, the window's pixels; its
    // small hints were laid out for a narrow sans-serif face.
    QFont font = label->font();
    font.setFamilies({"Helvetica", "Arial", font.family()});
    font.setPixelSize(point_size);
    label->setFont(font);
  }
  return label;
}

template <class Field>
Field* ups::page_field(Field* field, const char* name, const QString& text, int left, int top,
                       int width, int height) {
  on_page(field, name, left, top, width, height);
  field->setText(text);
  // Numbers and lengths stand to the right; the three text fields override.
  field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return field;
}

QCheckBox* ups::page_check(const char* name, const QString& caption, bool ticked, int left,
                           int top, int width, int height) {
  auto* box = on_page(new QCheckBox(caption), name, left, top, width, height);
  box->setChecked(ticked);
  return box;
}

void ups::add_unit_label(int index, int left, int top, bool shown) {
  auto* label = on_page(new ControlSetMember<QLabel>(index), "unit_label", left, top, 31, 20);
  label->setText("mm");
  label->setVisible(shown);
  unit_labels_[static_cast<size_t>(index)] = label;
}

void ups::CreateControls() {
  help_button = new QPushButton("HELP", this);
  help_button->setObjectName("help_button");
  help_button->setGeometry(785, 19, 50, 20);
  // No button of the window answers Return: a Return typed in a field would
  // otherwise press the first button of the dialog, "HELP".
  help_button->setAutoDefault(false);

  TabPanel1 = new TabPanel(this);
  TabPanel1->setObjectName("TabPanel1");
  TabPanel1->setGeometry(50, 29, 800, 525);
  page_ = new QWidget;
  TabPanel1->addTab(page_, "MULTIPLE COPIES");
  TabPanel1->setCurrentIndex(0);
  // The page moves when the panel lays it out: its controls follow.
  page_->parentWidget()->installEventFilter(this);
  // The button lies over the panel's upper edge.
  help_button->raise();

  action_button = on_page(new ui::DropButton("Impose Pages"), "action_button", 252, 452, 396, 78);
  action_button->setFocusPolicy(Qt::NoFocus);
  action_button->setAutoDefault(false);
  action_button->setProgressRange(100);
  action_button->setProgressValue(0);
  // The bar lies at 263, 504 in the window: 11, 52 inside the button.
  action_button->setProgressGeometry(QRect(11, 52, 374, 20));

  pdf_file = page_field(new QLineEdit, "pdf_file", QString(), 349, 420, 299, 22);
  pdf_file->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  pdf_file->setReadOnly(true);
  pdf_file->setEnabled(false);

  Label1 = page_label("Label1", "PDF Filename", 237, 420, 100, 20);
  Label11 = page_label("Label11",
                       "Drop pdf files into the above button or Click the button to select pdf files",
                       252, 533, 396, 20, 11);
  Label12 = page_label("Label12", "Leave blank to centre", 572, 233, 157, 20, 10);
  Label13 = page_label("Label13", "Bottom", 736, 210, 52, 20);
  bottom_margin = page_field(new measure, "bottom_margin", QString(), 668, 210, 60, 22);
  add_unit_label(5, 633, 210);
  left_margin =
      page_field(new measure, "left_margin", QString(), 569, 210, 60, 22);
  Label15 = page_label("Label15", "Margin Left", 478, 210, 81, 20);
  Label16 = page_label("Label16", "Y", 735, 179, 31, 21);
  yg = page_field(new measure, "yg", QString(), 668, 179, 60, 22);
  add_unit_label(4, 633, 179);
  xg = page_field(new measure, "xg", QString(), 569, 179, 60, 22);
  Label18 = page_label("Label18", "Gutter X", 457, 179, 100, 20);
  centre_page = page_check("centre_page", "Center Individual page", false, 485, 256, 169, 20);
  columns = page_field(new QLineEdit, "columns", QString(), 670, 114, 60, 22);
  Label19 = page_label("Label19", "Cols", 636, 114, 31, 20);
  rows = page_field(new QLineEdit, "rows", QString(), 568, 114, 60, 22);
  Label20 = page_label("Label20", "Rows", 489, 114, 68, 20);
  Label21 = page_label("Label21", "Leave blank to maximize", 569, 94, 157, 20, 10);

  // Never shown: the colour value of the cut marks, kept by the popup.
  cut_mark_color = page_field(new QLineEdit, "cut_mark_color", "0 0 0 1", 337, 307, 60, 22);
  cut_mark_color->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  cut_mark_color->hide();

  Label23 = page_label("Label23", "Cut Mark Color", 52, 275, 102, 20);
  Label24 = page_label("Label24", "offset", 340, 245, 43, 20);
  bleed_offset = page_field(new measure_n, "bleed_offset", "1.00", 263, 244, 65, 22);
  add_unit_label(3, 230, 245);
  bleed_length =
      page_field(new measure, "bleed_length", "1.00", 164, 244, 65, 22);
  Label26 = page_label("Label26", "Cut Mark", 73, 247, 81, 20);
  add_unit_label(2, 230, 211);
  bleed = page_field(new measure, "bleed", "0.00", 164, 210, 65, 22);
  Label28 = page_label("Label28", "Bleed", 52, 212, 100, 20);
  add_unit_label(1, 231, 178);
  prt_ht = page_field(new measure, "prt_ht", "450.00", 263, 178, 65, 22);
  prt_wd = page_field(new measure, "prt_wd", "315.00", 164, 178, 65, 22);
  Label30 = page_label("Label30", "Print Size", 86, 181, 68, 20);
  add_unit_label(0, 231, 147);
  sh_ht = page_field(new measure, "sh_ht", "475.00", 265, 147, 65, 22);
  sh_wd = page_field(new measure, "sh_wd", "320.00", 164, 147, 65, 22);
  Label32 = page_label("Label32", "Sheet Size", 86, 147, 68, 20);

  cut_marks = page_check("cut_marks", "Cut Marks", true, 520, 385, 89, 20);
  auto_rotate = page_check("auto_rotate", "Auto Rotate", true, 412, 385, 100, 20);
  inner = page_check("inner", "Inner", false, 616, 385, 64, 20);
  set_names = on_page(new QComboBox, "set_names", 161, 114, 164, 20);
  Label33 = page_label("Label33", "Sheet Size", 63, 115, 88, 20);
  Canvas1 = on_page(new LogoCanvas, "Canvas1", 785, 60, 50, 50);
  // The popup fills its twelve rows and selects "Black" as it is created.
  cut_color_picker = on_page(new color_picker, "cut_color_picker", 164, 275, 97, 20);
  BevelButton1 = on_page(new QPushButton("Switch"), "BevelButton1", 340, 147, 57, 22);
  BevelButton1->setFocusPolicy(Qt::NoFocus);
  BevelButton1->setAutoDefault(false);

  turn = page_check("turn", "Work && Turn", false, 695, 385, 106, 20);
  tumble = page_check("tumble", "Work && Tumble", false, 695, 410, 121, 20);
  head = page_check("head", "Head-Head", false, 520, 361, 100, 20);
  equal_margins = page_check("equal_margins", "Equal Margins", false, 694, 256, 114, 20);
  fold_h = page_field(new QLineEdit, "fold_h", "0", 329, 210, 33, 22);
  fold_v = page_field(new QLineEdit, "fold_v", "0", 392, 210, 33, 22);
  Label34 = page_label("Label34", "Folds H", 274, 210, 54, 20);
  Label35 = page_label("Label35", "V", 374, 210, 17, 20);
  duplex = page_check("duplex", "Duplex", true, 335, 385, 68, 20);
  fill_blanks = page_check("fill_blanks", "Fill Blanks", false, 695, 435, 100, 20);
  fill_blanks->hide();

  job_desc = page_field(new QLineEdit, "job_desc", QString(), 489, 285, 315, 22);
  job_desc->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Label38 = page_label("Label38", "Job", 443, 285, 37, 20);
  QPalette green = Label38->palette();
  green.setColor(QPalette::WindowText, kJobLabelGreen);
  Label38->setPalette(green);
  Label38->installEventFilter(this);
  Label39 = page_label("Label39", "[filename], [page], [pageof], [date] for substitution", 524,
                       306, 242, 20, 10);

  opa = page_check("opa", "OPA", false, 65, 393, 56, 20);
  s_margin = page_field(new measure, "s_margin", "3", 148, 442, 40, 22);
  t_margin = page_field(new measure, "t_margin", "13.5", 149, 467, 40, 22);
  opalabel1 = page_label("opalabel1", "Side Margin", 62, 442, 78, 20);
  opalabel2 = page_label("opalabel2", "Top Margin", 62, 467, 78, 20);
  add_unit_label(7, 194, 443);
  add_unit_label(8, 194, 467);
  w_margin = page_field(new measure, "w_margin", "2", 149, 492, 40, 22);
  opalabel3 = page_label("opalabel3", "White Margin", 60, 492, 80, 20);
  add_unit_label(9, 194, 492);
  job_desc_size = page_field(new QLineEdit, "job_desc_size", "10", 807, 285, 40, 22);
  sheet_centre = page_check("sheet_centre", "Sheet Centre Mark", false, 263, 277, 154, 20);
  add_unit_label(6, 633, 147, false);
  flip_back = page_check("flip_back", "Flip Back Side", false, 335, 361, 113, 20);
  lmark = page_check("lmark", "L Marks", false, 133, 393, 76, 20);
  opa_dia = page_field(new measure, "opa_dia", "4", 149, 416, 40, 22);
  opalabel4 = page_label("opalabel4", "OPA Dia", 63, 416, 78, 20);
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
