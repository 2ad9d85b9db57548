// The fixed design of the PDF information window: every control with its
// caption, initial state, place and size (in the window's coordinates, also
// for the controls on the tab panel's page), in creation order, and the
// keyboard focus order.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

#include "pdf_info/box_table.h"
#include "pdf_info/pdf_info.h"
#include "platform/ui/drop_button.h"
#include "window_kit/fixed_page.h"
#include "window_kit/logo.h"

namespace info {
namespace {

using ui::in;
using ui::kCentredText;
using ui::kDisabled;
using ui::kLeftText;
using ui::kNoFocus;
using ui::kOverPanel;
using ui::kReadOnly;
using ui::kRightText;
using F = PdfInfoForm;
constexpr int kHint = 10;  // the point size of the small hints

const ui::Placed<F> kDesign[] = {
    {"help_button", in<&F::help_button>, "HELP", 785, 19, 50, 20, kOverPanel},
    {"copyright_label", in<&F::copyright_label>, "", 705, 560, 141, 20, kOverPanel | kRightText},
    {"PushButton16", in<&F::PushButton16>, "Select", 568, 117, 80, 20},
    {"pdf_file", in<&F::pdf_file>, "", 349, 116, 203, 22, kLeftText | kDisabled},
    {"Label1", in<&F::Label1>, "PDF Filename", 231, 116, 100, 20, kRightText},
    {"Label11", in<&F::Label11>, "Drop pdf files in the above box or Select pdf files", 252, 237,
     396, 20, kCentredText, kHint},
    {"Label14", in<&F::Label14>, "PDF Properties", 252, 341, 396, 20, kCentredText, kHint},
    {"Canvas1", in<&F::Canvas1>, "", 785, 60, 50, 50},
    {"content", in<&F::content>, "", 200, 373, 500, 165, kReadOnly},
    {"action_button", in<&F::action_button>, "Analyze PDF", 252, 156, 396, 78, kNoFocus},
    {"image_count", in<&F::image_count>, "", 708, 482, 132, 20, kCentredText},
    {"view_bbox", in<&F::view_bbox>, "Bounding Box", 712, 416, 110, 20},
    {"view_page", in<&F::view_page>, "View Page", 712, 373, 110, 20},
    // Where the summary lies: the two are never shown together.
    {"property_list", in<&F::property_list>, "", 200, 373, 500, 165},
    {"page_no", in<&F::page_no>, "1", 736, 448, 60, 22},
};

}  // namespace

const ui::Panel kPdfInfoPanel{"TabPanel1", "PDF INFO", 50, 29, 800, 525};

std::span<const ui::Placed<PdfInfoForm>> pdf_info_design() { return kDesign; }

}  // namespace info

void pdf_info::CreateControls() {
  auto* page = new window_kit::FixedPage(this, info::kPdfInfoPanel);
  TabPanel1 = page->panel();
  page->build(static_cast<info::PdfInfoForm&>(*this), info::pdf_info_design());

  // No button of the window answers Return.
  for (QPushButton* b :
       {help_button, PushButton16, static_cast<QPushButton*>(action_button), view_bbox, view_page})
    b->setAutoDefault(false);

  content->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  content->setFocusPolicy(Qt::ClickFocus);  // not in the tab order

  property_list->setColumnCount(static_cast<int>(info::kBoxTableHeadings.size()));
  property_list->setHorizontalHeaderLabels(info::kBoxTableHeadings);
  property_list->verticalHeader()->hide();
  property_list->verticalHeader()->setDefaultSectionSize(20);  // rows as dense as a list box's
  property_list->setShowGrid(true);
  property_list->setGridStyle(Qt::DotLine);
  property_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  property_list->setSelectionMode(QAbstractItemView::SingleSelection);
  property_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  property_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  property_list->setSortingEnabled(false);
  property_list->setDragEnabled(false);
  QHeaderView* header = property_list->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Stretch);  // the five share what the first leaves
  header->setSectionResizeMode(0, QHeaderView::Fixed);
  header->resizeSection(0, 100);
  header->setSectionsMovable(false);
}

void pdf_info::set_focus_order() {
  const QList<QWidget*> order = {PushButton16, pdf_file, property_list, view_bbox,
                                 view_page,    page_no,  help_button};
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}
