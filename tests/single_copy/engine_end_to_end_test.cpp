// From PDFs the tests make, through the single-copy engine on the real
// document object, to imposed PDFs that are parsed with qpdf and
// rendered with pdftoppm. The fixture pages mark their lower-left corner red
// and their upper-right corner blue, and carry their number as a label.
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sys/stat.h>

#include "common/module1.h"
#include "engine_support.h"
#include "platform/pdf/document.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/fixtures.h"
#include "support/imposed_pdf.h"
#include "support/shared_state.h"
#include "support/temp_dir.h"

namespace single {
namespace {

using namespace imposed_pdf;

constexpr double kA4W = 595.28, kA4H = 841.89;
constexpr int kDpi = 30;

class EndToEndTest : public testing_support::EngineRunTest<pdf::Document> {
 protected:
  void SetUp() override {
    EngineRunTest::SetUp();
    // A sheet of 2 x 2 A4 cells without marks; duplex in cut-and-stack
    // order as the window opens.
    job.pdf_in = in();
    job.sh_wd = job.prt_wd = "1190.55";
    job.sh_ht = job.prt_ht = "1683.78";
    job.duplex = true;
    job.cut_stack = true;
  }

  QString in(const QString& name = "in.pdf") const { return file(name); }
  QString out(const QString& name = "in_single.pdf") const { return file(name); }

  bool impose(const QString& path) {
    job.pdf_in = path;
    return run();
  }

  std::unique_ptr<pdf::Document> doc = pdf::MakeDocument();

 private:
  pdf::Document& document() override { return *doc; }
};

// The page numbers of a sheet's cells, bottom row first, each row from the
// left, 0 for an empty cell; cells of w x h from (left, bottom).
std::vector<int> cells_of(const Sheet& s, double left, double bottom, double w, double h, int cols,
                          int rows) {
  std::vector<int> cells(static_cast<std::size_t>(cols * rows), 0);
  for (const PlacedForm& f : s.forms) {
    const int c = static_cast<int>(std::lround((f.bounds.Left - left) / w));
    const int r = static_cast<int>(std::lround((f.bounds.Bottom - bottom) / h));
    if (c < 0 || c >= cols || r < 0 || r >= rows) return {};
    cells[static_cast<std::size_t>(r * cols + c)] = f.page;
  }
  return cells;
}

TEST_F(EndToEndTest, EveryPageLandsOnceInCutAndStackAndInPageOrder) {
  struct Case {
    const char* name;
    bool cut_stack;
    std::vector<std::vector<int>> sides;
  };
  const Case cases[] = {
      {"cut and stack", true, {{1, 5, 9, 0}, {6, 2, 0, 10}, {3, 7, 0, 0}, {8, 4, 0, 0}}},
      {"page order", false, {{1, 3, 5, 7}, {4, 2, 8, 6}, {9, 0, 0, 0}, {0, 10, 0, 0}}},
  };
  ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 10));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.messages.clear();
    dialogs.questions.clear();
    dialogs.answers = {true};
    job.cut_stack = c.cut_stack;
    ASSERT_TRUE(impose(in()));
    EXPECT_EQ(dialogs.questions, QStringList{"Add 6 pages at end and proceed ?"});
    EXPECT_TRUE(dialogs.messages.isEmpty());
    const std::vector<Sheet> sheets = read_sheets(out());
    ASSERT_EQ(sheets.size(), 4u);
    std::set<std::string> forms;
    for (std::size_t e = 0; e < 4; ++e) {
      SCOPED_TRACE("side " + std::to_string(e + 1));
      EXPECT_NEAR(sheets[e].width, 1190.55, 0.01);
      EXPECT_EQ(cells_of(sheets[e], 0, 0, kA4W, kA4H, 2, 2), c.sides[e]);
      for (const PlacedForm& f : sheets[e].forms) forms.insert(f.object);
    }
    EXPECT_EQ(forms.size(), 10u);  // each page imported once
  }
}

