#include "pdf_info/pdf_info.h"

QPointer<pdf_info> pdf_info::instance_;

pdf_info* pdf_info::get() {
  if (!instance_ || instance_->isClosed()) instance_ = new pdf_info();
  return instance_;
}

pdf_info* pdf_info::existing() {
  return instance_ && !instance_->isClosed() ? instance_.data() : nullptr;
}

pdf_info::pdf_info(QWidget* parent) : ModuleWindow("pdf_info", "help_pdf_info", parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("PDF INFO");
  resize(420, 160);
  addHelpButton();
  Event_Open();
}

void pdf_info::Event_Open() {}
