/*
 * Turns the typed section fields and a page count into a SectionPlan: the mode, the blank pages,
 * the section sizes and the result text, or a refusal. plan_sections tries custom sections first,
 * then saddle stitch when no pages per section are typed, else sewn sections. Each checks the
 * sizes before building the list. page_positions and section_starts then lay out what the plan
 * asks, with blanks as page 0.
 */
#include "booklet/sections.h"

#include <cmath>

#include "common/text_functions.h"

namespace booklet {
namespace {

// The whole part of a field's number (toward zero), as the window's checks
// read it: "4.9" is 4, "abc" and "" are 0. Numbers beyond any page count
// are held at a bound that every check refuses.
std::int64_t whole_part(const QString& text) {
  const double x = std::trunc(leading_number(text));
  // 1e15 fits in an int64, so the cast stays defined for huge typed numbers.
  constexpr double kBound = 1e15;
  if (x > kBound) return static_cast<std::int64_t>(kBound);
  if (x < -kBound) return -static_cast<std::int64_t>(kBound);
  return static_cast<std::int64_t>(x);
}

// Refusing 0 and negatives keeps every later division or modulo by a size off zero.
bool whole_multiple_of_4(std::int64_t size) { return size > 0 && size % 4 == 0; }

QString text_of(std::int64_t n) { return QString::number(n); }

SectionPlan refuse(SectionMode mode, const QString& why) {
  SectionPlan plan;
  plan.mode = mode;
  plan.refusal = why;
  return plan;
}

SectionPlan custom_sections(std::int64_t pages, const QString& text) {
  SectionPlan plan;
  plan.mode = SectionMode::kCustom;
  plan.details = text;
  std::int64_t total = 0;
  for (const QString& item : split_fields(text, ",")) {
    // A trailing "," (an empty item) adds nothing.
    if (trim_blanks(item).isEmpty()) continue;
    const std::int64_t count = whole_part(field_at(item, "x", 1));
    const std::int64_t size = whole_part(field_at(item, "x", 2));
    if (!whole_multiple_of_4(size)) {
      return refuse(plan.mode, "Pages/Section should be in multiples of 4.");
    }
    if (count < 1) {
      return refuse(plan.mode, "Custom Sections: \"" + trim_blanks(item) +
                                   "\" should have 1 or more sections.");
    }
    // Checked before adding, so that no count can overflow or make a list of
    // millions of sections.
    if (count > (pages - total) / size) {
      return refuse(plan.mode, "Custom Sections \"" + text + "\" need more than the " +
                                   text_of(pages) + " pages of the file.");
    }
    // 40 pages with "2x16,1x8": 2 ≤ 40 / 16 leaves a total of 32, then 1 ≤ 8 / 8 fills 40; a
    // further "1x4" finds 0 / 4 and is refused. Fewer pages than the file holds are accepted.
    total += count * size;
    plan.sections.insert(plan.sections.end(), static_cast<std::size_t>(count), size);
  }
  if (plan.sections.empty()) {
    return refuse(plan.mode, "Custom Sections \"" + text + "\" hold no section.");
  }
  return plan;
}

SectionPlan saddle_stitch(std::int64_t pages, bool before_last) {
  SectionPlan plan;
  plan.mode = SectionMode::kSaddleStitch;
  const std::int64_t r = pages % 4;
  // Blanks fill the one section up to a multiple of 4: 10 pages give 2 blanks and one 12-page
  // section. Placed before the last page, they are added without asking.
  plan.blanks = r == 0 ? 0 : 4 - r;
  plan.before_last = before_last;
  plan.ask = plan.blanks > 0 && !before_last;
  plan.sections = {pages + plan.blanks};
  return plan;
}

SectionPlan sewn_sections(std::int64_t pages, const SectionFields& f) {
  SectionPlan plan;
  plan.mode = SectionMode::kSewn;
  const std::int64_t s = whole_part(f.sec_pages);
  const std::int64_t m = whole_part(f.min_pages);
  const std::int64_t k = whole_part(f.odd_sec_no);
  if (!whole_multiple_of_4(s)) {
    return refuse(plan.mode, "Pages per section should be in multiples of 4.");
  }
  // No minimum (0) makes no odd sections; any other one is a section size.
  if (m != 0 && !whole_multiple_of_4(m)) {
    return refuse(plan.mode, "Minimum pages per section should be in multiples of 4.");
  }

  // 70 pages with s 16, m 4 and k 1: 70 % 16 = 6 and 6 % 4 = 2, so 2 blanks make 72 = 4 × 16 + 8,
  // which gives 2 odd sections of 4.
  const std::int64_t r1 = pages % s;
  const std::int64_t r2 = m > 0 ? r1 % m : 0;
  plan.blanks = r2 > 0 ? m - r2 : 0;
  plan.ask = plan.blanks > 0;
  const std::int64_t n = pages + plan.blanks;

  const std::int64_t full = n / s;
  const std::int64_t rest = n - s * full;
  const std::int64_t odd = m > 0 ? rest / m : 0;
  // For that case the details read "3x16,2x4,1x16": the full sections before the odd ones, the odd
  // ones, then the k after them.
  plan.details = text_of(rest == 0 ? full : full - k) + "x" + f.sec_pages;
  if (odd > 0) {
    // The odd sections stand before the last k full sections.
    if (k < 0 || k > full) {
      return refuse(plan.mode, "The odd sections cannot stand before the last " + f.odd_sec_no +
                                   " sections: there are " + text_of(full) + " full sections of " +
                                   text_of(s) + " pages.");
    }
    plan.details += "," + text_of(odd) + "x" + f.min_pages;
  }
  if (rest > 0) plan.details += "," + f.odd_sec_no + "x" + f.sec_pages;

  // 6 pages with s 16 and m 0 give full and odd 0, so no section is made.
  if (full == 0 && odd == 0) {
    return refuse(plan.mode, "No section of " + text_of(s) + " pages can be made of " +
                                 text_of(pages) + " pages.");
  }
  plan.sections.assign(static_cast<std::size_t>(full), s);
  if (odd > 0) {
    // Inserted at full - k, which the check above keeps within 0 to full; the case gives 16, 16,
    // 16, 4, 4, 16.
    plan.sections.insert(plan.sections.begin() + (full - k), static_cast<std::size_t>(odd), m);
  }
  return plan;
}

}  // namespace

SectionPlan plan_sections(std::int64_t pages, const SectionFields& fields) {
  // A typed but non-numeric pages per section goes to the sewn check, which reads it as 0 and
  // refuses it.
  if (!fields.custom_sec.isEmpty()) return custom_sections(pages, fields.custom_sec);
  if (fields.sec_pages.isEmpty()) return saddle_stitch(pages, fields.before_last);
  return sewn_sections(pages, fields);
}

QString blank_question(std::int64_t blanks) {
  if (blanks == 1) return "Add a blank page at the end and proceed ?";
  return "Add " + text_of(blanks) + " blank pages at the end and proceed ?";
}

std::vector<std::int64_t> page_positions(std::int64_t pages, std::int64_t blanks,
                                         bool before_last) {
  std::vector<std::int64_t> positions;
  positions.reserve(static_cast<std::size_t>(pages + blanks));
  // With before_last the blanks sit between pages - 1 and the last page: 10 pages and 2 blanks
  // give 1 to 9, 0, 0, 10.
  const std::int64_t before = before_last ? pages - 1 : pages;
  for (std::int64_t p = 1; p <= before; ++p) positions.push_back(p);
  positions.insert(positions.end(), static_cast<std::size_t>(blanks), 0);
  if (before_last) positions.push_back(pages);
  return positions;
}

std::vector<std::int64_t> section_starts(const std::vector<std::int64_t>& sections) {
  std::vector<std::int64_t> starts;
  starts.reserve(sections.size());
  std::int64_t first = 1;
  for (const std::int64_t size : sections) {
    // {16, 16, 8} gives {1, 17, 33}.
    starts.push_back(first);
    first += size;
  }
  return starts;
}

}  // namespace booklet
