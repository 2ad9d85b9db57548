// From PDFs the tests make, through the multiple-up window and the
// step-and-repeat engine on the real document object, to imposed PDFs that
// are parsed with qpdf and rendered with pdftoppm. The fixture pages mark
// their lower-left corner red and their upper-right corner blue.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "common/measure.h"
#include "common/module1.h"
#include "engine_support.h"
#include "multiple_up/ups.h"
#include "platform/pdf/document.h"
#include "platform/ui/drop_button.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/controls.h"
#include "support/fixtures.h"
#include "support/imposed_pdf.h"
#include "support/temp_dir.h"

namespace multiple_up {
namespace {

using namespace testing_support;
using namespace imposed_pdf;

// A4 in points, the size of the fixture pages unless a case gives a media box.
constexpr double kA4W = 595.28, kA4H = 841.89;
constexpr int kDpi = 30;

// Each test drives a multiple-up window with a fresh document object and a job folder inside a
// temporary directory. The messages the job shows are read from dialogs.
class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_shared_state("pt", 1.0);
    // The job works on Module1::pdfo, so each test starts with a new one and TearDown releases it.
    Module1::pdfo = pdf::MakeDocument();
    // The folder must exist before any fixture is written into it.
    QDir().mkpath(folder);
    // The sizes set below are 0.01 pt narrower than two A4 widths (1190.56) and exactly two A4
    // heights.
    window = ups::get();
    // A sheet of 2 x 2 A4 cells, no marks, front sides only.
    set(control<measure>(window, "sh_wd"), "1190.55");
    set(control<measure>(window, "sh_ht"), "1683.78");
    set(control<measure>(window, "prt_wd"), "1190.55");
    set(control<measure>(window, "prt_ht"), "1683.78");
    // These are unticked so that a test turns on only what it checks.
    control<QCheckBox>(window, "cut_marks")->setChecked(false);
    control<QCheckBox>(window, "duplex")->setChecked(false);
    control<QCheckBox>(window, "opa")->setChecked(false);
    control<QCheckBox>(window, "lmark")->setChecked(false);
    set(control<QLineEdit>(window, "job_desc"), "");
  }

  void TearDown() override {
    if (window) window->close();
    window = nullptr;
    // Deferred deletions posted while the window closed are carried out now. This happens before
    // the document object is reset and before a following SetUp builds a new window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Module1::pdfo.reset();
  }

  static void set(QLineEdit* field, const QString& text) { field->setText(text); }

  // Paths inside the job folder. The output takes the input's base name plus _ups, as cards.pdf
  // gives cards_ups.pdf below.
  QString in(const QString& name = "in.pdf") const { return folder + "/" + name; }
  QString out() const { return folder + "/in_ups.pdf"; }

  // Drops the input on the action button, as a user does.
  void impose(const QString& path) {
    // The signal is emitted directly and the tests read the output as soon as it returns, so the
    // whole job runs within this call.
    emit control<ui::DropButton>(window, "action_button")->filesDropped({path});
  }

  // The button is at rest after every job.
  void expect_button_at_rest() {
    // Caption and progress bar must be back at their idle state after failures as well as
    // successes.
    EXPECT_EQ(control<ui::DropButton>(window, "action_button")->text(), "Impose Pages");
    EXPECT_FALSE(control<ui::DropButton>(window, "action_button")->isProgressVisible());
    EXPECT_EQ(control<ui::DropButton>(window, "action_button")->progressValue(), 0);
  }

  // dir is declared before folder, so it is built first and folder can name a path inside it.
  TempDir dir;
  QString folder = dir.file("jobs");
  ui::ScriptedDialogs dialogs;
  ups* window = nullptr;
};

