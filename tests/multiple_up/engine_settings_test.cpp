// Reading a job's texts into numbers by the window's rules.
#include <gtest/gtest.h>

#include "common/module1.h"
#include "engine_support.h"
#include "multiple_up/job_settings.h"

namespace multiple_up {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { set_shared_state("mm", 1.0); }
};

// With the shared unit at "mm", each length is converted to points and rounded to two places: 320
// mm is 907.087 and is read as 907.09. Gutters and bleed lose their sign (-3 mm gives 8.5) but the
// bleed offset keeps it (-1 mm gives -2.83). The OPA diameter is halved into a radius (4 mm is
// 11.34, so 5.67). Text after the leading number is dropped, so "2mm" reads as 2.
TEST_F(SettingsTest, LengthsInPointsWithoutSignButTheOffset) {
  UpsJob job;
  job.sh_wd = "320.00";
  job.sh_ht = "475.00";
  job.xg = "-3.00";
  job.bleed = "-3.00";
  job.bleed_offset = "-1.00";
  job.opa_dia = "4.00";
  job.w_margin = "2mm";  // the leading number only
  const JobSettings s = read_settings(job, imposition::current_preferences());
  EXPECT_DOUBLE_EQ(s.sh_wd, 907.09);
  EXPECT_DOUBLE_EQ(s.sh_ht, 1346.46);
  EXPECT_DOUBLE_EQ(s.xg, 8.5);
  EXPECT_DOUBLE_EQ(s.bleed, 8.5);
  EXPECT_DOUBLE_EQ(s.bleed_offset, -2.83);
  EXPECT_DOUBLE_EQ(s.opa_radius, 5.67);
  EXPECT_DOUBLE_EQ(s.w_margin, 5.67);
  EXPECT_DOUBLE_EQ(s.yg, 0);  // empty
  EXPECT_DOUBLE_EQ(s.size_tol, 1.0);
  EXPECT_DOUBLE_EQ(s.desc_gap, 14.17);
  EXPECT_EQ(s.font, "DejaVu Sans");

  // Inches are taken at 72 points each, so 13 and 19 give 936 and 1368. A unit the reader does not
  // know gives 0.
  Module1::pref_unit = "in";
  job.sh_wd = "13";
  job.sh_ht = "19";
  EXPECT_DOUBLE_EQ(read_settings(job, imposition::current_preferences()).sh_wd, 936);
  EXPECT_DOUBLE_EQ(read_settings(job, imposition::current_preferences()).sh_ht, 1368);
  Module1::pref_unit = "furlong";
  EXPECT_DOUBLE_EQ(read_settings(job, imposition::current_preferences()).sh_wd, 0);
}

// Each empty text leaves its optional unset, meaning fitted or centred. A blank or unreadable text
// still sets it, to 0. A fractional count such as 2.9 is kept as it stands.
TEST_F(SettingsTest, EmptyMeansFittedOrCentredAndABlankIsNotEmpty) {
  UpsJob job;
  EXPECT_FALSE(read_settings(job, imposition::current_preferences()).columns);
  EXPECT_FALSE(read_settings(job, imposition::current_preferences()).left_margin);
  job.columns = " ";
  job.rows = "2.9";
  job.left_margin = "0";
  job.bottom_margin = "abc";
  const JobSettings s = read_settings(job, imposition::current_preferences());
  ASSERT_TRUE(s.columns);
  EXPECT_EQ(*s.columns, 0);
  EXPECT_EQ(*s.rows, 2.9);  // whole counts are taken by the grid
  ASSERT_TRUE(s.left_margin);
  EXPECT_EQ(*s.left_margin, 0);
  ASSERT_TRUE(s.bottom_margin);
  EXPECT_EQ(*s.bottom_margin, 0);
}

// Fields are split on single spaces, so the double space in "0  1 1" yields an empty field read as
// 0, giving 0 0 1 1. Missing fields are filled with 0, a fifth field is ignored, and any
// non-numeric text gives all zeros.
TEST_F(SettingsTest, ColourValuesAsFourNumbers) {
  const std::pair<QString, pdf::Cmyk> cases[] = {
      {"0 0 0 1", {0, 0, 0, 1}}, {"0 1 1 0", {0, 1, 1, 0}},  {".5 .25 0 .1", {.5, .25, 0, .1}},
      {"None", {0, 0, 0, 0}},    {"Gradient", {0, 0, 0, 0}}, {"", {0, 0, 0, 0}},
      {"0  1 1", {0, 0, 1, 1}},  {"1 1", {1, 1, 0, 0}},      {"0 0 0 1 9", {0, 0, 0, 1}},
  };
  for (const auto& [text, cmyk] : cases) {
    SCOPED_TRACE(text.toStdString());
    UpsJob job;
    job.cut_mark_color = text;
    EXPECT_EQ(read_settings(job, imposition::current_preferences()).cut_mark_color, cmyk);
  }
}

}  // namespace
}  // namespace multiple_up
