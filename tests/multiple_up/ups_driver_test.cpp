// The job driver do_action: the size checks, the engine of the window's
// mode, the result messages, the reset of the action button, the viewing of
// the last output, and a window that takes no new input while a job runs.
#include <QFileInfo>
#include <QSignalBlocker>
#include <sys/stat.h>

#include "multiple_up/ups_window_support.h"
#include "support/fixtures.h"
#include "support/imposed_pdf.h"
#include "support/window_checks.h"

namespace {

using namespace ups_testing;

// The action button at rest: "Impose Pages" in black, no progress bar.
void expect_at_rest(ups* w) {
  EXPECT_EQ(action_button(w)->text(), "Impose Pages");
  EXPECT_EQ(action_button(w)->captionColor(), QColor(Qt::black));
  EXPECT_FALSE(action_button(w)->isProgressVisible());
  EXPECT_EQ(action_button(w)->progressValue(), 0);
}

class UpsDriverTest : public UpsJobTest {
 protected:
  // Runs a job on these files as a drop would.
  void impose(ups* w, const QStringList& files) {
    Module1::files = files;
    w->do_action();
  }
};

TEST_F(UpsDriverTest, AJobTakesEverySettingAsTheControlsHoldIt) {
  using multiple_up::UpsJob;
  // clang-format off
  const std::pair<const char*, QString UpsJob::*> texts[] = {
      {"sh_wd", &UpsJob::sh_wd},         {"sh_ht", &UpsJob::sh_ht},
      {"prt_wd", &UpsJob::prt_wd},       {"prt_ht", &UpsJob::prt_ht},
      {"bleed", &UpsJob::bleed},         {"bleed_length", &UpsJob::bleed_length},
      {"bleed_offset", &UpsJob::bleed_offset}, {"cut_mark_color", &UpsJob::cut_mark_color},
      {"fold_h", &UpsJob::fold_h},       {"fold_v", &UpsJob::fold_v},
      {"xg", &UpsJob::xg},               {"yg", &UpsJob::yg},
      {"columns", &UpsJob::columns},     {"rows", &UpsJob::rows},
      {"left_margin", &UpsJob::left_margin}, {"bottom_margin", &UpsJob::bottom_margin},
      {"s_margin", &UpsJob::s_margin},   {"t_margin", &UpsJob::t_margin},
      {"opa_dia", &UpsJob::opa_dia},     {"w_margin", &UpsJob::w_margin},
      {"job_desc", &UpsJob::job_desc},   {"job_desc_size", &UpsJob::job_desc_size}};
  // clang-format on
  // clang-format off
  const std::pair<const char*, bool UpsJob::*> boxes[] = {
      {"cut_marks", &UpsJob::cut_marks},     {"inner", &UpsJob::inner},
      {"auto_rotate", &UpsJob::auto_rotate}, {"centre_page", &UpsJob::centre_page},
      {"equal_margins", &UpsJob::equal_margins}, {"duplex", &UpsJob::duplex},
      {"flip_back", &UpsJob::flip_back},     {"head", &UpsJob::head},
      {"fill_blanks", &UpsJob::fill_blanks}, {"sheet_centre", &UpsJob::sheet_centre},
      {"opa", &UpsJob::opa},                 {"lmark", &UpsJob::lmark}};
  // clang-format on
  ups* w = open();
  int i = 0;
  for (const auto& [name, member] : texts) {
    auto* field = control<QLineEdit>(w, name);
    const QSignalBlocker quiet(field);
    field->setText(QString("text %1").arg(++i));
  }
  // Every other box flipped, without the interlocks.
  for (const auto& [name, member] : boxes) {
    auto* box = control<QCheckBox>(w, name);
    const QSignalBlocker quiet(box);
    if (++i % 2) box->setChecked(!box->isChecked());
  }
  w->pdf_in = "/in/job.pdf";
  const UpsJob job = w->read_job();
  EXPECT_EQ(job.pdf_in, "/in/job.pdf");
  for (const auto& [name, member] : texts)
    EXPECT_EQ(job.*member, control<QLineEdit>(w, name)->text()) << name;
  for (const auto& [name, member] : boxes)
    EXPECT_EQ(job.*member, control<QCheckBox>(w, name)->isChecked()) << name;
}

TEST_F(UpsDriverTest, SheetAndPrintSizeChecks) {
  struct Sizes {
    QString sh_wd, sh_ht, prt_wd, prt_ht;
    const char* message;  // empty: the job runs
  };
  const Sizes cases[] = {
      {"320.00", "475.00", "320.00", "475.00", ""},
      {"320.00", "475.00", "320.01", "450.00", "Improper Print area"},
      {"320.00", "475.00", "310.00", "475.50", "Improper Print area"},
      {"320.00", "475.00", "310.00", "", "Please specify Sheet size and Print area"},
      {"0", "475.00", "310.00", "450.00", "Please specify Sheet size and Print area"},
  };
  ups* w = open();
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
    }
  }
}