TEST_F(EndToEndTest, BacksInRegisterWithTheirFrontsUnderVariableGutters) {
  // Three columns of A4 with gaps 20 and 40 from a left margin of 30: the
  // back's cells lie where the front's lie once the sheet is turned over.
  job.sh_wd = "1900";
  job.prt_wd = "1900";
  job.columns = "3";
  job.rows = "1";
  job.xg = "20,40";
  job.left_margin = "30";
  job.cut_stack = false;
  ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 6));
  ASSERT_TRUE(impose(in()));
  EXPECT_TRUE(dialogs.messages.isEmpty());
  const std::vector<Sheet> sheets = read_sheets(out());
  ASSERT_EQ(sheets.size(), 2u);
  ASSERT_EQ(sheets[0].forms.size(), 3u);
  ASSERT_EQ(sheets[1].forms.size(), 3u);
  const double front[] = {30, 30 + kA4W + 20, 30 + 2 * kA4W + 60};
  for (int i = 0; i < 3; ++i) {
    const PlacedForm& f = sheets[0].forms[static_cast<std::size_t>(i)];
    EXPECT_EQ(f.page, 2 * i + 1);
    EXPECT_NEAR(f.bounds.Left, front[i], 0.01);
    // The page behind it, on the back: mirrored about the sheet's centre line.
    for (const PlacedForm& b : sheets[1].forms) {
      if (b.page != f.page + 1) continue;
      EXPECT_NEAR(b.bounds.Right, 1900 - f.bounds.Left, 0.01) << "page " << b.page;
      EXPECT_NEAR(b.bounds.Bottom, f.bounds.Bottom, 0.01);
    }
  }
  const Rendering back(out(), 2, kDpi);
  ASSERT_TRUE(back.ok());
  for (const PlacedForm& f : sheets[1].forms) expect_page(back, f.bounds, kLowerLeft, kA4W / 5);
}

TEST_F(EndToEndTest, TurnedGridOfA4OnTheOpeningSheet) {
  Module1::pref_unit = "mm";
  testing_support::opening_settings_in_mm(job);
  ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 4));
  ASSERT_TRUE(impose(in()));
  EXPECT_TRUE(dialogs.messages.isEmpty());
  const std::vector<Sheet> sheets = read_sheets(out());
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_NEAR(sheets[0].width, 907.09, 0.01);
  EXPECT_NEAR(sheets[0].height, 1346.46, 0.01);
  ASSERT_EQ(sheets[0].forms.size(), 2u);
  EXPECT_NEAR(sheets[0].forms[0].bounds.Left, 32.6, 0.01);
  EXPECT_NEAR(sheets[0].forms[0].bounds.Bottom, 77.95, 0.01);
  EXPECT_NEAR(sheets[0].forms[0].bounds.width(), kA4H, 0.01);
  // Fronts turned by 270 (lower-left corner at the cell's upper left), backs
  // by 90 (at its lower right).
  const Rendering front(out(), 1, kDpi), back(out(), 2, kDpi);
  for (const PlacedForm& f : sheets[0].forms) expect_page(front, f.bounds, kUpperLeft, kA4W / 5);
  for (const PlacedForm& f : sheets[1].forms) expect_page(back, f.bounds, kLowerRight, kA4W / 5);
}

