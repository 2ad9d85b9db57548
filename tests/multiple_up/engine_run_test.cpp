// The step-and-repeat engine's run on the recording document: the run display,
// the duplex size check, and every way a run fails (one message, the document
// released, nothing written, an older output left as it was).
#include <QDir>
#include <QFile>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <utility>

#include "engine_support.h"
#include "imposition/job_size.h"
#include "multiple_up/tumble.h"
#include "multiple_up/turn.h"
#include "support/print_qt.h"

namespace multiple_up {
namespace {

using namespace testing_support;

class EngineRunTest : public EngineTest {
 protected:
  // An older output of the same input.
  void old_output() { ASSERT_TRUE(writeAll(file("job_ups.pdf"), "older output")); }

  // One message, nothing written, the document released, the older output whole.
  void expect_refused(const QString& message) {
    EXPECT_EQ(dialogs.messages, QStringList{message});
    EXPECT_EQ(doc.CountOf("CloseFile"), 0);
    EXPECT_FALSE(doc.Closed());
    EXPECT_EQ(readAll(file("job_ups.pdf")), QByteArray("older output"));
    EXPECT_EQ(entriesOf(folder), QStringList{"job_ups.pdf"});
  }

  using Engine = bool (*)(const UpsJob&, pdf::Document&, imposition::RunDisplay&, UpsResult&);

