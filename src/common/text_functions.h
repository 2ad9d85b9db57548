// The text and number functions every module formats and reads its texts
// with: lengths, data-file lines, messages.
//
// None of them depends on the locale: a length typed as "1.5" reads as one and
// a half on every machine, and numbers are always written with a "." and no
// digit grouping.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QFile;

// --- Numbers ---

// The number at the start of the text: an optional "-", digits and at most one
// "." as decimal point (leading blanks and tabs are skipped). Reading stops at
// the first character that cannot continue the number, so "12mm" reads as 12,
// "1,5" as 1 and "1e3" as 1. A text that does not begin with a number, and a
// number too large for a double, read as 0.
double leading_number(const QString& text);

// Plain decimal text of x, no digit grouping, no exponent; the shortest text
// that leading_number reads back as x ("72", "28.35", "-0.5").
QString number_text(double x);

// x written by a pattern of digit places: each "0" before the "." is a digit
// place (the number is padded with zeros to at least that many digits), each
// "0" after it a decimal; the last decimal is rounded to the nearest. Negative
// values show a minus sign (the leading "-" of a pattern such as "-0.00" says
// so; a pattern without it does not hide the sign), but a value that shows as
// zero never carries one. Patterns in use: "-0.00", "0.00", "-0.000", "00",
// "0000".
QString format_number(double x, const QString& pattern);

// x rounded to the nearest whole number (halves away from zero).
double nearest_whole(double x);
double absolute_value(double x);

// --- Fields ---

// Field n (counted from 1) of the text cut at every occurrence of the
// separator (letter case of the separator matters). A text without the
// separator is its own field 1; a field past the last, or n below 1, is an
// empty text.
QString field_at(const QString& text, const QString& separator, int n);
// All fields in order; an empty text gives one empty field.
QStringList split_fields(const QString& text, const QString& separator);

// --- Searching and cutting ---

// Every occurrence of find replaced, left to right, letter case ignored (so a
// placeholder typed "[Date]" is found like "[date]"); a replacement is not
// searched again. An empty find changes nothing.
QString replace_every(const QString& text, const QString& find, const QString& replacement);
// Position (from 1) of the first occurrence of find, letter case ignored; 0
// when there is none.
int find_in(const QString& text, const QString& find);
// The first or last n characters; the whole text when it is shorter, an empty
// text when n is 0 or less.
QString left_part(const QString& text, int n);
QString right_part(const QString& text, int n);
// n characters from position start (counted from 1); a negative n takes the
// rest of the text.
QString middle_part(const QString& text, int start, int n = -1);
// The text without leading and trailing white space.
QString trim_blanks(const QString& text);
// Each pair of hexadecimal digits (either letter case) as one byte.
QByteArray hex_to_bytes(const QString& hex);
// Equality ignoring letter case.
bool same_text(const QString& a, const QString& b);

// --- Text files ---

// One line of a text file. A line whose bytes are UTF-8 is read as UTF-8;
// any other line, as a file from another system carries it, is read as
// Windows-1252, in which every byte is a character of its own (the five
// bytes that code leaves free are the control characters of their numbers),
// so that a name shows readable and no byte is lost or replaced.
struct TextLine {
  QString text;
  // The bytes of a line that was not UTF-8, so that it can be written back
  // as it was; empty for a UTF-8 line.
  QByteArray other_bytes;
};
// The lines of a text file's bytes (a leading UTF-8 byte-order mark is
// dropped). A line ends with CR, LF or CR LF; a line end after the last line
// adds no empty line, so an empty file has no lines.
QList<TextLine> text_file_lines(const QByteArray& bytes);
// The texts of text_file_lines.
QStringList split_text_lines(const QByteArray& bytes);
// The largest data file the program reads. A thousand presets take a third
// of a megabyte, so this holds over ten thousand; anything larger is no file
// the program wrote, and reading it would only fill the memory and stall the
// window that reads it.
inline constexpr qint64 kLargestDataFile = 4 * 1024 * 1024;

enum class DataFileStatus {
  ok,
  missing,  // nothing at the path (a link that leads nowhere counts as nothing)
  refused,  // not a regular file, larger than kLargestDataFile, or unreadable
};

// Opens the data file at path for reading (into *file, which must not be
// open) when it is a regular file, a link being taken for what it leads to.
// Never waits: a FIFO is refused, not opened for reading.
DataFileStatus open_data_file(const QString& path, QFile* file);
// The whole data file at path: a regular file of at most kLargestDataFile
// bytes, read as open_data_file opens it.
DataFileStatus read_data_file(const QString& path, QByteArray* bytes);
// The lines of the data file at path as split_text_lines gives them. *ok
// (when given) tells whether the file could be read; a file read_data_file
// does not read gives no lines.
QStringList read_lines(const QString& path, bool* ok = nullptr);
// Writes bytes to path as a whole: into an unnamed file in its folder that,
// once everything was written and is on disk, is linked in under a hidden
// temporary name and at once renamed over the file (where the file system
// has no unnamed files, or /proc is missing, the file is written or copied
// under the temporary name itself). On failure, and on any signal that ends
// the program and that it catches, the older file is left as it was, no
// partial file stays behind, and *error (when given) tells why. A file that
// replaces another keeps its mode; a file the user made read-only is not
// replaced.
//
// Only a regular file is replaced, or a new one made where nothing is. A link
// is followed to an existing regular file, which is then replaced while the
// link stays; a folder, a device, a FIFO, or a link to one of them or to
// nothing is refused, so that a save never destroys a node nor makes a file
// where a link points.
bool write_whole_file(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// What the temporary name of a save puts between the file's name and six
// random letters or digits: a save of "pref.txt" writes
// ".pref.txt.trelm-tmp.a8Kz3Q" beside it. A kill that no handler sees
// (SIGKILL, a power cut) between the linking in and the renaming leaves that
// file. Only this program makes such names, and the uninstaller, which
// shares no code with it, removes them from the data folder by this same
// mark: the two must change together.
inline constexpr char kSaveTemporaryMark[] = ".trelm-tmp";
