// The single-copy job's texts read as numbers by the window's rules.
#include <gtest/gtest.h>

#include "common/module1.h"
#include "single_copy/single_settings.h"

namespace single {
namespace {

// Each gutter text reads as a list once it holds a comma: entries lose their sign, an empty or
// unreadable entry counts as 0, and first is the first entry; in mm, 10 and 20 become 28.35 and
// 56.69 points (10 × 72 / 25.4).
TEST(SingleSettingsTest, GutterFieldsAreOneLengthOrAList) {
  struct Case {
    const char* unit;
    const char* text;
    double first;
    bool listed;
    std::vector<double> gaps;
  };
  const Case cases[] = {
      {"pt", "", 0, false, {}},         {"pt", "10", 10, false, {}},
      {"pt", "-10", 10, false, {}},     {"pt", "10,20", 10, true, {10, 20}},
      {"pt", "5,", 5, true, {5, 0}},    {"pt", "10, 20,x", 10, true, {10, 20, 0}},
      {"pt", "-4,-6", 4, true, {4, 6}}, {"mm", "10,20", 28.35, true, {28.35, 56.69}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " \"" + c.text + "\"");
    // The unit is shared state, so it is reset for each case to keep one case's unit out of the
    // next.
    Module1::reset_state();
    Module1::pref_unit = c.unit;
    SingleJob job;
    job.xg = c.text;
    job.yg = c.text;
    const SingleSettings s = read_settings(job, imposition::current_preferences());
    // Both gutter fields get the same text, so each must read alike.
    for (const GutterList* g : {&s.xg, &s.yg}) {
      EXPECT_DOUBLE_EQ(g->first, c.first);
      EXPECT_EQ(g->listed, c.listed);
      EXPECT_EQ(g->gaps, c.gaps);
    }
  }
}

TEST(SingleSettingsTest, CountsMarginsRotationAndPlacement) {
  Module1::reset_state();
  Module1::pref_unit = "pt";
  Module1::size_tol = 1.5;
  SingleJob job;
  job.columns = "2.9";
  job.rows = "abc";
  job.left_margin = "-30";
  job.bleed_offset = "-3";
  job.auto_rotate_caption = "Rotate";
  job.job_location = kBottomRight;
  job.cut_mark_color = "0 1 1 0";
  job.opa_dia = "8";
  SingleSettings s = read_settings(job, imposition::current_preferences());
  // A count keeps its fraction and unreadable text reads as 0; a margin loses its sign, the bleed
  // offset keeps it, and an empty bottom margin stays unset.
  EXPECT_EQ(s.columns, 2.9);
  EXPECT_EQ(s.rows, 0.0);
  EXPECT_EQ(s.left_margin, 30.0);
  EXPECT_FALSE(s.bottom_margin);
  EXPECT_EQ(s.bleed_offset, -3);
  EXPECT_EQ(s.size_tol, 1.5);
  EXPECT_TRUE(s.rotate_cells());
  EXPECT_FALSE(s.rotate_grid());
  EXPECT_TRUE(s.desc_below);
  EXPECT_EQ(s.cut_mark_color, (pdf::Cmyk{0, 1, 1, 0}));
  // The radius is half the diameter: 8 / 2.
  EXPECT_EQ(s.opa_radius, 4);

  // The caption, not the box, chooses grid or cell rotation; "None" gives an all-zero colour.
  job.auto_rotate_caption = "Auto Rotate";
  job.job_location = kRightBottom;
  job.cut_mark_color = "None";
  s = read_settings(job, imposition::current_preferences());
  EXPECT_TRUE(s.rotate_grid());
  EXPECT_FALSE(s.desc_below);
  EXPECT_EQ(s.cut_mark_color, (pdf::Cmyk{0, 0, 0, 0}));
}

}  // namespace
}  // namespace single