TEST_F(EndToEndTest, UprightGridTwoByTwoOneSheetPerPage) {
  ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 3));
  impose(in());
  EXPECT_EQ(dialogs.messages, QStringList{"in_ups.pdf file created with 2 columns and 2 rows."});
  expect_button_at_rest();

  const std::vector<Sheet> sheets = read_sheets(out());
  ASSERT_EQ(sheets.size(), 3u);
  std::set<std::string> forms;
  for (const Sheet& s : sheets) {
    EXPECT_NEAR(s.width, 1190.55, 0.01);
    EXPECT_NEAR(s.height, 1683.78, 0.01);
    ASSERT_EQ(s.forms.size(), 4u);  // one placement per cell
    for (const PlacedForm& f : s.forms) forms.insert(f.object);
  }
  // Each page imported once, whatever the number of cells.
  EXPECT_EQ(forms.size(), 3u);
  // The sheet is 0.01 pt narrower than two A4 widths, so the centred grid starts 0.005 pt left of
  // 0. The bottom margin is 0 because the height is exactly two A4 heights, which puts the fourth
  // cell, in row 2, at kA4H.
  const pdf::Rect first = sheets[0].forms[0].bounds;
  EXPECT_NEAR(first.Left, (1190.55 - 2 * kA4W) / 2, 0.01);
  EXPECT_NEAR(first.Bottom, 0, 0.01);
  EXPECT_NEAR(first.width(), kA4W, 0.01);
  EXPECT_NEAR(sheets[0].forms[3].bounds.Bottom, kA4H, 0.01);

  const Rendering r(out(), 2, kDpi);
  ASSERT_TRUE(r.ok());
  // Sheet 2 shows page 2 in each of its four cells, each upright with red at the lower left.
  for (const PlacedForm& f : sheets[1].forms) expect_page(r, f.bounds, kLowerLeft, kA4W / 5);
}

// A /Rotate that is no multiple of 90 is placed upright, and the job says so
// once, naming the first such page, before it reports what it made.
TEST_F(EndToEndTest, PagesWithAnOddRotationArePlacedUprightAndNamedOnce) {
  fixtures::PageSpec odd;
  odd.rotate = 45;
  ASSERT_TRUE(fixtures::writePdf(in().toStdString(), {fixtures::PageSpec{}, odd, odd}));
  impose(in());
  // Only page 2 is named, though page 3 has the same rotation, and the warning comes before the
  // result.
  EXPECT_EQ(dialogs.messages,
            (QStringList{"Page 2 of in.pdf has a rotation that is not a multiple of 90 degrees. "
                         "Pages with such a rotation are imposed upright (rotation 0).",
                         "in_ups.pdf file created with 2 columns and 2 rows."}));
  const std::vector<Sheet> sheets = read_sheets(out());
  ASSERT_EQ(sheets.size(), 3u);
  for (const Sheet& s : sheets) {
    ASSERT_EQ(s.forms.size(), 4u);
    // Each cell keeps the upright A4 size, so the 45 degree rotation is dropped rather than
    // turning the cell.
    EXPECT_NEAR(s.forms[0].bounds.width(), kA4W, 0.01);
    EXPECT_NEAR(s.forms[0].bounds.height(), kA4H, 0.01);
  }
  const Rendering r(out(), 2, kDpi);
  ASSERT_TRUE(r.ok());
  expect_page(r, sheets[1].forms[0].bounds, kLowerLeft, kA4W / 5);
}

TEST_F(EndToEndTest, TurnedGridOfA4OnA320By475MillimetreSheet) {
  // The fields below are read in millimetres, so 320 x 475 mm gives the 907.09 x 1346.46 pt sheet
  // of the arithmetic tests.
  Module1::pref_unit = "mm";
  set(control<measure>(window, "sh_wd"), "320.00");
  set(control<measure>(window, "sh_ht"), "475.00");
  set(control<measure>(window, "prt_wd"), "315.00");
  set(control<measure>(window, "prt_ht"), "450.00");
  // With 1 mm marks and offsets and an empty bleed, the printable area is 882.59 x 1265.27. The
  // turned grid then places its first cell at 32.6, 77.95, as GridTest traces.
  control<QCheckBox>(window, "cut_marks")->setChecked(true);
  set(control<measure>(window, "bleed"), "");
  set(control<measure>(window, "bleed_length"), "1.00");
  set(control<measure_n>(window, "bleed_offset"), "1.00");
  ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 1));
  impose(in());
  EXPECT_EQ(dialogs.messages, QStringList{"in_ups.pdf file created with 1 columns and 2 rows."});
  const std::vector<Sheet> sheets = read_sheets(out());
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_NEAR(sheets[0].width, 907.09, 0.01);
  EXPECT_NEAR(sheets[0].height, 1346.46, 0.01);
  ASSERT_EQ(sheets[0].forms.size(), 2u);
  EXPECT_NEAR(sheets[0].forms[0].bounds.Left, 32.6, 0.01);
  EXPECT_NEAR(sheets[0].forms[0].bounds.Bottom, 77.95, 0.01);
  // Turned, the cell is as wide as the A4 page is high.
  EXPECT_NEAR(sheets[0].forms[0].bounds.width(), kA4H, 0.01);
  // Turned a quarter: the page's top faces left, its lower-left corner lies
  // at the cell's lower right.
  const Rendering r(out(), 1, kDpi);
  for (const PlacedForm& f : sheets[0].forms) expect_page(r, f.bounds, kLowerRight, kA4W / 5);
}

