// What the multiple-up engines need from the window: the settings of a job as
// the window's controls hold them, and what they leave behind for the job
// driver. While they run they write the run display (imposition/run_display.h).
//
// The window fills a UpsJob from its controls once per input file (texts
// exactly as the fields hold them, check boxes as their checked state) and
// calls an engine (multiple_up::write_pdf, write_turn, write_tumble). The
// engine reads every length, count and colour from these texts by the
// window's own reading rules, in the user's preferences of the moment it
// starts (imposition::current_preferences()), so the window converts nothing.
#pragma once

#include <QString>
#include <QtGlobal>

namespace multiple_up {

struct UpsJob {
  // The input PDF of this run (absolute path). The output is written beside
  // it as base name + "_ups.pdf".
  QString pdf_in;

  // --- Sheet and print size (length fields, preferred unit) ---
  QString sh_wd, sh_ht;    // sheet width and height
  QString prt_wd, prt_ht;  // print width and height

  // --- Bleed, cut and fold marks ---
  bool cut_marks = true;               // "Cut Marks"
  QString bleed;                       // length
  QString bleed_length;                // length: cut-mark length
  QString bleed_offset;                // signed length: cut-mark offset
  QString cut_mark_color = "0 0 0 1";  // colour value "C M Y K" (hidden field)
  bool inner = false;                  // "Inner"
  QString fold_h = "0";                // "Folds H": fold marks across the page's own width
  QString fold_v = "0";                // "V": fold marks across the page's own height

  // --- Grid, gutters and margins ---
  QString xg, yg;                      // gaps between columns and rows; empty reads 0
  QString columns, rows;               // counts; empty: fitted
  bool auto_rotate = true;             // "Auto Rotate" / "Rotate"
  QString left_margin, bottom_margin;  // empty: the grid is centred
  bool centre_page = false;            // "Center Individual page"
  bool equal_margins = false;          // "Equal Margins"

  // --- Sheet sides ---
  bool duplex = true;        // "Duplex"
  bool flip_back = false;    // "Flip Back Side"
  bool head = false;         // "Head-Head"
  bool fill_blanks = false;  // "Fill Blanks" (work and turn)

  // --- Sheet marks ---
  bool sheet_centre = false;   // "Sheet Centre Mark"
  bool opa = false;            // "OPA"
  bool lmark = false;          // "L Marks"
  QString s_margin, t_margin;  // "Side Margin", "Top Margin" (lengths)
  QString opa_dia;             // "OPA Dia" / "Mark Length" (length)
  QString w_margin;            // "White Margin" (length)

  // --- Job description ---
  QString job_desc;              // with "[filename]", "[date]", "[page]", "[pageof]"
  QString job_desc_size = "10";  // font size in points
};

// What a run leaves for the job driver's result message.
struct UpsResult {
  QString pdf_out;  // the imposed PDF (absolute path); set first in every run
  qint64 ocol = 0;  // columns and rows of the grid of the last page laid out
  qint64 orow = 0;
};

}  // namespace multiple_up