TEST_F(EndToEndTest, RotatedAndCroppedPagesStandAsAViewerShowsThem) {
  // Crop boxes inside larger media boxes, the green band outside the crop
  // box; one cell per side, simplex.
  std::vector<fixtures::PageSpec> pages;
  const int rotations[] = {0, 90, 180, 270, -90};
  for (int r : rotations) {
    fixtures::PageSpec p;
    p.rotate = r;
    // Quarter-turned pages are stored on their side, so that every page
    // shows 300 x 400.
    p.media = r % 180 == 0 ? pdf::Rect{0, 0, 400, 500} : pdf::Rect{0, 0, 500, 400};
    p.crop = r % 180 == 0 ? pdf::Rect{50, 50, 350, 450} : pdf::Rect{50, 50, 450, 350};
    pages.push_back(p);
  }
  ASSERT_TRUE(fixtures::writePdf(in().toStdString(), pages));
  job.columns = "1";
  job.rows = "1";
  job.auto_rotate = false;
  job.duplex = false;
  ASSERT_TRUE(impose(in()));
  EXPECT_TRUE(dialogs.messages.isEmpty());
  const std::vector<Sheet> sheets = read_sheets(out());
  ASSERT_EQ(sheets.size(), 5u);
  // Where the red corner shows: as a viewer turns the page clockwise.
  const Corner red[] = {kLowerLeft, kUpperLeft, kUpperRight, kLowerRight, kLowerRight};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(rotations[i]);
    ASSERT_EQ(sheets[static_cast<std::size_t>(i)].forms.size(), 1u);
    const pdf::Rect cell = sheets[static_cast<std::size_t>(i)].forms[0].bounds;
    EXPECT_NEAR(cell.width(), 300, 0.01);
    EXPECT_NEAR(cell.height(), 400, 0.01);
    const Rendering r(out(), i + 1, kDpi);
    expect_page(r, cell, red[i], 60);
    EXPECT_FALSE(r.any(Colour::kGreen));  // nothing from outside the crop box
  }
}

TEST_F(EndToEndTest, TheJobLineIsEmbeddedAndCopyable) {
  const QString name = "Прайс (2) ;) Ελλάδα.pdf";
  job.job_desc = "Job [filename] [pageof] [date]";
  job.job_desc_size = "12";
  job.job_location = kBottomRight;
  job.sh_ht = "1800";
  job.prt_ht = "1683.78";
  ASSERT_TRUE(fixtures::writeUniform(in(name).toStdString(), 8));
  ASSERT_TRUE(impose(in(name)));
  EXPECT_EQ(result.pdf_out, out("Прайс (2) ;) Ελλάδα_single.pdf"));
  const QString imposed = out("Прайс (2) ;) Ελλάδα_single.pdf");
  ASSERT_EQ(read_sheets(imposed).size(), 2u);
  const std::string text = output_of("pdftotext", {imposed, "-"});
  const std::string date = Module1::current_date_string().toStdString();
  EXPECT_NE(text.find(("Job " + name.toStdString() + " 1 of 2 " + date)), std::string::npos)
      << text;
  EXPECT_NE(text.find(("Job " + name.toStdString() + " 2 of 2 " + date)), std::string::npos)
      << text;
  const std::string fonts = output_of("pdffonts", {imposed});
  EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("yes yes"), std::string::npos) << fonts;  // embedded, subset
}

TEST_F(EndToEndTest, MarksOnTheSheet) {
  job.sh_wd = "1400";
  job.prt_wd = "1300";
  job.sh_ht = "1900";
  job.prt_ht = "1800";
  job.cut_marks = true;
  job.bleed = "0";
  job.bleed_length = "20";
  job.bleed_offset = "5";
  job.sheet_centre = true;
  job.opa = true;
  job.s_margin = "10";
  job.t_margin = "10";
  job.opa_dia = "20";
  job.w_margin = "4";
  job.cut_mark_color = "0 1 1 0";
  ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 8));
  ASSERT_TRUE(impose(in()));
  EXPECT_TRUE(dialogs.messages.isEmpty());
  const std::vector<Sheet> sheets = read_sheets(out());
  ASSERT_EQ(sheets.size(), 2u);
  ASSERT_EQ(sheets[0].forms.size(), 4u);
  const pdf::Rect first = sheets[0].forms[0].bounds;
  EXPECT_NEAR(first.Left, (1400 - 2 * kA4W) / 2, 0.01);
  const Rendering r(out(), 2, 144);
  EXPECT_STREQ(colour_name(r.at(20.5, 20.5)), "black");      // OPA disc, lower left
  EXPECT_STREQ(colour_name(r.at(1379.5, 1879.5)), "black");  // OPA disc, upper right
  EXPECT_STREQ(colour_name(r.at(700, 30)), "red");           // sheet centre line, below the cells
  // A cut mark left of the lower-left cell, on its bottom trim line.
  EXPECT_STREQ(colour_name(r.at(first.Left - 15, first.Bottom)), "red");
}

