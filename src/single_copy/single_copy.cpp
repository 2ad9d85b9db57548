#include "single_copy/single_copy.h"

QPointer<single_copy> single_copy::instance_;

single_copy* single_copy::get() {
  if (!instance_ || instance_->isClosed()) instance_ = new single_copy();
  return instance_;
}

single_copy* single_copy::existing() {
  return instance_ && !instance_->isClosed() ? instance_.data() : nullptr;
}

single_copy::single_copy(QWidget* parent) : ModuleWindow("single_copy", "help_single", parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("SINGLE COPY");
  resize(420, 160);
  addHelpButton();
  Event_Open();
}

void single_copy::Event_Open() {}
