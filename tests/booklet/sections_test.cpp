// Sections and blank pages as plain functions of the page count and the
// section fields.
#include "booklet/sections.h"

#include <gtest/gtest.h>
#include <vector>

namespace booklet {
namespace {

using Sizes = std::vector<std::int64_t>;

// n sections of `size` pages.
Sizes times(std::size_t n, std::int64_t size) { return Sizes(n, size); }

// Takes `a` by value and appends `b` to that copy, so table rows can write a plan as times(9, 16)
// + Sizes{8, 16}.
Sizes operator+(Sizes a, const Sizes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each row gives a page count and the section fields, then the whole expected plan. For example,
// 170 pages with 16/8/1 rounds up to 11 x 16 = 176 pages, so 6 blanks are added and the user is
// asked. With 168 pages, 10 full sections leave 8 pages; that odd section is placed before the
// last full one, giving 9x16,1x8,1x16.
TEST(SectionsTest, ModesBlankPagesSectionsAndDetails) {
  // `blanks` is the expected number of added blank pages, `ask` is whether the user must confirm
  // them, and `details` is the expected summary text.
  struct Case {
    const char* name;
    std::int64_t pages;
    SectionFields fields;
    SectionMode mode;
    std::int64_t blanks;
    bool ask;
    Sizes sections;
    // `details` echoes the fields as typed ("2x4.9", the trailing comma of "8x16,"). It is not a
    // count of `sections`: the 164-page row lists ten sections but reads "9x16,1x16".
    QString details;
  };
  // clang-format off
  const Case cases[] = {
      // Saddle stitch: one section, filled up to a multiple of 4.
      {"saddle, 16 pages", 16, {}, SectionMode::kSaddleStitch, 0, false, {16}, ""},
      {"saddle, 15 pages", 15, {}, SectionMode::kSaddleStitch, 1, true, {16}, ""},
      {"saddle, 13 pages", 13, {}, SectionMode::kSaddleStitch, 3, true, {16}, ""},
      {"saddle, 13 pages, blanks before last", 13, {.before_last = true},
       SectionMode::kSaddleStitch, 3, false, {16}, ""},
      {"saddle, one page", 1, {}, SectionMode::kSaddleStitch, 3, true, {4}, ""},
      // Sewn sections: full sections, odd sections before the last ones.
      {"160 pages, 16/8/1", 160, {.sec_pages = "16", .min_pages = "8", .odd_sec_no = "1"},
       SectionMode::kSewn, 0, false, times(10, 16), "10x16"},
      {"168 pages, 16/8/1", 168, {.sec_pages = "16", .min_pages = "8", .odd_sec_no = "1"},
       SectionMode::kSewn, 0, false, times(9, 16) + Sizes{8, 16}, "9x16,1x8,1x16"},
      {"170 pages, 16/8/1", 170, {.sec_pages = "16", .min_pages = "8", .odd_sec_no = "1"},
       SectionMode::kSewn, 6, true, times(11, 16), "11x16"},
      {"170 pages, 16/8/1, blanks before last does not apply", 170,
       {.sec_pages = "16", .min_pages = "8", .odd_sec_no = "1", .before_last = true},
       SectionMode::kSewn, 6, true, times(11, 16), "11x16"},
      {"168 pages, 16/4/1", 168, {.sec_pages = "16", .min_pages = "4", .odd_sec_no = "1"},
       SectionMode::kSewn, 0, false, times(9, 16) + Sizes{4, 4, 16}, "9x16,2x4,1x16"},
      {"164 pages, 16/4/empty: odd section last", 164,
       {.sec_pages = "16", .min_pages = "4", .odd_sec_no = ""}, SectionMode::kSewn, 0, false,
       times(10, 16) + Sizes{4}, "10x16,1x4,x16"},
      {"164 pages, 16/empty/1: the rest is not imposed", 164,
       {.sec_pages = "16", .min_pages = "", .odd_sec_no = "1"}, SectionMode::kSewn, 0, false,
       times(10, 16), "9x16,1x16"},
      {"22 pages, 12/8/1: blanks beyond the sections", 22,
       {.sec_pages = "12", .min_pages = "8", .odd_sec_no = "1"}, SectionMode::kSewn, 6, true,
       {12, 12}, "1x12,1x12"},
      {"4.9 reads as 4", 8, {.sec_pages = "4.9"}, SectionMode::kSewn, 0, false, {4, 4}, "2x4.9"},
      // Custom sections: as typed, no blank pages.
      {"custom 2x16,1x8 of 40", 40, {.custom_sec = "2x16,1x8", .sec_pages = "4"},
       SectionMode::kCustom, 0, false, {16, 16, 8}, "2x16,1x8"},
      {"custom 1x16 of 20: the rest is not imposed", 20, {.custom_sec = "1x16"},
       SectionMode::kCustom, 0, false, {16}, "1x16"},
      {"custom with a trailing comma", 128, {.custom_sec = "8x16,"}, SectionMode::kCustom, 0,
       false, times(8, 16), "8x16,"},
      {"custom, the window's hint", 160, {.custom_sec = "8x16,1x8,1x16"}, SectionMode::kCustom,
       0, false, times(8, 16) + Sizes{8, 16}, "8x16,1x8,1x16"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // All rows share one loop, so the trace names the row that failed.
    SCOPED_TRACE(c.name);
    const SectionPlan plan = plan_sections(c.pages, c.fields);
    // Every row here must be accepted. The refusal test below checks the opposite.
    EXPECT_EQ(plan.refusal, "");
    EXPECT_EQ(plan.mode, c.mode);
    EXPECT_EQ(plan.blanks, c.blanks);
    EXPECT_EQ(plan.ask, c.ask);
    // The vectors are compared in order, so the position of the odd sections is part of the check.
    EXPECT_EQ(plan.sections, c.sections);
    EXPECT_EQ(plan.details, c.details);
  }
}

// Fields that would loop, index out of range or read past the page list are
// refused with a message before anything is added.
TEST(SectionsTest, FieldsThatCannotDivideTheInputAreRefused) {
  // Each row pairs fields with the exact refusal message. The messages include the values as typed
  // and the derived counts: 36 pages with 16-page sections gives 2 full sections.
  struct Case {
    const char* name;
    std::int64_t pages;
    SectionFields fields;
    QString refusal;
  };
  // clang-format off
  const Case cases[] = {
      {"section size 0", 16, {.sec_pages = "0"}, "Pages per section should be in multiples of 4."},
      {"section size not a number", 16, {.sec_pages = "abc"},
       "Pages per section should be in multiples of 4."},
      {"negative section size", 16, {.sec_pages = "-8"},
       "Pages per section should be in multiples of 4."},
      {"section size 6", 16, {.sec_pages = "6"}, "Pages per section should be in multiples of 4."},
      {"negative minimum", 20, {.sec_pages = "16", .min_pages = "-4"},
       "Minimum pages per section should be in multiples of 4."},
      {"input shorter than one section, odd section before last 1", 6,
       {.sec_pages = "16", .min_pages = "4", .odd_sec_no = "1"},
       "The odd sections cannot stand before the last 1 sections: there are 0 full sections of "
       "16 pages."},
      {"odd section position beyond the full sections", 36,
       {.sec_pages = "16", .min_pages = "4", .odd_sec_no = "3"},
       "The odd sections cannot stand before the last 3 sections: there are 2 full sections of "
       "16 pages."},
      {"negative odd section position", 36,
       {.sec_pages = "16", .min_pages = "4", .odd_sec_no = "-1"},
       "The odd sections cannot stand before the last -1 sections: there are 2 full sections of "
       "16 pages."},
      {"shorter than one section, no minimum", 10, {.sec_pages = "16", .odd_sec_no = "1"},
       "No section of 16 pages can be made of 10 pages."},
      {"custom total beyond the pages", 40, {.custom_sec = "2x16,1x16"},
       "Custom Sections \"2x16,1x16\" need more than the 40 pages of the file."},
      {"custom count practically endless", 40, {.custom_sec = "99999999x4"},
       "Custom Sections \"99999999x4\" need more than the 40 pages of the file."},
      {"custom negative size", 40, {.custom_sec = "1x-4,1x8"},
       "Pages/Section should be in multiples of 4."},
      {"custom item without x", 40, {.custom_sec = "16"},
       "Pages/Section should be in multiples of 4."},
      {"custom size 0", 40, {.custom_sec = "2x0"}, "Pages/Section should be in multiples of 4."},
      {"custom count 0", 40, {.custom_sec = "0x16"},
       "Custom Sections: \"0x16\" should have 1 or more sections."},
      {"custom count not a number", 40, {.custom_sec = "ax16"},
       "Custom Sections: \"ax16\" should have 1 or more sections."},
      {"custom of nothing but commas", 40, {.custom_sec = ","},
       "Custom Sections \",\" hold no section."},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The refusal text must match exactly, and a refused plan must hold no sections at all.
    const SectionPlan plan = plan_sections(c.pages, c.fields);
    EXPECT_EQ(plan.refusal, c.refusal);
    EXPECT_TRUE(plan.sections.empty());
  }
}

// page_positions lists the input page for each slot, with 0 for a blank. The flag places the
// blanks before the last page instead of at the end. With 13 pages and 3 blanks, pages 1 to 12
// come first, then three zeros, then 13.
TEST(SectionsTest, BlankPagesAtTheEndOrBeforeTheLastPage) {
  using P = std::vector<std::int64_t>;
  EXPECT_EQ(page_positions(15, 1, false),
            (P{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}));
  EXPECT_EQ(page_positions(13, 3, true), (P{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 13}));
  // A single page with the flag set still goes last, after all three blanks.
  EXPECT_EQ(page_positions(1, 3, true), (P{0, 0, 0, 1}));
  EXPECT_EQ(page_positions(1, 3, false), (P{1, 0, 0, 0}));
  // With no blanks the flag changes nothing.
  EXPECT_EQ(page_positions(4, 0, true), (P{1, 2, 3, 4}));
  // The question uses the singular for one page and shows the count for more.
  EXPECT_EQ(blank_question(1), "Add a blank page at the end and proceed ?");
  EXPECT_EQ(blank_question(3), "Add 3 blank pages at the end and proceed ?");
}

// section_starts is a running sum plus one: 1, 1 + 16 = 17, 17 + 16 = 33, 33 + 8 = 41.
TEST(SectionsTest, SectionStartsFollowTheSizes) {
  EXPECT_EQ(section_starts({16, 16, 8, 16}), (std::vector<std::int64_t>{1, 17, 33, 41}));
  // This chains the planner into section_starts. 168 pages with 16/8/1 gives nine sections of 16,
  // one of 8 and one of 16.
  const SectionPlan plan =
      plan_sections(168, {.sec_pages = "16", .min_pages = "8", .odd_sec_no = "1"});
  const std::vector<std::int64_t> starts = section_starts(plan.sections);
  // ASSERT stops the test here, so the indexing below stays in range.
  ASSERT_EQ(starts.size(), 11u);
  // The ninth section starts after 8 x 16 pages: 1 + 128 = 129. The 8-page odd section then starts
  // at 145, and the last section at 145 + 8 = 153.
  EXPECT_EQ(starts[8], 129);
  EXPECT_EQ(starts[9], 145);
  EXPECT_EQ(starts[10], 153);
}

}  // namespace
}  // namespace booklet
