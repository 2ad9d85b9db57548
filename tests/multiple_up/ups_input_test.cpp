// Choosing and dropping the input PDFs of a job on the action button.
#include <QDir>
#include <QStandardPaths>

#include <sys/stat.h>

#include "multiple_up/ups_window_support.h"
#include "support/drops.h"
#include "window_kit/file_types.h"

namespace {

using namespace ups_testing;

class UpsInputTest : public UpsJobTest {
 protected:
  QStringList inputs_run() const {
    QStringList in;
    for (const auto& run : engine.runs) in << run.pdf_in;
    return in;
  }
};

TEST_F(UpsInputTest, TheCaptionColourFollowsADrag) {
  ups* w = open();
  const std::pair<QStringList, QColor> drags[] = {
      {{"/x/Report.PDF"}, QColor(0, 255, 0)},
      {{"/x/scan.tif"}, QColor(255, 0, 0)},
      {{"/x/README"}, QColor(255, 0, 0)},
      {{"/x/a.pdf", "/x/b.tif"}, QColor(0, 255, 0)},
  };
  for (const auto& [paths, colour] : drags) {
    SCOPED_TRACE(paths.join(' ').toStdString());
    control<ui::DropButton>(w, "action_button")->simulateDragEnter(drag_of(paths).get());
    EXPECT_EQ(control<ui::DropButton>(w, "action_button")->captionColor(), colour);
    control<ui::DropButton>(w, "action_button")->simulateDragLeave();
    EXPECT_EQ(control<ui::DropButton>(w, "action_button")->captionColor(), QColor(Qt::black));
  }
  EXPECT_TRUE(engine.runs.empty());
}

TEST_F(UpsInputTest, DroppedFilesReplaceTheJobInputInTheirOrder) {
  ups* w = open();
  Module1::files = {"/earlier/job.pdf"};
  const QStringList dropped = {file("c.pdf"), file("a.PDF"), file("b.pdf")};
  control<ui::DropButton>(w, "action_button")->simulateDragEnter(drag_of(dropped).get());
  control<ui::DropButton>(w, "action_button")->simulateDrop(drag_of(dropped).get());
  EXPECT_EQ(control<ui::DropButton>(w, "action_button")->captionColor(), QColor(Qt::black));
  EXPECT_EQ(Module1::files, dropped);
  EXPECT_EQ(inputs_run(), dropped);
  EXPECT_EQ(dialogs.messages, QStringList({"3 files imposed."}));
}

TEST_F(UpsInputTest, OnlyExistingRegularPdfFilesReachTheEngine) {
  ups* w = open();
  const QString folder = dir.file("folder.pdf");
  QDir().mkpath(folder);
  const QString fifo = dir.file("pipe.pdf");
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString text = file("notes.txt");
  const QString good = file("good.pdf");

  control<ui::DropButton>(w, "action_button")->simulateDrop(
      drag_of({folder, fifo, text, dir.file("missing.pdf"), good}).get());
  EXPECT_EQ(Module1::files, QStringList({good}));
  EXPECT_EQ(inputs_run(), QStringList({good}));

  // A drop with nothing usable starts nothing.
  engine.runs.clear();
  control<ui::DropButton>(w, "action_button")->simulateDrop(drag_of({folder, fifo}).get());
  EXPECT_TRUE(engine.runs.empty());
  EXPECT_EQ(Module1::files, QStringList({good}));
}

TEST_F(UpsInputTest, MissingSizesStopBothWaysBeforeAnythingHappens) {
  const std::pair<const char*, QString> missing[] = {
      {"sh_wd", ""}, {"sh_ht", "0"}, {"prt_wd", "abc"}, {"prt_ht", ""}};
  for (const auto& [field, text] : missing) {
    SCOPED_TRACE(field);
    if (ups* old = ups::existing()) delete old;
    dialogs.messages.clear();
    ups* w = open();
    control<QLineEdit>(w, field)->setText(text);
    Module1::files = {"/earlier/job.pdf"};
    control<ui::DropButton>(w, "action_button")->simulateDrop(drag_of({file("a.pdf")}).get());
    click(w, "action_button");
    EXPECT_EQ(dialogs.messages, QStringList({"Please specify Sheet size and Print area",
                                             "Please specify Sheet size and Print area"}));
    EXPECT_TRUE(dialogs.open_files_calls.empty());
    EXPECT_EQ(Module1::files, QStringList({"/earlier/job.pdf"}));
    EXPECT_TRUE(engine.runs.empty());
  }
}

TEST_F(UpsInputTest, TheOpenDialogStartsOnTheDesktopForPdfFiles) {
  ups* w = open();
  Module1::files = {"/earlier/job.pdf"};
  dialogs.chosen_files.push_back({});  // cancelled
  const QStringList chosen = {file("b.pdf"), file("a.pdf")};
  dialogs.chosen_files.push_back(chosen);

  click(w, "action_button");
  ASSERT_EQ(dialogs.open_files_calls.size(), 1u);
  const auto& call = dialogs.open_files_calls.front();
  EXPECT_EQ(call.title, "Select PDF files to be modified");
  EXPECT_EQ(call.filter, FileTypes1::Pdf().nameFilter());
  EXPECT_EQ(call.folder, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
  // Cancelled: the old list stays and no job runs.
  EXPECT_EQ(Module1::files, QStringList({"/earlier/job.pdf"}));
  EXPECT_TRUE(engine.runs.empty());
  EXPECT_TRUE(dialogs.messages.isEmpty());

  click(w, "action_button");
  EXPECT_EQ(Module1::files, chosen);
  EXPECT_EQ(inputs_run(), chosen);
}

}  // namespace
