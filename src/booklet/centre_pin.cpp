#include "booklet/centre_pin.h"

centre_pin::centre_pin(QWidget* parent) : ModuleWindow("centre_pin", "help_centre_pin", parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("CENTRE PIN");
  resize(420, 160);
  addHelpButton();
  Event_Open();
}

void centre_pin::Event_Open() {}
