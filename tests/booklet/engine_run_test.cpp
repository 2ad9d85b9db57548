// Booklet runs on the recording document: the frame's phases and captions,
// the page-size check, the blank-page question, refusals, and what reaches
// the document object.
#include <QDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "booklet/booklet_job.h"
#include "platform/pdf/recording_document.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/marks_clear.h"
#include "support/print_qt.h"
#include "support/shared_state.h"
#include "support/temp_dir.h"
#include "support/uncopyable_page.h"

namespace booklet {
namespace {

class RecordingDisplay : public BookletRunDisplay {
 public:
  std::vector<std::string> captions;
  std::vector<qint64> values;  // progress values while the bar shows
  qint64 maximum = 0;
  bool shown = false, ever_shown = false;
  void set_caption(const QString& caption) override { captions.push_back(caption.toStdString()); }
  void set_progress_maximum(qint64 m) override { maximum = m; }
  void set_progress_value(qint64 v) override {
    if (shown) values.push_back(v);
  }
  void set_progress_visible(bool visible) override {
    shown = visible;
    ever_shown = ever_shown || visible;
  }
};

class BookletRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_shared_state("pt", 1.0);
    QDir().mkpath(folder);
    job.pdf_in = folder + "/book.pdf";
  }

  bool run(bool hor = true) {
    return hor ? write_pdf_hor(job, doc, display, result)
               : write_pdf_ver(job, doc, display, result);
  }

  void pages(int n, double w = 600, double h = 800) {
    doc.SetInputPages(std::vector<pdf::FakePage>(n, pdf::FakePage{{0, 0, w, h}}));
  }

  // A refused run: no file written, the document object freed last.
  void expect_refused() {
    EXPECT_EQ(doc.CountOf("CloseFile"), 0);
    ASSERT_FALSE(doc.CallNames().empty());
    EXPECT_EQ(doc.CallNames().back(), "FreePDF");
  }

  TempDir dir;
  QString folder = dir.file("jobs");
  ui::ScriptedDialogs dialogs;
  pdf::RecordingDocument doc;
  RecordingDisplay display;
  BookletResult result;
  BookletJob job;
};

TEST_F(BookletRunTest, AFontNotInstalledIsNamedOncePerJob) {
  Module1::default_font = "No Such Font";
  doc.StandIn("No Such Font", "DejaVu Sans");
  job.cut_marks = true;  // the slug line
  pages(16);
  ASSERT_TRUE(run());
  EXPECT_EQ(doc.CountOf("SetFont"), 8);
  EXPECT_EQ(
      dialogs.messages,
      QStringList{"Unable to find the font No Such Font\nThe text is set in DejaVu Sans instead."});
}

TEST_F(BookletRunTest, PhasesCaptionsAndOutput) {
  pages(16);
  ASSERT_TRUE(run());
  EXPECT_EQ(result.pdf_out, folder + "/book_imposed.pdf");
  EXPECT_EQ(doc.OutputPath(), (folder + "/book_imposed.pdf").toStdString());
  EXPECT_TRUE(doc.Closed());
  EXPECT_EQ(display.captions, (std::vector<std::string>{"Checking page sizes.", "Laying out pages.",
                                                        "Writing imposed PDF"}));
  EXPECT_EQ(doc.Pages().size(), 8u);
  EXPECT_EQ(result.sec_details, "");
  // Every page is imported once.
  EXPECT_EQ(doc.CountOf("ImportPage"), 16);
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_TRUE(dialogs.questions.isEmpty());
}

// The booklet window shows no bar on a short job; a long one (thousands of
// pages) shows it, moving as the sheet sides are written, and puts it away.
TEST_F(BookletRunTest, OnlyALongJobShowsTheBarMoving) {
  pages(16);
  ASSERT_TRUE(run());
  EXPECT_FALSE(display.ever_shown);

  pages(5000, 10, 10);
  ASSERT_TRUE(run());
  EXPECT_TRUE(display.ever_shown);
  EXPECT_FALSE(display.shown);
  EXPECT_GT(display.maximum, 30);
  ASSERT_GT(display.values.size(), 30u);
  EXPECT_TRUE(std::is_sorted(display.values.begin(), display.values.end() - 1));
  EXPECT_EQ(display.values.end()[-2], display.maximum - 1);
}

