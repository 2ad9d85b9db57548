// Sections of a booklet and the blank pages they need. Plain functions of the
// page count and the section fields; the engine asks the blank-page question
// and fills the page list from what they return.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace booklet {

// The section fields of the booklet window, as typed.
struct SectionFields {
  QString custom_sec;        // "Custom Sections": count x pages items, e.g. "8x16,1x8,1x16"
  QString sec_pages;         // "Pages / section"; empty: one saddle-stitched section
  QString min_pages;         // "Min. pages in the odd section"
  QString odd_sec_no;        // "section before last"
  bool before_last = false;  // "Blanks before last page" (saddle stitch)
};

enum class SectionMode { kCustom, kSaddleStitch, kSewn };

// How one input is divided into sections.
struct SectionPlan {
  SectionMode mode = SectionMode::kSaddleStitch;
  std::int64_t blanks = 0;             // blank pages to add
  bool ask = false;                    // the blank pages are added only after the user agrees
  bool before_last = false;            // they go before the last page, else after it
  std::vector<std::int64_t> sections;  // section sizes in pages, in order
  QString details;                     // the section details of the result message
  // Not empty: the input cannot be divided by these fields; the message says why.
  QString refusal;
};

// The sections of an input of `pages` pages (1 or more). Every size is a
// whole multiple of 4 above 0 and the sections never reach past the filled
// page list; whatever would break that is refused, before anything is added.
SectionPlan plan_sections(std::int64_t pages, const SectionFields& fields);

// The question before the blank pages are added.
QString blank_question(std::int64_t blanks);

// The page number at each page position (index 0 is position 1) once the
// blanks (page number 0) are added: after the last page, or before it.
std::vector<std::int64_t> page_positions(std::int64_t pages, std::int64_t blanks, bool before_last);

// First page position of each section (positions from 1).
std::vector<std::int64_t> section_starts(const std::vector<std::int64_t>& sections);

}  // namespace booklet
