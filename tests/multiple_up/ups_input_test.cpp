// Choosing and dropping the input PDFs of a job on the action button.
#include <QDir>
#include <sys/stat.h>

#include "multiple_up/ups_window_support.h"
#include "support/drops.h"
#include "support/window_checks.h"

namespace {

using namespace ups_testing;

// Adds nothing to UpsJobTest; open, file, dir, engine and dialogs all come from there.
class UpsInputTest : public UpsJobTest {};

TEST_F(UpsInputTest, TheCaptionColourFollowsADrag) {
  ups* w = open();
  // Only the caption colour changes: green once any dragged name ends in pdf in any case
  // (Report.PDF, or the a.pdf and b.tif pair), red otherwise.
  expect_drag_colours(w, {{{"/x/Report.PDF"}, QColor(0, 255, 0)},
                          {{"/x/scan.tif"}, QColor(255, 0, 0)},
                          {{"/x/README"}, QColor(255, 0, 0)},
                          {{"/x/a.pdf", "/x/b.tif"}, QColor(0, 255, 0)}});
  EXPECT_TRUE(engine.runs.empty());
}

TEST_F(UpsInputTest, DroppedFilesReplaceTheJobInputInTheirOrder) {
  ups* w = open();
  Module1::files = {"/earlier/job.pdf"};
  const QStringList dropped = {file("c.pdf"), file("a.PDF"), file("b.pdf")};
  // Entering first colours the caption, so the black checked after the drop shows that the drop
  // resets it.
  action_button(w)->simulateDragEnter(drag_of(dropped).get());
  drop(w, dropped);
  EXPECT_EQ(action_button(w)->captionColor(), QColor(Qt::black));
  // The dropped order c, a, b is kept unsorted, and the earlier job file is replaced.
  EXPECT_EQ(Module1::files, dropped);
  EXPECT_EQ(engine.inputs(), dropped);
  EXPECT_EQ(dialogs.messages, QStringList({"3 files imposed."}));
}

TEST_F(UpsInputTest, OnlyExistingRegularPdfFilesReachTheEngine) {
  ups* w = open();
  const QString folder = dir.file("folder.pdf");
  QDir().mkpath(folder);
  const QString fifo = dir.file("pipe.pdf");
  // A named pipe whose name ends in .pdf makes the filter look at the file type, not only the
  // name.
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString text = file("notes.txt");
  const QString good = file("good.pdf");

  drop(w, {folder, fifo, text, dir.file("missing.pdf"), good});
  EXPECT_EQ(Module1::files, QStringList({good}));
  EXPECT_EQ(engine.inputs(), QStringList({good}));

  // A drop with nothing usable starts nothing.
  engine.runs.clear();
  drop(w, {folder, fifo});
  EXPECT_TRUE(engine.runs.empty());
  // The input of the last usable drop stays in place.
  EXPECT_EQ(Module1::files, QStringList({good}));
}

TEST_F(UpsInputTest, MissingSizesStopBothWaysBeforeAnythingHappens) {
  // Zero and non-numeric text count as missing, just like an empty field.
  const std::pair<const char*, QString> missing[] = {
      {"sh_wd", ""}, {"sh_ht", "0"}, {"prt_wd", "abc"}, {"prt_ht", ""}};
  for (const auto& [field, text] : missing) {
    SCOPED_TRACE(field);
    dialogs.messages.clear();
    // A fresh window for each entry leaves exactly one size field bad.
    ups* w = reopen();
    control<QLineEdit>(w, field)->setText(text);
    expect_drop_and_click_stopped(w, dialogs, file("a.pdf"));
    EXPECT_TRUE(engine.runs.empty());
  }
}

TEST_F(UpsInputTest, TheOpenDialogStartsOnTheDesktopForPdfFiles) {
  expect_cancel_then_choice(open(), dialogs, engine, "Select PDF files to be modified",
                            {file("b.pdf"), file("a.pdf")});
}

}  // namespace
