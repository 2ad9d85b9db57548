#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <unistd.h>

#include "common/module1.h"
#include "pdf_info/box_table.h"
#include "pdf_info/page_summary.h"
#include "pdf_info/pdf_info.h"
#include "platform/ui/drop_button.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/controls.h"
#include "support/drops.h"
#include "support/fixtures.h"
#include "support/print_qt.h"
#include "support/temp_dir.h"
#include "support/window_design.h"
#include "test_pdfs.h"
#include "window_kit/file_types.h"
#include "window_kit/help_windows.h"
#include "window_kit/logo.h"

namespace {

using fixtures::PageSpec;

const QString kA4Summary = "Page Size : 210.002 x 297.000 mm     Rotation : 0\r\rPage Count : 1";
const QStringList kSeparator(6);

// What opening changes of the design: the copyright caption, and the box
// table hidden where the summary shows.
const std::map<std::string, design_testing::Opened> kOpened = {
    {"copyright_label", {"(c) test", {}}}, {"property_list", {{}, "hidden"}}};

// The summary as shown, lines ended by CR as the window builds it.
QString summary_of(pdf_info* w) {
  QString text = control<QTextEdit>(w, "content")->toPlainText();
  text.replace(u'\n', u'\r');
  return text;
}

// The rows of the box table, six cells each.
QList<QStringList> box_rows(pdf_info* w) {
  auto* table = control<QTableWidget>(w, "property_list");
  QList<QStringList> rows;
  for (int r = 0; r < table->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c) {
      const QTableWidgetItem* item = table->item(r, c);
      cells << (item ? item->text() : QString());
    }
    rows << cells;
  }
  return rows;
}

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
    control<ui::DropButton>(w, "action_button")->simulateDrop(drag_of(paths).get());
  }
  bool summaryShown(pdf_info* w) const {
    return control<QTextEdit>(w, "content")->isVisible() &&
           !control<QTableWidget>(w, "property_list")->isVisible();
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

  auto* panel = control<QTabWidget>(w, "TabPanel1");
  ASSERT_EQ(panel->count(), 1);
  EXPECT_EQ(panel->tabText(0), "PDF INFO");
  EXPECT_EQ(design_testing::in_window(w, panel), info::kPdfInfoPanel.place());
  EXPECT_EQ(control<QWidget>(w, "help_button")->parentWidget(), w);
  // Every control's place, caption, state and hint size as the design gives
  // them; the file name field takes no typing and the summary is read-only.
  design_testing::expect_built_as_designed(w, panel->widget(0), info::pdf_info_design(), kOpened);

  // No logo file: an empty canvas.
  EXPECT_TRUE(control<LogoCanvas>(w, "Canvas1")->backdrop().isNull());
  auto* action = control<ui::DropButton>(w, "action_button");
  EXPECT_EQ(action->captionColor(), QColor(Qt::black));
  EXPECT_TRUE(action->acceptDrops());
  EXPECT_TRUE(summaryShown(w));
  EXPECT_EQ(summary_of(w), "");
  auto* table = control<QTableWidget>(w, "property_list");
  ASSERT_EQ(table->columnCount(), 6);
  for (int c = 0; c < 6; ++c)
    EXPECT_EQ(table->horizontalHeaderItem(c)->text(), info::kBoxTableHeadings[c]);
  EXPECT_EQ(table->horizontalHeader()->sectionSize(0), 100);

  // Tab order of the design; the action button and the summary take no tab.
  QStringList order;
  QWidget* at = control<QPushButton>(w, "PushButton16");
  for (int i = 0; i < 4; ++i) {
    order << at->objectName();
    do at = at->nextInFocusChain();
    while (!(at->focusPolicy() & Qt::TabFocus) || !at->isEnabled() || !at->isVisible());
  }
  EXPECT_EQ(order, (QStringList{"PushButton16", "view_bbox", "view_page", "page_no"}));

  // Clicking "Analyze PDF" does nothing.
  click(w, "action_button");
  EXPECT_TRUE(dialogs.open_file_filters.isEmpty());
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PdfInfoWindow, SelectAnalysesTheChosenFileAndACancelKeepsTheSummary) {
  const QString a4 = pdf("A4.pdf", {page(595.28, 841.89)});
  pdf_info* w = open();
  dialogs.chosen_file = {a4, QString()};
  click(w, "PushButton16");
  EXPECT_EQ(dialogs.open_file_filters, QStringList{FileTypes1::allNameFilters()});
  EXPECT_EQ(w->pdf_in(), a4);
  EXPECT_EQ(control<QLineEdit>(w, "pdf_file")->text(), "A4.pdf");
  EXPECT_EQ(summary_of(w), kA4Summary);

  click(w, "PushButton16");  // cancelled
  EXPECT_EQ(w->pdf_in(), "");
  EXPECT_EQ(control<QLineEdit>(w, "pdf_file")->text(), "");
  EXPECT_EQ(summary_of(w), kA4Summary);
  EXPECT_EQ(w->data().pc, 1);
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

// "Select" with the box table up brings the summary back, as a drop does:
// never a table of the last file beside the new name. A cancel changes
// neither area.
TEST_F(PdfInfoWindow, SelectWhileTheBoxTableShowsBringsBackTheSummary) {
  const QString mixed = pdf("mixed.pdf", {page(200, 300), page(250, 280)});
  const QString a4 = pdf("A4.pdf", {page(595.28, 841.89)});
  ASSERT_TRUE(writeAll(dir.file("notes.txt"), "not a PDF"));
  pdf_info* w = open();
  drop(w, {mixed});
  click(w, "view_bbox");
  ASSERT_FALSE(summaryShown(w));
  const QList<QStringList> mixed_rows = box_rows(w);
  ASSERT_FALSE(mixed_rows.isEmpty());

  dialogs.chosen_file = {QString()};  // cancelled: the table stays as it is
  click(w, "PushButton16");
  EXPECT_FALSE(summaryShown(w));
  EXPECT_EQ(box_rows(w), mixed_rows);

  dialogs.chosen_file = {a4};
  click(w, "PushButton16");
  EXPECT_TRUE(summaryShown(w));
  EXPECT_EQ(control<QLineEdit>(w, "pdf_file")->text(), "A4.pdf");
  EXPECT_EQ(summary_of(w), kA4Summary);

  // A file that cannot be read: an empty summary beside its name, no table.
  click(w, "view_bbox");
  ASSERT_FALSE(summaryShown(w));
  dialogs.chosen_file = {dir.file("notes.txt")};
  click(w, "PushButton16");
  EXPECT_EQ(dialogs.messages,
            QStringList{"Unable to read notes.txt\nThe file \"notes.txt\" is not a PDF file."});
  EXPECT_TRUE(summaryShown(w));
  EXPECT_EQ(control<QLineEdit>(w, "pdf_file")->text(), "notes.txt");
  EXPECT_EQ(summary_of(w), "");
}

TEST_F(PdfInfoWindow, DropsReadTheFirstFileAndShowTheSummary) {
  const QString mixed = pdf("mixed.pdf", {page(200, 300), page(250, 280), page(200, 300)});
  const QString a4 = pdf("A4.pdf", {page(595.28, 841.89)});
  const QString other = pdf("other.pdf", {page(100, 100)});
  pdf_info* w = open();

  // Three files at once: only the first is read.
  drop(w, {mixed, a4, other});
  EXPECT_EQ(control<QLineEdit>(w, "pdf_file")->text(), "mixed.pdf");
  EXPECT_EQ(w->data().pc, 3);
  EXPECT_EQ(summary_of(w), info::page_summary(w->data()).text);
  EXPECT_TRUE(summary_of(w).startsWith("Page Size - Min : 70.556 x 98.778 mm"));
  EXPECT_EQ(control<ui::DropButton>(w, "action_button")->captionColor(), QColor(Qt::black));

  // A second file rebuilds everything; a drop while the table is up shows
  // the summary.
  click(w, "view_bbox");
  ASSERT_FALSE(summaryShown(w));
  drop(w, {a4});
  EXPECT_TRUE(summaryShown(w));
  EXPECT_EQ(control<QLineEdit>(w, "pdf_file")->text(), "A4.pdf");
  EXPECT_EQ(w->data().pc, 1);
  EXPECT_EQ(w->data().mediabox.size(), 1u);
  EXPECT_EQ(summary_of(w), kA4Summary);
  EXPECT_EQ(control<QLabel>(w, "image_count")->text(), "");
}

// The window reads a page as the engines lay it out, and says once what they
// do with a rotation that is no multiple of 90.
TEST_F(PdfInfoWindow, OddPagesShowAsTheEnginesPlaceThem) {
  PageSpec reversed = page(0, 0);
  reversed.media = {595.28, 841.89, 0, 0};
  const struct {
    const char* name;
    std::vector<PageSpec> pages;
    QString summary;
    QStringList messages;
  } cases[] = {
      {"a /Rotate of 450 is a quarter turn",
       {page(595.28, 841.89, 450)},
       "Page Size : 297.000 x 210.002 mm     Rotation : 90\r\rPage Count : 1",
       {}},
      {"a reversed media box", {reversed}, kA4Summary, {}},
      {"a /Rotate of 45 is upright, said once",
       {page(595.28, 841.89), page(595.28, 841.89, 45), page(595.28, 841.89, 45)},
       kA4Summary.chopped(1) + "3",
       {"Page 2 of odd.pdf has a rotation that is not a multiple of 90 degrees. Pages with such a "
        "rotation are imposed upright (rotation 0)."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pdf_info* w = open();
    dialogs.messages.clear();
    drop(w, {pdf("odd.pdf", c.pages)});
    EXPECT_EQ(summary_of(w), c.summary);
    EXPECT_EQ(dialogs.messages, c.messages);
    delete w;
  }
}

TEST_F(PdfInfoWindow, TheCaptionColourFollowsADrag) {
  pdf_info* w = open();
  const struct {
    QStringList files;
    QColor colour;
  } drags[] = {{{"/x/Report.PDF"}, QColor(0, 255, 0)},
               {{"/x/notes.txt"}, QColor(255, 0, 0)},
               {{"/x/a.pdf", "/x/b.txt"}, QColor(0, 255, 0)}};
  auto* action = control<ui::DropButton>(w, "action_button");
  for (const auto& d : drags) {
    action->simulateDragEnter(drag_of(d.files).get());
    EXPECT_EQ(action->captionColor(), d.colour);
    action->simulateDragLeave();
    EXPECT_EQ(action->captionColor(), QColor(Qt::black));
  }
}

TEST_F(PdfInfoWindow, AFileThatCannotBeReadLeavesNothingOfTheLastOne) {
  const QString good = pdf("good.pdf", {page(200, 300), page(250, 280)});
  const struct {
    const char* name;
    std::function<bool(const std::string&)> write;
    QString message;
  } bad[] = {
      {"text.pdf", [](const std::string& p) { return writeAll(QString::fromStdString(p), "hi"); },
       "Unable to read text.pdf\nThe file \"text.pdf\" is not a PDF file."},
      {"locked.pdf", [](const std::string& p) { return fixtures::writeEncrypted(p, "pw"); },
       "Unable to read locked.pdf\nThe file \"locked.pdf\" is protected by a password and cannot "
       "be "
       "opened."},
      {"deep.pdf",
       [](const std::string& p) { return fixtures::writeTreeEnteredBelowItsRoot(p, 1100, 30000); },
       "Unable to read deep.pdf\nThe file \"deep.pdf\" is damaged and cannot be read (the page "
       "tree is nested more than 1000 levels deep)."},
      {"empty.pdf", [](const std::string& p) { return fixtures::writeZeroPages(p); },
       "empty.pdf has no pages."},
      // Readable, but its second page has neither a media box nor a crop box
      // of any width: there is no size to show, and the engines say why.
      {"no_box.pdf",
       [](const std::string& p) {
         fixtures::PageSpec narrow = page(300, 500);
         narrow.crop = pdf::Rect{0, 0, 0.5, 500};
         return fixtures::writePdf(p, {page(300, 500), narrow}) && editPdf(p, [](QPDF& q) {
                  QPDFPageDocumentHelper(q).getAllPages()[1].getObjectHandle().removeKey(
                      "/MediaBox");
                });
       },
       "Unable to read page 2 of no_box.pdf\nThe page has no readable media box."},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.name);
    ASSERT_TRUE(b.write(dir.fileStd(b.name)));
    pdf_info* w = open();
    drop(w, {good});
    ASSERT_NE(summary_of(w), "");
    dialogs.messages.clear();

    drop(w, {dir.file(b.name)});
    EXPECT_EQ(dialogs.messages, QStringList{b.message});
    EXPECT_EQ(summary_of(w), "");
    EXPECT_EQ(w->data().pc, 0);
    EXPECT_EQ(w->data().max_wd, 0);
    // Neither view reads outside the (now empty) lists.
    click(w, "view_bbox");
    EXPECT_TRUE(box_rows(w).isEmpty());
    click(w, "view_page");
    EXPECT_EQ(summary_of(w), "");
    delete w;
  }

  // "Select" offers other types too: a text file is refused the same way.
  ASSERT_TRUE(writeAll(dir.file("notes.txt"), "not a PDF"));
  pdf_info* w = open();
  dialogs.chosen_file = {dir.file("notes.txt")};
  dialogs.messages.clear();
  click(w, "PushButton16");
  EXPECT_EQ(dialogs.messages,
            QStringList{"Unable to read notes.txt\nThe file \"notes.txt\" is not a PDF file."});
}

// A name whose bytes are not UTF-8 reaches the window with them replaced:
// the file is there, but not under that name, and the message says so.
TEST_F(PdfInfoWindow, ANameThatIsNotUtf8TextIsRefusedWithTheReason) {
  const std::string latin1 = dir.path().toStdString() + "/caf\xe9.pdf";  // Latin-1
  ASSERT_TRUE(fixtures::writeUniform(latin1, 2));
  pdf_info* w = open();
  dialogs.messages.clear();
  drop(w, {QString::fromStdString(latin1)});
  EXPECT_EQ(dialogs.messages,
            QStringList{"Unable to read caf\uFFFD.pdf\nThe file's name is not valid UTF-8 text, so "
                        "it cannot be opened. Rename the file and try again."});
  EXPECT_EQ(summary_of(w), "");
  delete w;
  unlink(latin1.c_str());  // Qt cannot name it to remove it with the folder
}

TEST_F(PdfInfoWindow, TheBoxTableAndTheWayBackToTheSummary) {
  PageSpec boxed = page(595.28, 841.89);
  boxed.crop = boxed.trim = boxed.bleed = boxed.art = boxed.media;
  const QString three = pdf("three.pdf", {boxed, page(72, 144), page(144, 72, 90)});
  pdf_info* w = open();

  // Before any reading: headings only, and an empty summary.
  click(w, "view_bbox");
  EXPECT_FALSE(summaryShown(w));
  EXPECT_TRUE(box_rows(w).isEmpty());
  click(w, "view_page");
  EXPECT_TRUE(summaryShown(w));
  EXPECT_EQ(summary_of(w), "");

  drop(w, {three});
  const QString summary = summary_of(w);
  QList<QStringList> page1;
  for (const char* name : {"Media Box", "Crop Box", "Art Box", "Trim Box", "Bleed Box"})
    page1.append({name, "1", "0.00", "0.00", "210.00", "297.00"});
  page1.append(kSeparator);
  // Pressed twice: the same rows, not twice as many.
  for (int press = 0; press < 2; ++press) {
    click(w, "view_bbox");
    EXPECT_FALSE(summaryShown(w));
    EXPECT_EQ(box_rows(w), page1);
  }

  Module1::pref_unit = "in";
  control<QLineEdit>(w, "page_no")->setText("");
  click(w, "view_bbox");
  EXPECT_EQ(box_rows(w).size(), 6 + 2 + 2);
  EXPECT_EQ(box_rows(w)[6], (QStringList{"Media Box", "2", "0.00", "0.00", "1.00", "2.00"}));
  EXPECT_EQ(box_rows(w)[8], (QStringList{"Media Box", "3", "0.00", "0.00", "2.00", "1.00"}));

  for (const char* field : {"0", "-2", "4", "x"}) {
    SCOPED_TRACE(field);
    control<QLineEdit>(w, "page_no")->setText(field);
    click(w, "view_bbox");
    EXPECT_TRUE(box_rows(w).isEmpty());
  }

  // "View Page" builds the summary anew, in the unit of the moment.
  Module1::pref_unit = "mm";
  click(w, "view_page");
  EXPECT_TRUE(summaryShown(w));
  EXPECT_EQ(summary_of(w), summary);
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PdfInfoWindow, AMixedSummaryLeavesTheTextLeftAligned) {
  const QString uniform = pdf("uniform.pdf", {page(200, 300)});
  const QString mixed = pdf("mixed.pdf", {page(200, 300), page(200, 300, 90)});
  auto alignment = [](pdf_info* w) {
    const QTextBlock first = control<QTextEdit>(w, "content")->document()->firstBlock();
    return first.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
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
  click(w, "help_button");
  EXPECT_EQ(shown, "HELP PDF INFO - Help");
  w->close();
  EXPECT_FALSE(help::exists("help_pdf_info"));
}

}  // namespace
