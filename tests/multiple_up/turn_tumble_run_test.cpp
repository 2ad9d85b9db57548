// The run of the work-and-turn and work-and-tumble engines on the recording
// document: the run display, the one-size rule, and every way a run is
// refused (one message, the document released, nothing written, an older
// output left as it was).
#include <QFile>
#include <functional>
#include <sys/stat.h>

#include "imposition/job_size.h"
#include "turn_tumble_support.h"

namespace multiple_up {
namespace {

using namespace testing_support;

// Both engines, in the order each test below runs them.
constexpr Engine kEngines[] = {Engine::kTurn, Engine::kTumble};

// Adds only a helper to the shared fixture, whose run(e) sends job, doc, display and result to
// write_turn or write_tumble.
class TurnTumbleRunTest : public WorkAndBackTest {
 protected:
  // Puts known bytes in the output path so a refused run can be shown to leave the earlier file
  // untouched, byte for byte.
  void old_output() { ASSERT_TRUE(writeAll(file("job_ups.pdf"), "older output")); }
};

// The display's maximum for laying out is the sheet count less one: 8 pages here make 2 sheets, so
// "maximum 1", then "value 0" and "value 1", one per sheet.
TEST_F(TurnTumbleRunTest, RunDisplayReadsPagesThenCountsSheets) {
  // 200 x 300 pages on 600 x 800: turn 2 x 2 (3 columns become 2), tumble
  // 3 x 2; 8 pages make 2 sheets for each.
  const struct {
    Engine engine;
    const char* last_caption;
  } cases[] = {{Engine::kTurn, "caption Writing PDF."}, {Engine::kTumble, "caption Writing PDF"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(name_of(c.engine));
    // The fixture's display keeps its events across both engines, so they are cleared before each
    // engine's sequence is compared on its own.
    display.events.clear();
    pages(8, 200, 300);
    ASSERT_TRUE(run(c.engine));
    // The reading phase counts pages ("maximum 8"); the two engines differ only in the final
    // caption's full stop.
    EXPECT_EQ(display.events, (std::vector<std::string>{
                                  "caption Reading page sizes.", "value 0", "maximum 8", "shown",
                                  "caption Laying out pages.", "value 0", "maximum 1", "shown",
                                  "value 0", "value 1", c.last_caption, "value 0", "hidden"}));
    EXPECT_EQ(doc.Pages().size(), 2u);
    // A successful run must also release the document.
    EXPECT_TRUE(doc.Closed());
    EXPECT_EQ(result.pdf_out, file("job_ups.pdf"));
  }
}

TEST_F(TurnTumbleRunTest, OneSheetShowsMaximumAndValueZero) {
  for (Engine e : kEngines) {
    SCOPED_TRACE(name_of(e));
    display.events.clear();
    pages(2, 200, 300);
    ASSERT_TRUE(run(e));
    // Skips the four reading-phase events and takes the five that follow: with one sheet the
    // maximum is 0, and only "value 0" is reported.
    const std::vector<std::string> laying_out(display.events.begin() + 4,
                                              display.events.begin() + 9);
    EXPECT_EQ(laying_out, (std::vector<std::string>{"caption Laying out pages.", "value 0",
                                                    "maximum 0", "shown", "value 0"}));
    // The same 200 x 300 pages that gave turn 2 columns gave tumble 3 in the first test, so the
    // grid is checked here too.
    EXPECT_EQ(result.ocol, e == Engine::kTurn ? 2 : 3);
    EXPECT_EQ(result.orow, 2);
  }
}

TEST_F(TurnTumbleRunTest, AJobTooLargeToWriteIsRefusedBeforeItStarts) {
  for (Engine e : kEngines) {
    SCOPED_TRACE(name_of(e));
    dialogs.messages.clear();
    old_output();
    pages(2, 20, 30);
    // A 1000 x 100 grid with cut marks, inner marks and fold lines is too large to write, even
    // though each page is tiny.
    job.columns = "1000";
    job.rows = "100";
    job.cut_marks = job.inner = true;
    job.fold_h = job.fold_v = "100";
    EXPECT_FALSE(run(e));
    // The expected text comes from JobSize itself, so this test follows any change to its wording.
    EXPECT_EQ(dialogs.messages, QStringList{imposition::JobSize().refusal()});
    // Neither Append nor CloseFile was recorded, so the refusal came before any page was imported
    // or any file was written.
    EXPECT_EQ(doc.CountOf("Append"), 0);
    EXPECT_EQ(doc.CountOf("CloseFile"), 0);
    EXPECT_EQ(readAll(file("job_ups.pdf")), QByteArray("older output"));
  }
}

TEST_F(TurnTumbleRunTest, EveryPageIsMeasuredAgainstPageOne) {
  // 842 x 595 turned by /Rotate 90 stands as 595 x 842, the same as page 1, so it is accepted.
  const pdf::FakePage turned = fake_page(842, 595, 90);
  pdf::FakePage cropped = fake_page(595, 842);
  cropped.crop = pdf::Rect{0, 0, 0.5, 800};  // narrower than 1 point: the media box counts
  struct Case {
    const char* name;
    std::vector<double> widths;  // 842 points high unless the page is given
    std::vector<pdf::FakePage> given;
    QString message;  // empty: the run goes on
  };
  // clang-format off
  const Case cases[] = {
      {"a difference equal to the tolerance", {595, 596}, {}, ""},
      {"page 2 wider by more", {595, 596.5}, {}, "Pages 1 and 2 are of different sizes."},
      {"page 5 of another size", {595, 595, 595, 595, 700, 595}, {},
       "Pages 4 and 5 are of different sizes."},
      {"against page 1, not the page before", {595, 595.75, 596.5, 595}, {},
       "Pages 2 and 3 are of different sizes."},
      {"a page turned by its /Rotate", {}, {fake_page(595, 842), turned}, ""},
      {"a crop box narrower than 1 point", {}, {fake_page(595, 842), cropped}, ""},
  };
  // clang-format on
  for (Engine e : kEngines) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << name_of(e) << ": " << c.name);
      // With a tolerance of 1 point, 596 against 595 passes, but 596.5 fails.
      Module1::size_tol = 1.0;
      // A 3000-point sheet fits every page, so only the size rule can refuse a run.
      job.sh_wd = job.prt_wd = job.sh_ht = job.prt_ht = "3000";
      std::vector<pdf::FakePage> input = c.given;
      for (double w : c.widths) input.push_back(fake_page(w, 842));
      // A fresh document per case keeps the recorded calls and input pages of one case out of the
      // next.
      pdf::RecordingDocument fresh;
      fresh.SetInputPages(input);
      ui::ScriptedDialogs shown;
      UpsResult r;
      const bool written = e == Engine::kTurn ? write_turn(job, fresh, display, r)
                                              : write_tumble(job, fresh, display, r);
      // The run must succeed exactly when no message is expected.
      EXPECT_EQ(written, c.message.isEmpty());
      EXPECT_EQ(shown.messages, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
  }
}

TEST_F(TurnTumbleRunTest, InputsThatCannotBeImposed) {
  struct Case {
    const char* name;
    std::function<void(pdf::RecordingDocument&, UpsJob&)> setup;
    QString turn_message, tumble_message;  // the tumble's when it differs
    // Counts GetInOrientation calls, so a check that refuses before any sizes are read shows 0.
    int reads;                             // pages whose size was read
  };
  const auto sized = [](int n, double w, double h) {
    return std::vector<pdf::FakePage>(n, fake_page(w, h));
  };
  const Case cases[] = {
      {"an odd page count",
       [&](pdf::RecordingDocument& d, UpsJob&) { d.SetInputPages(sized(3, 200, 300)); },
       "Page count is not even.", "", 0},
      {"an input without pages", [](pdf::RecordingDocument& d, UpsJob&) { d.SetInputPages({}); },
       "job.pdf has no pages.", "", 0},
      {"an input that cannot be read",
       [](pdf::RecordingDocument& d, UpsJob&) { d.FailOpenImport("The file is damaged."); },
       "Unable to read job.pdf\nThe file is damaged.", "", 0},
      {"pages larger than the sheet",
       [&](pdf::RecordingDocument& d, UpsJob&) { d.SetInputPages(sized(2, 1000, 1000)); },
       "Cannot impose for Work and Turn on this sheet size.",
       "Cannot impose for Work and Tumble on this sheet size.", 2},
      {"a single typed column or row",
       [&](pdf::RecordingDocument& d, UpsJob& j) {
         // A 1 x 1 grid is refused with the same text as pages too large for the sheet.
         d.SetInputPages(sized(2, 200, 300));
         j.columns = j.rows = "1";
       },
       "Cannot impose for Work and Turn on this sheet size.",
       "Cannot impose for Work and Tumble on this sheet size.", 2},
      {"a hundred million typed columns",
       [&](pdf::RecordingDocument& d, UpsJob& j) {
         d.SetInputPages(sized(2, 200, 300));
         // 100000000 x 2 makes 200000000 cells, beyond the 100000 limit; both engines give the
         // same text, since the tumble message is empty.
         j.columns = "100000000";
         j.rows = "2";
       },
       "The grid would hold too many cells: 100000000 columns by 2 rows make 200000000 cells, "
       "and a sheet can hold at most 100000.", "", 2},
      {"pages of no size, refused at the first",
       [&](pdf::RecordingDocument& d, UpsJob&) { d.SetInputPages(sized(2, 0, 0)); },
       "Page 1 of job.pdf is too small to impose: it is 0 x 0 pt, and a page must be at least "
       "1 pt each way.", "", 1},
      {"a failed write",
       [&](pdf::RecordingDocument& d, UpsJob&) {
         d.SetInputPages(sized(2, 200, 300));
         // The page layout succeeds here; only the final CloseFile fails, and its error is carried
         // into the message.
         d.FailCloseFile("No space left on device.");
       },
       "Unable to write job_ups.pdf\nNo space left on device.", "", 2},
      {"no font for the job description",
       [&](pdf::RecordingDocument& d, UpsJob& j) {
         d.SetInputPages(sized(2, 200, 300));
         d.FailSetFont("No font is installed.");
         // The font failure only surfaces because a job description has to be set.
         j.job_desc = "[page]";
       },
       "Unable to find the font DejaVu Sans\nNo font is installed.", "", 2},
  };
  for (Engine e : kEngines) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << name_of(e) << ": " << c.name);
      pdf::RecordingDocument fresh;
      // A copy, so the case's edits to columns, rows or job_desc do not reach later cases.
      UpsJob j = job;
      c.setup(fresh, j);
      ui::ScriptedDialogs shown;
      RecordingDisplay seen;
      old_output();
      UpsResult r;
      const bool written =
          e == Engine::kTurn ? write_turn(j, fresh, seen, r) : write_tumble(j, fresh, seen, r);
      EXPECT_FALSE(written);
      const QString message =
          e == Engine::kTumble && !c.tumble_message.isEmpty() ? c.tumble_message : c.turn_message;
      EXPECT_EQ(shown.messages, QStringList{message});
      // Every refusal must free the document exactly once, whichever step refused.
      EXPECT_EQ(fresh.CountOf("FreePDF"), 1);
      // An odd count, no pages or an unreadable file are refused before any size is read; pages of
      // 0 x 0 are refused at page 1, after one read.
      EXPECT_EQ(fresh.CountOf("GetInOrientation"), c.reads);
      EXPECT_EQ(readAll(file("job_ups.pdf")), QByteArray("older output"));
      // Only the older output remains in the folder: no partial or temporary file is left beside
      // it.
      EXPECT_EQ(entriesOf(folder).size(), 1);
      // The page count is refused before anything is shown.
      if (c.reads == 0) {
        EXPECT_TRUE(seen.events.empty());
      }
    }
  }
}

