#include "multiple_up/ups.h"

QPointer<ups> ups::instance_;

ups* ups::get() {
  if (!instance_) instance_ = new ups();
  return instance_;
}

ups* ups::existing() { return instance_; }

ups::ups(QWidget* parent) : ModuleWindow("ups", "help_ups", parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("MULTIPLE COPIES");
  Event_Open();
}

void ups::Event_Open() {}