TEST_F(UpsDriverTest, TheModeChoosesTheEngine) {
  struct Mode {
    bool turn, tumble;
    const char* engine;
  };
  const Mode modes[] = {{false, false, "write_pdf"},
                        {true, false, "write_turn"},
                        {false, true, "write_tumble"},
                        {true, true, "write_turn"}};
  const QString in = file("in.pdf");
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.engine);
    engine.runs.clear();
    ups* w = reopen();
    // Set without the interlocks, which never leave both checked.
    const QSignalBlocker quiet_turn(control<QCheckBox>(w, "turn")),
        quiet_tumble(control<QCheckBox>(w, "tumble"));
    control<QCheckBox>(w, "turn")->setChecked(m.turn);
    control<QCheckBox>(w, "tumble")->setChecked(m.tumble);
    impose(w, {in});
    ASSERT_EQ(engine.runs.size(), 1u);
    EXPECT_EQ(engine.runs[0].engine, m.engine);
  }
}

TEST_F(UpsDriverTest, ResultMessages) {
  ups* w = open();
  engine.ocol = 2;
  engine.orow = 3;
  impose(w, {file("brochure.pdf")});
  impose(w, {file("a.pdf"), file("b.pdf"), file("c.pdf"), file("d.pdf")});
  EXPECT_EQ(dialogs.messages,
            QStringList(
                {"brochure_ups.pdf file created with 2 columns and 3 rows.", "4 files imposed."}));
  EXPECT_EQ(control<QLineEdit>(w, "pdf_file")->text(), "");
  EXPECT_EQ(Module1::files.size(), 4);
  expect_at_rest(w);
}

TEST_F(UpsDriverTest, ARefusedFileEndsTheJobAndResetsTheButton) {
  ups* w = open();
  const QStringList files = {file("one.pdf"), file("two.pdf"), file("three.pdf")};
  engine.refuse = {"two.pdf"};
  impose(w, files);
  ASSERT_EQ(engine.runs.size(), 2u);
  EXPECT_EQ(engine.runs[1].pdf_in, files[1]);
  // Only the engine's own message; no result.
  EXPECT_EQ(dialogs.messages, QStringList({"Sheet size is small."}));
  EXPECT_EQ(control<QLineEdit>(w, "pdf_file")->text(), "two.pdf");
  EXPECT_TRUE(QFileInfo::exists(dir.file("one_ups.pdf")));
  EXPECT_FALSE(QFileInfo::exists(dir.file("three_ups.pdf")));
  expect_at_rest(w);
}

TEST_F(UpsDriverTest, TheViewerOpensOnlyTheOutputThisJobWrote) {
  ups* w = open();
  Module1::view_imposed = true;
  impose(w, {file("a.pdf"), file("b.pdf")});
  EXPECT_EQ(dialogs.opened_with_default_app, QStringList({dir.file("b_ups.pdf")}));

  // A refused run keeps the older output of its input: it is not opened.
  const QString c = file("c.pdf");
  impose(w, {c});
  dialogs.opened_with_default_app.clear();
  engine.refuse = {"c.pdf"};
  impose(w, {c});
  EXPECT_EQ(w->pdf_out, dir.file("c_ups.pdf"));
  EXPECT_TRUE(QFileInfo::exists(w->pdf_out));
  EXPECT_TRUE(dialogs.opened_with_default_app.isEmpty());

  // Nor does a job that stops at an entry without a file.
  impose(w, {QString()});
  EXPECT_TRUE(dialogs.opened_with_default_app.isEmpty());

  // With the preference off nothing is opened.
  Module1::view_imposed = false;
  impose(w, {file("d.pdf")});
  EXPECT_TRUE(dialogs.opened_with_default_app.isEmpty());

  // No viewer could open it: after the result, the job says where the file
  // was written.
  engine.refuse.clear();
  expect_told_no_viewer(dialogs, [&] { impose(w, {file("e.pdf")}); }, dir.file("e_ups.pdf"),
                        "e_ups.pdf file created with ");
}