  // A run of the engine on its own document that ends with one message: the
  // document released once, the older output whole, nothing else written.
  void expect_refused_run(Engine write, pdf::RecordingDocument& d, const UpsJob& j,
                          const QString& message) {
    ui::ScriptedDialogs shown;
    old_output();
    UpsResult r;
    EXPECT_FALSE(write(j, d, display, r));
    EXPECT_EQ(shown.messages, QStringList{message});
    EXPECT_EQ(d.CountOf("FreePDF"), 1);
    EXPECT_EQ(readAll(file("job_ups.pdf")), QByteArray("older output"));
    EXPECT_EQ(entriesOf(folder), QStringList{"job_ups.pdf"});
  }
};

TEST_F(EngineRunTest, RunDisplayAdvancesPageByPage) {
  pages(3, 200, 300);
  ASSERT_TRUE(run());
  EXPECT_EQ(display.events,
            (std::vector<std::string>{"caption Reading page sizes.", "caption Laying out pages.",
                                      "value 0", "maximum 3", "shown", "value 1", "value 2",
                                      "value 3", "caption Writing PDF.", "value 0", "hidden"}));
}

TEST_F(EngineRunTest, DuplexPairsOfDifferentSizesEndTheRun) {
  old_output();
  job.duplex = true;
  Module1::size_tol = 1.0;
  doc.SetInputPages({pdf::FakePage{{0, 0, 595, 842}}, pdf::FakePage{{0, 0, 596.5, 842}}});
  EXPECT_FALSE(run());
  expect_refused("Pages 1 and 2 are of different sizes.");
  EXPECT_EQ(doc.CountOf("FreePDF"), 1);
  EXPECT_EQ(doc.CountOf("ImportPage"), 0);
  EXPECT_EQ(display.events.back(), "caption Reading page sizes.");
}

TEST_F(EngineRunTest, DuplexComparesOnlyEachBackWithItsFront) {
  struct Case {
    const char* name;
    std::vector<pdf::FakePage> pages;
  };
  pdf::FakePage turned{{0, 0, 842, 595}};
  turned.rotate = 90;
  const Case cases[] = {
      {"within the tolerance", {{{0, 0, 595, 842}}, {{0, 0, 596, 842}}}},
      {"pages 2 and 3 differ", {{{0, 0, 595, 842}}, {{0, 0, 595, 842}}, {{0, 0, 300, 300}}}},
      {"an odd last page differs", {{{0, 0, 300, 300}}, {{0, 0, 300, 300}}, {{0, 0, 200, 250}}}},
      {"a turned back of the same size", {{{0, 0, 595, 842}}, turned}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Module1::size_tol = 1.0;
    job.duplex = true;
    job.sh_wd = job.prt_wd = job.sh_ht = job.prt_ht = "2000";
    doc.SetInputPages(c.pages);
    EXPECT_TRUE(run());
    EXPECT_TRUE(dialogs.messages.isEmpty());
  }
}

TEST_F(EngineRunTest, SheetSizeIsSmallAtALaterPageLeavesNothing) {
  old_output();
  doc.SetInputPages({pdf::FakePage{{0, 0, 200, 300}}, pdf::FakePage{{0, 0, 200, 300}},
                     pdf::FakePage{{0, 0, 200, 300}}, pdf::FakePage{{0, 0, 1000, 1000}}});
  job.auto_rotate = true;
  EXPECT_FALSE(run());
  expect_refused("Sheet size is small.");
  EXPECT_EQ(doc.CountOf("Append"), 3);
  EXPECT_EQ(display.events.back(), "value 4");  // left for the job driver to reset
}

// A grid of more cells than a sheet may hold is refused for what it is,
// with how many cells it would hold against the limit, in every engine and
// before anything is written.
TEST_F(EngineRunTest, AGridOfMoreCellsThanASheetHoldsSaysHowMany) {
  struct Case {
    const char* name;
    std::function<void(UpsJob&)> change;
    double page;  // square pages of this side, in points
    QString step, turn, tumble;
  };
  const auto too_many = [](const char* grid) {
    return QString("The grid would hold too many cells: ") + grid +
           ", and a sheet can hold at most 100000.";
  };
  const Case cases[] = {
      {"pages of a point on the opening sheet",
       [](UpsJob& j) {
         Module1::pref_unit = "mm";
         j.sh_wd = "320.00";
         j.sh_ht = "475.00";
         j.prt_wd = "315.00";
         j.prt_ht = "450.00";
       },
       1, too_many("893 columns by 1276 rows make 1139468 cells"),
       too_many("892 columns by 1276 rows make 1138192 cells"),
       too_many("893 columns by 1276 rows make 1139468 cells")},
      {"pages of 10 pt on a sheet of 14400 pt",
       [](UpsJob& j) { j.sh_wd = j.sh_ht = j.prt_wd = j.prt_ht = "14400"; }, 10,
       too_many("1440 columns by 1440 rows make 2073600 cells"),
       too_many("1440 columns by 1440 rows make 2073600 cells"),
       too_many("1440 columns by 1440 rows make 2073600 cells")},
      {"a typed count beyond any",
       [](UpsJob& j) {
         j.columns = "10000000000000000";
         j.rows = "2";
       },
       200, too_many("more than 1000000000 columns by 2 rows make more than 2000000000 cells"),
       too_many("more than 1000000000 columns by 2 rows make more than 2000000000 cells"),
       too_many("more than 1000000000 columns by 2 rows make more than 2000000000 cells")},
  };
  const std::tuple<const char*, Engine, QString Case::*> engines[] = {
      {"step", write_pdf, &Case::step},
      {"turn", write_turn, &Case::turn},
      {"tumble", write_tumble, &Case::tumble}};
  for (const auto& [engine, write, message] : engines) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(engine) + ": " + c.name);
      Module1::pref_unit = "pt";
      Module1::size_tol = 1;
      pdf::RecordingDocument fresh;
      fresh.SetInputPages(std::vector<pdf::FakePage>(2, pdf::FakePage{{0, 0, c.page, c.page}}));
      UpsJob j = job;
      j.auto_rotate = true;
      c.change(j);
      expect_refused_run(write, fresh, j, c.*message);
      EXPECT_EQ(fresh.CountOf("Append"), 0);
    }
  }
}