TEST_F(BookletRunTest, PagesOfDifferentSizesAreRefused) {
  struct Case {
    const char* name;
    std::vector<pdf::FakePage> pages;
    bool accepted;
    int pages_read;  // pages whose boxes were read before the refusal
  };
  const pdf::Rect portrait{0, 0, 595, 842};
  // clang-format off
  const Case cases[] = {
      {"one point larger both ways", {{portrait}, {{0, 0, 596, 843}}}, true, 2},
      {"half a point more", {{portrait}, {{0, 0, 596.5, 842}}}, false, 2},
      {"each compared with page 1", {{portrait}, {{0, 0, 595.6, 842}}, {{0, 0, 596.2, 842}},
                                     {portrait}}, false, 3},
      {"landscape turned by 90", {{portrait}, {{0, 0, 842, 595}, {}, {}, {}, {}, 90}}, true, 2},
      {"landscape turned by 180", {{portrait}, {{0, 0, 842, 595}, {}, {}, {}, {}, 180}}, false, 2},
      {"crop box narrower than a point: media box", {{portrait}, {portrait, pdf::Rect{0, 0, 0.5, 842}}},
       true, 2},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    dialogs.messages.clear();
    doc.SetInputPages(c.pages);
    job.before_last = true;  // no question for the blank pages
    EXPECT_EQ(run(), c.accepted);
    EXPECT_EQ(doc.CountOf("GetInOrientation"), c.pages_read);
    if (c.accepted) continue;
    EXPECT_EQ(dialogs.messages, QStringList{"Cannot impose files with different page sizes. Use "
                                            "Resize module to make all pages the same size."});
    EXPECT_EQ(display.captions.back(), "Checking page sizes.");
    expect_refused();
  }
}

TEST_F(BookletRunTest, BlankPageQuestion) {
  pages(13);
  // "No": the job ends without a message and without output.
  dialogs.answers = {false};
  result.sec_details = "earlier";
  EXPECT_FALSE(run());
  EXPECT_EQ(dialogs.questions, QStringList{"Add 3 blank pages at the end and proceed ?"});
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_EQ(result.sec_details, "earlier");
  EXPECT_EQ(doc.CountOf("Append"), 0);
  expect_refused();

  // "Yes": the blank slots stay empty.
  doc.ClearRecord();
  dialogs.answers = {true};
  ASSERT_TRUE(run());
  EXPECT_EQ(doc.Pages().size(), 8u);
  EXPECT_EQ(doc.Placements().size(), 13u);
  EXPECT_EQ(doc.PlacementsOnPage(1).size(), 1u);  // "0,1"
  EXPECT_EQ(result.sec_details, "");

  // Sewn sections: the details for the driver's message.
  doc.ClearRecord();
  pages(170);
  job.sec_pages = "16";
  job.min_pages = "8";
  job.odd_sec_no = "1";
  dialogs.answers = {true};
  ASSERT_TRUE(run());
  EXPECT_EQ(dialogs.questions.back(), "Add 6 blank pages at the end and proceed ?");
  EXPECT_EQ(result.sec_details, "11x16");
  EXPECT_EQ(doc.Pages().size(), 88u);
}

TEST_F(BookletRunTest, BlanksBeforeTheLastPageKeepItsTurn) {
  std::vector<pdf::FakePage> input(13, pdf::FakePage{{0, 0, 600, 800}});
  input[12] = pdf::FakePage{{0, 0, 800, 600}, {}, {}, {}, {}, 90};
  doc.SetInputPages(input);
  job.before_last = true;
  ASSERT_TRUE(run());
  EXPECT_TRUE(dialogs.questions.isEmpty());
  // Side 0 is "13,1": page 13 turned back by its own /Rotate.
  const std::vector<pdf::Call> turns = doc.CallsNamed("RotateTemplate");
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_EQ(turns[0].page, 1);
  EXPECT_EQ(turns[0].args[1], 90);
  const std::vector<pdf::Placement> first = doc.PlacementsOnPage(1);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].source_page, 13);
  EXPECT_EQ(first[1].source_page, 1);
}

