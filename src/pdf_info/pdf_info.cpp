#include "pdf_info/pdf_info.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "common/module1.h"
#include "pdf_info/box_table.h"
#include "pdf_info/page_summary.h"
#include "platform/pdf/page_reading.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/drop_button.h"
#include "window_kit/file_types.h"
#include "window_kit/logo.h"

namespace {

const char* const kBusyEngine = "The PDF engine is still starting. Please try again.";

}  // namespace

pdf_info::pdf_info(QWidget* parent)
    : ModuleWindow("pdf_info", "help_pdf_info", "PDF Information", parent) {
  set_module_frame();
  CreateControls();
  set_focus_order();
  wire_handlers();
  Event_Open();
}

void pdf_info::wire_handlers() {
  connect(help_button, &QPushButton::clicked, this, &pdf_info::help_button_Action);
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

void pdf_info::help_button_Action() { showHelp(); }

void pdf_info::PushButton16_Action() {
  pdf_in_ = ui::dialogs().openFile(FileTypes1::allNameFilters());
  pdf_file->clear();
  if (pdf_in_.isEmpty()) return;
  // As after a drop: the summary replaces the box table, so that no table of
  // the last file stays beside the new name (nor after a file that cannot be
  // read).
  clear_summary();
  pdf_file->setText(QFileInfo(pdf_in_).fileName());
  analyze();
}

void pdf_info::action_button_DropObject(const QStringList& files) {
  action_button->setCaptionColor(Qt::black);
  if (files.isEmpty()) return;
  // The summary shows the new file, also when the box table was up.
  clear_summary();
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
  std::string refusal;
  bool read = info::analyze_pdf(*Module1::pdfo, pdf_in_.toStdString(), &data_, &refusal);
  action_button->setBusy(false);
  const QString name = QFileInfo(pdf_in_).fileName();
  // A file the engines refuse, or a page they cannot read (it has no size to
  // summarise), is refused here as the engines refuse it, with the same
  // reason, rather than leaving the window blank without a word.
  if (read && data_.unreadable_page != 0) {
    refusal = pdf::UnreadablePage(data_.unreadable_page, name.toStdString(), data_.why_unreadable);
    data_ = info::PdfData();
    read = false;
  }
  if (!read) {
    setContent(QString());
    ui::dialogs().message(QString::fromStdString(refusal));
    return false;
  }
  display_pages();
  image_count->clear();
  // The summary shows such pages upright, as the engines will place them.
  if (data_.odd_rotation_page != 0) {
    ui::dialogs().message(QString::fromStdString(
        pdf::OddRotationNotice(static_cast<int>(data_.odd_rotation_page), name.toStdString())));
  }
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
  clear_summary();
  display_pages();
}

void pdf_info::clear_summary() {
  property_list->setVisible(false);
  content->setVisible(true);
  setContent(QString());
  content->repaint();
}