// A sheet-size field that reads 0 (empty, 0, a word, less than a hundredth)
// gives a sheet of no width or height, whatever the print size and counts
// let fit; a sheet or pages beyond the largest PDF page, pages under a
// point, and a bleed that leaves nothing of the pages once trimmed cannot be
// imposed either: every engine refuses them before anything is written,
// naming the lengths in the window's unit.
TEST_F(EngineRunTest, SizesThatCannotBeImposedAreRefused) {
  struct Case {
    const char* name;
    std::function<void(UpsJob&)> change;
    QString message;
    pdf::Rect page = {0, 0, 200, 300};
  };
  const auto marks_and_bleed = [](const char* bleed) {
    return [bleed](UpsJob& j) {
      j.cut_marks = true;
      j.bleed = bleed;
    };
  };
  const auto none = [](UpsJob&) {};
  const auto in_unit = [](UpsJob& j, const char* unit) {
    Module1::pref_unit = unit;
    j.sh_wd = j.prt_wd = j.sh_ht = j.prt_ht = "10";
  };
  const auto in_inches = [&](UpsJob& j) { in_unit(j, "in"); };
  const Case cases[] = {
      {"no width", [](UpsJob& j) { j.sh_wd = ""; },
       "The Sheet Size is too small: the sheet would be 0 x 800 pt, and a PDF page must be "
       "at least 1 pt each way."},
      {"width 0 with typed counts",
       [](UpsJob& j) {
         j.sh_wd = "0";
         j.columns = j.rows = "1";
       },
       "The Sheet Size is too small: the sheet would be 0 x 800 pt, and a PDF page must be "
       "at least 1 pt each way."},
      {"width below a hundredth of a point", [](UpsJob& j) { j.sh_wd = "0.004"; },
       "The Sheet Size is too small: the sheet would be 0 x 800 pt, and a PDF page must be "
       "at least 1 pt each way."},
      {"height a word", [](UpsJob& j) { j.sh_ht = "max"; },
       "The Sheet Size is too small: the sheet would be 600 x 0 pt, and a PDF page must be "
       "at least 1 pt each way."},
      {"a sheet wider than any PDF page", [](UpsJob& j) { j.sh_wd = j.prt_wd = "14400.01"; },
       "The Sheet Size is too large: the sheet would be 14400.01 x 800 pt, and a PDF page can be "
       "at most 14400 pt each way."},
      {"a bleed of half the page width", marks_and_bleed("100"),
       "The Bleed is too large: 100 pt trimmed from the edges of pages of 200 x 300 pt leaves "
       "nothing of them."},
      {"a bleed beyond half the page, in millimetres",
       [](UpsJob& j) {
         Module1::pref_unit = "mm";
         j.sh_wd = j.prt_wd = "211.67";
         j.sh_ht = j.prt_ht = "282.22";
         j.cut_marks = true;
         j.bleed = "36";
       },
       "The Bleed is too large: 36 mm trimmed from the edges of pages of 70.56 x 105.83 mm "
       "leaves nothing of them."},
      {"pages of no height", none,
       "Page 1 of job.pdf is too small to impose: it is 200 x 0 pt, and a page must be at least "
       "1 pt each way.", {0, 0, 200, 0}},
      {"pages of a millionth of a point", none,
       "Page 1 of job.pdf is too small to impose: it is 0.000001 x 0.000001 pt, and a page must "
       "be at least 1 pt each way.", {0, 0, 0.000001, 0.000001}},
      {"pages higher than any PDF page", none,
       "Page 1 of job.pdf is too large to impose: it is 200 x 99999999999999991611392 pt, and a "
       "page must be at most 14400 pt each way.", {0, 0, 200, 1e23}},
      // An input page is read, not typed: the least named is the point that
      // holds, in the unit, with the page shown to the decimals that tell it
      // from that.
      {"pages of 0.9 pt, in inches", in_inches,
       "Page 1 of job.pdf is too small to impose: it is 0.013 x 1.39 in, and a page must be at "
       "least 0.0139 in each way.", {0, 0, 0.9, 100}},
      {"pages of 0.3 pt, in inches", in_inches,
       "Page 1 of job.pdf is too small to impose: it is 0.004 x 1.39 in, and a page must be at "
       "least 0.0139 in each way.", {0, 0, 0.3, 100}},
      {"pages of 0.99 pt, in millimetres", [&](UpsJob& j) { in_unit(j, "mm"); },
       "Page 1 of job.pdf is too small to impose: it is 0.349 x 35.28 mm, and a page must be at "
       "least 0.353 mm each way.", {0, 0, 0.99, 100}},
      {"pages of 0.999 pt, in centimetres", [&](UpsJob& j) { in_unit(j, "cm"); },
       "Page 1 of job.pdf is too small to impose: it is 0.0352 x 3.53 cm, and a page must be at "
       "least 0.0353 cm each way.", {0, 0, 0.999, 100}},
      {"pages of 0.99999 pt, in millimetres", [&](UpsJob& j) { in_unit(j, "mm"); },
       "Page 1 of job.pdf is too small to impose: it is 0.3528 x 35.28 mm, and a page must be at "
       "least 0.353 mm each way.", {0, 0, 0.99999, 100}},
      {"pages of 14400.2 pt, in inches", in_inches,
       "Page 1 of job.pdf is too large to impose: it is 200.003 x 1.39 in, and a page must be at "
       "most 200 in each way.", {0, 0, 14400.2, 100}},
      {"a sheet of 0.35 mm, a hundredth under a point",
       [](UpsJob& j) {
         Module1::pref_unit = "mm";
         j.sh_wd = "0.35";
         j.sh_ht = j.prt_ht = "475";
       },
       "The Sheet Size is too small: the sheet would be 0.35 x 475 mm, and a PDF page must be at "
       "least 0.36 mm each way."},
      {"a sheet of 0.01 in",
       [](UpsJob& j) {
         Module1::pref_unit = "in";
         j.sh_wd = "0.01";
         j.sh_ht = j.prt_ht = "10";
       },
       "The Sheet Size is too small: the sheet would be 0.01 x 10 in, and a PDF page must be at "
       "least 0.02 in each way."},
      {"a sheet of 200.0001 in",
       [](UpsJob& j) {
         Module1::pref_unit = "in";
         j.sh_wd = j.prt_wd = "200.0001";
         j.sh_ht = j.prt_ht = "10";
       },
       "The Sheet Size is too large: the sheet would be 200.0001 x 10 in, and a PDF page can be "
       "at most 200 in each way."},
  };
  const std::pair<const char*, Engine> engines[] = {
      {"step", write_pdf}, {"turn", write_turn}, {"tumble", write_tumble}};
  for (const auto& [engine, write] : engines) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(engine) + ": " + c.name);
      Module1::pref_unit = "pt";
      pdf::RecordingDocument fresh;
      fresh.SetInputPages({pdf::FakePage{c.page}, pdf::FakePage{c.page}});
      UpsJob j = job;
      c.change(j);
      expect_refused_run(write, fresh, j, c.message);
      EXPECT_EQ(fresh.CountOf("Append"), 0);
      EXPECT_EQ(fresh.CountOf("CloseFile"), 0);
    }
  }
}

