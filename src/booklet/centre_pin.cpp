#include "booklet/centre_pin.h"

centre_pin::centre_pin(QWidget* parent)
    : ModuleWindow("centre_pin", "help_centre_pin", "CENTRE PIN", parent) {
  resize(420, 160);
  addHelpButton();
}
