// Single-copy jobs through the real window: PDFs dropped on its action
// button, the engine on the shared document object, the window's messages
// and questions, and the imposed PDFs parsed with qpdf.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "common/measure.h"
#include "common/module1.h"
#include "platform/pdf/document.h"
#include "platform/ui/drop_button.h"
#include "platform/ui/scripted_dialogs.h"
#include "single_copy/single_copy.h"
#include "support/controls.h"
#include "support/fixtures.h"
#include "support/imposed_pdf.h"
#include "support/shared_state.h"
#include "support/temp_dir.h"
#include "support/window_checks.h"
#include "support/window_steps.h"

namespace single {
namespace {

using namespace imposed_pdf;

class WindowJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_shared_state("mm", 1.0);
    Module1::openwindows = {"single_copy"};
    Module1::pdfo = pdf::MakeDocument();
    QDir().mkpath(folder);
    window = single_copy::get();  // the opening settings: 320 x 475 mm, duplex, cut and stack
  }

  void TearDown() override {
    if (window) window->close();
    window = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Module1::pdfo.reset();
  }

  QString in(const QString& name) const { return folder + "/" + name; }

  ui::DropButton* button() { return window_steps::action_button(window); }
  // Files dropped on the action button, as the button hands them on.
  void drop(const QStringList& files) { emit button()->filesDropped(files); }

  void expect_button_at_rest() {
    EXPECT_EQ(button()->text(), "Impose Single Copy");
    EXPECT_FALSE(button()->isProgressVisible());
  }

  TempDir dir;
  QString folder = dir.file("jobs");
  ui::ScriptedDialogs dialogs;
  single_copy* window = nullptr;
};

TEST_F(WindowJobTest, OpeningSettingsImposeAFileDroppedOnTheButton) {
  ASSERT_TRUE(fixtures::writeUniform(in("a4.pdf").toStdString(), 3));
  dialogs.answers = {true};
  drop({in("a4.pdf")});
  EXPECT_EQ(dialogs.questions, QStringList{"Add 1 pages at end and proceed ?"});
  EXPECT_EQ(dialogs.messages, QStringList{"Imposed PDF a4_single.pdf created."});
  expect_button_at_rest();
  // A4 on 320 x 475 mm: the turned grid of one column and two rows; cut and
  // stack over two sides puts 1 and 3 on the front, 2 on the back.
  const std::vector<Sheet> sheets = read_sheets(in("a4_single.pdf"));
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_NEAR(sheets[0].width, 907.09, 0.01);
  ASSERT_EQ(sheets[0].forms.size(), 2u);
  EXPECT_EQ(sheets[0].forms[0].page, 1);
  EXPECT_EQ(sheets[0].forms[1].page, 3);
  ASSERT_EQ(sheets[1].forms.size(), 1u);
  EXPECT_EQ(sheets[1].forms[0].page, 2);
  EXPECT_NEAR(sheets[0].forms[0].bounds.Left, 32.6, 0.01);
  EXPECT_NEAR(sheets[0].forms[0].bounds.Bottom, 77.95, 0.01);
}

// A preset the defaults file calls "custom" is the user's own sheet, not the
// built-in "Custom": the window opens on it and the job imposes on it.
TEST_F(WindowJobTest, APresetNamedCustomImposesOnItsOwnSheet) {
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Module1::defaults_folder = dir.file("defaults.txt");
  ASSERT_TRUE(writeAll(Module1::defaults_folder, window_steps::kPresetNamedCustomFile));
  Module1::scan_defaults();
  window = single_copy::get();
  EXPECT_EQ(control<QComboBox>(window, "set_names")->currentText(), "custom");
  EXPECT_EQ(window_steps::fields_of(window),
            window_steps::Fields(
                {"100.00", "200.00", "95.00", "195.00", "0.00", "1.00", "1.00", "", ""}));
  ASSERT_TRUE(fixtures::writeUniform(in("cards.pdf").toStdString(), 4, 100, 100));
  dialogs.answers = {true};  // blank pages to fill the sheet's two sides
  drop({in("cards.pdf")});
  EXPECT_EQ(dialogs.messages, QStringList{"Imposed PDF cards_single.pdf created."});
  const std::vector<Sheet> sheets = read_sheets(in("cards_single.pdf"));
  ASSERT_FALSE(sheets.empty());
  EXPECT_NEAR(sheets[0].width, 100 * 72 / 25.4, 0.01);
  EXPECT_NEAR(sheets[0].height, 200 * 72 / 25.4, 0.01);
}