TEST_F(EndToEndTest, DuplexBacksMirroredHeadToHeadAndFlipped) {
  // 1300 wide: front cells at 20 and 615.28, back cells mirrored from the right.
  set(control<measure>(window, "sh_wd"), "1300");
  set(control<measure>(window, "prt_wd"), "1300");
  set(control<measure>(window, "left_margin"), "20");
  control<QCheckBox>(window, "duplex")->setChecked(true);
  control<QCheckBox>(window, "flip_back")->setChecked(true);
  control<QCheckBox>(window, "head")->setChecked(true);
  ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 2));
  impose(in());
  EXPECT_EQ(dialogs.messages, QStringList{"in_ups.pdf file created with 2 columns and 2 rows."});
  const std::vector<Sheet> sheets = read_sheets(out());
  ASSERT_EQ(sheets.size(), 2u);
  ASSERT_EQ(sheets[1].forms.size(), 4u);
  // Front columns start at the left margin, 20 and 20 + 595.28 = 615.28. Back column 1 starts at
  // 1300 - 20 - 595.28 = 684.72, mirrored from the right edge.
  EXPECT_NEAR(sheets[0].forms[0].bounds.Left, 20, 0.01);
  EXPECT_NEAR(sheets[0].forms[1].bounds.Left, 20 + kA4W, 0.01);
  EXPECT_NEAR(sheets[1].forms[0].bounds.Left, 1300 - 20 - kA4W, 0.01);  // column 1 at the right
  EXPECT_NEAR(sheets[1].forms[1].bounds.Left, 1300 - 20 - 2 * kA4W, 0.01);

  // Front: row 2 head to head. Back: every cell flipped, so row 1 is turned
  // and row 2 (flipped twice) stands upright.
  const Rendering front(out(), 1, kDpi), back(out(), 2, kDpi);
  // Red at the upper right means the page is turned half round. i / 2 picks the row: forms 0 and 1
  // are row 1, forms 2 and 3 are row 2.
  const Corner front_rows[] = {kLowerLeft, kUpperRight}, back_rows[] = {kUpperRight, kLowerLeft};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    expect_page(front, sheets[0].forms[i].bounds, front_rows[i / 2], kA4W / 5);
    expect_page(back, sheets[1].forms[i].bounds, back_rows[i / 2], kA4W / 5);
  }
}

TEST_F(EndToEndTest, RotatedAndCroppedPagesStandAsAViewerShowsThem) {
  // Crop boxes 300 x 400 inside 400 x 500 media boxes, with the green band
  // outside the crop box; one cell per sheet.
  std::vector<fixtures::PageSpec> pages;
  // -90 names the same turn as 270, and both expect the red corner in the same place.
  const int rotations[] = {0, 90, 180, 270, -90};
  for (int r : rotations) {
    fixtures::PageSpec p;
    p.media = {0, 0, 400, 500};
    p.crop = pdf::Rect{50, 50, 350, 450};
    p.rotate = r;
    pages.push_back(p);
  }
  ASSERT_TRUE(fixtures::writePdf(in().toStdString(), pages));
  set(control<QLineEdit>(window, "columns"), "1");
  set(control<QLineEdit>(window, "rows"), "1");
  impose(in());
  // Only the result message is expected, since every rotation here is a multiple of 90.
  ASSERT_EQ(dialogs.messages.size(), 1);
  const std::vector<Sheet> sheets = read_sheets(out());
  ASSERT_EQ(sheets.size(), 5u);
  // Where the red corner shows: as a viewer turns the page clockwise.
  const Corner red[] = {kLowerLeft, kUpperLeft, kUpperRight, kLowerRight, kLowerRight};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(rotations[i]);
    ASSERT_EQ(sheets[i].forms.size(), 1u);
    const pdf::Rect cell = sheets[i].forms[0].bounds;
    // In C++ -90 % 180 is -90, not 0, so -90 also counts as a quarter turn and swaps the cell to
    // 400 x 300.
    const bool quarter = rotations[i] % 180 != 0;
    EXPECT_NEAR(cell.width(), quarter ? 400 : 300, 0.01);
    EXPECT_NEAR(cell.height(), quarter ? 300 : 400, 0.01);
    const Rendering r(out(), i + 1, kDpi);
    expect_page(r, cell, red[i], 60);
    EXPECT_FALSE(r.any(Colour::kGreen));  // nothing from outside the crop box
  }
}

