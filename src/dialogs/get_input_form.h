// The controls of the text input dialog, as a generated form class keeps
// them: one member per control, named as the control. The dialog inherits the
// form privately; its design table (get_input_design) creates every control,
// and the dialog's layout test reads the same table.
#pragma once

#include <span>

#include "platform/ui/design.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace input_dialogs {

struct GetInputForm {
  QPlainTextEdit* TextArea1 = nullptr;
  QPushButton* PushButton1 = nullptr;  // "OK"
  QPushButton* PushButton2 = nullptr;  // "CANCEL"
  QCheckBox* brackets = nullptr;       // "Validate Brackets"
  QPushButton* PushButton3 = nullptr;  // "File Path"
};

// The fixed design of the dialog, in creation order.
std::span<const ui::Placed<GetInputForm>> get_input_design();

}  // namespace input_dialogs
