// The booklet job driver: the section checks, the engine of the chosen
// direction, the result messages, the viewing of the output, the input by
// drop or open dialog, and a window that takes no new input while a job runs.
#include <QSignalBlocker>

#include "booklet_window_support.h"
#include "support/window_checks.h"

namespace {

using namespace booklet_testing;
using namespace window_steps;

// Every test here runs the fake engines: the fixture installs them after the base set-up, and
// BookletWindowTest::restore_engines puts centre_pin's default engines back afterwards.
class BookletDriverTest : public BookletWindowTest {
 protected:
  void SetUp() override {
    BookletWindowTest::SetUp();
    // Replaces both entries of centre_pin::engines(), so a job in either direction reaches
    // FakeEngine and is recorded in engine.runs instead of imposing anything.
    engine.install();
  }
  // Runs a job on these files as a drop would.
  void impose(centre_pin* w, const QStringList& files) {
    // Sets the job's file list directly and starts the action. This skips both the drag and the
    // open dialog, so the tests reach the job driver alone.
    Module1::files = files;
    w->do_action();
  }
  // Lists the input file names without their directories, in the order the engine ran them. The
  // expectations therefore do not depend on the test folder's path.
  QStringList inputs_run() const {
    QStringList in;
    for (const auto& run : engine.runs) in << QFileInfo(run.job.pdf_in).fileName();
    return in;
  }
  // Lives as long as the fixture, so tests that loop over cases clear runs, refuse and sec_details
  // themselves before each job.
  FakeEngine engine;
};

// The action button at rest: "Impose Pages" in black, no progress bar.
void expect_at_rest(centre_pin* w) {
  // A finished or refused job leaves the button in its resting state and the pdf_file field empty.
  ui::DropButton* action = action_button(w);
  EXPECT_EQ(action->text(), "Impose Pages");
  EXPECT_EQ(action->captionColor(), QColor(Qt::black));
  EXPECT_FALSE(action->isProgressVisible());
  EXPECT_EQ(action->progressValue(), 0);
  EXPECT_TRUE(control<QLineEdit>(w, "pdf_file")->text().isEmpty());
}

TEST_F(BookletDriverTest, AJobTakesEverySettingAsTheControlsHoldIt) {
  using booklet::BookletJob;
  // Pointers to members pair each field's object name with the job member it must fill. The check
  // loops below then read the job through job.*member.
  const std::pair<const char*, QString BookletJob::*> texts[] = {
      {"custom_sec", &BookletJob::custom_sec}, {"sec_pages", &BookletJob::sec_pages},
      {"min_pages", &BookletJob::min_pages},   {"odd_sec_no", &BookletJob::odd_sec_no},
      {"extra", &BookletJob::extra},           {"bleed", &BookletJob::bleed},
      {"thick", &BookletJob::thick},           {"sm_width", &BookletJob::sm_width},
      {"scut_color", &BookletJob::scut_color}, {"cut_color", &BookletJob::cut_color},
      {"ecut_color", &BookletJob::ecut_color}, {"desc", &BookletJob::desc}};
  const std::pair<const char*, bool BookletJob::*> boxes[] = {
      {"before_last", &BookletJob::before_last},   {"last_rotate", &BookletJob::last_rotate},
      {"cut_marks", &BookletJob::cut_marks},       {"ecut_marks", &BookletJob::ecut_marks},
      {"centre_bleed", &BookletJob::centre_bleed}, {"creep_scale", &BookletJob::creep_scale},
      {"sec_mark", &BookletJob::sec_mark}};
  centre_pin* w = open();
  // Two rounds give every field a different text and turn every box the other way, so a member
  // read from the wrong control, or a constant, fails in one round. Round 0 gives custom_sec "text
  // 0 1" and desc "text 0 12", and i goes on to 13 for before_last: (13 + 0) % 2 = 1 ticks it,
  // while in round 1 (13 + 1) % 2 = 0 leaves it off.
  for (int flip = 0; flip < 2; ++flip) {
    SCOPED_TRACE(flip);
    int i = 0;
    for (const auto& [name, member] : texts) {
      auto* field = control<QLineEdit>(w, name);
      // With the signals blocked, no field handler runs. An interlock therefore cannot rewrite
      // another control, such as min_pages after sec_pages, before read_job reads them all.
      const QSignalBlocker quiet(field);
      field->setText(QString("text %1 %2").arg(flip).arg(++i));
    }
    // Every other box ticked, without the interlocks; the other half next round.
    for (const auto& [name, member] : boxes) {
      auto* box = control<QCheckBox>(w, name);
      const QSignalBlocker quiet(box);
      box->setChecked((++i + flip) % 2);
    }
    // Round 0 checks "hor" member 0, so job.hor is expected true only in that round.
    member<QRadioButton>(w, "hor", flip)->setChecked(true);
    // read_job copies pdf_in into the job as it stands.
    w->pdf_in = "/in/book.pdf";
    const BookletJob job = w->read_job();
    EXPECT_EQ(job.pdf_in, "/in/book.pdf");
    EXPECT_EQ(job.hor, flip == 0);
    for (const auto& [name, member] : texts)
      EXPECT_EQ(job.*member, control<QLineEdit>(w, name)->text()) << name;
    for (const auto& [name, member] : boxes)
      EXPECT_EQ(job.*member, control<QCheckBox>(w, name)->isChecked()) << name;
  }
}

// The job checks pages per section first, then the minimum, then each custom item. A refusal shows
// one message, runs no engine and leaves the window at rest.
TEST_F(BookletDriverTest, SectionSizesAreCheckedBeforeAnyFile) {
  const QString per_section = "Pages per section should be in multiples of 4.";
  const QString minimum = "Minimum pages per section should be in multiples of 4.";
  const QString custom = "Pages/Section should be in multiples of 4.";
  // Each row gives the three field texts and the refusal message expected, or an empty refusal
  // when the file should be imposed.
  const struct {
    QString sec_pages, min_pages, custom_sec;
    QString refusal;  // empty: the job runs
  } cases[] = {
      {"", "", "", ""},  // saddle stitch
      {"8", "4", "", ""},
      {"4.9", "4", "", ""},  // counts 4
      {"16", "8.5", "", ""},
      {"6", "4", "", per_section},
      {"-6", "4", "", per_section},
      // Given sizes of 0 or less, or without a number, leave nothing to divide by.
      {"-8", "4", "", per_section},
      {"0", "", "", per_section},
      {"abc", "", "", per_section},
      {"", "2", "", minimum},
      {"16", "0", "", minimum},
      {"16", "-4", "", minimum},
      {"", "4", "8x16,1x8,1x16", ""},
      {"", "4", "8x16,", ""},  // an empty item adds no section
      {"", "4", "8x16,1x8,1x12", ""},
      {"", "4", "8x16,1x8,1x10", custom},  // the third item
      {"", "4", "2x6", custom},
      {"", "4", "16", custom},  // no "x": no pages
      {"", "4", "1x-6", custom},
      {"", "4", "1x-8", custom},
      {"", "4", "1x0", custom},
      {"", "4", "2xabc", custom},
      // The first check that fails speaks.
      {"6", "2", "2x6", per_section},
      {"", "2", "2x6", minimum},
  };
  const QString input = file("book.pdf");
  for (const auto& c : cases) {
    SCOPED_TRACE((c.sec_pages + " | " + c.min_pages + " | " + c.custom_sec).toStdString());
    // A fresh window for each case keeps the states one case's typing left behind out of the next.
    centre_pin* w = open();
    // These texts do go through the field handlers. min_pages is set last so that its case value
    // replaces the 4 that a section size puts there, and the two ASSERTs confirm the handlers left
    // both texts as given.
    control<QLineEdit>(w, "sec_pages")->setText(c.sec_pages);
    control<QLineEdit>(w, "custom_sec")->setText(c.custom_sec);
    control<QLineEdit>(w, "min_pages")->setText(c.min_pages);
    ASSERT_EQ(control<QLineEdit>(w, "sec_pages")->text(), c.sec_pages);
    ASSERT_EQ(control<QLineEdit>(w, "min_pages")->text(), c.min_pages);
    engine.runs.clear();
    dialogs.messages.clear();
    // A drop replaces Module1::files before the checks run.
    drop(w, {input});
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(inputs_run(), QStringList({"book.pdf"}));
      EXPECT_EQ(dialogs.messages, QStringList({"Imposed file book_imposed.pdf created."}));
    } else {
      EXPECT_TRUE(engine.runs.empty());
      EXPECT_EQ(dialogs.messages, QStringList({c.refusal}));
      // The drop has replaced the job's files; the refusal touches nothing.
      EXPECT_EQ(Module1::files, QStringList({input}));
    }
    expect_at_rest(w);
    w->close();
    // Runs the deferred deletion of the closed window, so the next case's open() does not meet the
    // old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// "hor" member 1 is Ver and runs the "ver" engine. Clicking it in saddle stitch ticks Rotate Last
// Page, so the second job carries last_rotate.
TEST_F(BookletDriverTest, TheChosenDirectionRunsItsEngine) {
  centre_pin* w = open();
  const QString a = file("a.pdf");
  impose(w, {a});
  member<QRadioButton>(w, "hor", 1)->click();
  impose(w, {a});
  member<QRadioButton>(w, "hor", 0)->click();
  impose(w, {a});
  ASSERT_EQ(engine.runs.size(), 3u);
  EXPECT_EQ(engine.runs[0].engine, "hor");
  EXPECT_EQ(engine.runs[1].engine, "ver");
  EXPECT_TRUE(engine.runs[1].job.last_rotate);
  EXPECT_EQ(engine.runs[2].engine, "hor");
}

// One imposed file is named in the message, and the section details follow after "\r" when the
// engine gave any. Several files are counted, and each refusal shows the engine's message. The
// table also shows that a refused last file leaves out the count, while a last file imposed alone
// gets the one-file message.
TEST_F(BookletDriverTest, ResultMessagesCountTheFilesImposed) {
  const struct {
    const char* name;
    QStringList files;
    QStringList refuse;
    QString sec_details;
    QStringList messages;
  } cases[] = {
      {"one saddle-stitched file", {"a.pdf"}, {}, "", {"Imposed file a_imposed.pdf created."}},
      {"one file with sections",
       {"a.pdf"},
       {},
       "10x16,1x8,1x16",
       {"Imposed file a_imposed.pdf created.\rSection details : 10x16,1x8,1x16"}},
      {"three files", {"a.pdf", "b.pdf", "c.pdf"}, {}, "", {"3 files imposed."}},
      {"three files, the second refused",
       {"a.pdf", "b.pdf", "c.pdf"},
       {"b.pdf"},
       "",
       {"Sheet size is small.", "2 files imposed."}},
      {"three files, the last refused: no summary",
       {"a.pdf", "b.pdf", "c.pdf"},
       {"c.pdf"},
       "",
       {"Sheet size is small."}},
      {"three files, only the last imposed",
       {"a.pdf", "b.pdf", "c.pdf"},
       {"a.pdf", "b.pdf"},
       "8x16",
       {"Sheet size is small.", "Sheet size is small.",
        "Imposed file c_imposed.pdf created.\rSection details : 8x16"}},
  };
  // One window serves every case; only the engine's state and the message list are reset between
  // cases.
  centre_pin* w = open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList paths;
    for (const QString& f : c.files) paths << file(f);
    engine.runs.clear();
    // Files named here are refused by the fake engine, which then shows "Sheet size is small." and
    // writes no output.
    engine.refuse = c.refuse;
    engine.sec_details = c.sec_details;
    dialogs.messages.clear();
    impose(w, paths);
    EXPECT_EQ(inputs_run(), c.files);
    EXPECT_EQ(dialogs.messages, c.messages);
    expect_at_rest(w);
  }
}

// The second job's engine reports no details, so its message has no section line and the window's
// sec_details is empty again.
TEST_F(BookletDriverTest, SectionDetailsOfAnEarlierJobDoNotCarryOver) {
  centre_pin* w = open();
  const QString a = file("a.pdf");
  engine.sec_details = "10x16";
  impose(w, {a});
  engine.sec_details.clear();
  dialogs.messages.clear();
  impose(w, {a});
  EXPECT_EQ(dialogs.messages, QStringList({"Imposed file a_imposed.pdf created."}));
  EXPECT_TRUE(w->sec_details.isEmpty());
}

TEST_F(BookletDriverTest, TheViewerOpensOnlyTheOutputThisJobWrote) {
  centre_pin* w = open();
  // The preference that opens the output after a job.
  Module1::view_imposed = true;
  const QString a = file("a.pdf");
  const QString b = file("b.pdf");
  impose(w, {a, b});
  // With two files, only the last one's output is opened.
  EXPECT_EQ(dialogs.opened_with_default_app, QStringList({dir.file("b_imposed.pdf")}));

  // The last file refused: its older output stays, and is not opened.
  dialogs.opened_with_default_app.clear();
  // b's output from the previous job still exists and w->pdf_out still names it. The viewer stays
  // shut, so opening depends on this job having written the file.
  engine.refuse = {"b.pdf"};
  impose(w, {a, b});
  EXPECT_EQ(w->pdf_out, dir.file("b_imposed.pdf"));
  EXPECT_TRUE(QFileInfo::exists(w->pdf_out));
  EXPECT_TRUE(dialogs.opened_with_default_app.isEmpty());

  // With the preference off nothing is opened.
  Module1::view_imposed = false;
  engine.refuse.clear();
  impose(w, {a});
  EXPECT_TRUE(dialogs.opened_with_default_app.isEmpty());

  // No viewer could open it: after the result, the job says where the file
  // was written.
  expect_told_no_viewer(dialogs, [&] { impose(w, {file("e.pdf")}); }, dir.file("e_imposed.pdf"),
                        "Imposed file e_imposed.pdf created.");
}

// A drag of a PDF, with the extension in any case, turns the caption green and any other file
// turns it red. Entering a drag starts no job.
TEST_F(BookletDriverTest, TheCaptionColourFollowsADrag) {
  centre_pin* w = open();
  expect_drag_colours(w, {{{"/x/A.PDF"}, QColor(0, 255, 0)}, {{"/x/a.txt"}, QColor(255, 0, 0)}});
  EXPECT_TRUE(engine.runs.empty());
}

TEST_F(BookletDriverTest, DroppedFilesAreImposedInTheirOrder) {
  centre_pin* w = open();
  const QStringList dropped = {file("c.pdf"), file("a.PDF"), file("b.pdf")};
  // A drag enter comes before the drop, as in a real drag; drag_of builds a separate drag object
  // for each call.
  action_button(w)->simulateDragEnter(drag_of(dropped).get());
  action_button(w)->simulateDrop(drag_of(dropped).get());
  // Dropped files keep the order they were dropped in and are not sorted.
  EXPECT_EQ(Module1::files, dropped);
  EXPECT_EQ(inputs_run(), QStringList({"c.pdf", "a.PDF", "b.pdf"}));
  EXPECT_EQ(dialogs.messages, QStringList({"3 files imposed."}));
  expect_at_rest(w);
}

TEST_F(BookletDriverTest, TheOpenDialogChoosesTheFiles) {
  centre_pin* w = open();
  QStringList chosen;
  for (const char* name : {"e.pdf", "b.pdf", "d.pdf", "a.pdf", "c.pdf"}) chosen << file(name);
  // Each open dialog takes the next queued list, so the list is queued before the click.
  dialogs.chosen_files.push_back(chosen);
  action_button(w)->click();
  // A click with no drop asks for the files through the open dialog.
  expect_pdf_chooser(dialogs, "Select PDF files to be modified");
  EXPECT_EQ(inputs_run(), QStringList({"e.pdf", "b.pdf", "d.pdf", "a.pdf", "c.pdf"}));
  EXPECT_EQ(dialogs.messages, QStringList({"5 files imposed."}));

  // Cancelled: the earlier list stays and nothing runs.
  dialogs.chosen_files.push_back({});
  // The empty list stands for a cancelled dialog.
  action_button(w)->click();
  EXPECT_EQ(Module1::files, chosen);
  // Still the five runs of the first job.
  EXPECT_EQ(engine.runs.size(), 5u);
  expect_at_rest(w);
}

TEST_F(BookletDriverTest, WhileAJobRunsTheWindowTakesNoDropClickOrClose) {
  centre_pin* w = open();
  w->show();
  const QString first = file("first.pdf");
  const QString other = file("other.pdf");
  // Tries a drop or click with another file and a close through reject. Neither may start a job or
  // close the window while a job is busy.
  auto try_everything = [&] {
    expect_nothing_starts_or_closes(w, other);
    w->reject();
    EXPECT_FALSE(w->isClosed());
  };
  // Inside the engine run and inside the result message alike.
  engine.during_run = try_everything;
  // The second moment: the result message is shown while the job still counts as running.
  dialogs.on_message = [&](const QString&) { try_everything(); };
  // Afterwards only first.pdf has run, the open dialog was never used and the window is no longer
  // busy.
  impose(w, {first});
  EXPECT_EQ(inputs_run(), QStringList({"first.pdf"}));
  EXPECT_TRUE(dialogs.open_files_calls.empty());
  EXPECT_FALSE(w->jobRunning());
  EXPECT_FALSE(action_button(w)->isBusy());
  EXPECT_EQ(Module1::files, QStringList({first}));

  // Once the job is over the window closes again.
  dialogs.on_message = nullptr;
  // With the job over and no message hook left, close succeeds and takes the window's name out of
  // Module1::openwindows.
  w->close();
  EXPECT_TRUE(w->isClosed());
  EXPECT_FALSE(Module1::openwindows.contains("centre_pin"));
}

}  // namespace
