/*
 * Builds the multiple-up window and sets it to its opening state. The constructor creates the
 * controls and connects their handlers, and only then fills in the starting values. Those writes
 * therefore run the handlers as a user's edits would. Presses on the Job label are caught by the
 * event filter and passed on as a mouse-down.
 */
#include "multiple_up/ups.h"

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

// CreateControls must come first: every later step uses the form's control pointers, which are
// null until it sets them.
ups::ups(QWidget* parent) : ModuleWindow("ups", "help_ups", "MULTIPLE COPIES", parent) {
  set_module_frame();
  CreateControls();
  wire_handlers();
  set_focus_order();
  Event_Open();
}

void ups::Event_Open() {
  // Only PDF files reach the drop handler: the button filters every drop.
  action_button->setAcceptDrops(true);

  // An empty count means a fitted grid and empty margins a centred one, so the window opens with
  // both chosen automatically.
  for (QLineEdit* field :
       {rows, columns, static_cast<QLineEdit*>(xg), static_cast<QLineEdit*>(yg),
        static_cast<QLineEdit*>(left_margin), static_cast<QLineEdit*>(bottom_margin)})
    field->setText(QString());
  fold_h->setText("0");
  fold_v->setText("0");

  // Length fields convert the unit suffix into the preferred unit at once.
  opa_dia->setText("4mm");
  s_margin->setText("3mm");
  t_margin->setText("12.5mm");
  w_margin->setText("2mm");

  init_defaults();

  duplex->setChecked(true);
  auto_rotate->setChecked(true);
  sheet_centre->hide();
  fill_blanks->setChecked(false);
  fill_blanks->hide();
  action_button->setProgressVisible(false);

  // Each of the twelve unit labels shows the preferred unit that the length fields convert into.
  for (QLabel* label : unit_label) label->setText(Module1::pref_unit);

  Canvas1->showLogo();
}

void ups::wire_handlers() {
  connect(help_button, &QPushButton::clicked, this, &ups::help_button_Action);
  connect(action_button, &ui::DropButton::filesDropped, this, &ups::action_button_DropObject);
  connect(action_button, &QPushButton::clicked, this, &ups::action_button_Action);
  connect(BevelButton1, &QPushButton::clicked, this, &ups::BevelButton1_Action);

  // clang-format off
  const std::pair<QCheckBox*, void (ups::*)()> actions[] = {
      {centre_page, &ups::centre_page_Action}, {cut_marks, &ups::cut_marks_Action},
      {turn, &ups::turn_Action},               {tumble, &ups::tumble_Action},
      {head, &ups::head_Action},               {equal_margins, &ups::equal_margins_Action},
      {duplex, &ups::duplex_Action},           {opa, &ups::opa_Action},
      {lmark, &ups::lmark_Action}};
  // clang-format on
  for (const auto& [box, handler] : actions) connect(box, &QCheckBox::toggled, this, handler);

  // The count fields react to each text change and both popups to each index change. Check boxes
  // left out of the table above, such as auto_rotate or flip_back, get no handler of their own.
  connect(columns, &QLineEdit::textChanged, this, &ups::columns_TextChange);
  connect(rows, &QLineEdit::textChanged, this, &ups::rows_TextChange);
  connect(set_names, &QComboBox::currentIndexChanged, this, &ups::set_names_Change);
  connect(cut_color_picker, &QComboBox::currentIndexChanged, this, &ups::cut_color_picker_Change);
  // The popup selects its first row again, now that its handler listens.
  cut_color_picker->Event_Open();
}

void ups::help_button_Action() { showHelp(); }

// A press on Label38 goes to Label38_MouseDown at its position within the label and is consumed,
// so the label never gets it; the handler's return value is ignored. Every other event takes the
// base window's path.
bool ups::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label38 && event->type() == QEvent::MouseButtonPress) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    Label38_MouseDown(at.x(), at.y());
    return true;
  }
  return ModuleWindow::eventFilter(watched, event);
}
