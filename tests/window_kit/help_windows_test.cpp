#include "window_kit/help_windows.h"

#include <QCryptographicHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "common/module1.h"
#include "support/controls.h"
#include "support/modal.h"
#include "support/print_qt.h"
#include "support/window_design.h"

namespace {

// text_top is the y of the text area; lines counts CRLF-separated lines; characters is the QString
// length.
struct HelpRow {
  const char* name;
  const char* title;
  int text_top;
  int lines;
  int characters;
  const char* sha1;  // of the whole text in UTF-8: any changed character shows
};

const HelpRow kHelp[] = {
    {"help_ups", "MULTIPLE COPIES - Help", 20, 42, 1735,
     "0a7f99cc9c3e4ec600e8f8eb2a94731a580acdcf"},
    {"help_single", "SINGLE COPY - Help", 14, 51, 2228, "0ef76e487151b1f91d036694298e0d74f9f12310"},
    {"help_centre_pin", "CENTRE PIN & SECTIONS- Help", 14, 38, 1515,
     "9a7fa0724797bac793cfedd9d935d0b02759c036"},
    {"help_pdf_info", "HELP PDF INFO - Help", 14, 20, 760,
     "6208fee7d25289d60cc731b71e95667426ef51f7"},
    {"help_defaults", "DEFAULTS - Help", 14, 29, 783, "da3144465916abf5a2755cfb37f3dbd1e8145bf0"},
};

TEST(HelpTexts, LineAndCharacterCountsWithCrLfLineEnds) {
  for (const HelpRow& row : kHelp) {
    SCOPED_TRACE(row.name);
    const QString text = help::text(row.name);
    EXPECT_EQ(text.size(), row.characters);
    // With no line end at the close, the line count is the CRLF count plus one.
    const QStringList lines = text.split("\r\n");
    EXPECT_EQ(lines.size(), row.lines);
    for (const QString& line : lines) {
      EXPECT_FALSE(line.contains('\r'));
      EXPECT_FALSE(line.contains('\n'));
    }
    EXPECT_FALSE(text.endsWith("\n"));
    EXPECT_EQ(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex(), row.sha1);
  }
  // An unknown name gives an empty text.
  EXPECT_TRUE(help::text("help_nothing").isEmpty());
}

TEST(HelpTexts, ExactLinesWithTheirTrailingBlanksTyposAndQuotes) {
  struct Line {
    const char* name;
    int number;  // from 1
    QString text;
  };
  const Line lines[] = {
      {"help_ups", 1, "USES :"},
      {"help_ups", 17, "      specify the the number of horizontal and vertical folds."},
      {"help_ups", 39, "11.Drag and Drop one or more PDF files into the Impoes Pages button"},
      {"help_ups", 42,
       "12.The output PDF file will be created with \"_ups\" suffixed to the input file name. "},
      {"help_single", 4, "     Repeat pages to fill up a sheet if necessary "},
      {"help_single", 33,
       " 6. Specify the scaling factor in either value or percentage if desired. "},
      {"help_single", 46, "11.  Tick the \"Cut Marks\" option to place cut marks automatically. "},
      {"help_centre_pin", 15,
       "     In case of vertical orientation specify if the last page is to be rotated. "},
      {"help_centre_pin", 17,
       " 2. Sepcify the number of pages per section for a Section Sewed book."},
      {"help_pdf_info", 9,
       QString::fromUtf8(
           " 1. Drag and Drop the PDF file into the \u201CAdd Text to PDF\u201D box or "
           "select the PDF file.")},
      {"help_pdf_info", 20,
       QString::fromUtf8("     The output PDF file will be created with \u201C_Std\u201D suffixed "
                         "to the input file name. ")},
      {"help_defaults", 29,
       "11. Finally press the Save Defaults button to permanently store all the changes."},
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(std::string(l.name) + " line " + std::to_string(l.number));
    const QStringList text = help::text(l.name).split("\r\n");
    // Stops this row before indexing past the last line.
    ASSERT_LT(l.number - 1, text.size());
    EXPECT_EQ(text[l.number - 1], l.text);
  }
}

class HelpWindows : public ::testing::Test {
 protected:
  void SetUp() override { Module1::copyright = "(c) notice"; }
  void TearDown() override {
    // Closing by every name keeps any window from carrying into the next test.
    for (const QString& name : help::names()) help::close(name);
    Module1::copyright.clear();
  }
};

TEST_F(HelpWindows, EachWindowHasItsTitleTextAndLayout) {
  ASSERT_EQ(help::names().size(), 5);
  for (const HelpRow& row : kHelp) {
    SCOPED_TRACE(row.name);
    auto* w = qobject_cast<HelpWindow*>(help::window(row.name));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(help::title(row.name), row.title);
    EXPECT_EQ(w->windowTitle(), row.title);
    EXPECT_EQ(w->minimumSize(), QSize(600, 400));
    EXPECT_EQ(w->maximumSize(), QSize(600, 400));
    EXPECT_TRUE(w->isModal());
    EXPECT_EQ(w->findChild<QMenuBar*>(), nullptr);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);

    // Opening puts the help text and the notice in.
    const std::string text = QString(help::text(row.name)).replace("\r\n", "\n").toStdString();
    design_testing::expect_built_as_designed(
        w, w, help::help_window_design(row.name),
        {{"TextArea1", {.text = text}}, {"copyright_label", {.text = "(c) notice"}}});
    auto* area = control<QTextEdit>(w, "TextArea1");
    // Left 20, width 560, height 366; only the top differs between the windows.
    EXPECT_EQ(area->geometry(), QRect(20, row.text_top, 560, 366));
    EXPECT_TRUE(area->isReadOnly());
    EXPECT_TRUE(area->tabChangesFocus());
    EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(area->toPlainText(), QString(help::text(row.name)).replace("\r\n", "\n"));

    auto* label = control<QLabel>(w, "copyright_label");
    EXPECT_EQ(label->geometry(), QRect(439, 380, 141, 20));
    EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    EXPECT_EQ(label->text(), "(c) notice");
  }
}