TEST_F(EndToEndTest, MarksAndTheJobDescriptionOnTheSheet) {
  set(control<measure>(window, "sh_wd"), "1400");
  set(control<measure>(window, "prt_wd"), "1400");
  set(control<measure>(window, "sh_ht"), "1900");
  set(control<measure>(window, "prt_ht"), "1900");
  control<QCheckBox>(window, "centre_page")
      ->setChecked(true);  // also ticks the sheet centre mark and "Inner"
  control<QCheckBox>(window, "cut_marks")->setChecked(true);
  set(control<measure>(window, "bleed"), "0");
  set(control<measure>(window, "bleed_length"), "20");
  set(control<measure_n>(window, "bleed_offset"), "5");
  control<QCheckBox>(window, "opa")->setChecked(true);
  set(control<measure>(window, "s_margin"), "10");
  set(control<measure>(window, "t_margin"), "10");
  set(control<measure>(window, "opa_dia"), "20");
  set(control<measure>(window, "w_margin"), "4");
  set(control<QLineEdit>(window, "job_desc"), "Job [filename] [pageof] [date]");
  set(control<QLineEdit>(window, "job_desc_size"), "12");
  // The run depends on centre_page having ticked the sheet centre mark.
  ASSERT_TRUE(control<QCheckBox>(window, "sheet_centre")->isChecked());
  ASSERT_TRUE(fixtures::writeUniform(in("cards.pdf").toStdString(), 2));
  impose(in("cards.pdf"));
  EXPECT_EQ(dialogs.messages, QStringList{"cards_ups.pdf file created with 2 columns and 2 rows."});
  const QString imposed = folder + "/cards_ups.pdf";
  const std::vector<Sheet> sheets = read_sheets(imposed);
  ASSERT_EQ(sheets.size(), 2u);
  ASSERT_EQ(sheets[0].forms.size(), 4u);
  // Centred: every cell in the middle of its quarter of the sheet.
  EXPECT_NEAR(sheets[0].forms[0].bounds.Left, (700 - kA4W) / 2, 0.01);
  EXPECT_NEAR(sheets[0].forms[0].bounds.Bottom, (950 - kA4H) / 2, 0.01);

  // Sheet 2 is rendered at 144 dpi rather than kDpi for the probes of thin marks below.
  const Rendering r(imposed, 2, 144);
  EXPECT_STREQ(colour_name(r.at(20.5, 20.5)), "black");      // OPA disc, lower left
  EXPECT_STREQ(colour_name(r.at(1379.5, 1879.5)), "black");  // OPA disc, upper right
  // 700 is the sheet's middle, and 30 lies below the lowest cell, which starts at (950 - 841.89) /
  // 2 = 54.055.
  EXPECT_STREQ(colour_name(r.at(700, 30)), "black");         // sheet centre line, below the cells

  const std::string content = sheets[0].content;
  EXPECT_NE(content.find("0 0 0 0 k"), std::string::npos);  // the white rings
  // Text: copied out of the PDF as it was written, in an embedded font.
  const std::string text = output_of("pdftotext", {imposed, "-"});
  // [filename], [pageof] and [date] become the input name, the sheet number of the total, and the
  // current date string. Sheet 2 gives "2 of 2".
  EXPECT_NE(text.find("Job cards.pdf 2 of 2 " + Module1::current_date_string().toStdString()),
            std::string::npos)
      << text;
  const std::string fonts = output_of("pdffonts", {imposed});
  EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("yes yes"), std::string::npos) << fonts;  // embedded, subset
}