TEST_F(EngineRunTest, AJobTooLargeToWriteIsRefusedBeforeItStarts) {
  const struct {
    const char* name;
    int pages;
    const char* columns;
    const char* rows;
    bool marks;
    const char* line;
  } cases[] = {
      {"one sheet of 100,000 cells, every edge with 100 fold marks", 1, "1000", "100", true, ""},
      {"600 sheets of 10,000 cells, each with its number", 600, "100", "100", false, "[page]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.messages.clear();
    display.events.clear();
    old_output();
    pages(c.pages, 20, 30);
    job.columns = c.columns;
    job.rows = c.rows;
    job.cut_marks = job.inner = c.marks;
    job.fold_h = job.fold_v = c.marks ? "100" : "0";
    job.job_desc = c.line;
    EXPECT_FALSE(run());
    expect_refused(imposition::JobSize().refusal());
    EXPECT_EQ(doc.CountOf("Append"), 0);
    EXPECT_EQ(display.events.back(), "caption Reading page sizes.");
  }
}

// A job is measured by what it writes: sheets that draw the same share one
// content stream. Forty thousand pages of 20 x 30 on sheets of 100 x 100
// cells, every edge with 100 fold marks: four sheets that each wrote their
// own content would pass the limit. A job that is not refused goes on to its
// first sheet, where the job line's font is missing.
TEST_F(EngineRunTest, SheetsThatDrawTheSameAreMeasuredOnce) {
  const QString no_font = "Unable to find the font DejaVu Sans\nNo font is installed.";
  const auto page = [](int rotate, double left) {
    pdf::FakePage p{{0, 0, 100, 100}};
    p.crop = pdf::Rect{left, 0, left + 20, 30};
    p.rotate = rotate;
    return p;
  };
  struct Case {
    const char* name;
    std::function<pdf::FakePage(int)> page;  // input page i, from 0
    const char* line;
    QString message;
  };
  const Case cases[] = {
      {"every sheet the same", [&](int) { return page(0, 0); }, "Job", no_font},
      {"pages turned two ways by turns", [&](int i) { return page(i % 2 * 180, 0); }, "Job",
       no_font},
      {"each sheet with its number", [&](int) { return page(0, 0); }, "Job [page]",
       imposition::JobSize().refusal()},
      {"each page's crop box at its own place", [&](int i) { return page(0, i / 1024.0); }, "Job",
       imposition::JobSize().refusal()},
  };
  const std::pair<const char*, Engine> engines[] = {
      {"step", write_pdf}, {"turn", write_turn}, {"tumble", write_tumble}};
  for (const auto& [engine, write] : engines) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(engine) + ": " + c.name);
      std::vector<pdf::FakePage> input;
      for (int i = 0; i < 40000; ++i) input.push_back(c.page(i));
      pdf::RecordingDocument fresh;
      fresh.SetInputPages(std::move(input));
      fresh.FailSetFont("No font is installed.");
      UpsJob j = job;
      j.columns = j.rows = "100";
      j.cut_marks = j.inner = true;
      j.fold_h = j.fold_v = "100";
      j.job_desc = c.line;
      expect_refused_run(write, fresh, j, c.message);
      EXPECT_EQ(fresh.CountOf("Append"), c.message == no_font ? 1 : 0);
    }
  }
}