TEST_F(TurnTumbleRunTest, AFontNotInstalledIsNamedOncePerJob) {
  Module1::default_font = "No Such Font";
  // The recording document stands DejaVu Sans in for the missing font, so the run goes on and only
  // reports the substitution.
  doc.StandIn("No Such Font", "DejaVu Sans");
  job.job_desc = "Job [page]";
  job.sh_wd = "640";  // room for the line right of the grid
  for (Engine e : kEngines) {
    SCOPED_TRACE(name_of(e));
    ui::ScriptedDialogs shown;
    pages(16, 200, 300);
    ASSERT_TRUE(run(e));
    // Sixteen pages set the font more than once, yet the job names the missing font in one
    // message.
    EXPECT_GT(doc.CountOf("SetFont"), 1);
    EXPECT_EQ(shown.messages,
              QStringList{
                  "Unable to find the font No Such Font\nThe text is set in DejaVu Sans instead."});
  }
}

TEST_F(TurnTumbleRunTest, AnOlderOutputThatCannotBeReplacedIsKept) {
  old_output();
  const QByteArray path = QFile::encodeName(file("job_ups.pdf"));
  // Makes the older output read-only before either engine runs; both engines then meet the same
  // file.
  ASSERT_EQ(chmod(path.constData(), 0444), 0);
  pages(2, 200, 300);
  for (Engine e : kEngines) {
    SCOPED_TRACE(name_of(e));
    ui::ScriptedDialogs shown;
    EXPECT_FALSE(run(e));
    EXPECT_EQ(shown.messages,
              QStringList{"Unable to delete existing job_ups.pdf\rI/O Error Code : 13"});
    // No new PDF was created, so the run stopped before any output was started.
    EXPECT_EQ(doc.CountOf("CreateNewPDF"), 0);  // nothing was started
    EXPECT_EQ(readAll(file("job_ups.pdf")), QByteArray("older output"));
  }
  // Gives the file its write permission back once both engines have been checked.
  chmod(path.constData(), 0644);
}

}  // namespace
}  // namespace multiple_up
