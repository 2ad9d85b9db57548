// The size of a job reckoned from its grid: the mark lines it counts are the
// lines the drawer draws, sums hold past the limit without overflowing, sides
// that draw the same count their content once as the document object writes
// it once, and the run's progress bar moves within long sheets.
#include "imposition/job_size.h"

#include <gtest/gtest.h>
#include <limits>
#include <qpdf/QPDF.hh>
#include <set>
#include <string>
#include <vector>

#include "imposition/sheet_progress.h"
#include "platform/pdf/recording_document.h"
#include "support/temp_dir.h"

namespace imposition {
namespace {

TEST(JobSizeTest, MarkLinesCountedAreTheLinesDrawn) {
  struct Case {
    const char* name;
    std::int64_t ocol, orow;
    bool inner, back, turned;
    double fold_h, fold_v;
  };
  const Case cases[] = {
      {"one cell", 1, 1, false, false, false, 0, 0},
      {"outer edges of a 4 x 3 grid", 4, 3, false, false, false, 2, 3},
      {"one column", 1, 5, false, false, false, 1, 0},
      {"one row, back side", 6, 1, false, true, false, 0, 2.9},
      {"inner on a turned grid", 3, 4, true, false, true, 5, 1},
      {"fold counts beyond the bound", 2, 2, true, false, false, 1e9, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CutMarkGeometry g{.cw = 200,
                            .ch = 300,
                            .bl = 9,
                            .bll = 10,
                            .blo = 3,
                            .ocol = c.ocol,
                            .orow = c.orow,
                            .turned = c.turned,
                            .back = c.back,
                            .inner = c.inner,
                            .fold_h = c.fold_h,
                            .fold_v = c.fold_v};
    pdf::RecordingDocument doc;
    doc.CreateNewPDF("");
    doc.Append();
    for (std::int64_t row = 1; row <= c.orow; ++row) {
      for (std::int64_t col = 1; col <= c.ocol; ++col) {
        const int before = doc.CountOf("MoveTo");
        draw_cut_marks(doc, g, 0, 0, col, row, {});
        EXPECT_EQ(cut_mark_line_count(g, col, row), doc.CountOf("MoveTo") - before);
      }
    }
    EXPECT_EQ(cut_mark_line_total(g), doc.CountOf("MoveTo"));
    EXPECT_EQ(doc.CountOf("LineTo"), doc.CountOf("MoveTo"));
  }
}

TEST(JobSizeTest, SumsHoldJustPastTheLimit) {
  JobSize size;
  size.add(kMaxJobContentBytes - 10);
  EXPECT_FALSE(size.too_large());
  size.add(5, 2);
  EXPECT_FALSE(size.too_large());  // exactly the limit
  size.add(1);
  EXPECT_TRUE(size.too_large());
  size.add(std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max());
  size.add(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(size.bytes(), kMaxJobContentBytes + 1);
  EXPECT_EQ(size.refusal(),
            "The imposed PDF would be too large: its sheets would hold more than 512 MB of page "
            "content. Use fewer cells per sheet, fewer fold marks or fewer pages.");

  // A sheet grid at the most cells a sheet may hold, every edge marked with
  // the most fold marks, is past the limit on its own.
  CutMarkGeometry g;
  g.ocol = 1000;
  g.orow = 100;
  g.inner = true;
  g.fold_h = g.fold_v = 100;
  EXPECT_GT(sheet_content_bytes(g.ocol * g.orow, &g), kMaxJobContentBytes);
  EXPECT_EQ(sheet_content_bytes(3, nullptr), 3 * kPlacementBytes);
}

SideKey key_of(char drawing) { return SideKey().add(std::string(1, drawing)); }

// The sides whose content a job counts are the sides the document object
// writes a content stream for: a side that draws what one of the last few
// different sides drew shares that side's stream.
TEST(JobSizeTest, ContentIsCountedOnceForEachStreamWritten) {
  struct Case {
    const char* sides;  // each letter a drawing
    std::int64_t streams;
  };
  // clang-format off
  const Case cases[] = {
      {"AAAAAA", 1},
      {"ABABAB", 2},
      {"ABCDABCD", 4},
      {"ABCDEA", 6},     // A was pushed out by E
      {"ABCDDDDEB", 5},  // repeats push nothing out: B is still there
      {"ABCDEFGH", 8},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sides);
    constexpr std::int64_t kContent = 1000;
    const std::string drawings = c.sides;
    JobSize size;
    TempDir dir;
    const std::string path = dir.fileStd("sides.pdf");
    const std::unique_ptr<pdf::Document> doc = pdf::MakeDocument();
    ASSERT_TRUE(doc->CreateNewPDF(path));
    for (const char drawing : drawings) {
      size.add_side(key_of(drawing), kContent, 0);
      doc->Append();
      doc->MoveTo(drawing, 0);
      doc->LineTo(drawing, 10);
      doc->StrokePath();
    }
    ASSERT_TRUE(doc->CloseFile());
    const auto sides = static_cast<std::int64_t>(drawings.size());
    EXPECT_EQ(size.bytes(), sides * kSideBytes + c.streams * kContent);

    QPDF written;
    written.processFile(path.c_str());
    std::set<QPDFObjGen> streams;
    for (QPDFObjectHandle page : written.getAllPages())
      streams.insert(page.getKey("/Contents").getObjGen());
    EXPECT_EQ(static_cast<std::int64_t>(streams.size()), c.streams);
  }
}

// Real jobs that write a few megabytes pass; a job whose sheets really hold
// more than the limit does not. Labels of 2 x 2 cm on a sheet of 320 x 475
// mm with a print area of 315 x 450 mm: 15 x 22 cells, cut marks at the
// outer edges or at every edge, each label a sheet of its own.
TEST(JobSizeTest, SheetsThatDrawTheSameAreCountedOnce) {
  CutMarkGeometry outer{.cw = 56.69, .ch = 56.69, .ocol = 15, .orow = 22};
  CutMarkGeometry inner = outer;
  inner.inner = true;
  CutMarkGeometry a6{.cw = 297.64, .ch = 419.53, .ocol = 8, .orow = 8, .inner = true};
  struct Case {
    const char* name;
    const CutMarkGeometry& marks;
    std::int64_t sheets;
    bool each_different;  // a job line with the page number on every sheet
    bool too_large;
  };
  const Case cases[] = {
      {"10,100 labels, cut marks", outer, 10100, false, false},
      {"3,600 labels, inner marks", inner, 3600, false, false},
      {"20,000 A6 pages 8 x 8, inner marks", a6, 20000, false, false},
      {"1,000,000 labels, cut marks", outer, 1000000, false, false},
      {"10,100 labels, each sheet numbered", outer, 10100, true, true},
      {"3,600 labels, inner marks, each sheet numbered", inner, 3600, true, true},
      {"3,000 labels, inner marks, each sheet numbered", inner, 3000, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t bytes = sheet_content_bytes(c.marks.ocol * c.marks.orow, &c.marks);
    JobSize size;
    for (std::int64_t sheet = 1; sheet <= c.sheets; ++sheet)
      size.add_side(SideKey().add(c.each_different ? static_cast<double>(sheet) : 0), bytes, 1);
    EXPECT_EQ(size.too_large(), c.too_large);
    if (!c.each_different) {
      EXPECT_GT(bytes * c.sheets, kMaxJobContentBytes) << "every sheet counted whole";
    }
  }
}

class RecordingDisplay : public RunDisplay {
 public:
  std::vector<std::string> events;
  void set_caption(const QString& caption) override {
    events.push_back("caption " + caption.toStdString());
  }
  void set_progress_maximum(qint64 m) override { events.push_back("maximum " + std::to_string(m)); }
  void set_progress_value(qint64 v) override { events.push_back("value " + std::to_string(v)); }
  void set_progress_visible(bool v) override { events.push_back(v ? "shown" : "hidden"); }
};

using Events = std::vector<std::string>;

TEST(SheetProgressTest, QuickSheetsCountSheetsLongOnesMoveWithinTheSheet) {
  // Quick sheets, in the engine's own count.
  RecordingDisplay quick;
  SheetProgress by_sheet(quick, {1000, 2000, 1000}, {.first = 1, .maximum = 3});
  by_sheet.begin();
  for (std::size_t i = 0; i < 3; ++i) {
    by_sheet.sheet(i);
    by_sheet.add(1000);
  }
  EXPECT_FALSE(by_sheet.counts_work());
  EXPECT_EQ(quick.events,
            (Events{"value 0", "maximum 3", "shown", "value 1", "value 2", "value 3"}));

  // One sheet of three and a half steps: the bar moves as its cells are
  // written, once for each step, however small the pieces.
  RecordingDisplay long_sheet;
  SheetProgress by_work(long_sheet, {7 * kProgressStep / 2}, {.first = 1, .maximum = 1});
  by_work.begin();
  by_work.sheet(0);
  for (std::int64_t done = 0; done < 7 * kProgressStep / 2; done += 1000) by_work.add(1000);
  EXPECT_TRUE(by_work.counts_work());
  EXPECT_EQ(long_sheet.events,
            (Events{"value 0", "maximum 4", "shown", "value 1", "value 2", "value 3"}));
}

TEST(SheetProgressTest, AnEngineWithoutABarShowsOneOnlyForALongJob) {
  RecordingDisplay short_job;
  SheetProgress none(short_job, std::vector<std::int64_t>(100, kProgressStep / 8),
                     {.shown = false});
  none.begin();
  for (std::size_t i = 0; i < 100; ++i) none.sheet(i);
  EXPECT_TRUE(short_job.events.empty());

  // Many quick sheets that make a long job: the bar moves at sheet starts.
  RecordingDisplay long_job;
  SheetProgress many(long_job, std::vector<std::int64_t>(800, kProgressStep / 8), {.shown = false});
  many.begin();
  for (std::size_t i = 0; i < 800; ++i) many.sheet(i);
  ASSERT_EQ(long_job.events.size(), 3u + 99u);
  EXPECT_EQ(long_job.events[1], "maximum 100");
  EXPECT_EQ(long_job.events[3], "value 1");
  EXPECT_EQ(long_job.events.back(), "value 99");
}

}  // namespace
}  // namespace imposition