// A job line needs a size above 0 points: a negative size would draw it
// upside down across the pages. Work and tumble sets its line at 10 points
// whatever the field holds.
TEST_F(EngineRunTest, AJobLineOfNoSizeIsRefused) {
  const struct {
    const char* size;
    const char* line;
    QString message;  // empty: the run goes on
  } cases[] = {
      {"-10", "Job [page]",
       "The font size of the job description must be more than 0 pt: it is -10 pt."},
      {"0", "Job", "The font size of the job description must be more than 0 pt: it is 0 pt."},
      {"", " ", "The font size of the job description must be more than 0 pt: it is 0 pt."},
      {"-10", "", ""},
      {"0.5", "Job", ""},
  };
  const std::pair<const char*, Engine> engines[] = {
      {"step", write_pdf}, {"turn", write_turn}, {"tumble", write_tumble}};
  for (const auto& [engine, write] : engines) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(engine) + ": size " + c.size);
      pdf::RecordingDocument fresh;
      fresh.SetInputPages({pdf::FakePage{{0, 0, 200, 300}}, pdf::FakePage{{0, 0, 200, 300}}});
      UpsJob j = job;
      j.sh_wd = "640";  // room for the line right of the grid
      j.job_desc = c.line;
      j.job_desc_size = c.size;
      if (c.message.isEmpty() || write == write_tumble) {
        ui::ScriptedDialogs shown;
        UpsResult r;
        EXPECT_TRUE(write(j, fresh, display, r));
        EXPECT_TRUE(shown.messages.isEmpty()) << shown.messages.join("|").toStdString();
        for (const pdf::TextRun& t : fresh.Texts()) EXPECT_GT(t.size, 0);
        continue;
      }
      expect_refused_run(write, fresh, j, c.message);
      EXPECT_EQ(fresh.CountOf("Append"), 0);
    }
  }
}

