// The size of a job reckoned from its grid: the mark lines it counts are the
// lines the drawer draws, sums hold past the limit without overflowing, and
// the run's progress bar moves within long sheets.
#include "imposition/job_size.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "imposition/sheet_progress.h"
#include "platform/pdf/recording_document.h"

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