// OPA marks of no size, 2 mm in from the sheet's corners, where the grid
// starts 2 mm from its left and bottom edges: no disc is written (a fill of
// no area there would print as a dot on the page's corner), and the job says
// beside its result that the marks were not printed.
TEST_F(EndToEndTest, OpaMarksOfNoSizeAreNotDrawnAndAreTold) {
  set(control<measure>(window, "sh_wd"), "1210");
  set(control<measure>(window, "prt_wd"), "1210");
  set(control<measure>(window, "sh_ht"), "1700");
  set(control<measure>(window, "prt_ht"), "1700");
  set(control<measure>(window, "left_margin"), "5.67");
  set(control<measure>(window, "bottom_margin"), "5.67");
  control<QCheckBox>(window, "opa")->setChecked(true);
  set(control<measure>(window, "s_margin"), "5.67");
  set(control<measure>(window, "t_margin"), "5.67");
  set(control<measure>(window, "opa_dia"), "0");
  set(control<measure>(window, "w_margin"), "0");
  ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 2));
  impose(in());
  // The notice comes once for the two sheets, before the result.
  EXPECT_EQ(dialogs.messages,
            (QStringList{"OPA marks at the corners of the sheet have no size and were not printed.",
                         "in_ups.pdf file created with 2 columns and 2 rows."}));
  EXPECT_TRUE(no_disc_written(out(), 2, 5.67));
}

TEST_F(EndToEndTest, AStoredFontThatIsNotInstalledIsNamedOnceAndTheLineStillPrints) {
  // A font name that matches no installed font; the job text falls back to DejaVu Sans.
  Module1::default_font = "No Such Font";
  // Room for the line beside the cells.
  set(control<measure>(window, "sh_wd"), "1400");
  set(control<measure>(window, "prt_wd"), "1400");
  set(control<QLineEdit>(window, "job_desc"), "Job [pageof]");
  ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 3));
  impose(in());
  // Three sheets carry the line, yet the missing font is reported only once.
  EXPECT_EQ(dialogs.messages,
            (QStringList{"Unable to find the font No Such Font\nThe text is set in DejaVu Sans "
                         "instead.",
                         "in_ups.pdf file created with 2 columns and 2 rows."}));
  ASSERT_EQ(read_sheets(out()).size(), 3u);
  const std::string text = output_of("pdftotext", {out(), "-"});
  EXPECT_NE(text.find("Job 3 of 3"), std::string::npos) << text;
  EXPECT_NE(output_of("pdffonts", {out()}).find("DejaVuSans"), std::string::npos);

  // A stored Helvetica prints in its metric twin without a word.
  dialogs.messages.clear();
  Module1::default_font = "Helvetica";
  // The same input is imposed again, replacing in_ups.pdf.
  impose(in());
  EXPECT_EQ(dialogs.messages, QStringList{"in_ups.pdf file created with 2 columns and 2 rows."});
  EXPECT_NE(output_of("pdffonts", {out()}).find("NimbusSans-Regular"), std::string::npos);
}

