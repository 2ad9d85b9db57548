#include "pdf_info/pdf_info.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

#include "common/module1.h"
#include "pdf_info/box_table.h"
#include "pdf_info/page_summary.h"
#include "platform/ui/drop_button.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/print_qt.h"
#include "window_kit/file_types.h"
#include "window_kit/help_windows.h"
#include "window_kit/logo.h"
#include "support/fixtures.h"
#include "test_pdfs.h"
#include "support/temp_dir.h"

namespace {

using fixtures::PageSpec;

std::unique_ptr<QMimeData> drag_of(const QStringList& paths) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
  data->setUrls(urls);
  return data;
}

const QString kA4Summary = "Page Size : 210.002 x 297.000 mm     Rotation : 0\r\rPage Count : 1";
const QStringList kSeparator(6);

class PdfInfoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::reset_state();
    Module1::pref_unit = "mm";
    Module1::copyright = "(c) test";
    Module1::pdfo = pdf::MakeDocument();
    logo::setSearchFolders({dir.file("no-logo")});
  }
  void TearDown() override {
    if (pdf_info* w = pdf_info::existing()) delete w;
    logo::setSearchFolders({});
    Module1::reset_state();
  }

  pdf_info* open() {
    pdf_info* w = pdf_info::get();
    w->show();
    return w;
  }
  // A PDF of these pages in the test's folder.
  QString pdf(const QString& name, const std::vector<PageSpec>& pages) {
    const QString path = dir.file(name);
    EXPECT_TRUE(fixtures::writePdf(path.toStdString(), pages));
    return path;
  }
  void drop(pdf_info* w, const QStringList& paths) {
    w->action_button->simulateDrop(drag_of(paths).get());
  }
  bool summaryShown(pdf_info* w) const {
    return w->content->isVisible() && !w->property_list->isVisible();
  }

  TempDir dir;
  ui::ScriptedDialogs dialogs;
};

