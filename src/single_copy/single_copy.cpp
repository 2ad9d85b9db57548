#include "single_copy/single_copy.h"

single_copy::single_copy(QWidget* parent) : ModuleWindow("single_copy", "help_single", "SINGLE COPY", parent) {
  resize(420, 160);
  addHelpButton();
}