TEST_F(EndToEndTest, RunDisplayAdvancesWhileTheJobRuns) {
  // Shown so that the button receives paint events while the job runs.
  window->show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(control<ui::DropButton>(window, "action_button")->isVisible());
  struct Seen {
    QString caption;
    bool bar;
    int value, maximum;
  };
  std::vector<Seen> seen;
  class PaintWatch : public QObject {
   public:
    PaintWatch(ui::DropButton* b, std::vector<Seen>& s) : b_(b), s_(s) {}
    // Records caption and progress state at each paint of the button. Returning false lets the
    // paint go ahead.
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint)
        s_.push_back(
            {b_->text(), b_->isProgressVisible(), b_->progressValue(), b_->progressMaximum()});
      return false;
    }
    ui::DropButton* b_;
    std::vector<Seen>& s_;
  } watch(control<ui::DropButton>(window, "action_button"), seen);
  control<ui::DropButton>(window, "action_button")->installEventFilter(&watch);
  ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 3));
  impose(in());
  // Removed before the checks, so that paints after the job, such as those during TearDown, add
  // nothing to seen.
  control<ui::DropButton>(window, "action_button")->removeEventFilter(&watch);

  auto saw = [&](const QString& caption, bool bar, int value) {
    return std::any_of(seen.begin(), seen.end(), [&](const Seen& s) {
      // The value is compared only while the bar is visible; phases without a bar match on caption
      // alone.
      return s.caption == caption && s.bar == bar && (!bar || s.value == value);
    });
  };
  EXPECT_TRUE(saw("Reading page sizes.", false, 0));
  // One progress step per page: values 1 to 3 for the three pages.
  for (int page = 1; page <= 3; ++page) EXPECT_TRUE(saw("Laying out pages.", true, page)) << page;
  EXPECT_TRUE(saw("Writing PDF.", false, 0));
  ASSERT_FALSE(seen.empty());
  // The last paint recorded shows the button back at rest.
  EXPECT_EQ(seen.back().caption, "Impose Pages");
  EXPECT_FALSE(seen.back().bar);
}

TEST_F(EndToEndTest, ASecondRunReplacesTheFirstOutput) {
  ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 1));
  impose(in());
  ASSERT_EQ(read_sheets(out()).size(), 1u);
  ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 2));
  impose(in());
  EXPECT_EQ(read_sheets(out()).size(), 2u);
  // The folder holds only the input and the one output, with nothing left over from either run.
  EXPECT_EQ(entriesOf(folder), (QStringList{"in.pdf", "in_ups.pdf"}));
}