TEST_F(HelpWindows, TypingChangesNothing) {
  auto* area = control<QTextEdit>(help::window("help_defaults"), "TextArea1");
  const QString before = area->toPlainText();
  // A key carrying the text "x" would insert it if the area were editable.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  QApplication::sendEvent(area, &press);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(area, &del);
  EXPECT_EQ(area->toPlainText(), before);
}

TEST_F(HelpWindows, EmptyNoticeLeavesTheLabelEmpty) {
  // Cleared after SetUp and before the window is built, so the window reads the empty notice.
  Module1::copyright.clear();
  EXPECT_TRUE(control<QLabel>(help::window("help_ups"), "copyright_label")->text().isEmpty());
}

TEST_F(HelpWindows, ShownModallyAndGoneOnceClosedThenBuiltAnew) {
  EXPECT_EQ(help::window("help_nothing"), nullptr);
  EXPECT_FALSE(help::exists("help_single"));
  QString title_seen;
  // The callback runs once the modal window is up; help::show returns only after it is closed.
  testing_modal::whenModal([&](QWidget* w) {
    title_seen = w->windowTitle();
    EXPECT_TRUE(help::exists("help_single"));
    // Scroll away from the start; a window built anew starts at the top.
    control<QTextEdit>(w, "TextArea1")->verticalScrollBar()->setValue(50);
    w->close();
  });
  help::show("help_single");
  EXPECT_EQ(title_seen, "SINGLE COPY - Help");
  EXPECT_FALSE(help::exists("help_single"));

  // Starts at -1 so a callback that never ran fails the check.
  int scroll = -1;
  testing_modal::whenModal([&](QWidget* w) {
    scroll = control<QTextEdit>(w, "TextArea1")->verticalScrollBar()->value();
    w->close();
  });
  help::show("help_single");
  EXPECT_EQ(scroll, 0);
}

TEST_F(HelpWindows, CloseByCodeEndsAModalRun) {
  // Closing by name from inside the modal run lets help::show return.
  testing_modal::whenModal([](QWidget*) { help::close("help_pdf_info"); });
  help::show("help_pdf_info");
  EXPECT_FALSE(help::exists("help_pdf_info"));
  help::close("help_pdf_info");  // closing a help window that is not there does nothing
}

}  // namespace
