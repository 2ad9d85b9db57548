#include "pdf_info/pdf_info.h"

pdf_info::pdf_info(QWidget* parent) : ModuleWindow("pdf_info", "help_pdf_info", parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("PDF INFO");
  resize(420, 160);
  addHelpButton();
  Event_Open();
}

void pdf_info::Event_Open() {}
