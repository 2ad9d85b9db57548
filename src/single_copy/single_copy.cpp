#include "single_copy/single_copy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "common/measure.h"
#include "common/module1.h"
#include "dialogs/color_picker.h"
#include "platform/ui/drop_button.h"
#include "window_kit/logo.h"

single_copy::single_copy(QWidget* parent)
    : ModuleWindow("single_copy", "help_single", "Impose Single Copy", parent) {
  set_module_frame();
  CreateControls();
  wire_handlers();
  set_focus_order();
  Event_Open();
}

void single_copy::Event_Open() {
  copyright_label->setText(Module1::copyright);
  // Only PDF files reach the drop handler: the button filters every drop.
  action_button->setAcceptDrops(true);

  for (QLineEdit* field : {rows, columns, xg, yg, static_cast<QLineEdit*>(left_margin),
                           static_cast<QLineEdit*>(bottom_margin)})
    field->setText(QString());
  duplex->setChecked(true);
  fold_h->setText("0");
  fold_v->setText("0");

  // Length fields convert the unit suffix into the preferred unit at once.
  opa_dia->setText("4mm");
  s_margin->setText("3mm");
  t_margin->setText("12.5mm");
  w_margin->setText("2mm");

  // The plate popup's only row leaves the rotation free.
  auto_rotate->setChecked(true);
  auto_rotate->setEnabled(true);
  init_defaults();

  action_button->setProgressVisible(false);
  for (QLabel* label : unit_label) label->setText(Module1::pref_unit);
  Canvas1->showLogo();
}

void single_copy::wire_handlers() {
  connect(help_button, &QPushButton::clicked, this, &single_copy::help_button_Action);
  connect(action_button, &ui::DropButton::filesDropped, this,
          &single_copy::action_button_DropObject);
  connect(action_button, &QPushButton::clicked, this, &single_copy::action_button_Action);
  connect(BevelButton1, &QPushButton::clicked, this, &single_copy::BevelButton1_Action);

  const std::pair<QCheckBox*, void (single_copy::*)()> actions[] = {
      {centre_page, &single_copy::centre_page_Action},
      {equal_margins, &single_copy::equal_margins_Action},
      {duplex, &single_copy::duplex_Action},
      {cut_marks, &single_copy::cut_marks_Action},
      {opa, &single_copy::opa_Action},
      {lmark, &single_copy::lmark_Action}};
  for (const auto& [box, handler] : actions) connect(box, &QCheckBox::toggled, this, handler);

  // One handler for both counts.
  connect(columns, &QLineEdit::textChanged, this, &single_copy::columns_TextChange);
  connect(rows, &QLineEdit::textChanged, this, &single_copy::columns_TextChange);
  connect(layout, &QLineEdit::textChanged, this, &single_copy::layout_TextChange);
  connect(set_names, &QComboBox::currentIndexChanged, this, &single_copy::set_names_Change);
  // The engine reads the colour only from the hidden field; a row without a
  // colour value (no row selected) leaves the colour in force.
  cut_color_picker->store_values_in(cut_mark_color);
  // The popup selects its first row again, now that its handler listens.
  cut_color_picker->Event_Open();
}

void single_copy::help_button_Action() { showHelp(); }

bool single_copy::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label40 && event->type() == QEvent::MouseButtonPress) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    Label40_MouseDown(at.x(), at.y());
    return true;
  }
  return ModuleWindow::eventFilter(watched, event);
}
