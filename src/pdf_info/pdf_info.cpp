#include "pdf_info/pdf_info.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "common/module1.h"
#include "pdf_info/box_table.h"
#include "pdf_info/page_summary.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/drop_button.h"
#include "window_kit/file_types.h"
#include "window_kit/fixed_page.h"
#include "window_kit/logo.h"

namespace {

const char* const kBusyEngine = "The PDF engine is still starting. Please try again.";

}  // namespace

pdf_info::pdf_info(QWidget* parent)
    : ModuleWindow("pdf_info", "help_pdf_info", "PDF Information", parent) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(900, 600);
  CreateControls();
  Event_Open();
}

void pdf_info::CreateControls() {
  help_button = addHelpButton(785, 19);  // shows the help window
  help_button->resize(50, 20);

  copyright_label = new QLabel(this);
  copyright_label->setObjectName("copyright_label");
  copyright_label->setGeometry(705, 560, 141, 20);
  copyright_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  auto* page = new window_kit::FixedPage(this, "TabPanel1", QRect(50, 29, 800, 525), "PDF INFO");
  TabPanel1 = page->panel();
  help_button->raise();  // it lies over the panel's upper edge

  PushButton16 = page->place(new QPushButton("Select"), "PushButton16", 568, 117, 80, 20);
  PushButton16->setAutoDefault(false);
  pdf_file = page->place(new QLineEdit, "pdf_file", 349, 116, 203, 22);
  pdf_file->setEnabled(false);
  Label1 = page->label("Label1", "PDF Filename", 231, 116, 100, 20);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label11 = page->label("Label11", "Drop pdf files in the above box or Select pdf files", 252, 237,
                        396, 20, 10);
  Label14 = page->label("Label14", "PDF Properties", 252, 341, 396, 20, 10);
  for (QLabel* l : {Label11, Label14}) l->setAlignment(Qt::AlignCenter);
  Canvas1 = page->place(new LogoCanvas, "Canvas1", 785, 60, 50, 50);

  content = page->place(new QTextEdit, "content", 200, 373, 500, 165);
  content->setReadOnly(true);
  content->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  content->setFocusPolicy(Qt::ClickFocus);  // not in the tab order

  action_button = page->place(new ui::DropButton("Analyze PDF"), "action_button", 252, 156, 396, 78);
  action_button->setFocusPolicy(Qt::NoFocus);
  action_button->setAutoDefault(false);

  image_count = page->label("image_count", QString(), 708, 482, 132, 20);
  image_count->setAlignment(Qt::AlignCenter);
  view_bbox = page->place(new QPushButton("Bounding Box"), "view_bbox", 712, 416, 110, 20);
  view_page = page->place(new QPushButton("View Page"), "view_page", 712, 373, 110, 20);
  for (QPushButton* b : {view_bbox, view_page}) b->setAutoDefault(false);

  property_list = page->place(new QTableWidget(0, 6), "property_list", 200, 373, 500, 165);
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

  page_no = page->place(new QLineEdit("1"), "page_no", 736, 448, 60, 22);
  page_no->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  setTabOrder(PushButton16, pdf_file);
  setTabOrder(pdf_file, property_list);
  setTabOrder(property_list, view_bbox);
  setTabOrder(view_bbox, view_page);
  setTabOrder(view_page, page_no);
  setTabOrder(page_no, help_button);

  connect(PushButton16, &QPushButton::clicked, this, &pdf_info::PushButton16_Action);
  connect(action_button, &ui::DropButton::filesDropped, this, &pdf_info::action_button_DropObject);
  connect(view_bbox, &QPushButton::clicked, this, &pdf_info::view_bbox_Action);
  connect(view_page, &QPushButton::clicked, this, &pdf_info::view_page_Action);
}

void pdf_info::Event_Open() {
  copyright_label->setText(Module1::copyright);
  Canvas1->showLogo();
  // Only PDF files reach the drop handler: the button filters every drop.
  action_button->setAcceptDrops(true);
  content->setVisible(true);
  property_list->setVisible(false);
}

void pdf_info::PushButton16_Action() {
  pdf_in_ = ui::dialogs().openFile(FileTypes1::allNameFilters());
  pdf_file->clear();
  if (pdf_in_.isEmpty()) return;
  pdf_file->setText(QFileInfo(pdf_in_).fileName());
  analyze();
}

void pdf_info::action_button_DropObject(const QStringList& files) {
  action_button->setCaptionColor(Qt::black);
  if (files.isEmpty()) return;
  // The summary shows the new file, also when the box table was up.
  property_list->setVisible(false);
  content->setVisible(true);
  setContent(QString());
  content->repaint();
  pdf_in_ = files.first();
  pdf_file->clear();
  pdf_file->setText(QFileInfo(pdf_in_).fileName());
  analyze();
  action_button->setCaptionColor(Qt::black);
}

bool pdf_info::analyze() {
  if (!Module1::pdfo) {
    ui::dialogs().message(kBusyEngine);
    return false;
  }
  // No drop or click starts another reading while this one runs.
  action_button->setBusy(true);
  const bool read = info::analyze_pdf(*Module1::pdfo, pdf_in_.toStdString(), &data_);
  action_button->setBusy(false);
  if (!read) {
    setContent(QString());
    ui::dialogs().message("Unable to read " + QFileInfo(pdf_in_).fileName());
    return false;
  }
  display_pages();
  image_count->clear();
  return true;
}

void pdf_info::display_pages() {
  const info::PageSummary summary = info::page_summary(data_);
  if (summary.mixed) content_alignment_ = Qt::AlignLeft;
  setContent(summary.text);
}

void pdf_info::setContent(const QString& text) {
  QString shown = text;
  shown.replace(u'\r', u'\n');
  content->setPlainText(shown);
  QTextCursor all(content->document());
  all.select(QTextCursor::Document);
  QTextBlockFormat format;
  format.setAlignment(content_alignment_);
  all.mergeBlockFormat(format);
}

QString pdf_info::contentText() const {
  QString text = content->toPlainText();
  text.replace(u'\n', u'\r');
  return text;
}

void pdf_info::view_bbox_Action() {
  property_list->setVisible(true);
  content->setVisible(false);
  property_list->setRowCount(0);
  for (const QStringList& row : info::box_table(data_, page_no->text())) {
    const int r = property_list->rowCount();
    property_list->insertRow(r);
    for (int c = 0; c < row.size(); ++c) property_list->setItem(r, c, new QTableWidgetItem(row[c]));
  }
}

void pdf_info::view_page_Action() {
  property_list->setVisible(false);
  content->setVisible(true);
  setContent(QString());
  content->repaint();
  display_pages();
}

QList<QStringList> pdf_info::propertyRows() const {
  QList<QStringList> rows;
  for (int r = 0; r < property_list->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < property_list->columnCount(); ++c) {
      const QTableWidgetItem* item = property_list->item(r, c);
      cells << (item ? item->text() : QString());
    }
    rows << cells;
  }
  return rows;
}
