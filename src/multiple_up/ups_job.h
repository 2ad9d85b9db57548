// What the multiple-up engines need from the window: the settings of a job as
// the window's controls hold them, the run display they write while they run,
// and what they leave behind for the job driver.
//
// The window fills a UpsJob from its controls once per input file (texts
// exactly as the fields hold them, check boxes as their checked state) and
// calls multiple_up::write_pdf. The engine reads every length, count and
// colour from these texts by the window's own reading rules (the preferred
// unit is Module1::pref_unit, the size tolerance Module1::size_tol), so the
// window converts nothing.
#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/pdf/document.h"

namespace multiple_up {

struct UpsJob {
  // The input PDF of this run (absolute path). The output is written beside
  // it as base name + "_ups.pdf".
  QString pdf_in;

  // --- Sheet and print size (length fields, preferred unit) ---
  QString sh_wd, sh_ht;    // sheet width and height
  QString prt_wd, prt_ht;  // print width and height

  // --- Bleed, cut and fold marks ---
  bool cut_marks = true;          // "Cut Marks"
  QString bleed;                  // length
  QString bleed_length;           // length: cut-mark length
  QString bleed_offset;           // signed length: cut-mark offset
  QString cut_mark_color = "0 0 0 1";  // colour value "C M Y K" (hidden field)
  bool inner = false;             // "Inner"
  QString fold_h = "0";           // "Folds H": fold marks across the page's own width
  QString fold_v = "0";           // "V": fold marks across the page's own height

  // --- Grid, gutters and margins ---
  QString xg, yg;                 // gaps between columns and rows; empty reads 0
  QString columns, rows;          // counts; empty: fitted
  bool auto_rotate = true;        // "Auto Rotate" / "Rotate"
  QString left_margin, bottom_margin;  // empty: the grid is centred
  bool centre_page = false;       // "Center Individual page"
  bool equal_margins = false;     // "Equal Margins"

  // --- Sheet sides ---
  bool duplex = true;             // "Duplex"
  bool flip_back = false;         // "Flip Back Side"
  bool head = false;              // "Head-Head"
  bool fill_blanks = false;       // "Fill Blanks" (work and turn)

  // --- Sheet marks ---
  bool sheet_centre = false;      // "Sheet Centre Mark"
  bool opa = false;               // "OPA"
  bool lmark = false;             // "L Marks"
  QString s_margin, t_margin;     // "Side Margin", "Top Margin" (lengths)
  QString opa_dia;                // "OPA Dia" / "Mark Length" (length)
  QString w_margin;               // "White Margin" (length)

  // --- Job description ---
  QString job_desc;               // with "[filename]", "[date]", "[page]", "[pageof]"
  QString job_desc_size = "10";   // font size in points
};

// The run display: the action button's caption and the progress bar inside
// it. Every call must show its change at once (the job holds the
// user-interface thread, so the window repaints the control right away).
class UpsRunDisplay {
 public:
  virtual ~UpsRunDisplay() = default;
  // Phase captions: "Reading page sizes.", "Laying out pages.", "Writing PDF.".
  virtual void set_caption(const QString& caption) = 0;
  virtual void set_progress_maximum(qint64 maximum) = 0;
  virtual void set_progress_value(qint64 value) = 0;
  virtual void set_progress_visible(bool visible) = 0;
};

// A run display that shows nothing (benchmarks, tests of the arithmetic).
class NoRunDisplay : public UpsRunDisplay {
 public:
  void set_caption(const QString&) override {}
  void set_progress_maximum(qint64) override {}
  void set_progress_value(qint64) override {}
  void set_progress_visible(bool) override {}
};

// What a run leaves for the job driver's result message.
struct UpsResult {
  QString pdf_out;   // the imposed PDF (absolute path); set first in every run
  qint64 ocol = 0;   // columns and rows of the grid of the last page laid out
  qint64 orow = 0;
};

// The step-and-repeat engine: imposes job.pdf_in into result.pdf_out, one
// sheet per input page with that page in every cell, through doc (the shared
// document object, idle before and after the call). True when the imposed PDF
// was written; false after a failure the engine has reported itself with one
// message box (ui::dialogs()), having left any older output untouched and no
// partial file behind. The caption and progress bar are left as they were at
// the failure: the job driver resets them.
bool write_pdf(const UpsJob& job, pdf::Document& doc, UpsRunDisplay& display,
               UpsResult& result);

}  // namespace multiple_up