TEST_F(PdfInfoWindow, OpensWithItsDesign) {
  pdf_info* w = open();
  EXPECT_EQ(w->windowTitle(), "PDF Information");
  EXPECT_EQ(w->size(), QSize(900, 600));
  EXPECT_EQ(w->minimumSize(), w->maximumSize());
  EXPECT_TRUE(w->isModal());
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(Module1::openwindows, QStringList{});  // the launcher lists it, not the window

  const struct {
    QWidget* control;
    QRect place;  // in the window's coordinates
  } places[] = {
      {w->help_button, {785, 19, 50, 20}},    {w->copyright_label, {705, 560, 141, 20}},
      {w->TabPanel1, {50, 29, 800, 525}},     {w->PushButton16, {568, 117, 80, 20}},
      {w->pdf_file, {349, 116, 203, 22}},     {w->Label1, {231, 116, 100, 20}},
      {w->Label11, {252, 237, 396, 20}},      {w->Label14, {252, 341, 396, 20}},
      {w->Canvas1, {785, 60, 50, 50}},        {w->content, {200, 373, 500, 165}},
      {w->action_button, {252, 156, 396, 78}}, {w->image_count, {708, 482, 132, 20}},
      {w->view_bbox, {712, 416, 110, 20}},    {w->view_page, {712, 373, 110, 20}},
      {w->property_list, {200, 373, 500, 165}}, {w->page_no, {736, 448, 60, 22}},
  };
  for (const auto& p : places) {
    SCOPED_TRACE(p.control->objectName().toStdString());
    EXPECT_EQ(QRect(p.control->mapTo(w, QPoint(0, 0)), p.control->size()), p.place);
  }

  EXPECT_EQ(w->help_button->text(), "HELP");
  EXPECT_EQ(w->copyright_label->text(), "(c) test");
  EXPECT_EQ(w->TabPanel1->count(), 1);
  EXPECT_EQ(w->TabPanel1->tabText(0), "PDF INFO");
  EXPECT_EQ(w->PushButton16->text(), "Select");
  EXPECT_EQ(w->pdf_file->text(), "");
  EXPECT_FALSE(w->pdf_file->isEnabled());  // no typing
  EXPECT_EQ(w->Label1->text(), "PDF Filename");
  EXPECT_EQ(w->Label11->text(), "Drop pdf files in the above box or Select pdf files");
  EXPECT_EQ(w->Label14->text(), "PDF Properties");
  EXPECT_TRUE(w->Canvas1->backdrop().isNull());  // no logo file: an empty canvas
  EXPECT_EQ(w->action_button->text(), "Analyze PDF");
  EXPECT_EQ(w->action_button->captionColor(), QColor(Qt::black));
  EXPECT_EQ(w->action_button->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(w->action_button->acceptDrops());
  EXPECT_EQ(w->image_count->text(), "");
  EXPECT_EQ(w->view_bbox->text(), "Bounding Box");
  EXPECT_EQ(w->view_page->text(), "View Page");
  EXPECT_EQ(w->page_no->text(), "1");
  EXPECT_TRUE(w->page_no->alignment() & Qt::AlignRight);
  EXPECT_TRUE(summaryShown(w));
  EXPECT_EQ(w->contentText(), "");
  EXPECT_TRUE(w->content->isReadOnly());
  ASSERT_EQ(w->property_list->columnCount(), 6);
  for (int c = 0; c < 6; ++c)
    EXPECT_EQ(w->property_list->horizontalHeaderItem(c)->text(), info::kBoxTableHeadings[c]);
  EXPECT_EQ(w->property_list->horizontalHeader()->sectionSize(0), 100);

  // Tab order of the design; the action button and the summary take no tab.
  QStringList order;
  QWidget* at = w->PushButton16;
  for (int i = 0; i < 4; ++i) {
    order << at->objectName();
    do at = at->nextInFocusChain();
    while (!(at->focusPolicy() & Qt::TabFocus) || !at->isEnabled() || !at->isVisible());
  }
  EXPECT_EQ(order, (QStringList{"PushButton16", "view_bbox", "view_page", "page_no"}));

  // Clicking "Analyze PDF" does nothing.
  w->action_button->click();
  EXPECT_TRUE(dialogs.open_file_filters.isEmpty());
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PdfInfoWindow, SelectAnalysesTheChosenFileAndACancelKeepsTheSummary) {
  const QString a4 = pdf("A4.pdf", {page(595.28, 841.89)});
  pdf_info* w = open();
  dialogs.chosen_file = {a4, QString()};
  w->PushButton16->click();
  EXPECT_EQ(dialogs.open_file_filters, QStringList{FileTypes1::allNameFilters()});
  EXPECT_EQ(w->pdf_in(), a4);
  EXPECT_EQ(w->pdf_file->text(), "A4.pdf");
  EXPECT_EQ(w->contentText(), kA4Summary);

  w->PushButton16->click();  // cancelled
  EXPECT_EQ(w->pdf_in(), "");
  EXPECT_EQ(w->pdf_file->text(), "");
  EXPECT_EQ(w->contentText(), kA4Summary);
  EXPECT_EQ(w->data().pc, 1);
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PdfInfoWindow, DropsReadTheFirstFileAndShowTheSummary) {
  const QString mixed = pdf("mixed.pdf", {page(200, 300), page(250, 280), page(200, 300)});
  const QString a4 = pdf("A4.pdf", {page(595.28, 841.89)});
  const QString other = pdf("other.pdf", {page(100, 100)});
  pdf_info* w = open();

  // Three files at once: only the first is read.
  drop(w, {mixed, a4, other});
  EXPECT_EQ(w->pdf_file->text(), "mixed.pdf");
  EXPECT_EQ(w->data().pc, 3);
  EXPECT_EQ(w->contentText(), info::page_summary(w->data()).text);
  EXPECT_TRUE(w->contentText().startsWith("Page Size - Min : 70.556 x 98.778 mm"));
  EXPECT_EQ(w->action_button->captionColor(), QColor(Qt::black));

  // A second file rebuilds everything; a drop while the table is up shows
  // the summary.
  w->view_bbox->click();
  ASSERT_FALSE(summaryShown(w));
  drop(w, {a4});
  EXPECT_TRUE(summaryShown(w));
  EXPECT_EQ(w->pdf_file->text(), "A4.pdf");
  EXPECT_EQ(w->data().pc, 1);
  EXPECT_EQ(w->data().mediabox.size(), 1u);
  EXPECT_EQ(w->contentText(), kA4Summary);
  EXPECT_EQ(w->image_count->text(), "");
}

TEST_F(PdfInfoWindow, TheCaptionColourFollowsADrag) {
  pdf_info* w = open();
  const struct {
    QStringList files;
    QColor colour;
  } drags[] = {{{"/x/Report.PDF"}, QColor(0, 255, 0)},
               {{"/x/notes.txt"}, QColor(255, 0, 0)},
               {{"/x/a.pdf", "/x/b.txt"}, QColor(0, 255, 0)}};
  for (const auto& d : drags) {
    w->action_button->simulateDragEnter(drag_of(d.files).get());
    EXPECT_EQ(w->action_button->captionColor(), d.colour);
    w->action_button->simulateDragLeave();
    EXPECT_EQ(w->action_button->captionColor(), QColor(Qt::black));
  }
}

TEST_F(PdfInfoWindow, AFileThatCannotBeReadLeavesNothingOfTheLastOne) {
  const QString good = pdf("good.pdf", {page(200, 300), page(250, 280)});
  const struct {
    const char* name;
    std::function<bool(const std::string&)> write;
  } bad[] = {
      {"text.pdf", [](const std::string& p) { return writeAll(QString::fromStdString(p), "hi"); }},
      {"locked.pdf", [](const std::string& p) { return fixtures::writeEncrypted(p, "pw"); }},
      {"empty.pdf", [](const std::string& p) { return fixtures::writeZeroPages(p); }},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.name);
    ASSERT_TRUE(b.write(dir.fileStd(b.name)));
    pdf_info* w = open();
    drop(w, {good});
    ASSERT_NE(w->contentText(), "");
    dialogs.messages.clear();

    drop(w, {dir.file(b.name)});
    EXPECT_EQ(dialogs.messages, QStringList{QString("Unable to read ") + b.name});
    EXPECT_EQ(w->contentText(), "");
    EXPECT_EQ(w->data().pc, 0);
    EXPECT_EQ(w->data().max_wd, 0);
    // Neither view reads outside the (now empty) lists.
    w->view_bbox->click();
    EXPECT_TRUE(w->propertyRows().isEmpty());
    w->view_page->click();
    EXPECT_EQ(w->contentText(), "");
    delete w;
  }

  // "Select" offers other types too: a text file is refused the same way.
  ASSERT_TRUE(writeAll(dir.file("notes.txt"), "not a PDF"));
  pdf_info* w = open();
  dialogs.chosen_file = {dir.file("notes.txt")};
  dialogs.messages.clear();
  w->PushButton16->click();
  EXPECT_EQ(dialogs.messages, QStringList{"Unable to read notes.txt"});
}

