#include "booklet/centre_pin.h"

QPointer<centre_pin> centre_pin::instance_;

centre_pin* centre_pin::get() {
  if (!instance_ || instance_->isClosed()) instance_ = new centre_pin();
  return instance_;
}

centre_pin* centre_pin::existing() {
  return instance_ && !instance_->isClosed() ? instance_.data() : nullptr;
}

centre_pin::centre_pin(QWidget* parent) : ModuleWindow("centre_pin", "help_centre_pin", parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("CENTRE PIN");
  resize(420, 160);
  addHelpButton();
  Event_Open();
}

void centre_pin::Event_Open() {}
