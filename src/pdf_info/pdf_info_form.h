// The controls of the PDF information window, as a generated form class keeps
// them: one member per control, named as the control, in creation order.
// The window inherits the form privately; its design table (pdf_info_design)
// creates every control, and the window's layout test reads the same table.
#pragma once

#include <span>

#include "platform/ui/design.h"

class LogoCanvas;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTextEdit;
namespace ui {
class DropButton;
}

namespace info {

struct PdfInfoForm {
  QPushButton* help_button = nullptr;
  QLabel* copyright_label = nullptr;
  QTabWidget* TabPanel1 = nullptr;
  QPushButton* PushButton16 = nullptr;  // "Select"
  QLineEdit* pdf_file = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label14 = nullptr;
  LogoCanvas* Canvas1 = nullptr;
  QTextEdit* content = nullptr;  // the page size summary
  ui::DropButton* action_button = nullptr;
  QLabel* image_count = nullptr;
  QPushButton* view_bbox = nullptr;
  QPushButton* view_page = nullptr;
  QTableWidget* property_list = nullptr;  // the page box table, where `content` lies
  QLineEdit* page_no = nullptr;
};

// The tab panel and the fixed design of the window, in creation order.
extern const ui::Panel kPdfInfoPanel;
std::span<const ui::Placed<PdfInfoForm>> pdf_info_design();

}  // namespace info
