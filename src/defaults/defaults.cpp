#include "defaults/defaults.h"

#include "common/module1.h"

defaults::defaults(QWidget* parent) : ModuleWindow("defaults", "help_defaults", parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("SET DEFAULTS");
  resize(420, 160);
  addHelpButton();
  Event_Open();
}

void defaults::Event_Open() { start_unit_ = Module1::pref_unit; }

void defaults::Event_Close() {
  Module1::pref_unit = start_unit_;
  ModuleWindow::Event_Close();
}
