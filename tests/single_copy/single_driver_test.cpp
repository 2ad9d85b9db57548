// Choosing and dropping the input PDFs of a single-copy job and the job
// driver do_action: the size checks, one engine run per file whatever the
// earlier files did, the result message, the reset of the action button, the
// viewing of the last output, and a window that takes no new input while a
// job runs.
#include <QDir>
#include <QSignalBlocker>
#include <QUrl>
#include <sys/stat.h>

#include "platform/pdf/document.h"
#include "single_copy/single_window_support.h"
#include "support/fixtures.h"
#include "support/window_checks.h"

namespace {

using namespace single_testing;

// The action button at rest: "Impose Single Copy", no progress bar.
void expect_at_rest(single_copy* w) {
  EXPECT_EQ(action_button(w)->text(), "Impose Single Copy");
  EXPECT_FALSE(action_button(w)->isProgressVisible());
  EXPECT_EQ(action_button(w)->progressValue(), 0);
  EXPECT_FALSE(w->isBusy());
  EXPECT_FALSE(action_button(w)->isBusy());
}

class SingleDriverTest : public SingleJobTest {
 protected:
  // Runs a job on these files as a drop would.
  void impose(single_copy* w, const QStringList& files) {
    Module1::files = files;
    w->do_action();
  }
};

TEST_F(SingleDriverTest, AJobTakesEverySettingAsTheControlsHoldIt) {
  using single::SingleJob;
  const std::pair<const char*, QString SingleJob::*> texts[] = {
      {"sh_wd", &SingleJob::sh_wd},
      {"sh_ht", &SingleJob::sh_ht},
      {"prt_wd", &SingleJob::prt_wd},
      {"prt_ht", &SingleJob::prt_ht},
      {"bleed", &SingleJob::bleed},
      {"bleed_length", &SingleJob::bleed_length},
      {"bleed_offset", &SingleJob::bleed_offset},
      {"cut_mark_color", &SingleJob::cut_mark_color},
      {"fold_h", &SingleJob::fold_h},
      {"fold_v", &SingleJob::fold_v},
      {"xg", &SingleJob::xg},
      {"yg", &SingleJob::yg},
      {"columns", &SingleJob::columns},
      {"rows", &SingleJob::rows},
      {"left_margin", &SingleJob::left_margin},
      {"bottom_margin", &SingleJob::bottom_margin},
      {"s_margin", &SingleJob::s_margin},
      {"t_margin", &SingleJob::t_margin},
      {"opa_dia", &SingleJob::opa_dia},
      {"w_margin", &SingleJob::w_margin},
      {"job_desc", &SingleJob::job_desc},
      {"job_desc_size", &SingleJob::job_desc_size}};
  // clang-format off
  const std::pair<const char*, bool SingleJob::*> boxes[] = {
      {"cut_marks", &SingleJob::cut_marks},     {"inner", &SingleJob::inner},
      {"auto_rotate", &SingleJob::auto_rotate}, {"centre_page", &SingleJob::centre_page},
      {"equal_margins", &SingleJob::equal_margins}, {"duplex", &SingleJob::duplex},
      {"flip_back", &SingleJob::flip_back},     {"cut_stack", &SingleJob::cut_stack},
      {"sheet_centre", &SingleJob::sheet_centre}, {"opa", &SingleJob::opa},
      {"lmark", &SingleJob::lmark}};
  // clang-format on
  single_copy* w = open();
  int i = 0;
  for (const auto& [name, member] : texts) {
    auto* field = control<QLineEdit>(w, name);
    const QSignalBlocker quiet(field);
    field->setText(QString("text %1").arg(++i));
  }
  for (int flip = 0; flip < 2; ++flip) {
    SCOPED_TRACE(flip);
    // Every other box flipped, without the interlocks.
    for (const auto& [name, member] : boxes) {
      auto* box = control<QCheckBox>(w, name);
      const QSignalBlocker quiet(box);
      if (++i % 2) box->setChecked(!box->isChecked());
    }
    control<QComboBox>(w, "job_location")->setCurrentIndex(flip);
    control<QCheckBox>(w, "auto_rotate")->setText(flip ? "Rotate" : "Auto Rotate");
    w->pdf_in = "/in/job.pdf";
    const SingleJob job = w->read_job();
    EXPECT_EQ(job.pdf_in, "/in/job.pdf");
    for (const auto& [name, member] : texts)
      EXPECT_EQ(job.*member, control<QLineEdit>(w, name)->text()) << name;
    for (const auto& [name, member] : boxes)
      EXPECT_EQ(job.*member, control<QCheckBox>(w, name)->isChecked()) << name;
    EXPECT_EQ(job.job_location, flip ? single::kBottomRight : single::kRightBottom);
    EXPECT_EQ(job.auto_rotate_caption, flip ? "Rotate" : "Auto Rotate");
  }
}

TEST_F(SingleDriverTest, SheetAndPrintSizeChecks) {
  struct Sizes {
    QString sh_wd, sh_ht, prt_wd, prt_ht;
    const char* message;  // empty: the job runs
  };
  const Sizes cases[] = {
      {"320.00", "475.00", "320.00", "475.00", ""},
      {"320.00", "475.00", "320.01", "450.00", "Improper Print area"},
      {"320.00", "475.00", "310.00", "475.50", "Improper Print area"},
      {"320.00", "475.00", "310.00", "", "Please specify Sheet size and Print area"},
      {"max", "475.00", "310.00", "450.00", "Please specify Sheet size and Print area"},
      {"320.00", "0", "310.00", "450.00", "Please specify Sheet size and Print area"},
  };
  single_copy* w = open();
  const QString in = file("in.pdf");
  for (const Sizes& c : cases) {
    SCOPED_TRACE(c.message);
    dialogs.messages.clear();
    engine.runs.clear();
    control<measure>(w, "sh_wd")->setText(c.sh_wd);
    control<measure>(w, "sh_ht")->setText(c.sh_ht);
    control<measure>(w, "prt_wd")->setText(c.prt_wd);
    control<measure>(w, "prt_ht")->setText(c.prt_ht);
    impose(w, {in});
    if (*c.message) {
      EXPECT_EQ(dialogs.messages, QStringList({c.message}));
      EXPECT_TRUE(engine.runs.empty());
    } else {
      EXPECT_EQ(engine.runs.size(), 1u);
      EXPECT_EQ(dialogs.messages, QStringList({"Imposed PDF in_single.pdf created."}));
    }
    expect_at_rest(w);
  }
}

TEST_F(SingleDriverTest, AFailedFileDoesNotStopTheJob) {
  struct Job {
    const char* what;
    QStringList files;
    QStringList refused;
    QStringList messages;  // the engine's and the summary, in order
  };
  // clang-format off
  const Job jobs[] = {
      {"one file", {"brochure.pdf"}, {}, {"Imposed PDF brochure_single.pdf created."}},
      {"three files", {"a.pdf", "b.pdf", "c.pdf"}, {}, {"3 files imposed for single copy."}},
      {"the middle one fails", {"a.pdf", "b.pdf", "c.pdf"}, {"b.pdf"},
       {"Sheet size is small.", "2 files imposed for single copy."}},
      {"only the last succeeds", {"a.pdf", "b.pdf", "c.pdf"}, {"a.pdf", "b.pdf"},
       {"Sheet size is small.", "Sheet size is small.", "Imposed PDF c_single.pdf created."}},
      {"the last fails: no summary", {"a.pdf", "b.pdf", "c.pdf"}, {"c.pdf"},
       {"Sheet size is small."}},
      {"a single failing file", {"a.pdf"}, {"a.pdf"}, {"Sheet size is small."}},
  };
  // clang-format on
  single_copy* w = open();
  for (const Job& j : jobs) {
    SCOPED_TRACE(j.what);
    QStringList paths;
    for (const QString& name : j.files) paths << file(name);
    dialogs.messages.clear();
    engine.runs.clear();
    engine.refuse = j.refused;
    // The caption is put back after every file, failed or not.
    QStringList captions_at_messages;
    dialogs.on_message = [&](const QString&) {
      captions_at_messages << action_button(w)->text() + " / " +
                                  control<QLineEdit>(w, "pdf_file")->text();
    };
    impose(w, paths);
    EXPECT_EQ(engine.inputs(), paths);
    EXPECT_EQ(dialogs.messages, j.messages);
    EXPECT_EQ(control<QLineEdit>(w, "pdf_file")->text(), "");
    EXPECT_EQ(w->pdf_out, dir.file(QFileInfo(paths.last()).completeBaseName() + "_single.pdf"));
    expect_at_rest(w);
    // Each message comes while its file is named, before the caption is reset.
    ASSERT_EQ(captions_at_messages.size(), j.messages.size());
    EXPECT_TRUE(captions_at_messages.last().endsWith(QFileInfo(paths.last()).fileName()));
    EXPECT_FALSE(captions_at_messages.last().startsWith("Impose Single Copy"));
  }
}

TEST_F(SingleDriverTest, TheViewerOpensOnlyAnOutputThisRunWrote) {
  single_copy* w = open();
  Module1::view_imposed = true;
  impose(w, {file("a.pdf"), file("b.pdf")});
  EXPECT_EQ(dialogs.opened_with_default_app, QStringList({dir.file("b_single.pdf")}));

  // The last file fails; an older output of it exists and stays unopened.
  dialogs.opened_with_default_app.clear();
  engine.refuse = {"b.pdf"};
  impose(w, {file("a.pdf"), file("b.pdf")});
  EXPECT_TRUE(QFileInfo::exists(dir.file("b_single.pdf")));
  EXPECT_TRUE(dialogs.opened_with_default_app.isEmpty());

  // A job that stops at an entry without a file opens nothing either.
  impose(w, {QString()});
  EXPECT_TRUE(dialogs.opened_with_default_app.isEmpty());
  EXPECT_TRUE(engine.runs.size() == 4u);

  // With the preference off nothing is opened.
  Module1::view_imposed = false;
  impose(w, {file("d.pdf")});
  EXPECT_TRUE(dialogs.opened_with_default_app.isEmpty());

  // No viewer could open it: after the result, the job says where the file
  // was written.
  engine.refuse.clear();
  expect_told_no_viewer(dialogs, [&] { impose(w, {file("e.pdf")}); }, dir.file("e_single.pdf"),
                        "Imposed PDF e_single.pdf created.");
}

TEST_F(SingleDriverTest, TheCaptionColourFollowsADrag) {
  single_copy* w = open();
  expect_drag_colours(w, {{{"/x/report.pdf"}, QColor(0, 255, 0)},
                          {{"/x/Report.PDF"}, QColor(0, 255, 0)},
                          {{"/x/scan.tif"}, QColor(255, 0, 0)},
                          {{"/x/README"}, QColor(255, 0, 0)}});
  // A drop turns it black again.
  action_button(w)->simulateDragEnter(drag_of({"/x/scan.tif"}).get());
  drop(w, {"/x/scan.tif"});
  EXPECT_EQ(action_button(w)->captionColor(), QColor(Qt::black));
  EXPECT_TRUE(engine.runs.empty());
}

TEST_F(SingleDriverTest, OnlyLocalRegularPdfFilesOfADropReachTheEngine) {
  single_copy* w = open();
  const QString folder = dir.file("folder.pdf");
  QDir().mkpath(folder);
  const QString fifo = dir.file("pipe.pdf");
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString good = file("good.pdf");
  const QString also = file("Also.PDF");
  const QString link = dir.file("link.pdf");
  ASSERT_TRUE(QFile::link(dir.file("gone.pdf"), link));

  auto drag = drag_of({good, folder, fifo, file("notes.txt"), dir.file("missing.pdf"), link, also});
  QList<QUrl> urls = drag->urls();
  urls << QUrl("https://example.com/remote.pdf");
  drag->setUrls(urls);
  action_button(w)->simulateDrop(drag.get());
  EXPECT_EQ(Module1::files, QStringList({good, also}));
  EXPECT_EQ(engine.inputs(), QStringList({good, also}));

  // A drop with nothing usable starts nothing and keeps the last list.
  engine.runs.clear();
  drop(w, {folder, fifo});
  EXPECT_TRUE(engine.runs.empty());
  EXPECT_EQ(Module1::files, QStringList({good, also}));
}

TEST_F(SingleDriverTest, MissingSizesStopDropAndClickBeforeAnythingHappens) {
  single_copy* w = open();
  control<measure>(w, "prt_ht")->setText("");
  expect_drop_and_click_stopped(w, dialogs, file("a.pdf"));
  EXPECT_TRUE(engine.runs.empty());
}

TEST_F(SingleDriverTest, TheOpenDialogStartsOnTheDesktopForPdfFiles) {
  expect_cancel_then_choice(open(), dialogs, engine,
                            "Select PDF files to be imposed for Single Copy",
                            {file("b.pdf"), file("a.pdf")});
  EXPECT_EQ(dialogs.messages, QStringList({"2 files imposed for single copy."}));
}

TEST_F(SingleDriverTest, WhileAJobRunsTheWindowTakesNoDropClickOrClose) {
  single_copy* w = open();
  w->show();
  const QString first = file("first.pdf");
  const QString other = file("other.pdf");
  auto try_everything = [&] { expect_nothing_starts_or_closes(w, other); };
  // Inside the engine run and inside the result message alike.
  engine.during_run = try_everything;
  dialogs.on_message = [&](const QString&) { try_everything(); };
  impose(w, {first});
  ASSERT_EQ(engine.runs.size(), 1u);
  EXPECT_EQ(engine.runs[0].pdf_in, first);
  EXPECT_TRUE(dialogs.open_files_calls.empty());
  expect_at_rest(w);
  EXPECT_EQ(Module1::files, QStringList({first}));

  // Once the job is over the window closes again.
  dialogs.on_message = nullptr;
  w->close();
  EXPECT_TRUE(w->isClosed());
}

TEST_F(SingleDriverTest, SomethingThatIsNoFileIsRefusedAndTheJobGoesOn) {
  single_copy* w = open();
  const QString fifo = dir.file("pipe.pdf");
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString good = file("good.pdf");
  impose(w, {fifo, good});
  EXPECT_EQ(engine.inputs(), QStringList({good}));
  EXPECT_EQ(dialogs.messages, QStringList({"pipe.pdf is a named pipe, not a PDF file.",
                                           "Imposed PDF good_single.pdf created."}));
  expect_at_rest(w);
}

// The real engine, through the window.
class SingleEngineThroughWindowTest : public SingleWindowTest {
 protected:
  void SetUp() override {
    SingleWindowTest::SetUp();
    Module1::pdfo = pdf::MakeDocument();
    Module1::default_font = "DejaVu Sans";
  }
};

TEST_F(SingleEngineThroughWindowTest, DroppedPdfsAreImposedOneAfterAnotherAndReported) {
  const QString poster = dir.file("poster.pdf");
  ASSERT_TRUE(fixtures::writeUniform(poster.toStdString(), 1, 2000, 2000));
  const QString cards = dir.file("cards.pdf");
  ASSERT_TRUE(fixtures::writeUniform(cards.toStdString(), 5, 100, 100));
  single_copy* w = open();
  dialogs.answers = {true};  // blank pages to fill the last sheet: yes
  emit action_button(w)->filesDropped({poster, cards});
  // The poster does not fit the sheet; the cards after it are still imposed.
  EXPECT_EQ(dialogs.messages,
            QStringList({"Sheet size is small.", "Imposed PDF cards_single.pdf created."}));
  ASSERT_EQ(dialogs.questions.size(), 1);
  EXPECT_TRUE(dialogs.questions[0].startsWith("Add "));
  EXPECT_TRUE(dialogs.questions[0].endsWith(" pages at end and proceed ?"));
  EXPECT_FALSE(QFileInfo::exists(dir.file("poster_single.pdf")));
  EXPECT_GT(QFileInfo(dir.file("cards_single.pdf")).size(), 0);
  EXPECT_EQ(w->pdf_out, dir.file("cards_single.pdf"));
  expect_at_rest(w);
}

}  // namespace
