// The frame every imposition engine runs in: the output named beside the
// input, an older output that could not be replaced refused before anything
// starts, the input opened on the document object, one message for every
// failure (the document released, the older output left whole, no partial
// file), the parts every sheet has, and the output written only once whole.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "imposition/job_line.h"
#include "imposition/job_size.h"
#include "imposition/marks.h"
#include "imposition/page_size.h"
#include "imposition/run_display.h"
#include "platform/pdf/document.h"

namespace imposition {

// The output beside the input: the name up to the first ".pdf" (in any
// letter case) followed by the engine's suffix ("_ups.pdf"). Paths use '/'.
std::string output_path_for(const std::string& input_path, std::string_view suffix);

class EngineFrame {
 protected:
  // input: the input PDF as the user gave it.
  EngineFrame(const QString& input, pdf::Document& doc, RunDisplay& display);

  // Names the output (out_path_) beside the input with the engine's suffix.
  // False after its message when an older output is there that could not be
  // replaced.
  bool name_output(std::string_view suffix);
  // False after the message when a sheet of w x h points would be smaller
  // than a point either way (an empty or zero sheet-size field, or a word
  // such as "max", reads 0: whatever is placed on it lies off the sheet), or
  // larger than a PDF page can be. `what` names what sets the sheet's size
  // in the window the job came from.
  bool sheet_has_size(double w, double h, const QString& what = "The Sheet Size");
  // False after the message when `bleed`, trimmed from `edges_w` of the side
  // edges and `edges_h` of the bottom and top edges of pages of w x h
  // points, leaves nothing of them: their cut marks would cross.
  bool bleed_leaves_page(double bleed, double w, double h, int edges_w = 2, int edges_h = 2);
  // False after the message when the job line, its text not empty, would be
  // set at a size of 0 points or less: a negative size draws it upside down.
  bool line_has_size(const std::string& text, double size);
  // Starts the output and opens the input, with the import options of the
  // engines that place every page in many cells when asked. The input's page
  // count, or 0 after the message when it cannot be read or has none.
  int open_input(bool import_options);
  // The size of input page i, or none after the message; a page smaller
  // than a point or larger than a PDF page can be either way is refused.
  // The first page of a job whose /Rotate is no multiple of 90 is named in a
  // notice: such pages are laid out upright.
  std::optional<PageSize> read_page_size(int page);

  // What decides the content of a sheet side, for its key (see JobSize):
  // how page i is drawn wherever it is placed (its visible box and its
  // turn, as read_page_size read them); the pages of a side's cells in the
  // order they are drawn (0: a blank cell), each cell's by its page's
  // place among the side's pages, as the document object names them, and
  // each page's drawing once; the job line of side `page` of `total`.
  // key_cells gives the number of different pages.
  void key_page(SideKey& key, std::int64_t page) const;
  std::int64_t key_cells(SideKey& key, std::span<const std::int64_t> cells) const;
  static void key_line(SideKey& key, const std::string& text, std::int64_t page,
                       std::int64_t total);

  // Before a question whose answer cannot change them, what else could
  // refuse the job later: false after the message when the font of the text
  // the job writes cannot be found, or when one of the input pages it places
  // cannot be copied (a page is copied once per job: this copy is the one
  // placed).
  bool font_found(const std::string& font, double size);
  bool pages_copy(std::span<const std::int64_t> pages);
  bool fail_font(const std::string& font);  // the font cannot be found

  // Shows one message and releases the document; the older output stays as
  // it was. Always false.
  bool fail(const QString& message);
  // After ImportPage failed: the input's page cannot be read, or what the
  // document names cannot keep it.
  bool fail_page(std::int64_t page);
  bool fail_page(std::int64_t page, const QString& why);

  // A new output page of that size in points, colours in CMYK.
  void start_sheet(double width, double height);
  // The job line at the first of `places` that leaves the side's pages clear,
  // when the text is not empty, with "[filename]" and "[date]" of this job
  // and "[page]" and "[pageof]" as given. Where no place is clear the line
  // is left out, and the job says so once when it is written. False after
  // the message when the font cannot be found.
  bool describe(const std::string& text, const LinePlaces& places, const SheetPages& sheet,
                const std::string& font, double size, std::int64_t page, std::int64_t total);
  // OPA discs or L marks at the sheet's corners, when either is asked for,
  // clear of the pages on the side: a disc that would reach a page, or lies
  // wholly off the sheet, is left out, and the arms of an L are cut at the
  // pages. The job says once when it is written that a whole mark was left
  // out.
  void corner_marks(const OpaGeometry& g, const PlacedPages& pages);
  // Shows the last phase's caption and puts the progress bar away, then
  // writes the output over any older one and releases the document; false
  // after the message when it could not be written, or when the input could
  // not be read any more (the message then names the input). A written
  // output whose text stood in for a font that is not installed is followed
  // by one message naming both; a job line left out on any side is told
  // once, and so is each cause of marks the sheet does not show
  // (mark_fates_).
  bool finish(const QString& caption);

  pdf::Document& doc_;
  RunDisplay& display_;
  QString in_path_, in_name_;  // absolute path and file name of the input
  QString out_path_;           // set by name_output
  QString unit_;               // the preferred unit, in which messages name lengths
  // What became of every mark the job drew or left out, on every side: the
  // engines' drawers count into it, and finish says what was not printed.
  MarkFates mark_fates_;

 private:
  // Sheet sides that were to carry the job line, and those left without it.
  std::int64_t lined_sides_ = 0, sides_without_line_ = 0;
  QString reason() const { return QString::fromStdString(doc_.LastError()); }

  // How each page read is drawn: its visible box and turn (index: page).
  struct PageLook {
    pdf::Rect box;
    int rotation = 0;
  };
  std::vector<PageLook> looks_;

  bool odd_rotation_said_ = false;
};

}  // namespace imposition