TEST_F(BookletRunTest, RefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    int pages;
    BookletJob changes;
    QString message;
    double page_w = 600, page_h = 800;
    QString unit = "pt";
  };
  // clang-format off
  const Case cases[] = {
      {"section size 0", 16, {.sec_pages = "0"}, "Pages per section should be in multiples of 4."},
      {"shorter than one section", 6, {.sec_pages = "16", .min_pages = "4", .odd_sec_no = "1"},
       "The odd sections cannot stand before the last 1 sections: there are 0 full sections of "
       "16 pages."},
      {"custom sections beyond the pages", 40, {.custom_sec = "99999999x4"},
       "Custom Sections \"99999999x4\" need more than the 40 pages of the file."},
      {"custom section of a negative size", 40, {.custom_sec = "1x-4,1x8"},
       "Pages/Section should be in multiples of 4."},
      {"creep reaching the page width", 16, {.thick = "200"},
       "The Creep Value is too large: the innermost sheet would creep 600 pt, and its pages are "
       "600 pt across."},
      {"creep reaching the page height, Ver", 16, {.hor = false, .thick = "-400"},
       "The Creep Value is too large: the innermost sheet would creep 1200 pt, and its pages are "
       "800 pt across."},
      {"creep reaching what Centre leaves of the page", 16,
       {.bleed = "250", .centre_bleed = true, .thick = "120"},
       "The Creep Value is too large: the innermost sheet would creep 360 pt, and its pages are "
       "350 pt across once Centre cuts the bleed."},
      {"creep named as the window shows it", 40, {.thick = "33.33"},
       "The Creep Value is too large: the innermost sheet would creep 299.97 pt, and its pages "
       "are 290 pt across.", 290, 800},
      {"creep named in the window's unit", 16, {.thick = "100"},
       "The Creep Value is too large: the innermost sheet would creep 300 mm, and its pages are "
       "211.67 mm across.", 600, 800, "mm"},
      // Centre trims the bleed at the spine as well as at the outer edge.
      {"centre bleed of half the page width", 16, {.bleed = "300", .centre_bleed = true},
       "The Bleed is too large: 300 pt trimmed from the edges of pages of 600 x 800 pt leaves "
       "nothing of them."},
      {"centre bleed just under the page width", 16, {.bleed = "599", .centre_bleed = true},
       "The Bleed is too large: 599 pt trimmed from the edges of pages of 600 x 800 pt leaves "
       "nothing of them."},
      {"centre bleed beyond the page height, Ver", 16,
       {.hor = false, .bleed = "-900", .centre_bleed = true},
       "The Bleed is too large: 900 pt trimmed from the edges of pages of 600 x 800 pt leaves "
       "nothing of them."},
      {"a bleed of half the page height where the cut marks stand", 16,
       {.cut_marks = true, .bleed = "400"},
       "The Bleed is too large: 400 pt trimmed from the edges of pages of 600 x 800 pt leaves "
       "nothing of them."},
      {"a bleed of half the page width across the spine, Ver", 16,
       {.hor = false, .cut_marks = true, .bleed = "300"},
       "The Bleed is too large: 300 pt trimmed from the edges of pages of 600 x 800 pt leaves "
       "nothing of them."},
      {"pages of no size", 16, {},
       "Page 1 of book.pdf is too small to impose: it is 0 x 0 pt, and a page must be at least "
       "1 pt each way.", 0, 0},
      {"pages of no height", 16, {},
       "Page 1 of book.pdf is too small to impose: it is 600 x 0 pt, and a page must be at "
       "least 1 pt each way.", 600, 0},
      {"pages of a millionth of a point", 16, {},
       "Page 1 of book.pdf is too small to impose: it is 0.000001 x 0.000001 pt, and a page must "
       "be at least 1 pt each way.", 0.000001, 0.000001},
      {"pages narrower than a point, in inches", 16, {},
       "Page 1 of book.pdf is too small to impose: it is 0.004 x 11.11 in, and a page must be at "
       "least 0.0139 in each way.", 0.3, 800, "in"},
      {"pages higher than any PDF page", 16, {},
       "Page 1 of book.pdf is too large to impose: it is 600 x 99999999999999991611392 pt, and a "
       "page must be at most 14400 pt each way.", 600, 1e23},
      {"a pair wider than any PDF page", 16, {},
       "The page pair is too large: the sheet would be 16000 x 800 pt, and a PDF page can be at "
       "most 14400 pt each way.", 8000, 800},
      {"a pair made too large by the Extra Space, Ver", 16, {.hor = false, .extra = "300"},
       "The page pair with the Extra Space is too large: the sheet would be 1200 x 14800 pt, and "
       "a PDF page can be at most 14400 pt each way.", 600, 7100},
      {"a pair made too large by the cut marks' margin", 16, {.cut_marks = true},
       "The page pair with the cut marks is too large: the sheet would be 14402 x 822 pt, and a "
       "PDF page can be at most 14400 pt each way.", 7190, 800},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    dialogs.messages.clear();
    Module1::pref_unit = c.unit;
    pages(c.pages, c.page_w, c.page_h);
    job = c.changes;
    job.pdf_in = folder + "/book.pdf";
    dialogs.answers = {true};
    EXPECT_FALSE(run(job.hor));
    EXPECT_EQ(dialogs.messages, QStringList{c.message});
    EXPECT_EQ(doc.CountOf("Append"), 0);
    expect_refused();
  }
}