// OPA marks of no size, 2 mm in from the sheet's corners, where the grid
// starts 2 mm from its left and bottom edges: no disc is written, and the
// job says that the marks were not printed.
TEST_F(EndToEndTest, OpaMarksOfNoSizeAreNotDrawnAndAreTold) {
  job.sh_wd = job.prt_wd = "1210";
  job.sh_ht = job.prt_ht = "1700";
  job.duplex = false;
  job.left_margin = job.bottom_margin = "5.67";
  job.opa = true;
  job.s_margin = job.t_margin = "5.67";
  job.opa_dia = "0";
  job.w_margin = "0";
  ASSERT_TRUE(fixtures::writeUniform(in().toStdString(), 8));
  ASSERT_TRUE(impose(in()));
  EXPECT_EQ(dialogs.messages,
            QStringList{"OPA marks at the corners of the sheet have no size and were not printed."});
  EXPECT_TRUE(no_disc_written(out(), 2, 5.67));
}

// The marks leave the placed pages as they are: a page that strokes rules
// without choosing a colour (the PDF default, black) prints them black in
// every cell, with red marks of every kind on the sheet, and wherever a page
// is drawn no state the sheet set is in force.
TEST_F(EndToEndTest, PagesAreDrawnFromAFreshStateWhateverMarksTheSheetCarries) {
  constexpr double kA5W = 419.53, kA5H = 595.28;
  struct Case {
    const char* name;
    std::function<void(SingleJob&)> set;
  };
  // clang-format off
  const Case cases[] = {
      {"cut and fold marks on every edge", [](SingleJob& j) {
         j.cut_marks = true; j.inner = true; j.fold_h = j.fold_v = "1"; j.bleed_length = "10"; }},
      {"equal-part lines", [](SingleJob& j) { j.sheet_centre = true; }},
      {"OPA", [](SingleJob& j) {
         j.opa = true; j.s_margin = j.t_margin = "10"; j.opa_dia = "20"; j.w_margin = "4"; }},
      {"L marks", [](SingleJob& j) {
         j.lmark = true; j.s_margin = j.t_margin = "10"; j.opa_dia = "20"; }},
      {"job description", [](SingleJob& j) { j.job_desc = "[filename] [pageof]"; }},
  };
  // clang-format on
  ASSERT_TRUE(fixtures::writeRuled(in().toStdString(), 8, kA5W, kA5H));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two by two A5 cells centred on the sheet, duplex, red marks.
    job = testing_support::plain_job(in());
    job.sh_wd = job.prt_wd = "1000";
    job.sh_ht = job.prt_ht = "1400";
    job.duplex = true;
    job.cut_mark_color = "0 1 1 0";
    c.set(job);
    dialogs.messages.clear();
    ASSERT_TRUE(impose(in()));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
    EXPECT_TRUE(pages_drawn_from_a_fresh_state(out()));
    EXPECT_TRUE(rules_print_black(out(), kA5W, kA5H));
  }
}

