#include "pdf_info/pdf_info.h"

pdf_info::pdf_info(QWidget* parent) : ModuleWindow("pdf_info", "help_pdf_info", "PDF INFO", parent) {
  resize(420, 160);
  addHelpButton();
}