// A slug line that does not lie wholly on a sheet side is left out there,
// and the job says so once beside its result: on every side, or on how many.
// With the recording document's 3.5 points a character, a Ver sheet of pages
// 600 wide leaves the line room for 172 characters, of which
// "     Section : 1   Sheet : 1" takes 28, and 29 from sheet 10 on.
TEST_F(BookletRunTest, ASlugLineOffTheSheetIsLeftOutAndToldOnce) {
  struct Case {
    const char* name;
    int description;  // characters
    std::size_t written;
    QString notice;
  };
  const Case cases[] = {
      {"on every side", 200, 0, "The slug line does not fit within the sheet and was not printed."},
      {"only sheet 10, one character longer", 144, 9,
       "The slug line does not fit within the sheet on 1 of 10 sheet sides and was not printed "
       "there."},
      {"on none", 143, 10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    dialogs.messages.clear();
    pages(20);
    job.hor = false;
    job.cut_marks = true;
    job.desc = QString(c.description, 'x');
    ASSERT_TRUE(run(false));
    EXPECT_EQ(doc.Pages().size(), 10u);
    EXPECT_EQ(doc.Texts().size(), c.written);
    const bool sheet_10 = std::any_of(doc.Texts().begin(), doc.Texts().end(), [](const auto& t) {
      return t.text.find("Sheet : 10") != std::string::npos;
    });
    EXPECT_EQ(sheet_10, c.written == 10);
    EXPECT_EQ(dialogs.messages, c.notice.isEmpty() ? QStringList{} : QStringList{c.notice});
  }
}

// External cut marks stand the Extra Space out from the pair: with none
// they lie along the pages' edges, where their stroke would print on the
// pages, and are left out; a blank page the job adds is a page of the
// booklet, and they keep clear of it as well. The job says so once, for all
// of them or for those left out where creep moved the pages of the inner
// sheet off the pair's corners.
TEST_F(BookletRunTest, ExternalCutMarksOnThePagesAreLeftOutAndToldOnce) {
  struct Case {
    const char* name;
    bool hor;
    int pages;
    const char* extra;
    const char* creep;
    std::size_t drawn;  // external cut marks drawn, pieces counted
    QString notice;
  };
  const QString all = "External cut marks would print on the pages and were not printed.";
  const QString some = "Some external cut marks would print on the pages and were not printed.";
  const Case cases[] = {
      {"Hor, no extra space", true, 4, "0", "0", 0, all},
      {"Ver, no extra space", false, 4, "0", "0", 0, all},
      {"Hor, extra space 20", true, 4, "20", "0", 20, ""},
      {"Ver, extra space 20", false, 4, "20", "0", 20, ""},
      // Side 1 holds page 1 beside the blank page 4.
      {"Hor, a blank page", true, 3, "0", "0", 0, all},
      {"Ver, a blank page", false, 3, "0", "0", 0, all},
      // The inner sheet's pages crept 1 toward the spine: on each of its
      // sides the corners' arms along the pair's sides print, those along
      // its ends from the corner to the page; the spine ticks do not.
      {"Hor, creep", true, 8, "0", "1", 16, some},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    dialogs.messages.clear();
    pages(c.pages, 400, 600);
    dialogs.answers = {true};  // the blank page
    job.hor = c.hor;
    job.cut_marks = true;
    job.ecut_marks = true;
    job.ecut_color = "1 0 0 0";
    job.extra = c.extra;
    job.thick = c.creep;
    ASSERT_TRUE(run(c.hor));
    EXPECT_EQ(doc.Pages().size(), c.pages > 4 ? 4u : 2u);
    const auto external = std::count_if(doc.Lines().begin(), doc.Lines().end(),
                                        [](const pdf::Segment& l) {
                                          return l.color == pdf::Cmyk{1, 0, 0, 0};
                                        });
    EXPECT_EQ(static_cast<std::size_t>(external), c.drawn);
    EXPECT_TRUE(marks_testing::no_mark_over_pages(doc));
    EXPECT_EQ(dialogs.messages, c.notice.isEmpty() ? QStringList{} : QStringList{c.notice});
  }
}

// External Cut Marks ticked without Cut Marks draws no mark of either, and
// the job says why, once, beside its result.
TEST_F(BookletRunTest, ExternalCutMarksWithoutCutMarksAreToldOnce) {
  for (const bool hor : {true, false}) {
    SCOPED_TRACE(hor ? "Hor" : "Ver");
    doc.ClearRecord();
    dialogs.messages.clear();
    pages(8);
    job.cut_marks = false;
    job.ecut_marks = true;
    job.extra = "20";
    ASSERT_TRUE(run(hor));
    EXPECT_EQ(doc.Pages().size(), 4u);
    EXPECT_TRUE(doc.Lines().empty());
    EXPECT_EQ(dialogs.messages,
              QStringList{"External cut marks are printed only together with Cut Marks and were "
                          "not printed."});
  }
}

// Whatever would refuse a job that needs blank pages, and that no answer
// could change, refuses it before the user is asked for them.
TEST_F(BookletRunTest, RefusedBeforeTheBlankPagesAreAskedFor) {
  struct Case {
    const char* name;
    BookletJob changes;
    QString message;
    double page_w = 600, page_h = 800;
    bool no_font = false;
    int uncopyable = 0;  // an input page that cannot be copied
  };
  // clang-format off
  const Case cases[] = {
      {"a bleed that leaves nothing", {.bleed = "300", .centre_bleed = true},
       "The Bleed is too large: 300 pt trimmed from the edges of pages of 600 x 800 pt leaves "
       "nothing of them."},
      {"a bleed that leaves nothing, Ver", {.hor = false, .cut_marks = true, .bleed = "300"},
       "The Bleed is too large: 300 pt trimmed from the edges of pages of 600 x 800 pt leaves "
       "nothing of them."},
      {"creep beyond the pages", {.thick = "200"},
       "The Creep Value is too large: the innermost sheet would creep 600 pt, and its pages are "
       "600 pt across."},
      {"a pair wider than any PDF page", {},
       "The page pair is too large: the sheet would be 16000 x 800 pt, and a PDF page can be at "
       "most 14400 pt each way.", 8000, 800},
      {"no font for the slug line", {.cut_marks = true},
       "Unable to find the font DejaVu Sans\nNo font is installed.", 600, 800, true},
      {"a page that cannot be copied", {}, "Unable to read page 7 of book.pdf\nThe page is damaged.",
       600, 800, false, 7},
      {"sections: a page that cannot be copied", {.sec_pages = "8", .min_pages = "4"},
       "Unable to read page 13 of book.pdf\nThe page is damaged.", 600, 800, false, 13},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.messages.clear();
    dialogs.questions.clear();
    testing_documents::UncopyablePage d(c.uncopyable);
    d.SetInputPages(std::vector<pdf::FakePage>(13, pdf::FakePage{{0, 0, c.page_w, c.page_h}}));
    if (c.no_font) d.FailSetFont("No font is installed.");
    job = c.changes;
    job.pdf_in = folder + "/book.pdf";
    dialogs.answers = {true};
    EXPECT_FALSE(job.hor ? write_pdf_hor(job, d, display, result)
                         : write_pdf_ver(job, d, display, result));
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(dialogs.messages, QStringList{c.message});
    EXPECT_EQ(d.CountOf("Append"), 0);
    EXPECT_EQ(d.CountOf("CloseFile"), 0);
    EXPECT_EQ(d.CallNames().back(), "FreePDF");
  }
}

// A bleed that leaves some of the page beside the spine, one that Centre
// does not cut away, and creep short of what is left make sheets as before.
TEST_F(BookletRunTest, BleedsThatLeaveAPageAreImposed) {
  struct Case {
    const char* name;
    BookletJob changes;
    double sheet_w, sheet_h;
  };
  // clang-format off
  const Case cases[] = {
      {"centre bleed just under half the page width", {.bleed = "299", .centre_bleed = true},
       602, 800},
      {"centre bleed just under half the page width, Ver",
       {.hor = false, .bleed = "299", .centre_bleed = true}, 600, 1002},
      {"a bleed beyond the page without Centre or cut marks", {.bleed = "900"}, 1200, 800},
      {"a bleed of more than half the page width, with none at the spine",
       {.cut_marks = true, .bleed = "350"}, 1222, 822},
      {"creep just under what Centre leaves of the page",
       {.bleed = "250", .centre_bleed = true, .thick = "116"}, 700, 800},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    dialogs.messages.clear();
    pages(16);
    job = c.changes;
    job.pdf_in = folder + "/book.pdf";
    EXPECT_TRUE(run(job.hor));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    for (const pdf::Call& call : doc.Calls()) {
      if (call.name == "SetPageWidth") {
        EXPECT_EQ(call.args, std::vector<double>{c.sheet_w});
      }
      if (call.name == "SetPageHeight") {
        EXPECT_EQ(call.args, std::vector<double>{c.sheet_h});
      }
    }
  }
}

TEST_F(BookletRunTest, UnreadableOrEmptyInputAndAFailedWrite) {
  struct Case {
    const char* name;
    std::function<void(pdf::RecordingDocument&)> script;
    QString message;
  };
  const Case cases[] = {
      {"unreadable", [](pdf::RecordingDocument& d) { d.FailOpenImport("The file is damaged."); },
       "Unable to read book.pdf\nThe file is damaged."},
      {"no pages", [](pdf::RecordingDocument& d) { d.SetInputPages({}); },
       "book.pdf has no pages."},
      {"the write fails",
       [](pdf::RecordingDocument& d) {
         d.SetInputPages(std::vector<pdf::FakePage>(4, pdf::FakePage{{0, 0, 600, 800}}));
         d.FailCloseFile("No space left on device");
       },
       "Unable to write book_imposed.pdf\nNo space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.messages.clear();
    pdf::RecordingDocument d;
    c.script(d);
    EXPECT_FALSE(write_pdf_ver(job, d, display, result));
    EXPECT_EQ(dialogs.messages, QStringList{c.message});
    EXPECT_EQ(d.CallNames().back(), "FreePDF");
    EXPECT_EQ(d.CountOf("Append") > 0, c.message.startsWith("Unable to write"));
  }
}

// The window's colour values are split at single blanks: a double blank
// makes an empty field that reads 0; "None" (any letter case) leaves the
// section marker without a colour of its own.
TEST_F(BookletRunTest, ColourValuesFromTheWindow) {
  pages(4);
  job.cut_marks = true;
  job.ecut_marks = true;
  job.cut_color = "0  1 1";
  job.ecut_color = "Gradient";
  job.sec_mark = true;
  job.scut_color = "none";
  ASSERT_TRUE(run());
  const std::vector<pdf::Call> strokes = doc.CallsNamed("SetStrokeColor");
  ASSERT_EQ(strokes.size(), 4u);  // cut marks and external marks on each of two sides
  EXPECT_EQ(strokes[0].args, (std::vector<double>{0, 0, 1, 1}));
  EXPECT_EQ(strokes[1].args, (std::vector<double>{0, 0, 0, 0}));
  EXPECT_EQ(doc.CallsNamed("SetFillColor")[0].args, (std::vector<double>{0, 0, 1, 1}));
}

// A document object that fails in the middle of a job by throwing.
class ThrowingDocument : public pdf::RecordingDocument {
 public:
  void PlaceTemplateEx(pdf::Template, double, double, double, double) override {
    throw std::runtime_error("out of memory");
  }
};

TEST_F(BookletRunTest, AnErrorMidJobLeavesTheDocumentFree) {
  ThrowingDocument d;
  d.SetInputPages(std::vector<pdf::FakePage>(4, pdf::FakePage{{0, 0, 600, 800}}));
  EXPECT_FALSE(write_pdf_hor(job, d, display, result));
  EXPECT_EQ(dialogs.messages, QStringList{"Unable to impose book.pdf\nout of memory"});
  EXPECT_EQ(d.CallNames().back(), "FreePDF");
  EXPECT_EQ(d.CountOf("CloseFile"), 0);
}

}  // namespace
}  // namespace booklet