TEST_F(PdfInfoWindow, TheBoxTableAndTheWayBackToTheSummary) {
  PageSpec boxed = page(595.28, 841.89);
  boxed.crop = boxed.trim = boxed.bleed = boxed.art = boxed.media;
  const QString three = pdf("three.pdf", {boxed, page(72, 144), page(144, 72, 90)});
  pdf_info* w = open();

  // Before any reading: headings only, and an empty summary.
  w->view_bbox->click();
  EXPECT_FALSE(summaryShown(w));
  EXPECT_TRUE(w->propertyRows().isEmpty());
  w->view_page->click();
  EXPECT_TRUE(summaryShown(w));
  EXPECT_EQ(w->contentText(), "");

  drop(w, {three});
  const QString summary = w->contentText();
  QList<QStringList> page1;
  for (const char* name : {"Media Box", "Crop Box", "Art Box", "Trim Box", "Bleed Box"})
    page1.append({name, "1", "0.00", "0.00", "210.00", "297.00"});
  page1.append(kSeparator);
  // Pressed twice: the same rows, not twice as many.
  for (int press = 0; press < 2; ++press) {
    w->view_bbox->click();
    EXPECT_FALSE(summaryShown(w));
    EXPECT_EQ(w->propertyRows(), page1);
  }

  Module1::pref_unit = "in";
  w->page_no->setText("");
  w->view_bbox->click();
  EXPECT_EQ(w->propertyRows().size(), 6 + 2 + 2);
  EXPECT_EQ(w->propertyRows()[6], (QStringList{"Media Box", "2", "0.00", "0.00", "1.00", "2.00"}));
  EXPECT_EQ(w->propertyRows()[8], (QStringList{"Media Box", "3", "0.00", "0.00", "2.00", "1.00"}));

  for (const char* field : {"0", "-2", "4", "x"}) {
    SCOPED_TRACE(field);
    w->page_no->setText(field);
    w->view_bbox->click();
    EXPECT_TRUE(w->propertyRows().isEmpty());
  }

  // "View Page" builds the summary anew, in the unit of the moment.
  Module1::pref_unit = "mm";
  w->view_page->click();
  EXPECT_TRUE(summaryShown(w));
  EXPECT_EQ(w->contentText(), summary);
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PdfInfoWindow, AMixedSummaryLeavesTheTextLeftAligned) {
  const QString uniform = pdf("uniform.pdf", {page(200, 300)});
  const QString mixed = pdf("mixed.pdf", {page(200, 300), page(200, 300, 90)});
  auto alignment = [](pdf_info* w) {
    return w->content->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
  };
  pdf_info* w = open();
  drop(w, {uniform});
  EXPECT_EQ(alignment(w), Qt::AlignHCenter);
  drop(w, {mixed});
  EXPECT_EQ(alignment(w), Qt::AlignLeft);
  drop(w, {uniform});
  EXPECT_EQ(alignment(w), Qt::AlignLeft);
  delete w;

  w = open();  // a new window starts centred again
  drop(w, {uniform});
  EXPECT_EQ(alignment(w), Qt::AlignHCenter);
}

TEST_F(PdfInfoWindow, HelpShowsItsWindowModally) {
  pdf_info* w = open();
  // The window itself is modal too: wait for the one in front of it.
  QString shown;
  QTimer::singleShot(100, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != w) shown = modal->windowTitle();
    help::close("help_pdf_info");
  });
  w->help_button->click();
  EXPECT_EQ(shown, "HELP PDF INFO - Help");
  w->close();
  EXPECT_FALSE(help::exists("help_pdf_info"));
}

}  // namespace
