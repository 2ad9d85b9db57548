// How an input is read for imposition: opened, or refused with the reason,
// and each page's size and turn as the engines lay it out. The PDF
// information window reads files the same way, so that what it shows is
// what the engines will do.
#pragma once

#include <optional>
#include <string>

#include "platform/pdf/document.h"

namespace pdf {

// Size of an input page as it is laid out, in points, and its turn.
struct PageSize {
  double w = 0, h = 0;
  int rotation = 0;  // the turn of the page's /Rotate: 0, 90, 180 or 270
};

// The turn a stored /Rotate gives: a whole multiple of 90 brought to 0, 90,
// 180 or 270 (-90 gives 270, 450 gives 90). None for any other value (45,
// 3.5, a number too large to read): such a page is laid out upright.
std::optional<int> TurnOfRotate(int rotate);

// The visible box (crop box unless absent or narrower than 1 point, else the
// media box), normalised, with width and height exchanged for a quarter turn.
PageSize LaidOut(const Rect& media, const std::optional<Rect>& crop, int turn);

// What the user is told when the input at path is there but is no file (or
// link to one) that can be read: "NAME is a folder, not a PDF file.", and
// likewise for a named pipe, a device or a socket; none for a file, and for
// a path that names nothing (opening it says why). NAME is file_name.
std::optional<std::string> NotAFile(const std::string& path, const std::string& file_name);

// Opens the input at path on doc for reading its pages, as every engine and
// PDF INFO open it: its page count, or 0 with *refusal set to what the user
// is told (NotAFile's words, "Unable to read NAME" and the document object's
// reason, or "NAME has no pages."), NAME being file_name.
int OpenForReading(Document& doc, const std::string& path, const std::string& file_name,
                   std::string* refusal);

// What the user is told when page `page` of the file cannot be read, and why.
std::string UnreadablePage(long long page, const std::string& file_name, const std::string& why);

// One input page read through the document object: its media box and crop
// box as stored, and its size and turn, or why it cannot be laid out.
struct PageReading {
  std::optional<Rect> media, crop;
  std::optional<PageSize> size;  // none when the page cannot be read
  std::string why;               // the reason, when it cannot
  bool odd_rotation = false;     // its /Rotate is no multiple of 90: laid out upright
};
PageReading ReadPage(Document& doc, int page);

// What is said, once per file, when some page's /Rotate is no multiple of
// 90 (page: the first such page).
std::string OddRotationNotice(int page, const std::string& file_name);

}  // namespace pdf
