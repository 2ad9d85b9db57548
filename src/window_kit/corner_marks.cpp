#include "window_kit/corner_marks.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "common/module1.h"

namespace window_kit {
namespace {

// The white margin round an OPA disc when the user has not typed one.
void default_white_margin(QLineEdit* w_margin) {
  w_margin->setText(Module1::convert_units("2mm"));
  w_margin->setEnabled(true);
}

}  // namespace

void opa_changed(const CornerMarkControls& c) {
  if (c.opa->isChecked()) {
    c.lmark->setChecked(false);
    default_white_margin(c.w_margin);
  }
  c.length_caption->setText("OPA Dia");
}

void lmark_changed(const CornerMarkControls& c) {
  if (c.lmark->isChecked()) {
    c.opa->setChecked(false);
    c.length_caption->setText("Mark Length");
    c.w_margin->setText(QString());
    c.w_margin->setEnabled(false);
  } else {
    c.length_caption->setText("OPA Dia");
    default_white_margin(c.w_margin);
  }
}

}  // namespace window_kit
