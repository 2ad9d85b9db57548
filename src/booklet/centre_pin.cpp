// The booklet window: its opening and closing (its fixed design is in
// centre_pin_layout.cpp).
#include "booklet/centre_pin.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "common/measure.h"
#include "common/module1.h"
#include "dialogs/color_picker.h"
#include "platform/ui/drop_button.h"
#include "window_kit/logo.h"

centre_pin::centre_pin(QWidget* parent)
    : ModuleWindow("centre_pin", "help_centre_pin", "Centre Pin Books & Sections", parent) {
  set_module_frame();
  CreateControls();
  wire_handlers();
  set_focus_order();
  Event_Open();
}

// --- Opening and closing --------------------------------------------------------------------

void centre_pin::Event_Open() {
  copyright_label->setText(Module1::copyright);
  Canvas1->showLogo();

  // Only PDF files reach the drop handler: the button filters every drop.
  action_button->setAcceptDrops(true);
  hor[0]->setChecked(true);
  last_rotate->setChecked(false);
  last_rotate->setEnabled(false);
  action_button->setProgressVisible(false);

  for (QLabel* unit : unit_label) unit->setText(Module1::pref_unit);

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
  if (watched == desc) {
    switch (event->type()) {
      case QEvent::FocusIn:
        desc_GotFocus();
        // The press of a click that gave the focus goes on to place the
        // cursor: the text is selected again once that click is over.
        desc_select_on_release_ =
            static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        break;
      case QEvent::FocusOut: desc_select_on_release_ = false; break;
      case QEvent::MouseButtonRelease:
        if (desc_select_on_release_) {
          desc_select_on_release_ = false;
          // After the field has taken the release (which may clear a
          // selection); a drag that selected part of the text keeps it.
          QTimer::singleShot(0, desc, [field = desc] {
            if (!field->hasSelectedText()) field->selectAll();
          });
        }
        break;
      default: break;
    }
  }
  return ModuleWindow::eventFilter(watched, event);
}
