// The single-copy engine on the recording document: the frame of a run, the
// cells of each sheet side and how their pages are turned, the sheet's
// marks, the job line and its placeholders, and the failures.
#include <QFile>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <sys/stat.h>

#include "common/module1.h"
#include "engine_support.h"
#include "imposition/job_size.h"
#include "single_copy/single_job.h"
#include "support/job_line_clear.h"
#include "support/uncopyable_page.h"

namespace single {
namespace {

using namespace testing_support;

// Where a placed input page's own point (X, Y) lands on the sheet.
pdf::Matrix::Point lands(const pdf::Placement& p, double X, double Y) {
  return p.source_to_page.Apply(X, Y);
}

TEST_F(EngineTest, AFontNotInstalledIsNamedOncePerJob) {
  Module1::default_font = "No Such Font";
  doc.StandIn("No Such Font", "DejaVu Sans");
  job.job_desc = "Job [page]";
  pages(16, 200, 300);  // two sheets of 4 x 2 cells
  ASSERT_TRUE(run());
  EXPECT_EQ(doc.CountOf("SetFont"), 2);
  EXPECT_EQ(
      dialogs.messages,
      QStringList{"Unable to find the font No Such Font\nThe text is set in DejaVu Sans instead."});
}

TEST_F(EngineTest, OutputBesideTheInputAndThePhasesOfARun) {
  struct Case {
    const char* input;
    const char* output;
  };
  const Case cases[] = {
      {"brochure.pdf", "brochure_single.pdf"},
      {"report.pdf.pdf", "report_single.pdf"},
      {"notes", "notes_single.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    doc.ClearRecord();
    display.events.clear();
    dialogs.questions.clear();
    dialogs.answers = {true};
    job.pdf_in = file(c.input);
    pages(2, 200, 300);  // 8 cells on a 4 x 2 grid: 6 blanks
    ASSERT_TRUE(run());
    EXPECT_EQ(result.pdf_out, file(c.output));
    EXPECT_EQ(doc.OutputPath(), file(c.output).toStdString());
    EXPECT_TRUE(doc.Closed());
    EXPECT_EQ(dialogs.questions, QStringList{"Add 6 pages at end and proceed ?"});
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(display.events,
              (std::vector<std::string>{"caption Reading page sizes.", "caption Laying out pages.",
                                        "caption Wrting Imposed PDF", "hidden"}));
    // The engine sets no import option and no line width of its own.
    EXPECT_EQ(doc.CountOf("SetImportFlags"), 0);
    EXPECT_EQ(doc.CountOf("SetLineWidth"), 0);
    EXPECT_EQ(doc.CallNames().back(), "FreePDF");
  }
}

// The window's opening job in millimetres with A4 pages: a turned grid of one
// column and two rows, duplex in cut-and-stack order.
TEST_F(EngineTest, OpeningJobInMillimetresTurnsTheGridAndBacksItsFronts) {
  set_shared_state("mm", 1);
  opening_settings_in_mm(job);
  job.duplex = true;
  job.cut_stack = true;
  pages(4, 595.28, 841.89);
  ASSERT_TRUE(run());
  EXPECT_TRUE(dialogs.questions.isEmpty());
  ASSERT_EQ(doc.Pages().size(), 2u);
  EXPECT_NEAR(doc.Pages()[0].width, 907.09, 1e-9);
  EXPECT_NEAR(doc.Pages()[0].height, 1346.46, 1e-9);

  // Cut and stack over two sides: the front holds 1 and 3, the back 2 and 4.
  struct Expect {
    int side, page;
    double left, bottom;
    bool front;
  };
  const double plm = 32.60, pbm = 77.95, cw = 841.89, ch = 595.28;
  const Expect cells[] = {
      {1, 1, plm, pbm, true},
      {1, 3, plm, pbm + ch, true},
      {2, 2, plm, pbm, false},
      {2, 4, plm, pbm + ch, false},
  };
  ASSERT_EQ(doc.Placements().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const Expect& e = cells[i];
    SCOPED_TRACE("page " + std::to_string(e.page));
    const pdf::Placement& p = doc.Placements()[i];
    EXPECT_EQ(p.page, e.side);
    EXPECT_EQ(p.source_page, e.page);
    const pdf::Rect b = p.Bounds();
    EXPECT_NEAR(b.Left, e.left, 1e-6);
    EXPECT_NEAR(b.Bottom, e.bottom, 1e-6);
    EXPECT_NEAR(b.Right, e.left + cw, 1e-6);
    EXPECT_NEAR(b.Top, e.bottom + ch, 1e-6);
    // Fronts turned by 270 (the page's lower-left corner at the cell's upper
    // left), backs by 90 (at its lower right): head to head through the sheet.
    if (e.front) {
      EXPECT_AT(lands(p, 0, 0), e.left, e.bottom + ch);
    } else {
      EXPECT_AT(lands(p, 0, 0), e.left + cw, e.bottom);
    }
  }
}

TEST_F(EngineTest, TurnOfThePagesOnFrontsAndBacks) {
  // Where the page's lower-left corner lands in its cell of 1 x 1.
  enum Corner { kLowerLeft, kLowerRight, kUpperRight, kUpperLeft };
  struct Case {
    const char* name;
    bool rotate, flip_back;
    Corner front, back;
  };
  const Case cases[] = {
      {"upright", false, false, kLowerLeft, kLowerLeft},
      {"upright, Flip Back", false, true, kLowerLeft, kUpperRight},
      {"\"Rotate\" ticked", true, false, kLowerRight, kLowerRight},
      {"\"Rotate\" ticked, Flip Back", true, true, kLowerRight, kUpperLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    // Typed counts: the check box reads "Rotate".
    job.columns = "1";
    job.rows = "1";
    job.auto_rotate_caption = "Rotate";
    job.auto_rotate = c.rotate;
    job.duplex = true;
    job.flip_back = c.flip_back;
    pages(2, 200, 300);
    ASSERT_TRUE(run());
    ASSERT_EQ(doc.Placements().size(), 2u);
    for (int side = 1; side <= 2; ++side) {
      const pdf::Placement& p = doc.Placements()[side - 1];
      const pdf::Rect b = p.Bounds();
      const Corner corner = side == 1 ? c.front : c.back;
      const double x = corner == kLowerLeft || corner == kUpperLeft ? b.Left : b.Right;
      const double y = corner == kLowerLeft || corner == kLowerRight ? b.Bottom : b.Top;
      EXPECT_AT(lands(p, 0, 0), x, y);
    }
  }
}

TEST_F(EngineTest, RotatedAndCroppedPagesArePlacedAsAViewerShowsThem) {
  std::vector<pdf::FakePage> in = {
      {{0, 0, 200, 300}, {}, {}, {}, {}, 0},
      {{0, 0, 300, 200}, {}, {}, {}, {}, 90},
      {{0, 0, 200, 300}, {}, {}, {}, {}, 180},
      {{0, 0, 300, 200}, {}, {}, {}, {}, 270},
      {{0, 0, 300, 200}, {}, {}, {}, {}, -90},
      {{0, 0, 400, 400}, pdf::Rect{50, 50, 250, 350}, {}, {}, {}, 0},
      {{0, 0, 300, 200}, {}, {}, {}, {}, -270},
      {{0, 0, 200, 300}, {}, {}, {}, {}, 0},
  };
  doc.SetInputPages(in);
  ASSERT_TRUE(run());
  EXPECT_TRUE(dialogs.questions.isEmpty());
  const int turns[] = {0, 90, 180, 270, 270, 0, 90, 0};
  ASSERT_EQ(doc.Placements().size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    const pdf::Placement& p = doc.Placements()[i];
    EXPECT_EQ(p.source_page, static_cast<int>(i) + 1);
    EXPECT_EQ(p.rotation, turns[i]);
    // Every cell is upright 200 x 300, whatever the page's own box.
    const pdf::Rect b = p.Bounds();
    EXPECT_NEAR(b.Right - b.Left, 200, 1e-6);
    EXPECT_NEAR(b.Top - b.Bottom, 300, 1e-6);
  }
  // The cropped page shows its crop box's corner at its cell's lower left.
  const pdf::Rect cell = doc.Placements()[5].Bounds();
  EXPECT_AT(lands(doc.Placements()[5], 50, 50), cell.Left, cell.Bottom);
}

TEST_F(EngineTest, VariableGuttersOnFrontsAndMirroredBacks) {
  job.xg = "10,20,30";
  job.yg = "5";
  job.columns = "4";
  job.rows = "1";
  job.left_margin = "30";
  job.duplex = true;
  pages(8, 200, 100);
  ASSERT_TRUE(run());
  ASSERT_EQ(doc.Placements().size(), 8u);
  const double front[] = {30, 240, 460, 690};
  const double back[] = {110, 340, 560, 770};
  // Page order: front 1 3 5 7, back (mirrored) 8 6 4 2 from the left.
  const int back_pages[] = {8, 6, 4, 2};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(doc.Placements()[i].Bounds().Left, front[i], 1e-6);
    EXPECT_EQ(doc.Placements()[i].source_page, 2 * static_cast<int>(i) + 1);
    EXPECT_NEAR(doc.Placements()[4 + i].Bounds().Left, back[i], 1e-6);
    EXPECT_EQ(doc.Placements()[4 + i].source_page, back_pages[i]);
  }
}

// The lines divide the whole sheet into equal parts, drawn where their
// stroke reaches no page: the grid of 3 x 2 cells runs from (200, 50) to
// (800, 650), and the line at half the height, along the edge between its
// rows, would paint half its width onto both rows: it is drawn beside the
// grid only.
TEST_F(EngineTest, SheetCentreLinesCutTheWholeSheet) {
  job.sheet_centre = true;
  job.cut_mark_color = "0 1 1 0";
  job.columns = "3";
  job.rows = "2";
  pages(6, 200, 300);
  ASSERT_TRUE(run());
  const std::vector<pdf::Segment>& lines = doc.Lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_AT(lines[0].from, 1000.0 / 3, 0);
  EXPECT_AT(lines[0].to, 1000.0 / 3, 50);
  EXPECT_AT(lines[1].from, 1000.0 / 3, 650);
  EXPECT_AT(lines[1].to, 1000.0 / 3, 700);
  EXPECT_AT(lines[2].from, 2000.0 / 3, 0);
  EXPECT_AT(lines[3].to, 2000.0 / 3, 700);
  EXPECT_AT(lines[4].from, 0, 350);
  EXPECT_AT(lines[4].to, 200, 350);
  EXPECT_AT(lines[5].from, 800, 350);
  EXPECT_AT(lines[5].to, 1000, 350);
  for (const pdf::Segment& s : lines) EXPECT_EQ(s.color, (pdf::Cmyk{0, 1, 1, 0}));
}

TEST_F(EngineTest, JobLineBesideOrBelowTheGrid) {
  // Two columns of 200 with a gutter of 10 from 50 in, the grid's bottom at
  // 40, marks 10 long and 5 off: the grid's right edge is at 460.
  job.columns = "2";
  job.rows = "1";
  job.xg = "10";
  job.left_margin = "50";
  job.bottom_margin = "40";
  job.cut_marks = true;
  job.bleed_length = "10";
  job.bleed_offset = "5";
  job.job_desc = "ABCDEFGHIJKLMNOPQRST";  // 100 points wide at 10 points
  job.job_desc_size = "10";
  struct Case {
    int location;
    double x, y;
    bool turned;
  };
  // The descent is -2 at 10 points.
  const Case cases[] = {{kRightBottom, 487, 67, true}, {kBottomRight, 345, 13, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    doc.ClearRecord();
    job.job_location = c.location;
    pages(2, 200, 300);
    ASSERT_TRUE(run());
    ASSERT_EQ(doc.Texts().size(), 1u);
    const pdf::TextRun& t = doc.Texts()[0];
    EXPECT_EQ(t.text, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_AT(t.at, c.x, c.y);
    EXPECT_NEAR(t.ctm.b, c.turned ? 1 : 0, 1e-9) << "turned up the sheet";
    EXPECT_EQ(t.color, (pdf::Cmyk{0, 0, 0, 1}));
    EXPECT_EQ(t.font, "DejaVu Sans");
    EXPECT_EQ(t.size, 10);
    EXPECT_EQ(doc.GraphicStateDepth(), 0);
  }
}

TEST_F(EngineTest, JobLinePlaceholdersOnEverySide) {
  job.columns = "1";
  job.rows = "1";
  job.duplex = true;
  job.job_desc = "[filename] [date] [page] ([pageof]) [stack][stackpage] [page]";
  pages(3, 200, 300);
  dialogs.answers = {true};
  ASSERT_TRUE(run());
  const std::string date = Module1::current_date_string().toStdString();
  ASSERT_EQ(doc.Texts().size(), 4u);
  for (int e = 1; e <= 4; ++e) {
    const std::string n = std::to_string(e);
    EXPECT_EQ(doc.Texts()[e - 1].text, "job.pdf " + date + " " + n + " (" + n + " of 4) 1 " + n);
    EXPECT_EQ(doc.Texts()[e - 1].page, e);
  }

  // No description: no font, nothing written.
  doc.ClearRecord();
  job.job_desc = "";
  dialogs.answers = {true};
  ASSERT_TRUE(run());
  EXPECT_EQ(doc.CountOf("SetFont"), 0);
  EXPECT_TRUE(doc.Texts().empty());
}

// The job line stands on no page of any side: fronts and mirrored backs,
// typed and centred margins, gap lists, turned grids and cells, cut marks,
// and both places of the line; nor on a blank page that fills up the last
// sheet, which is a page of the finished job too. Where it stood clear
// before, it stays put.
TEST_F(EngineTest, TheJobLineStandsOnNoPage) {
  struct Case {
    const char* name;
    std::function<void(SingleJob&)> set;
    int sides;
    int count = 6;  // pages of the input
  };
  // clang-format off
  const Case cases[] = {
      // Six 200 x 300 pages on 4 x 2 cells: the backs' cells start at 170,
      // where the fronts' line (842) stands on page 2.
      {"duplex, typed left margin", [](SingleJob&) {}, 2},
      // The gaps widen after the first: the grid's right edge is at 740, not
      // at 650 as the first gap alone would give, which is on page 3.
      {"gap list widening", [](SingleJob& j) { j.xg = "10,100"; j.columns = "3"; j.duplex = false; }, 1},
      {"gap list widening, duplex", [](SingleJob& j) { j.xg = "10,100"; j.columns = "3"; }, 2},
      {"simplex, typed left margin", [](SingleJob& j) { j.duplex = false; }, 1},
      {"centred grid", [](SingleJob& j) { j.left_margin = ""; }, 2},
      {"below the grid", [](SingleJob& j) { j.job_location = kBottomRight; j.bottom_margin = "40"; }, 2},
      {"gap list below the grid", [](SingleJob& j) {
         j.xg = "10,100"; j.columns = "3"; j.job_location = kBottomRight; j.bottom_margin = "40"; }, 2},
      {"turned grid with cut marks", [](SingleJob& j) {
         j.auto_rotate = true; j.cut_marks = true; j.bleed = "9"; j.bleed_length = "6";
         j.bleed_offset = "3"; j.xg = "10"; j.yg = "10"; }, 2},
      {"turned cells", [](SingleJob& j) {
         j.auto_rotate = true; j.auto_rotate_caption = "Rotate"; j.columns = "3"; j.rows = "2"; }, 2},
      {"wide left margin", [](SingleJob& j) { j.left_margin = "180"; }, 2},
      {"cut and stack, gap list", [](SingleJob& j) { j.cut_stack = true; j.xg = "0,60"; j.columns = "4"; }, 2},
      {"equal margins", [](SingleJob& j) { j.equal_margins = true; }, 2},
      // Five pages: the back's third cell, where the fronts' line lies turned
      // over, is a blank page.
      {"gap list widening, duplex, a blank page", [](SingleJob& j) { j.xg = "10,100"; j.columns = "3"; }, 2, 5},
      // The fourth column, at 750, holds only blank pages; the line reckoned
      // with the first gap would stand at 842, on it.
      {"cut and stack, gap list, blank pages", [](SingleJob& j) { j.cut_stack = true; j.xg = "0,60"; j.columns = "4"; }, 2, 5},
      {"centre each page", [](SingleJob& j) { j.centre_page = true; }, 2},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    dialogs.messages.clear();
    job = plain_job(file("job.pdf"));
    job.duplex = true;
    job.left_margin = "30";
    job.job_desc = "[filename] [page]";
    c.set(job);
    // The cells of each side, as a job that fills them all places them.
    pages(48, 200, 300);
    dialogs.answers = {true};
    ASSERT_TRUE(run());
    const std::vector<std::vector<pdf::Rect>> cells = {job_line_testing::placed_on(doc, 1),
                                                       job_line_testing::placed_on(doc, 2)};
    doc.ClearRecord();
    dialogs.messages.clear();
    pages(c.count, 200, 300);
    dialogs.answers = {true};
    ASSERT_TRUE(run());
    EXPECT_TRUE(job_line_testing::no_line_over_pages(doc));
    EXPECT_TRUE(job_line_testing::no_line_over_cells(doc, cells));
    EXPECT_EQ(doc.Texts().size(), static_cast<std::size_t>(c.sides));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
  }
}

// A back carries the line where its front's line lies once the sheet is
// turned over: in the same wide margin, now left of the mirrored cells. A
// line that stood clear stays where it always stood.
TEST_F(EngineTest, ABackCarriesTheLineInTheMarginItsFrontLeavesThere) {
  job.duplex = true;
  job.left_margin = "30";
  job.job_desc = "[filename] [page]";  // "job.pdf 1": 9 characters, 45 points
  pages(6, 200, 300);
  dialogs.answers = {true};
  ASSERT_TRUE(run());
  ASSERT_EQ(doc.Texts().size(), 2u);
  // The front: the grid ends at 830, the baseline 12 beyond it (size 10,
  // descent -2), 12 above the grid's bottom at 50.
  EXPECT_AT(doc.Texts()[0].at, 842, 62);
  // The back's cells run from 170 to 970: the front's line box, 832 to 844,
  // turned over lies at 156 to 168, the glyphs left of the baseline at 166.
  EXPECT_AT(doc.Texts()[1].at, 166, 62);
  EXPECT_NEAR(doc.Texts()[1].ctm.b, 1, 1e-9) << "still running up the sheet";

  // Centred, the backs' cells lie where the fronts' do: the line stays put.
  doc.ClearRecord();
  job.left_margin = "";
  dialogs.answers = {true};
  ASSERT_TRUE(run());
  ASSERT_EQ(doc.Texts().size(), 2u);
  EXPECT_AT(doc.Texts()[0].at, 912, 62);
  EXPECT_AT(doc.Texts()[1].at, 912, 62);
}

// Where no margin holds the line it is left out, and the job says so once.
TEST_F(EngineTest, ALineWithNoRoomIsLeftOutAndToldOnce) {
  struct Case {
    const char* name;
    const char* sheet_width;
    const char* left_margin;
    const char* xg;
    const char* message;
    int location = kRightBottom;
    const char* bottom_margin = "";
  };
  // clang-format off
  const Case cases[] = {
      // Four columns of 200 with gaps of 0, 100 and 100 fill the sheet from
      // edge to edge; the line's old place, reckoned with the first gap, is
      // on the fourth column.
      {"no margin on any side", "1000", "0", "0,100",
       "The job description does not fit beside the pages and was not printed."},
      // The line takes 12: the fronts' cells leave 2 on the left and 8 on the
      // right, the backs' 8 on the left and 2 on the right.
      {"a margin too narrow on every side", "810", "2", "0",
       "The job description does not fit beside the pages and was not printed."},
      // The fronts' grid ends 10 short of the sheet's right edge: the line's
      // box would reach 4 beyond it. The backs' cells leave room on the right.
      {"a margin too narrow on the fronts", "1000", "190", "0",
       "The job description does not fit beside the pages on 1 of 2 sheet sides and was not "
       "printed there."},
      // The grid stands on the sheet's lower edge: below it is off the sheet.
      {"below a grid on the sheet's edge", "1000", "0", "0",
       "The job description does not fit beside the pages and was not printed.", kBottomRight,
       "0"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    dialogs.messages.clear();
    job.sh_wd = c.sheet_width;
    job.prt_wd = c.sheet_width;
    job.left_margin = c.left_margin;
    job.xg = c.xg;
    job.columns = "4";
    job.duplex = true;
    job.job_location = c.location;
    job.bottom_margin = c.bottom_margin;
    job.job_desc = "[page]";
    pages(16, 200, 300);
    ASSERT_TRUE(run());
    EXPECT_TRUE(job_line_testing::no_line_over_pages(doc));
    ASSERT_EQ(dialogs.messages.size(), 1) << "one message for the job";
    EXPECT_EQ(dialogs.messages[0].toStdString(), c.message);
    EXPECT_EQ(doc.Pages().size(), 2u);
    EXPECT_TRUE(doc.Closed());
  }
}

TEST_F(EngineTest, AFileNameWithBracketsAndOtherScriptsIsWrittenAsItIs) {
  job.pdf_in = file("Прайс (2) ;) Ελλάδα.pdf");
  job.job_desc = "[filename]";
  job.columns = "1";
  job.rows = "1";
  pages(1, 200, 300);
  ASSERT_TRUE(run());
  ASSERT_EQ(doc.Texts().size(), 1u);
  EXPECT_EQ(doc.Texts()[0].text, "Прайс (2) ;) Ελλάδα.pdf");
}

TEST_F(EngineTest, CutMarksOnTheOuterEdgesOfTheGridOnBothSides) {
  job.cut_marks = true;
  job.bleed_length = "10";
  job.bleed_offset = "5";
  job.columns = "2";
  job.rows = "1";
  job.left_margin = "100";
  job.duplex = true;
  pages(4, 200, 300);
  ASSERT_TRUE(run());
  // The back starts at 1000 - 400 - 100 = 500; on both sides the leftmost
  // cell as drawn carries the left marks, the rightmost the right ones.
  for (int side = 1; side <= 2; ++side) {
    SCOPED_TRACE(side);
    const double left = side == 1 ? 100 : 500;
    int left_marks = 0, right_marks = 0;
    for (const pdf::Segment& s : doc.Lines()) {
      if (s.page != side || s.from.y != s.to.y) continue;
      if (std::abs(s.from.x - (left - 5)) < 1e-9) ++left_marks;
      if (std::abs(s.from.x - (left + 405)) < 1e-9) ++right_marks;
    }
    EXPECT_EQ(left_marks, 2);
    EXPECT_EQ(right_marks, 2);
  }
}

TEST_F(EngineTest, FoldMarksFollowTheTurnedGridNotTheRotateCaption) {
  // Cells of 200 x 100 (pages 100 x 200 turned); "Folds H" 2.
  job.cut_marks = true;
  job.bleed = "10";
  job.bleed_length = "10";
  job.bleed_offset = "5";
  job.fold_h = "2";
  job.inner = true;
  struct Case {
    const char* name;
    bool rotate_caption;
    bool folds_across_bottom;  // else along the left edge
  };
  const Case cases[] = {{"\"Rotate\": the grid stays upright", true, true},
                        {"the turned grid", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    job.auto_rotate = true;
    job.auto_rotate_caption = c.rotate_caption ? "Rotate" : "Auto Rotate";
    job.columns = c.rotate_caption ? "1" : "";
    job.rows = c.rotate_caption ? "1" : "";
    job.prt_wd = "250";
    job.prt_ht = "150";
    pages(1, 100, 200);
    ASSERT_TRUE(run());
    ASSERT_EQ(doc.Placements().size(), 1u);
    const pdf::Rect cell = doc.Placements()[0].Bounds();
    ASSERT_NEAR(cell.Right - cell.Left, 200, 1e-9);
    // Fold marks: across the bottom at 70 and 130 from the cell's left, or
    // along its left edge at 10 + 80 / 3 and 10 + 160 / 3 from its bottom.
    int bottom_folds = 0, left_folds = 0;
    for (const pdf::Segment& s : doc.Lines()) {
      if (s.from.x == s.to.x && std::abs(s.from.y - (cell.Bottom - 5)) < 1e-9) {
        const double at = s.from.x - cell.Left;
        if (std::abs(at - 70) < 1e-9 || std::abs(at - 130) < 1e-9) ++bottom_folds;
      }
      if (s.from.y == s.to.y && std::abs(s.from.x - (cell.Left - 5)) < 1e-9) {
        const double at = s.from.y - cell.Bottom;
        if (std::abs(at - (10 + 80.0 / 3)) < 1e-9 || std::abs(at - (10 + 160.0 / 3)) < 1e-9)
          ++left_folds;
      }
    }
    EXPECT_EQ(bottom_folds, c.folds_across_bottom ? 2 : 0);
    EXPECT_EQ(left_folds, c.folds_across_bottom ? 0 : 2);
  }
}

TEST_F(EngineTest, OpaDiscsOrLMarksOncePerSide) {
  job.opa = true;
  job.s_margin = "10";
  job.t_margin = "20";
  job.opa_dia = "8";
  job.w_margin = "2";
  job.columns = "1";
  job.rows = "1";
  job.duplex = true;
  pages(2, 200, 300);
  ASSERT_TRUE(run());
  // Four white rings and four black discs on each side.
  ASSERT_EQ(doc.Discs().size(), 16u);
  EXPECT_AT(doc.Discs()[4].center, 14, 24);
  EXPECT_EQ(doc.Discs()[4].radius, 4);
  EXPECT_EQ(doc.Discs()[8].page, 2);
}

// --- Failures -----------------------------------------------------------------

// Each failure shows one message (none after "No"), writes nothing and
// leaves the document object idle.
TEST_F(EngineTest, FailuresEndWithOneMessageAndNothingWritten) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    QStringList messages;
  };
  // Forty thousand pages on sides of 100 x 100 cells, every edge with 100
  // fold marks: four sides that each wrote their own content would pass the
  // limit. A job that is not refused goes on to its first side, where the
  // job line's font is missing.
  const auto forty_thousand_pages = [this](const char* line) {
    pages(40000, 20, 30);
    job.columns = job.rows = "100";
    job.cut_marks = job.inner = true;
    job.fold_h = job.fold_v = "100";
    job.job_desc = line;
    doc.FailSetFont("No font.");
  };
  const Case cases[] = {
      {"a page of another size",
       [this] {
         doc.SetInputPages({pdf::FakePage{{0, 0, 200, 300}}, pdf::FakePage{{0, 0, 200, 300}},
                            pdf::FakePage{{0, 0, 201.5, 300}}, pdf::FakePage{{0, 0, 200, 300}}});
       },
       {"Cannot impose pages with different page sizes. Please use Scale of Resize module to set "
        "it right."}},
      {"a page too large for the sheet", [this] { pages(1, 1200, 300); }, {"Sheet size is small."}},
      {"0 typed columns",
       [this] {
         pages(1, 200, 300);
         job.columns = "0";
       },
       {"Sheet size is small."}},
      {"a count no sheet can hold",
       [this] {
         pages(1, 200, 300);
         job.columns = "99999999999";
       },
       {"The grid would hold too many cells: more than 1000000000 columns by 2 rows make more "
        "than 2000000000 cells, and a sheet can hold at most 100000."}},
      {"a sheet of no width",
       [this] {
         pages(1, 200, 300);
         job.sh_wd = "";
       },
       {"The Sheet Size is too small: the sheet would be 0 x 700 pt, and a PDF page must be "
       "at least 1 pt each way."}},
      {"a sheet of no height, with typed counts",
       [this] {
         pages(1, 200, 300);
         job.sh_ht = "0";
         job.columns = job.rows = "1";
       },
       {"The Sheet Size is too small: the sheet would be 1000 x 0 pt, and a PDF page must be "
       "at least 1 pt each way."}},
      {"blank pages declined",
       [this] {
         pages(3, 200, 300);
         dialogs.answers = {false};
       },
       {}},
      {"a job too large to write, before the blank pages are asked for",
       [this] {
         pages(1, 20, 30);
         job.columns = "1000";
         job.rows = "100";
         job.cut_marks = job.inner = true;
         job.fold_h = job.fold_v = "100";
       },
       {imposition::JobSize().refusal()}},
      {"an input that cannot be read",
       [this] { doc.FailOpenImport("The file is damaged."); },
       {"Unable to read job.pdf\nThe file is damaged."}},
      {"an input without pages", [this] { doc.SetInputPages({}); }, {"job.pdf has no pages."}},
      {"an output that cannot be written",
       [this] {
         pages(8, 200, 300);
         doc.FailCloseFile("No space left on device.");
       },
       {"Unable to write job_single.pdf\nNo space left on device."}},
      {"no font for the job line",
       [this] {
         pages(8, 200, 300);
         job.job_desc = "x";
         doc.FailSetFont("No font.");
       },
       {"Unable to find the font DejaVu Sans\nNo font."}},
      {"a job line of a negative size",
       [this] {
         pages(8, 200, 300);
         job.job_desc = "x";
         job.job_desc_size = "-10";
       },
       {"The font size of the job description must be more than 0 pt: it is -10 pt."}},
      {"a job line of no size",
       [this] {
         pages(8, 200, 300);
         job.job_desc = "x";
         job.job_desc_size = "";
       },
       {"The font size of the job description must be more than 0 pt: it is 0 pt."}},
      {"sides that draw the same, measured once",
       [&] { forty_thousand_pages("Job"); },
       {"Unable to find the font DejaVu Sans\nNo font."}},
      {"sides each with its number, too large to write",
       [&] { forty_thousand_pages("Job [page]"); },
       {imposition::JobSize().refusal()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc = pdf::RecordingDocument();
    dialogs.messages.clear();
    job = plain_job(file("job.pdf"));
    c.arrange();
    EXPECT_FALSE(run());
    EXPECT_EQ(dialogs.messages, c.messages);
    EXPECT_FALSE(doc.Closed());
    EXPECT_EQ(doc.CallNames().back(), "FreePDF");
    EXPECT_EQ(result.pdf_out, file("job_single.pdf"));
  }
}

// A grid of more cells than a sheet may hold is refused for what it is,
// with how many cells it would hold against the limit, before anything is
// asked or written.
TEST_F(EngineTest, AGridOfMoreCellsThanASheetHoldsSaysHowMany) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* grid;
  };
  const Case cases[] = {
      {"pages of a point on the opening sheet",
       [this] {
         Module1::pref_unit = "mm";
         opening_settings_in_mm(job);
         pages(3, 1, 1);
       },
       "888 columns by 1270 rows make 1127760 cells"},
      {"pages of 10 pt on a sheet of 14400 pt",
       [this] {
         job.sh_wd = job.sh_ht = job.prt_wd = job.prt_ht = "14400";
         pages(3, 10, 10);
       },
       "1440 columns by 1440 rows make 2073600 cells"},
      {"a typed count beyond any",
       [this] {
         job.rows = "99999999999999";
         pages(3, 200, 300);
       },
       "4 columns by more than 1000000000 rows make more than 4000000000 cells"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.ClearRecord();
    dialogs.messages.clear();
    job = plain_job(file("job.pdf"));
    Module1::pref_unit = "pt";
    c.arrange();
    EXPECT_FALSE(run());
    EXPECT_EQ(dialogs.messages, QStringList{QString("The grid would hold too many cells: ") +
                                            c.grid + ", and a sheet can hold at most 100000."});
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(doc.CountOf("Append"), 0);
    EXPECT_EQ(doc.CallNames().back(), "FreePDF");
  }
}

// Whatever would refuse a job that needs blank pages, and that no answer
// could change, refuses it before the user is asked for them: the job
// line's font, an input page that cannot be copied.
TEST_F(EngineTest, RefusedBeforeTheBlankPagesAreAskedFor) {
  struct Case {
    const char* name;
    bool no_font, uncopyable;
    QString message;
  };
  const Case cases[] = {
      {"no font for the job line", true, false, "Unable to find the font DejaVu Sans\nNo font."},
      {"a page that cannot be copied", false, true,
       "Unable to read page 2 of job.pdf\nThe page is damaged."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.messages.clear();
    dialogs.questions.clear();
    testing_documents::UncopyablePage d(c.uncopyable ? 2 : 0);
    d.SetInputPages(std::vector<pdf::FakePage>(3, pdf::FakePage{{0, 0, 200, 300}}));
    if (c.no_font) d.FailSetFont("No font.");
    job.job_desc = "Job [page]";
    dialogs.answers = {true};
    EXPECT_FALSE(write_pdf(job, d, display, result));
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(dialogs.messages, QStringList{c.message});
    EXPECT_EQ(d.CountOf("Append"), 0);
    EXPECT_EQ(d.CallNames().back(), "FreePDF");
  }
}

// A side of 900 cells, each edge with 20 fold marks, takes a while: the bar
// shows, moves while the side is written, and is put away at the end.
TEST_F(EngineTest, ALongJobShowsTheBarMovingWithinTheSheet) {
  pages(1, 20, 30);
  job.columns = job.rows = "30";
  job.cut_marks = job.inner = true;
  job.fold_h = job.fold_v = "20";
  dialogs.answers = {true};
  ASSERT_TRUE(run());
  EXPECT_EQ(display.events,
            (std::vector<std::string>{"caption Reading page sizes.", "caption Laying out pages.",
                                      "progress 0 of 4", "progress 1 of 4", "progress 2 of 4",
                                      "progress 3 of 4", "caption Wrting Imposed PDF",
                                      "progress 0 of 4", "hidden"}));
}

TEST_F(EngineTest, AnOlderOutputThatCannotBeReplacedIsKept) {
  QFile older(file("job_single.pdf"));
  ASSERT_TRUE(older.open(QIODevice::WriteOnly));
  older.write("older");
  older.close();
  ASSERT_EQ(chmod(QFile::encodeName(file("job_single.pdf")).constData(), 0444), 0);
  pages(8, 200, 300);
  EXPECT_FALSE(run());
  EXPECT_EQ(dialogs.messages,
            QStringList{"Unable to delete existing job_single.pdf\rI/O Error Code : 13"});
  EXPECT_EQ(doc.CountOf("CreateNewPDF"), 0);
  EXPECT_TRUE(display.events.empty());
}

TEST_F(EngineTest, AnErrorDuringTheRunLeavesTheDocumentIdle) {
  class FailingDocument : public pdf::RecordingDocument {
   public:
    void PlaceTemplateEx(pdf::Template, double, double, double, double) override {
      throw std::bad_alloc();
    }
  } failing;
  failing.SetInputPages(std::vector<pdf::FakePage>(8, pdf::FakePage{{0, 0, 200, 300}}));
  EXPECT_THROW(write_pdf(job, failing, display, result), std::bad_alloc);
  EXPECT_EQ(failing.CallNames().back(), "FreePDF");
  EXPECT_FALSE(failing.Closed());
}

}  // namespace
}  // namespace single
