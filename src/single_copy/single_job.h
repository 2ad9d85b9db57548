// What the single-copy engine needs from its window: the settings of a job as
// the window's controls hold them, the run display it writes while it runs,
// and what it leaves behind for the job driver.
//
// The window fills a SingleJob from its controls once per input file (texts
// exactly as the fields hold them, check boxes as their checked state) and
// calls single::write_pdf. The engine reads every length, count and colour
// from these texts by the window's own reading rules (the preferred unit is
// Module1::pref_unit, the size tolerance Module1::size_tol), so the window
// converts nothing.
//
// The window's hidden controls always hold one value when a job runs (no
// repeat, no pages per stack, no scaling, no plate, no side lay, no sheet
// outline, no registration mark, the job colour "None"); they are not part of
// a job.
#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/pdf/document.h"

namespace single {

// Where the job description stands: the rows of the popup "job_location".
enum JobLocation : int {
  kRightBottom = 0,  // beside the grid's right edge, turned, starting at its bottom
  kBottomRight = 1,  // under the grid, ending at its right edge
};

struct SingleJob {
  // The input PDF of this run (absolute path). The output is written beside
  // it as base name + "_single.pdf".
  QString pdf_in;

  // --- Sheet and print size (length fields, preferred unit) ---
  QString sh_wd, sh_ht;    // sheet width and height
  QString prt_wd, prt_ht;  // print width and height

  // --- Bleed, cut and fold marks ---
  bool cut_marks = true;               // "Cut Marks"
  QString bleed;                       // length
  QString bleed_length;                // length: cut-mark length
  QString bleed_offset;                // signed length: cut-mark offset
  QString cut_mark_color = "0 0 0 1";  // colour value "C M Y K" or a word (hidden field)
  bool inner = false;                  // "Inner": marks on every edge of every cell
  QString fold_h = "0";                // "Folds H": fold marks along a cell's width
  QString fold_v = "0";                // "V": fold marks along a cell's height

  // --- Grid and gutters ---
  QString columns, rows;  // counts as typed; empty: as many as fit
  // Gaps between columns and rows in the preferred unit: one number, or
  // numbers separated by "," (one per gap, the last repeated). Plain texts:
  // these fields convert no unit suffix.
  QString xg, yg;
  // "auto_rotate": its tick and its caption together make the setting.
  // Ticked with "Auto Rotate": the grid turns when the turned grid holds more
  // cells. Ticked with "Rotate": every cell turns, the grid stays upright.
  // Unticked: neither. The window captions it "Auto Rotate" while rows and
  // columns are both empty, "Rotate" otherwise.
  bool auto_rotate = true;
  QString auto_rotate_caption = "Auto Rotate";

  // --- Margins and centring ---
  QString left_margin, bottom_margin;  // lengths; empty: the grid is centred
  bool centre_page = false;            // "Center Individual page"
  bool equal_margins = false;          // "Equal Margins"

  // --- Sheet sides and page order ---
  bool duplex = true;      // "Duplex": fronts and mirrored backs
  bool flip_back = false;  // "Flip Back": backs turned by 180 degrees
  bool cut_stack = true;   // "Cut & Stack": cut-and-stack order, else page order

  // --- Sheet marks ---
  bool sheet_centre = false;   // "Sheet Centre Mark"
  bool opa = false;            // "OPA"
  bool lmark = false;          // "L Marks"
  QString s_margin, t_margin;  // "Side Margin", "Top Margin" (lengths)
  QString opa_dia;             // "OPA Dia" / "Mark Length" (length)
  QString w_margin;            // "White Margin" (length; empty with L marks)

  // --- Job description ---
  QString job_desc;  // with "[filename]", "[date]", "[page]", "[pageof]", "[stack]", "[stackpage]"
  QString job_desc_size = "10";  // font size in points, as typed
  int job_location = kRightBottom;
};

// The run display: the action button's caption (the phase of the run) and
// the progress bar inside it, which a single-copy run never shows. Every call
// must show its change at once (the job holds the user-interface thread, so
// the window repaints the control right away).
class SingleRunDisplay {
 public:
  virtual ~SingleRunDisplay() = default;
  // Phase captions: "Reading page sizes.", "Laying out pages.",
  // "Wrting Imposed PDF".
  virtual void set_caption(const QString& caption) = 0;
  // Puts the progress bar away at the end of a run.
  virtual void hide_progress() = 0;
  // Shows the progress bar at value of maximum: only while a long job writes
  // its sheets, so that the button shows it is still at work.
  virtual void show_progress(qint64 value, qint64 maximum) {}
};

// A run display that shows nothing (benchmarks, tests of the arithmetic).
class NoSingleRunDisplay : public SingleRunDisplay {
 public:
  void set_caption(const QString&) override {}
  void hide_progress() override {}
};

// What a run leaves for the job driver.
struct SingleResult {
  // The imposed PDF (absolute path): base name of pdf_in + "_single.pdf" in
  // its folder; set first in every run, also in one that fails later.
  QString pdf_out;
};

// The single-copy engine: lays every page of job.pdf_in out once across as
// many sheet sides as needed and writes result.pdf_out through doc (the
// shared document object, idle before and after the call). Its questions and
// messages go through ui::dialogs(). True when the imposed PDF was written;
// false after a failure the engine has reported itself with one message box
// (or after its question on blank pages was answered No), having left any
// older output untouched and no partial file behind. The caption is left as
// it was at the failure: the job driver resets it.
bool write_pdf(const SingleJob& job, pdf::Document& doc, SingleRunDisplay& display,
               SingleResult& result);

}  // namespace single