// A sheet of 900 cells, each edge with 20 fold marks: the bar moves while
// its cells are written, not only when the sheet starts.
TEST_F(EngineRunTest, ALongSheetMovesTheBarWhileItsCellsAreWritten) {
  pages(1, 20, 30);
  job.columns = job.rows = "30";
  job.cut_marks = job.inner = true;
  job.fold_h = job.fold_v = "20";
  ASSERT_TRUE(run());
  EXPECT_EQ(display.events,
            (std::vector<std::string>{"caption Reading page sizes.", "caption Laying out pages.",
                                      "value 0", "maximum 4", "shown", "value 1", "value 2",
                                      "value 3", "caption Writing PDF.", "value 0", "hidden"}));
}

TEST_F(EngineRunTest, InputsThatCannotBeImposed) {
  struct Case {
    const char* name;
    std::function<void(pdf::RecordingDocument&, UpsJob&)> setup;
    QString message;
  };
  const Case cases[] = {
      {"an input that cannot be read",
       [](pdf::RecordingDocument& d, UpsJob&) { d.FailOpenImport("The file is damaged."); },
       "Unable to read job.pdf\nThe file is damaged."},
      {"an input without pages", [](pdf::RecordingDocument& d, UpsJob&) { d.SetInputPages({}); },
       "job.pdf has no pages."},
      {"a failed write",
       [](pdf::RecordingDocument& d, UpsJob&) {
         d.SetInputPages({pdf::FakePage{{0, 0, 200, 300}}});
         d.FailCloseFile("No space left on device.");
       },
       "Unable to write job_ups.pdf\nNo space left on device."},
      {"no font for the job description",
       [](pdf::RecordingDocument& d, UpsJob& j) {
         d.SetInputPages({pdf::FakePage{{0, 0, 200, 300}}});
         d.FailSetFont("No font is installed.");
         j.job_desc = "[page]";
       },
       "Unable to find the font DejaVu Sans\nNo font is installed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pdf::RecordingDocument fresh;
    UpsJob j = job;
    c.setup(fresh, j);
    expect_refused_run(write_pdf, fresh, j, c.message);
  }
}

TEST_F(EngineRunTest, AFontNotInstalledIsNamedOncePerJob) {
  Module1::default_font = "No Such Font";
  doc.StandIn("No Such Font", "DejaVu Sans");
  job.job_desc = "Job [page]";
  job.sh_wd = "640";  // room for the line right of the grid
  pages(3, 200, 300);
  ASSERT_TRUE(run());
  EXPECT_EQ(doc.CountOf("SetFont"), 3);  // the line is on every sheet
  EXPECT_EQ(
      dialogs.messages,
      QStringList{"Unable to find the font No Such Font\nThe text is set in DejaVu Sans instead."});
  EXPECT_TRUE(doc.Closed());
  // The next job says it again.
  dialogs.messages.clear();
  ASSERT_TRUE(run());
  EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(EngineRunTest, AnOlderOutputThatCannotBeReplacedIsKept) {
  old_output();
  ASSERT_EQ(chmod(QFile::encodeName(file("job_ups.pdf")).constData(), 0444), 0);
  pages(1, 200, 300);
  EXPECT_FALSE(run());
  expect_refused("Unable to delete existing job_ups.pdf\rI/O Error Code : 13");
  EXPECT_EQ(doc.CountOf("CreateNewPDF"), 0);  // nothing was started
  EXPECT_TRUE(display.events.empty());
  chmod(QFile::encodeName(file("job_ups.pdf")).constData(), 0644);
}

TEST_F(EngineRunTest, AFolderInThePlaceOfTheOutputIsKept) {
  ASSERT_TRUE(QDir(folder).mkdir("job_ups.pdf"));
  pages(1, 200, 300);
  EXPECT_FALSE(run());
  EXPECT_EQ(dialogs.messages,
            QStringList{"Unable to delete existing job_ups.pdf\rI/O Error Code : 21"});
  EXPECT_TRUE(QFileInfo(file("job_ups.pdf")).isDir());
}

TEST_F(EngineRunTest, ASecondRunReplacesTheFirstOutput) {
  old_output();
  pages(1, 200, 300);
  EXPECT_TRUE(run());
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_EQ(doc.OutputPath(), file("job_ups.pdf").toStdString());
}

}  // namespace
}  // namespace multiple_up
