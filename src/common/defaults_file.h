// The defaults file "defaults.txt", the defaults exchange file and the preset
// records they hold: the one reader and the one writer every part of the
// program uses (the start-up reading, the defaults window, the export and the
// import, the windows that load a sheet preset).
//
// A preset record is the text of one preset: preset lines "name:key:value"
// joined by a lone CR. The defaults file is the default font line
// ("default_font~" font "," style "," size), then one record per sheet
// preset, then one per plate preset, each ended by a line end. Its lines may
// end in CR, LF or CR LF; the CRs inside a record are line ends as well, and
// reading joins a record's lines by CR again. Neither ":" nor a line end is
// ever escaped, so names and values must carry neither (fits_record). The
// program writes UTF-8; a line in another code is read as Windows-1252 and
// its record, while nobody changes it, written back as it was read.
//
// The exchange file is the same content behind the header line
// "TRELM IMPOSE Defaults".
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include "common/text_functions.h"

namespace defaults_file {

// --- Preset lines and records ---

// The three ":"-separated fields of a preset line: the text before the first
// ":" (the whole line when it has none), the text up to the next ":", and the
// text up to the third ":" or the end of the line. A field the line does not
// reach is empty.
struct PresetLine {
  QString name;
  QString key;
  QString value;
};
PresetLine preset_line(const QString& line);

// The lines of a record, or of any text: split at CR, LF and CR LF.
QStringList record_lines(const QString& record);

// The lines of a record that belong to the preset `name` (the name field
// equal to it, letter case ignored), in record order. Lines of other names,
// empty lines among them, are left out.
QList<PresetLine> lines_of(const QString& record, const QString& name);

// The position of the first name equal to name, letter case ignored; -1 when
// there is none.
qsizetype find_name(const QStringList& names, const QString& name);

// What the preset editor stores of one preset, besides its name.
struct RecordValues {
  bool plate = false;  // the kind: plate or sheet
  QString pref_unit;   // the unit of every length below
  QString pl_wd, pl_ht, pl_o, pl_g;
  QString sh_wd, sh_ht, prt_wd, prt_ht, bleed, bleed_length, bleed_offset;
  QString cut_mark_color;  // the colour row's name, such as "Black"
};

// The record of a preset: its fourteen lines in their fixed order ("type",
// "pref_unit", the four plate values, the seven sheet values,
// "cut_mark_color"), each name ":" key ":" value, joined by CR.
QString make_record(const QString& name, const RecordValues& values);

// True when the text can stand as a name or value of a preset line and be
// read back as it was written: no ":" and no line end. (A name must also not
// be empty.)
bool fits_record(const QString& text);

// --- The default font line ---

struct Font {
  QString font;
  QString style;
  qint64 size = 0;
};

// True when the line holds "default_font~" anywhere, letter case ignored.
bool is_font_line(const QString& line);
// The font of a font line: the text after its first "~" up to the next "~"
// cut at ","; a missing font or style is empty, a missing or non-numeric size
// 0, a size with decimals cut toward zero.
Font read_font_line(const QString& line);
// "default_font~" font "," style "," size.
QString font_line(const Font& font);

// --- Whole files ---

// The four parallel lists of presets: sheet names and records, plate names
// and records. Each pair always has the same length.
struct Presets {
  QStringList sheet_names;
  QStringList sheet_records;
  QStringList plate_names;
  QStringList plate_records;
  // The bytes of each record, or font line, that was read from lines that
  // were not all UTF-8 (text_file_lines), by its text: a record nobody has
  // changed is written back as it was read, byte for byte, so that a name
  // written by another system in its own code comes back to it unchanged.
  QHash<QString, QByteArray> other_bytes;
};

// What a defaults file holds.
struct Content {
  bool has_font = false;  // the first line was a font line
  Font font;
  Presets presets;
};

// Reads the lines of a defaults file. The first line is the font line when it
// holds "default_font~", else the first record line. The remaining lines are
// grouped into records: a line begins a new preset when its name differs
// from the current preset's (letter case ignored) or its key is "type"; the
// preset is a sheet preset when the value of its first line is "sheet"
// (letter case ignored), else a plate preset. Lines without a name, and lines
// of nothing but blanks, belong to no preset and are passed over, so the name
// and record lists always pair up.
Content parse(const QList<TextLine>& lines);
Content parse(const QStringList& lines);
// The content of a defaults file's bytes (not the size: read refuses a file
// larger than kLargestDataFile before it looks at its bytes).
Content parse_bytes(const QByteArray& bytes);

// True when some preset is one a defaults file holds: a sheet preset, or a
// plate preset whose first line is its type line ("name:type:plate"). Any
// other line reads as a plate preset of its own, so text that is no defaults
// content holds none.
bool holds_presets(const Presets& presets);

// The bytes of a defaults file: the font line, the sheet records, then the
// plate records, each followed by LF; each in UTF-8, or in the bytes it was
// read from (Presets::other_bytes).
QByteArray compose(const Font& font, const Presets& presets);

enum class ReadStatus {
  ok,          // read
  missing,     // no file at the path
  unreadable,  // something is there that is no regular file, is larger than
               // kLargestDataFile or could not be read
  invalid,     // an exchange file whose first line is not the header
};

// Reads the defaults file at path; *content is set only when the result is ok.
// (Files are written with write_whole_file.)
ReadStatus read(const QString& path, Content* content);

// Why read or read_exchange found the file at path unreadable, as a sentence
// for a message: a folder, something that is no regular file, a file larger
// than kLargestDataFile (with its size), or the system's reason. Asked after
// the reading; it opens nothing but a regular file, so it never waits.
QString unreadable_reason(const QString& path);

// "4,194,305 bytes, more than the 4,194,304 bytes (4 MiB) that the program
// reads.": a size past kLargestDataFile, with its thousands marked off.
QString over_largest_text(qint64 size);

// --- The exchange file ---

inline const QString kExchangeHeader = QStringLiteral("TRELM IMPOSE Defaults");
inline const QString kExchangeName = QStringLiteral("trelm_impose defaults.txt");

// The bytes of an exchange file: the header line, then compose().
QByteArray compose_exchange(const Font& font, const Presets& presets);
// Reads an exchange file: invalid unless its first line equals the header
// (letter case ignored, no blanks around it); the rest is read as a defaults
// file.
ReadStatus read_exchange(const QString& path, Content* content);

// --- Writing only what reads back ---

// What keeps a file from giving the program's reader back the font and the
// presets it was written from.
struct Fault {
  enum class Kind {
    none,
    too_large,    // larger than kLargestDataFile: the reader refuses the file
    font,         // the font line reads back as another font
    characters,   // a preset holds characters that cannot be written as text
    joined,       // a preset reads back as part of the preset before it
    other,        // a preset reads back otherwise
  };
  Kind kind = Kind::none;
  qint64 size = 0;  // the bytes of the file
  QString name;     // the preset that does not read back
  explicit operator bool() const { return kind != Kind::none; }
};

// Reads bytes, the defaults file (exchange: the exchange file) that compose
// (compose_exchange) made of font and presets, with the reader itself, and
// tells what would not come back as it is. Every writer of these files asks
// it before it writes, so that the program never writes a file it refuses to
// read or reads otherwise.
Fault read_back_fault(const QByteArray& bytes, const Font& font, const Presets& presets,
                      bool exchange = false);

// --- The shared state ---

// The presets and the default font as Module1 holds them now.
Presets module_presets();
Font module_font();
// Puts the presets into Module1's four lists, and the bytes of those read
// in another code beside them, replacing what they held.
void set_module_presets(const Presets& presets);
// Puts the font into Module1's default font, style and size.
void set_module_font(const Font& font);

}  // namespace defaults_file
