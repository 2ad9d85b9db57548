#include "single_copy/single_copy.h"

single_copy::single_copy(QWidget* parent) : ModuleWindow("single_copy", "help_single", parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("SINGLE COPY");
  resize(420, 160);
  addHelpButton();
  Event_Open();
}

void single_copy::Event_Open() {}
