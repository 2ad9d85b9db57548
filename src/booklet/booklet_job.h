// What the booklet engines need from the booklet window: the settings of a
// job as the window's controls hold them, the run display they write while
// they run, and what they leave behind for the job driver.
//
// The window fills a BookletJob from its controls once per input file (texts
// exactly as the fields hold them, check boxes as their checked state) and
// calls write_pdf_hor when "Hor" is chosen, write_pdf_ver otherwise. The
// engine reads every length, count and colour from these texts by the
// window's own reading rules: a length is the number the text starts with, in
// the preferred unit Module1::pref_unit (Module1::points turns it into
// points); a count is that number cut toward zero; a colour value is four
// fractions "C M Y K" separated by single blanks, or "None" for no colour of
// its own. The window converts nothing.
//
// Before it calls an engine the job driver has refused section sizes that are
// not multiples of 4 or that are given but read as 0 or less: a non-empty
// sec_pages or min_pages counts at least 4, and every item of custom_sec has a
// page count of at least 4. The engine checks everything else itself.
#pragma once

#include <QString>

#include "imposition/run_display.h"
#include "platform/pdf/document.h"

namespace booklet {

struct BookletJob {
  // The input PDF of this run (absolute path). The output is written beside
  // it as base name (the name up to the first ".pdf") + "_imposed.pdf".
  QString pdf_in;

  // --- Sections ---
  // "Custom Sections": items separated by ",", each a section count, "x" and
  // the pages of those sections ("8x16,1x8,1x16"). Not empty: used instead
  // of sec_pages, and its text is the section details as typed.
  QString custom_sec;
  // "Pages / section": empty means saddle stitch (one section of all pages).
  QString sec_pages;
  // "Min. pages in the odd section": pages of the odd (smaller) sections of
  // a section-sewn book; may be empty.
  QString min_pages;
  // "section before last": how many full sections follow the odd sections;
  // empty counts 0. Its text also goes into the section details.
  QString odd_sec_no = "1";
  // "Blanks before last page" (saddle stitch only): the blank pages go
  // before the last page, without the question.
  bool before_last = false;

  // --- Binding direction ---
  bool hor = true;           // "Hor" chosen (false: "Ver")
  bool last_rotate = false;  // "Rotate Last Page" (Ver engine only)

  // --- Sheet margin, bleed and creep (length fields, preferred unit) ---
  bool cut_marks = false;     // "Cut Marks": an 11 pt margin, cut marks, slug line
  bool ecut_marks = false;    // "External Cut Marks": drawn only with cut_marks
  QString extra = "0";        // "Extra Space" around the pair
  QString bleed;              // "Bleed" the input pages carry; empty reads 0
  bool centre_bleed = false;  // "Centre": bleed on the spine side too, cut away
  QString thick;              // "Creep Value" per sheet; empty reads 0
  bool creep_scale = false;   // "Scale": creep by scaling instead of shifting

  // --- Section marker ---
  bool sec_mark = false;           // "Section marker"
  QString sm_width = "1";          // its line width (length)
  QString scut_color = "0 0 0 1";  // its colour value

  // --- Colours and slug line ---
  QString cut_color = "0 0 0 1";   // cut marks and slug line
  QString ecut_color = "0 0 0 1";  // external cut marks
  QString desc;                    // "Description": "[filename]" and "[date]" are replaced
};

// The run display: the action button's caption and the progress bar inside
// it, which the booklet window never shows (phase captions "Checking page
// sizes.", "Laying out pages.", "Writing imposed PDF").
using BookletRunDisplay = imposition::RunDisplay;
using NoBookletDisplay = imposition::NoRunDisplay;

// What a run leaves for the job driver's result message.
struct BookletResult {
  // The imposed PDF (absolute path); set first in every run, also in one
  // that then fails.
  QString pdf_out;
  // The section summary ("10x16,1x8,1x16", or the custom sections as
  // typed); stays empty for a saddle-stitched job.
  QString sec_details;
};

// The booklet engines: impose job.pdf_in into result.pdf_out through doc
// (the shared document object, idle before and after the call), the two
// pages of each pair side by side (hor) or one above the other (ver). True
// when the imposed PDF was written; false after the engine has told the user
// why with one message box, or after the user declined its blank-page
// question (both through ui::dialogs()). A failed run leaves any older output
// untouched and no partial file behind. The caption is left as it was at the
// failure: the job driver resets it.
bool write_pdf_hor(const BookletJob& job, pdf::Document& doc, BookletRunDisplay& display,
                   BookletResult& result);
bool write_pdf_ver(const BookletJob& job, pdf::Document& doc, BookletRunDisplay& display,
                   BookletResult& result);

}  // namespace booklet