TEST_F(EndToEndTest, FailuresKeepTheOlderOutputAndLeaveNoPartialFile) {
  struct Case {
    const char* name;
    std::function<bool(const std::string&)> input;
    std::function<void()> settings;
    QStringList messages;  // the whole texts, or the start of one that ends in "\n"
  };
  auto a4_pages = [](int n) {
    return [n](const std::string& p) { return fixtures::writeUniform(p, n); };
  };
  auto no_change = [] {};
  // clang-format off
  const Case cases[] = {
      {"pages of different sizes",
       [](const std::string& p) {
         fixtures::PageSpec a, b;
         b.media = {0, 0, 600, 841.89};
         return fixtures::writePdf(p, {a, a, b, a});
       },
       no_change,
       {"Cannot impose pages with different page sizes. Please use Scale of Resize module to set "
        "it right."}},
      {"sheet size is small", a4_pages(4),
       [this] {
         job.sh_wd = "500";
         job.prt_wd = "500";
       },
       {"Sheet size is small."}},
      {"blank pages declined", a4_pages(3), [this] { dialogs.answers = {false}; }, {}},
      {"a damaged input",
       [](const std::string& p) { return writeAll(QString::fromStdString(p), "%PDF-1.4\ngarbage"); },
       no_change, {"Unable to read in.pdf\n"}},
      {"an encrypted input", [](const std::string& p) { return fixtures::writeEncrypted(p, "x"); },
       no_change, {"Unable to read in.pdf\n"}},
      {"a deep page tree entered below its root",
       [](const std::string& p) { return fixtures::writeTreeEnteredBelowItsRoot(p, 1100, 30000); },
       no_change,
       {"Unable to read in.pdf\nThe file \"in.pdf\" is damaged and cannot be read (the page tree "
        "is nested more than 1000 levels deep)."}},
      {"an input without pages", [](const std::string& p) { return fixtures::writeZeroPages(p); },
       no_change, {"in.pdf has no pages."}},
      {"an older output that cannot be replaced", a4_pages(8),
       [this] { chmod(QFile::encodeName(out()).constData(), 0444); },
       {"Unable to delete existing in_single.pdf\rI/O Error Code : 13"}},
      {"a page that cannot be imported",
       [](const std::string& p) { return fixtures::writeNestedForms(p, 2, 2000); },
       [this] { dialogs.answers = {true}; },
       {"Unable to read page 1 of in.pdf\nThe page draws on data nested more than 1000 "
        "levels deep, too deep to copy."}},
      {"a bleed of half the page where the cut marks stand", a4_pages(4),
       [this] {
         Module1::pref_unit = "in";
         job.sh_wd = job.prt_wd = "16.54";
         job.sh_ht = job.prt_ht = "23.39";
         job.cut_marks = true;
         job.bleed = "4.14";
       },
       {"The Bleed is too large: 4.14 in trimmed from the edges of pages of 8.27 x 11.69 in "
        "leaves nothing of them."}},
      {"pages of a millionth of a point",
       [](const std::string& p) {
         return fixtures::writeMediaBoxText(p, 4, "[0 0 0.000001 0.000001]");
       },
       no_change,
       {"Page 1 of in.pdf is too small to impose: it is 0.000001 x 0.000001 pt, and a page must "
        "be at least 1 pt each way."}},
      {"a sheet narrower than a point, in inches", a4_pages(4),
       [this] {
         Module1::pref_unit = "in";
         job.sh_wd = "0.01";
         job.sh_ht = job.prt_ht = "23.39";
       },
       {"The Sheet Size is too small: the sheet would be 0.01 x 23.39 in, and a PDF page must be "
        "at least 0.02 in each way."}},
      {"a sheet higher than any PDF page", a4_pages(4),
       [this] { job.sh_ht = job.prt_ht = "14400.01"; },
       {"The Sheet Size is too large: the sheet would be 1190.55 x 14400.01 pt, and a PDF page "
        "can be at most 14400 pt each way."}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();  // the job as it starts
    ASSERT_TRUE(writeAll(out(), "older output"));
    ASSERT_TRUE(c.input(in().toStdString()));
    c.settings();
    dialogs.messages.clear();
    EXPECT_FALSE(impose(in()));
    ASSERT_EQ(dialogs.messages.size(), c.messages.size());
    if (!c.messages.isEmpty() && c.messages[0].endsWith('\n')) {
      EXPECT_TRUE(dialogs.messages[0].startsWith(c.messages[0]))
          << dialogs.messages[0].toStdString();
    } else {
      EXPECT_EQ(dialogs.messages, c.messages);
    }
    EXPECT_EQ(readAll(out()), QByteArray("older output"));
    EXPECT_EQ(entriesOf(folder), (QStringList{"in.pdf", "in_single.pdf"}));
    chmod(QFile::encodeName(out()).constData(), 0644);
  }
}

}  // namespace
}  // namespace single