TEST_F(UpsDriverTest, WhileAJobRunsTheWindowTakesNoDropClickOrClose) {
  ups* w = open();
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
  EXPECT_FALSE(w->jobRunning());
  EXPECT_FALSE(w->isBusy());
  EXPECT_FALSE(action_button(w)->isBusy());
  EXPECT_EQ(Module1::files, QStringList({first}));

  // Once the job is over the window closes again.
  dialogs.on_message = nullptr;
  w->close();
  EXPECT_TRUE(w->isClosed());
}

TEST_F(UpsDriverTest, SomethingThatIsNoFileNeverReachesAnEngine) {
  ups* w = open();
  const QString fifo = dir.file("pipe.pdf");
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  dialogs.chosen_files.push_back({fifo});
  click(w, "action_button");
  EXPECT_TRUE(engine.runs.empty());
  EXPECT_EQ(dialogs.messages, QStringList({"pipe.pdf is a named pipe, not a PDF file."}));
  expect_at_rest(w);
}

// The real engines, through the window.
class UpsEngineThroughWindowTest : public UpsWindowTest {
 protected:
  void SetUp() override {
    UpsWindowTest::SetUp();
    Module1::pdfo = pdf::MakeDocument();
    Module1::default_font = "DejaVu Sans";
    input = dir.file("cards.pdf");
    ASSERT_TRUE(fixtures::writeUniform(input.toStdString(), 2, 100, 100));
  }
  QString input;
};

TEST_F(UpsEngineThroughWindowTest, ADroppedPdfIsImposedAndReported) {
  ups* w = open();
  emit action_button(w)->filesDropped({input});
  // 100 pt squares in the printable area of "Custom" less the cut-mark space.
  EXPECT_EQ(dialogs.messages,
            QStringList({"cards_ups.pdf file created with 8 columns and 12 rows."}));
  EXPECT_GT(QFileInfo(dir.file("cards_ups.pdf")).size(), 0);
  expect_at_rest(w);
}

// A preset the defaults file calls "custom" is the user's own sheet, not the
// built-in "Custom": the window opens on it and the job imposes on it.
TEST_F(UpsEngineThroughWindowTest, APresetNamedCustomImposesOnItsOwnSheet) {
  Module1::defaults_folder = dir.file("defaults.txt");
  ASSERT_TRUE(writeAll(Module1::defaults_folder, kPresetNamedCustomFile));
  Module1::scan_defaults();
  ups* w = open();
  EXPECT_EQ(control<QComboBox>(w, "set_names")->currentText(), "custom");
  EXPECT_EQ(fields_of(w),
            Fields({"100.00", "200.00", "95.00", "195.00", "0.00", "1.00", "1.00", "", ""}));
  emit action_button(w)->filesDropped({input});
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].startsWith("cards_ups.pdf file created with "))
      << dialogs.messages[0].toStdString();
  const std::vector<imposed_pdf::Sheet> sheets =
      imposed_pdf::read_sheets(dir.file("cards_ups.pdf"));
  ASSERT_FALSE(sheets.empty());
  EXPECT_NEAR(sheets[0].width, 100 * 72 / 25.4, 0.01);
  EXPECT_NEAR(sheets[0].height, 200 * 72 / 25.4, 0.01);
}

TEST_F(UpsEngineThroughWindowTest, TypedCountsBeyondWhatASheetHoldsAreRefused) {
  ups* w = open();
  control<QLineEdit>(w, "columns")->setText("10000000000000000");
  control<QLineEdit>(w, "rows")->setText("2");
  emit action_button(w)->filesDropped({input});
  EXPECT_EQ(dialogs.messages,
            QStringList({"The grid would hold too many cells: more than 1000000000 columns by 2 "
                         "rows make more than 2000000000 cells, and a sheet can hold at most "
                         "100000."}));
  EXPECT_FALSE(QFileInfo::exists(dir.file("cards_ups.pdf")));
  expect_at_rest(w);
}

}  // namespace
