// The controls of a help window, as a generated form class keeps them: one
// member per control, named as the control, in creation order. The window
// inherits the form privately; its design table (help_window_design) creates
// every control, and the window's test reads the same table.
#pragma once

#include <QString>
#include <span>

#include "platform/ui/design.h"

class QLabel;
class QTextEdit;

namespace help {

struct HelpWindowForm {
  QTextEdit* TextArea1 = nullptr;  // the help text
  QLabel* copyright_label = nullptr;
};

// The fixed design of the help window of that name, in creation order: the
// text area stands a little lower in one of them.
std::span<const ui::Placed<HelpWindowForm>> help_window_design(const QString& name);

}  // namespace help
