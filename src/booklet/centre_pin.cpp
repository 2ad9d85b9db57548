// The booklet window: its fixed design (every control with its kind, caption,
// initial state, place and size, in creation order), its opening and closing.
#include "booklet/centre_pin.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/measure.h"
#include "common/module1.h"
#include "dialogs/color_picker.h"
#include "platform/ui/drop_button.h"
#include "window_kit/control_set.h"
#include "window_kit/fixed_page.h"
#include "window_kit/logo.h"

centre_pin::centre_pin(QWidget* parent)
    : ModuleWindow("centre_pin", "help_centre_pin", "Centre Pin Books & Sections", parent) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(900, 600);
  CreateControls();
  wire_handlers();
  set_focus_order();
  Event_Open();
}

QRadioButton* centre_pin::hor(int index) const {
  if (index < 0 || index >= static_cast<int>(hor_.size())) return nullptr;
  return hor_[static_cast<size_t>(index)];
}

QLabel* centre_pin::unit_label(int index) const {
  if (index < 0 || index >= kUnitLabels) return nullptr;
  return unit_labels_[static_cast<size_t>(index)];
}

// --- Design -------------------------------------------------------------------------------

// Never shown: the colour value a popup keeps for the engine.
QLineEdit* centre_pin::hidden_colour(const char* name) {
  auto* field = page_->place(new QLineEdit("0 0 0 1"), name, 0, 0, 60, 22);
  field->setReadOnly(true);
  field->hide();
  return field;
}

