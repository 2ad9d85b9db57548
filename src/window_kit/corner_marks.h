// The OPA and L-mark options an imposition window shares: at most one of the
// two is ticked; with L marks the length field is captioned "Mark Length"
// and the white margin, which only OPA discs have, is empty and locked;
// ticking OPA or unticking L marks gives the white margin 2 mm again.
#pragma once

class QCheckBox;
class QLabel;
class QLineEdit;

namespace window_kit {

struct CornerMarkControls {
  QCheckBox* opa;
  QCheckBox* lmark;
  QLabel* length_caption;  // "OPA Dia" or "Mark Length"
  QLineEdit* w_margin;
};

// The handlers of the two check boxes; each runs on every change of its box.
void opa_changed(const CornerMarkControls& c);
void lmark_changed(const CornerMarkControls& c);

}  // namespace window_kit