TEST_F(EndToEndTest, FailuresKeepTheOlderOutputAndLeaveNoPartialFile) {
  struct Case {
    const char* name;
    std::function<bool(const std::string&)> input;
    std::function<void(ups*)> settings;
    QString message;  // the whole text, or its start when it ends in "\n"
  };
  auto a4_pages = [](int n) {
    return [n](const std::string& p) { return fixtures::writeUniform(p, n); };
  };
  auto no_change = [](ups*) {};
  // Each case feeds a bad input or setting. The job must show exactly one message and stop without
  // touching the older output.
  const Case cases[] = {
      {"sheet size is small", a4_pages(2),
       [](ups* w) {
         control<measure>(w, "sh_wd")->setText("500");
         control<measure>(w, "prt_wd")->setText("500");
         control<measure>(w, "sh_ht")->setText("500");
         control<measure>(w, "prt_ht")->setText("500");
       },
       "Sheet size is small."},
      {"duplex pages of different sizes",
       [](const std::string& p) {
         fixtures::PageSpec a, b;
         // 600 pt wide against the 595.28 of the default page, so the duplex pair differs in size.
         b.media = {0, 0, 600, 841.89};
         return fixtures::writePdf(p, {a, b});
       },
       [](ups* w) { control<QCheckBox>(w, "duplex")->setChecked(true); },
       "Pages 1 and 2 are of different sizes."},
      {"a damaged input",
       [](const std::string& p) {
         return writeAll(QString::fromStdString(p), "%PDF-1.4\ngarbage");
       },
       no_change, "Unable to read in.pdf\n"},
      {"an encrypted input", [](const std::string& p) { return fixtures::writeEncrypted(p, "x"); },
       no_change, "Unable to read in.pdf\n"},
      {"an input without pages", [](const std::string& p) { return fixtures::writeZeroPages(p); },
       no_change, "in.pdf has no pages."},
      {"a page without a media box",
       [](const std::string& p) {
         return writeAll(QString::fromStdString(p),
                         "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                         "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                         "3 0 obj << /Type /Page /Parent 2 0 R >> endobj\n"
                         "trailer << /Root 1 0 R >>\n%%EOF\n");
       },
       no_change, "Unable to read page 1 of in.pdf\nThe page has no readable media box."},
      {"a page tree 25,000 levels deep",
       [](const std::string& p) {
         std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>"};
         // The catalog is object 1, as its /Pages 2 0 R assumes. Nodes 2 to 25001 each have the
         // next as their only kid, and the page, object 25002, names 25001 as parent. That gives
         // 25000 levels against the 1000 in the message.
         const int depth = 25000;
         for (int n = 2; n < 2 + depth; ++n)
           bodies.push_back("<< /Type /Pages /Count 1 /Kids [" + std::to_string(n + 1) +
                            " 0 R] >>");
         bodies.push_back("<< /Type /Page /MediaBox [0 0 300 500] /Parent " +
                          std::to_string(depth + 1) + " 0 R >>");
         return fixtures::writeRaw(p, bodies);
       },
       no_change,
       "Unable to read in.pdf\nThe file \"in.pdf\" is damaged and cannot be read (the page tree "
       "is nested more than 1000 levels deep)."},
      {"a deep page tree entered below its root",
       [](const std::string& p) { return fixtures::writeTreeEnteredBelowItsRoot(p, 1100, 30000); },
       no_change,
       "Unable to read in.pdf\nThe file \"in.pdf\" is damaged and cannot be read (the page tree "
       "is nested more than 1000 levels deep)."},
      {"a /Parent loop that hides the media box",
       [](const std::string& p) {
         // The page's /Parent is 4, and 4 names itself as parent. Climbing for an inherited media
         // box therefore never reaches node 2, which holds it.
         return fixtures::writeRaw(
             p, {"<< /Type /Catalog /Pages 2 0 R >>",
                 "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 300 500] >>",
                 "<< /Type /Page /Parent 4 0 R >>", "<< /Type /Pages /Parent 4 0 R >>"});
       },
       no_change,
       "Unable to read page 1 of in.pdf\nThe page tree loops back on itself (a /Parent leads back "
       "to a node it came from)."},
      {"an older output that cannot be replaced", a4_pages(1),
       [this](ups*) { chmod(QFile::encodeName(out()).constData(), 0444); },
       "Unable to delete existing in_ups.pdf\rI/O Error Code : 13"},
      {"a page that cannot be imported",
       [](const std::string& p) { return fixtures::writeNestedForms(p, 2, 2000); }, no_change,
       "Unable to read page 1 of in.pdf\nThe page draws on data nested more than 1000 "
       "levels deep, too deep to copy."},
      {"a bleed of half the page where the cut marks stand", a4_pages(2),
       [](ups* w) {
         control<QCheckBox>(w, "cut_marks")->setChecked(true);
         // 297.64 is half of 595.28, so trimming it from both side edges leaves zero width.
         control<measure>(w, "bleed")->setText("297.64");
       },
       "The Bleed is too large: 297.64 pt trimmed from the edges of pages of 595.28 x 841.89 pt "
       "leaves nothing of them."},
      {"pages of no height",
       [](const std::string& p) { return fixtures::writeMediaBoxText(p, 2, "[0 0 300 0]"); },
       no_change,
       "Page 1 of in.pdf is too small to impose: it is 300 x 0 pt, and a page must be at least "
       "1 pt each way."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // TearDown and SetUp rebuild the window and the document. dialogs, dir and folder stay for the
    // whole test.
    TearDown();  // a fresh window for each case
    SetUp();
    // The older output is written before the input and settings, so each case can show it
    // survives.
    ASSERT_TRUE(writeAll(out(), "older output"));
    ASSERT_TRUE(c.input(in().toStdString()));
    c.settings(window);
    // The case's messages are expected on this instance, made after the fresh window.
    ui::ScriptedDialogs shown;
    impose(in());
    ASSERT_EQ(shown.messages.size(), 1);
    // A message ending in a newline is matched as a prefix, and the rest of the shown text is left
    // unchecked.
    if (c.message.endsWith('\n'))
      EXPECT_TRUE(shown.messages[0].startsWith(c.message)) << shown.messages[0].toStdString();
    else
      EXPECT_EQ(shown.messages[0], c.message);
    EXPECT_EQ(readAll(out()), QByteArray("older output"));
    // No partial file is left beside the input and the older output.
    EXPECT_EQ(entriesOf(folder), (QStringList{"in.pdf", "in_ups.pdf"}));
    expect_button_at_rest();
    // Makes the output writable again after the read-only case, so the next case can overwrite it
    // with its own older output.
    chmod(QFile::encodeName(out()).constData(), 0644);
  }
}

}  // namespace
}  // namespace multiple_up