void centre_pin::CreateControls() {
  help_button = new QPushButton("HELP", this);
  help_button->setObjectName("help_button");
  help_button->setGeometry(785, 19, 50, 20);
  // No button of the window answers Return: a Return typed in a field would
  // otherwise press the first button of the dialog, "HELP".
  help_button->setAutoDefault(false);

  page_ = new window_kit::FixedPage(this, "TabPanel1", QRect(50, 29, 800, 525),
                                    "CENTRE PIN BOOK && SECTIONS");
  TabPanel1 = page_->panel();
  // The button lies over the panel's upper edge.
  help_button->raise();

  Canvas1 = page_->place(new LogoCanvas, "Canvas1", 786, 62, 50, 50);

  Label13 = page_->label("Label13", "SADDLE STITCH", 301, 68, 300, 26);
  Label13->setAlignment(Qt::AlignCenter);
  QFont mode_font = Label13->font();
  mode_font.setBold(true);
  mode_font.setPointSize(14);
  Label13->setFont(mode_font);

  // Binding direction, with the two boxes that go with it.
  Canvas2 = page_->place(new QWidget, "Canvas2", 91, 110, 300, 96);
  for (int i = 0; i < 2; ++i) {
    auto* button = new ControlSetMember<QRadioButton>(i, Canvas2);
    button->setObjectName("hor");
    button->setText(i == 0 ? "Hor" : "Ver");
    button->setGeometry(10 + 80 * i, 6, 70, 20);
    hor_[static_cast<size_t>(i)] = button;
  }
  hor_[0]->setChecked(true);
  last_rotate = new QCheckBox("Rotate Last Page", Canvas2);
  last_rotate->setObjectName("last_rotate");
  last_rotate->setGeometry(10, 36, 200, 20);
  before_last = new QCheckBox("Blanks before last page", Canvas2);
  before_last->setObjectName("before_last");
  before_last->setGeometry(10, 64, 220, 20);

  // Sections.
  sec_pages = page_->field(new QLineEdit, "sec_pages", QString(), 471, 116, 50, 22);
  Label12 = page_->label("Label12", "Pages / section", 529, 117, 200, 20);
  Label25 = page_->label("Label25", "Custom Sections", 471, 149, 120, 20);
  custom_sec = page_->field(new QLineEdit, "custom_sec", QString(), 596, 148, 160, 22);
  custom_sec->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Label27 = page_->label("Label27", "e.g. 8x16,1x8,1x16", 596, 171, 160, 16, 10);
  Label27->setAlignment(Qt::AlignCenter);

  // The odd sections.
  min_pages = page_->field(new QLineEdit, "min_pages", QString(), 471, 198, 50, 22);
  min_pages->setEnabled(false);
  Label19 = page_->label("Label19", "Min. pages in the odd section", 529, 199, 250, 20);
  odd_sec_no = page_->field(new QLineEdit, "odd_sec_no", "1", 471, 228, 50, 22);
  odd_sec_no->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  odd_sec_no->setEnabled(false);
  Label23 = page_->label("Label23", "section before last", 529, 229, 250, 20);
  Label24 = page_->label("Label24", "Leave blank for middle section", 529, 250, 250, 16, 10);

  // The section marker, shown only with sections.
  sec_mark = page_->check("sec_mark", "Section marker", false, 471, 280, 140, 20);
  scut_color_picker = page_->place(new color_picker, "scut_color_picker", 616, 279, 97, 22);
  Label17 = page_->label("Label17", "Width", 471, 309, 50, 20);
  sm_width = page_->field(new measure, "sm_width", "1", 529, 308, 50, 22);
  scut_color = hidden_colour("scut_color");

  // Lengths.
  Label20 = page_->label("Label20", "Bleed", 91, 221, 100, 20);
  bleed = page_->field(new QLineEdit, "bleed", "0", 196, 220, 60, 22);
  centre_bleed = page_->check("centre_bleed", "Centre", false, 301, 221, 90, 20);
  Label22 = page_->label("Label22", "Extra Space", 91, 251, 100, 20);
  extra = page_->field(new measure, "extra", "0", 196, 250, 60, 22);
  Label30 = page_->label("Label30", "Creep Value", 91, 281, 100, 20);
  thick = page_->field(new QLineEdit, "thick", "0", 196, 280, 50, 22);
  creep_scale = page_->check("creep_scale", "Scale", false, 301, 281, 90, 20);

  // Cut marks and external cut marks with their colours.
  cut_marks = page_->check("cut_marks", "Cut Marks", false, 91, 316, 160, 20);
  Label14 = page_->label("Label14", "Color", 256, 316, 40, 20);
  cut_color_picker = page_->place(new color_picker, "cut_color_picker", 301, 315, 97, 22);
  cut_color = hidden_colour("cut_color");
  ecut_marks = page_->check("ecut_marks", "External Cut Marks", false, 91, 344, 160, 20);
  Label15 = page_->label("Label15", "Color", 256, 344, 40, 20);
  ecut_color_picker = page_->place(new color_picker, "ecut_color_picker", 301, 343, 97, 22);
  ecut_color = hidden_colour("ecut_color");

  // The slug line.
  Label26 = page_->label("Label26", "Description", 91, 377, 100, 20);
  desc = page_->field(new QLineEdit, "desc", QString(), 196, 376, 260, 22);
  desc->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Label28 = page_->label("Label28", "[filename] for name of file, [date] for date.", 466, 378, 330, 18, 10);

  // The unit after each length field.
  const QPoint unit_places[kUnitLabels] = {{261, 221}, {261, 251}, {251, 281}, {584, 309}};
  for (int i = 0; i < kUnitLabels; ++i)
    unit_labels_[static_cast<size_t>(i)] = page_->unit_label(i, unit_places[i].x(), unit_places[i].y());

  // The marker group is hidden until sections are set.
  for (QWidget* member : std::initializer_list<QWidget*>{
           sec_mark, scut_color_picker, Label17, sm_width, unit_label(3)})
    member->hide();

  // The job.
  Label1 = page_->label("Label1", "PDF Filename", 236, 411, 100, 20);
  pdf_file = page_->field(new QLineEdit, "pdf_file", QString(), 349, 410, 298, 22);
  pdf_file->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  pdf_file->setReadOnly(true);
  pdf_file->setEnabled(false);
  action_button = page_->place(new ui::DropButton("Impose Pages"), "action_button", 251, 438, 396, 78);
  action_button->setFocusPolicy(Qt::NoFocus);
  action_button->setAutoDefault(false);
  action_button->setProgressRange(100);
  action_button->setProgressValue(0);
  Label11 = page_->label("Label11", "Drop pdf files into the above button or Click the button to select pdf files", 251, 519, 396, 18, 11);
  Label11->setAlignment(Qt::AlignCenter);

  copyright_label = new QLabel(this);
  copyright_label->setObjectName("copyright_label");
  copyright_label->setGeometry(450, 576, 400, 18);
  copyright_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void centre_pin::set_focus_order() {
  const QList<QWidget*> order = {
      TabPanel1,  hor_[0],      hor_[1],           last_rotate,      before_last,
      sec_pages,  custom_sec,   min_pages,         odd_sec_no,       sec_mark,
      scut_color_picker, sm_width, bleed,          centre_bleed,     extra,
      thick,      creep_scale,  cut_marks,         cut_color_picker, ecut_marks,
      ecut_color_picker, desc,  help_button};
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// --- Opening and closing --------------------------------------------------------------------

void centre_pin::Event_Open() {
  copyright_label->setText(Module1::copyright);
  Canvas1->showLogo();

  // Only PDF files reach the drop handler: the button filters every drop.
  action_button->setAcceptDrops(true);
  hor(0)->setChecked(true);
  last_rotate->setChecked(false);
  last_rotate->setEnabled(false);
  action_button->setProgressVisible(false);

  for (int i = 0; unit_label(i); ++i) unit_label(i)->setText(Module1::pref_unit);

  // The length field converts the unit suffix into the preferred unit at once.
  sm_width->setText("1mm");
  // Their handlers untick and disable "Centre" and "Scale".
  bleed->setText(QString());
  thick->setText(QString());
}

void centre_pin::Event_Close() {
  // Nothing is saved: the settings go with the window.
  ModuleWindow::Event_Close();
}

void centre_pin::help_button_Action() { showHelp(); }

bool centre_pin::eventFilter(QObject* watched, QEvent* event) {
  if (watched == desc && event->type() == QEvent::FocusIn) desc_GotFocus();
  return ModuleWindow::eventFilter(watched, event);
}
