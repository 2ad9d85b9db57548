// The size of a job, reckoned from its grid before anything is drawn: the
// bytes of page content its sheets will carry. A job beyond what one imposed
// PDF may sanely hold is refused before it starts, and the same measure moves
// the progress bar while long sheets are written (see sheet_progress.h).
// Sheet sides that draw the same share one content stream in the output, and
// the size counts that content once, as it is written.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "imposition/marks.h"

namespace imposition {

// Page content one job may write, in bytes. More takes minutes and gigabytes
// to write, and makes a PDF that no press workflow takes in: a sheet grid of
// tens of thousands of cells, each with a hundred fold marks, or a grid of
// ten thousand cells on each of fifty thousand sheets that each draw their
// own.
inline constexpr std::int64_t kMaxJobContentBytes = std::int64_t{512} << 20;

// Content written for one page placed in a cell (saved state, the move into
// the cell, its turns, the page drawn), for the cut marks of one cell apart
// from their lines (colour, saved state, move, stroke), and for one mark line
// (a move and a line), as the document object writes them: a little more
// than it takes with short numbers, less than with six decimals throughout.
inline constexpr std::int64_t kPlacementBytes = 96;
inline constexpr std::int64_t kCellMarksBytes = 48;
inline constexpr std::int64_t kMarkLineBytes = 40;

// What every sheet side writes besides its content: its page object with
// its box, its parent and its place in the page tree and the file's index,
// and in its resources an entry for each different page placed on it.
inline constexpr std::int64_t kSideBytes = 256;
inline constexpr std::int64_t kPageEntryBytes = 24;

// Mark lines the cut-mark drawer draws for cell (col, row), and for all cells
// of a side of g.ocol by g.orow cells: as many as cut_mark_lines gives,
// without making them.
std::int64_t cut_mark_line_count(const CutMarkGeometry& g, std::int64_t col, std::int64_t row);
std::int64_t cut_mark_line_total(const CutMarkGeometry& g);

// The content of one sheet side: `placed` pages in its cells and, when
// `marks` is given, the cut marks of all its cells.
std::int64_t sheet_content_bytes(std::int64_t placed, const CutMarkGeometry* marks);
// The content of one cell: its page when placed, its marks when given.
std::int64_t cell_content_bytes(bool placed, const CutMarkGeometry* marks, std::int64_t col,
                                std::int64_t row);

// What decides the content of a sheet side, gathered by its engine: two sides
// with the same key draw the same content. A key may tell sides apart that
// draw alike (they are then counted twice), never the other way round.
class SideKey {
 public:
  SideKey& add(double value);
  // The text with its length, so that no two lists of texts read alike.
  SideKey& add(std::string_view text);
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Sums the content of a job's sheets, holding at a value just past the limit
// once it is passed (so that no sum overflows).
class JobSize {
 public:
  void add(std::int64_t bytes);
  // `sheets` sheets of `bytes` each.
  void add(std::int64_t bytes, std::int64_t sheets);
  // The next sheet side of the job: `content` bytes drawn as `key` says,
  // with `pages` different pages placed on it. As the document object
  // does, a side that draws what one of the last pdf::kRecentContents
  // different sides drew shares its content stream: then only its page
  // object counts.
  void add_side(const SideKey& key, std::int64_t content, std::int64_t pages);
  std::int64_t bytes() const { return bytes_; }
  bool too_large() const { return bytes_ > kMaxJobContentBytes; }
  // What the job is told when it is too large.
  QString refusal() const;

 private:
  std::int64_t bytes_ = 0;
  std::vector<std::string> recent_;  // keys of the last different sides, oldest first
};

}  // namespace imposition
