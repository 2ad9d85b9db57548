// The controls of the CMYK dialog, as a generated form class keeps them: one
// member per control, named as the control, in creation order (which is also
// the focus order). The dialog inherits the form privately; its design table
// (cmyk_values_design) creates every control, and the dialog's layout test
// reads the same table.
#pragma once

#include <span>

#include "platform/ui/design.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace input_dialogs {

class ColorBox;  // the preview: the colour in a black frame

struct CmykValuesForm {
  QLabel* Label1 = nullptr;
  QLineEdit* cyan = nullptr;
  QSlider* cyan_slider = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* magenta = nullptr;
  QSlider* magenta_slider = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* yellow = nullptr;
  QSlider* yellow_slider = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* black = nullptr;
  QSlider* black_slider = nullptr;
  QPushButton* PushButton1 = nullptr;  // "Cancel"
  QPushButton* PushButton2 = nullptr;  // "OK"
  ColorBox* color_box = nullptr;
  QLabel* Label5 = nullptr;
};

// The fixed design of the dialog, in creation order.
std::span<const ui::Placed<CmykValuesForm>> cmyk_values_design();

}  // namespace input_dialogs