TEST_F(WindowJobTest, SeveralFilesOneRefusedOneDeclined) {
  ASSERT_TRUE(fixtures::writeUniform(in("one.pdf").toStdString(), 4));
  fixtures::PageSpec a4, wide;
  wide.media = {0, 0, 700, 841.89};
  ASSERT_TRUE(fixtures::writePdf(in("mixed.pdf").toStdString(), {a4, wide}));
  ASSERT_TRUE(fixtures::writeUniform(in("odd.pdf").toStdString(), 3));
  ASSERT_TRUE(fixtures::writeUniform(in("two.pdf").toStdString(), 8));
  dialogs.answers = {false};  // no blank pages for odd.pdf
  drop({in("one.pdf"), in("mixed.pdf"), in("odd.pdf"), in("two.pdf")});
  EXPECT_EQ(dialogs.questions, QStringList{"Add 1 pages at end and proceed ?"});
  EXPECT_EQ(dialogs.messages,
            (QStringList{"Cannot impose pages with different page sizes. Please use Scale of "
                         "Resize module to set it right.",
                         "2 files imposed for single copy."}));
  expect_button_at_rest();
  EXPECT_EQ(entriesOf(folder), (QStringList{"mixed.pdf", "odd.pdf", "one.pdf", "one_single.pdf",
                                            "two.pdf", "two_single.pdf"}));
  EXPECT_EQ(read_sheets(in("two_single.pdf")).size(), 4u);
}

TEST_F(WindowJobTest, TheButtonShowsEachPhaseWhileTheJobRuns) {
  window->show();
  QCoreApplication::processEvents();
  std::vector<QString> captions;
  bool bar_seen = false;
  class PaintWatch : public QObject {
   public:
    PaintWatch(ui::DropButton* b, std::vector<QString>& c, bool& bar) : b_(b), c_(c), bar_(bar) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) {
        if (c_.empty() || c_.back() != b_->text()) c_.push_back(b_->text());
        bar_ = bar_ || b_->isProgressVisible();
      }
      return false;
    }
    ui::DropButton* b_;
    std::vector<QString>& c_;
    bool& bar_;
  } watch(button(), captions, bar_seen);
  button()->installEventFilter(&watch);
  ASSERT_TRUE(fixtures::writeUniform(in("a4.pdf").toStdString(), 4));
  drop({in("a4.pdf")});
  button()->removeEventFilter(&watch);
  const auto saw = [&](const QString& caption) {
    return std::find(captions.begin(), captions.end(), caption) != captions.end();
  };
  EXPECT_TRUE(saw("Reading page sizes."));
  EXPECT_TRUE(saw("Laying out pages."));
  EXPECT_TRUE(saw("Wrting Imposed PDF"));
  EXPECT_FALSE(bar_seen);
}

// A long job (sides of 900 cells, every edge with 20 fold marks) shows the
// bar in the button, moving while the sides are written, and puts it away.
TEST_F(WindowJobTest, ALongJobShowsTheBarMovingInTheButton) {
  window->show();
  QCoreApplication::processEvents();
  control<QLineEdit>(window, "columns")->setText("30");
  control<QLineEdit>(window, "rows")->setText("30");
  control<QCheckBox>(window, "cut_marks")->setChecked(true);
  control<QCheckBox>(window, "inner")->setChecked(true);
  control<QLineEdit>(window, "fold_h")->setText("20");
  control<QLineEdit>(window, "fold_v")->setText("20");
  std::vector<int> values;  // the bar's value at each paint while it shows
  class PaintWatch : public QObject {
   public:
    PaintWatch(ui::DropButton* b, std::vector<int>& v) : b_(b), v_(v) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint && b_->isProgressVisible()) v_.push_back(b_->progressValue());
      return false;
    }
    ui::DropButton* b_;
    std::vector<int>& v_;
  } watch(button(), values);
  button()->installEventFilter(&watch);
  ASSERT_TRUE(fixtures::writeUniform(in("one.pdf").toStdString(), 1, 20, 30));
  dialogs.answers = {true};
  drop({in("one.pdf")});
  button()->removeEventFilter(&watch);
  EXPECT_EQ(dialogs.messages.back(), "Imposed PDF one_single.pdf created.");
  ASSERT_GT(values.size(), 3u);
  EXPECT_GT(*std::max_element(values.begin(), values.end()), 3);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end() - 1));
  expect_button_at_rest();
}

}  // namespace
}  // namespace single
