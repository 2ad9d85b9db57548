// The preferences file "pref.txt": one line of settings items (key, "~",
// value) joined by "|", with the keys "pref_unit", "tolerance" and
// "view_imposed". Only the first line is ever read.
#pragma once

#include <QList>
#include <QString>

namespace preferences {

struct Item {
  QString key;    // as written; compare with same_text
  QString value;  // empty when the item has no "~"; ends at a second "~"
};

// The items of a preferences line, in the order they stand.
QList<Item> parse_line(const QString& line);
// The line the launcher saves, without its line end:
// "pref_unit~<unit>|tolerance~<tolerance text>|view_imposed~<1 or 0>". A
// tolerance text that the next start would not read back as it is ("|", "~"
// or a line break in it, or a line longer than is read) is written as the
// number it stands for.
QString make_line(const QString& unit, const QString& tolerance_text, bool view_imposed);

// The first line of the file at path, read no further than its first line
// end and cut at 64 KiB when there is none before. *readable tells whether
// the file could be read (a file that exists but cannot be read, and anything
// that is no regular file, such as a folder or a FIFO, gives false); a
// readable empty file gives an empty line.
QString read_first_line(const QString& path, bool* readable);

// Saves the line with a line end as the whole file, atomically: the old file
// is replaced only once the new one is written. False on failure, with the
// reason in *error; the old file is then left as it was.
bool save(const QString& path, const QString& line, QString* error);

}  // namespace preferences
