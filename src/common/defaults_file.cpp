#include "common/defaults_file.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/module1.h"
#include "common/text_functions.h"

namespace defaults_file {

namespace {

const QString kFontKey = QStringLiteral("default_font~");

}  // namespace

// --- Preset lines and records ---

PresetLine preset_line(const QString& line) {
  // The three fields are found in one pass up to the third ":": a line of a
  // hand-made file may be as long as the file, with a ":" in every few
  // characters, and the rest of it is never looked at.
  PresetLine parts;
  QString* const fields[] = {&parts.name, &parts.key, &parts.value};
  qsizetype start = 0;
  for (QString* field : fields) {
    const qsizetype end = line.indexOf(u':', start);
    *field = line.mid(start, end < 0 ? -1 : end - start);
    if (end < 0) break;
    start = end + 1;
  }
  return parts;
}

QStringList record_lines(const QString& record) { return Module1::split_line(record); }

QList<PresetLine> lines_of(const QString& record, const QString& name) {
  QList<PresetLine> result;
  for (const QString& line : record_lines(record)) {
    PresetLine parts = preset_line(line);
    if (same_text(parts.name, name)) result.append(std::move(parts));
  }
  return result;
}

qsizetype find_name(const QStringList& names, const QString& name) {
  for (qsizetype i = 0; i < names.size(); ++i)
    if (same_text(names.at(i), name)) return i;
  return -1;
}

QString make_record(const QString& name, const RecordValues& v) {
  // clang-format off
  const std::pair<const char*, const QString*> lines[] = {
      {"pref_unit", &v.pref_unit},       {"pl_wd", &v.pl_wd},
      {"pl_ht", &v.pl_ht},               {"pl_o", &v.pl_o},
      {"pl_g", &v.pl_g},                 {"sh_wd", &v.sh_wd},
      {"sh_ht", &v.sh_ht},               {"prt_wd", &v.prt_wd},
      {"prt_ht", &v.prt_ht},             {"bleed", &v.bleed},
      {"bleed_length", &v.bleed_length}, {"bleed_offset", &v.bleed_offset},
      {"cut_mark_color", &v.cut_mark_color}};
  // clang-format on
  QString record = name + QStringLiteral(":type:") +
                   (v.plate ? QStringLiteral("plate") : QStringLiteral("sheet"));
  for (const auto& [key, value] : lines)
    record += u'\r' + name + u':' + QLatin1String(key) + u':' + *value;
  return record;
}

bool fits_record(const QString& text) {
  return !text.contains(u':') && !text.contains(u'\r') && !text.contains(u'\n');
}

// --- The default font line ---

bool is_font_line(const QString& line) { return find_in(line, kFontKey) > 0; }

Font read_font_line(const QString& line) {
  const QString t = field_at(line, QStringLiteral("~"), 2);
  Font font;
  font.font = field_at(t, QStringLiteral(","), 1);
  font.style = field_at(t, QStringLiteral(","), 2);
  // The whole part of the size, the fraction dropped toward zero; a size
  // beyond any font size a file could mean reads as 0 like a missing one.
  const double size = std::trunc(leading_number(field_at(t, QStringLiteral(","), 3)));
  font.size = std::fabs(size) < 1e15 ? static_cast<qint64>(size) : 0;
  return font;
}

QString font_line(const Font& font) {
  return kFontKey + font.font + u',' + font.style + u',' + QString::number(font.size);
}

// --- Whole files ---

Content parse(const QList<TextLine>& lines) {
  Content content;
  Presets& p = content.presets;
  qsizetype first = 0;
  if (!lines.isEmpty() && is_font_line(lines.first().text)) {
    content.has_font = true;
    content.font = read_font_line(lines.first().text);
    if (!lines.first().other_bytes.isEmpty())
      p.other_bytes.insert(lines.first().text, lines.first().other_bytes);
    first = 1;
  }

  QString name;
  bool sheet = false;
  // The current record: its text and the lines it was read from.
  QString record;
  QList<qsizetype> record_lines;
  bool other_bytes = false;
  const auto store = [&] {
    if (record.isEmpty()) return;
    (sheet ? p.sheet_records : p.plate_records).append(record);
    if (other_bytes) {
      // Its lines as they were read, joined by CR as the writer joins them.
      QByteArray bytes;
      for (const qsizetype i : record_lines) {
        if (!bytes.isEmpty()) bytes += '\r';
        const TextLine& line = lines.at(i);
        bytes += line.other_bytes.isEmpty() ? line.text.toUtf8() : line.other_bytes;
      }
      p.other_bytes.insert(record, bytes);
    }
    record.clear();
    record_lines.clear();
    other_bytes = false;
  };
  for (qsizetype i = first; i < lines.size(); ++i) {
    const QString& line = lines.at(i).text;
    const PresetLine parts = preset_line(line);
    // A line without a name (an empty line among them) belongs to no preset:
    // taking it in would leave a name without a record or a record without a
    // name. A line of nothing but blanks is passed over too: no writer makes
    // one, and taken as a preset it would cut the preset around it in two.
    if (parts.name.isEmpty() || trim_blanks(line).isEmpty()) continue;
    // Every record begins with its "type" line, so a sheet preset and the
    // plate preset of the same name after it stay two presets.
    if (same_text(parts.name, name) && !same_text(parts.key, QStringLiteral("type"))) {
      record += u'\r' + line;
    } else {
      store();
      sheet = same_text(parts.value, QStringLiteral("sheet"));
      (sheet ? p.sheet_names : p.plate_names).append(parts.name);
      name = parts.name;
      record = line;
    }
    record_lines.append(i);
    other_bytes = other_bytes || !lines.at(i).other_bytes.isEmpty();
  }
  store();
  return content;
}

Content parse(const QStringList& lines) {
  QList<TextLine> text_lines;
  text_lines.reserve(lines.size());
  for (const QString& line : lines) text_lines.append({line, {}});
  return parse(text_lines);
}

Content parse_bytes(const QByteArray& bytes) { return parse(text_file_lines(bytes)); }

bool holds_presets(const Presets& presets) {
  if (!presets.sheet_names.isEmpty()) return true;
  return std::ranges::any_of(presets.plate_records, [](const QString& record) {
    const PresetLine first = preset_line(record.left(record.indexOf(u'\r')));
    return same_text(first.key, QStringLiteral("type")) &&
           same_text(first.value, QStringLiteral("plate"));
  });
}

QByteArray compose(const Font& font, const Presets& presets) {
  QByteArray bytes;
  const auto write = [&](const QString& text) {
    const auto read_as = presets.other_bytes.constFind(text);
    bytes += read_as != presets.other_bytes.cend() ? *read_as : text.toUtf8();
    bytes += '\n';
  };
  write(font_line(font));
  for (const QString& record : presets.sheet_records) write(record);
  for (const QString& record : presets.plate_records) write(record);
  return bytes;
}

namespace {

// The bytes of the file at path, or why there are none. What is no regular
// file, or larger than any defaults file, is unreadable: it is never waited
// on nor read into memory.
ReadStatus read_file_bytes(const QString& path, QByteArray* bytes) {
  switch (read_data_file(path, bytes)) {
    case DataFileStatus::ok: return ReadStatus::ok;
    case DataFileStatus::missing: return ReadStatus::missing;
    case DataFileStatus::refused: return ReadStatus::unreadable;
  }
  return ReadStatus::unreadable;
}

}  // namespace

ReadStatus read(const QString& path, Content* content) {
  QByteArray bytes;
  const ReadStatus status = read_file_bytes(path, &bytes);
  if (status == ReadStatus::ok) *content = parse_bytes(bytes);
  return status;
}

QString unreadable_reason(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0)
    return QString::fromLocal8Bit(std::strerror(errno)) + ".";
  if (S_ISDIR(st.st_mode)) return "It is a folder.";
  if (!S_ISREG(st.st_mode)) return "It is not a regular file.";
  if (st.st_size > kLargestDataFile) return "It is " + over_largest_text(st.st_size);
  // A regular file of a size the program reads: the system's reason why it
  // cannot be opened (opening a regular file never waits), else a read that
  // failed.
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return QString::fromLocal8Bit(std::strerror(errno)) + ".";
  ::close(fd);
  return "It could not be read.";
}

namespace {

// A count with its thousands marked off: "4,194,304".
QString count_text(qint64 n) {
  QString digits = QString::number(n);
  for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, u',');
  return digits;
}

}  // namespace

QString over_largest_text(qint64 size) {
  return count_text(size) + " bytes, more than the " + count_text(kLargestDataFile) + " bytes (" +
         QString::number(kLargestDataFile >> 20) + " MiB) that the program reads.";
}

// --- The exchange file ---

QByteArray compose_exchange(const Font& font, const Presets& presets) {
  return kExchangeHeader.toUtf8() + '\n' + compose(font, presets);
}

namespace {

// The content of an exchange file's bytes; false when its first line is not
// the header.
bool parse_exchange_bytes(const QByteArray& bytes, Content* content) {
  QList<TextLine> lines = text_file_lines(bytes);
  if (lines.isEmpty() || !same_text(lines.first().text, kExchangeHeader)) return false;
  lines.removeFirst();
  *content = parse(lines);
  return true;
}

}  // namespace

ReadStatus read_exchange(const QString& path, Content* content) {
  QByteArray bytes;
  const ReadStatus status = read_file_bytes(path, &bytes);
  if (status != ReadStatus::ok) return status;
  return parse_exchange_bytes(bytes, content) ? ReadStatus::ok : ReadStatus::invalid;
}

// --- Writing only what reads back ---

namespace {

// A preset as the file holds it, in file order: sheets, then plates.
struct Stored {
  bool sheet;
  const QString* name;
  const QString* record;
  bool operator==(const Stored& o) const {
    return sheet == o.sheet && *name == *o.name && *record == *o.record;
  }
};

std::vector<Stored> in_file_order(const Presets& p) {
  std::vector<Stored> stored;
  stored.reserve(static_cast<std::size_t>(p.sheet_records.size() + p.plate_records.size()));
  for (qsizetype i = 0; i < p.sheet_records.size(); ++i)
    stored.push_back({true, &p.sheet_names.at(i), &p.sheet_records.at(i)});
  for (qsizetype i = 0; i < p.plate_records.size(); ++i)
    stored.push_back({false, &p.plate_names.at(i), &p.plate_records.at(i)});
  return stored;
}

// The first preset that reads back otherwise, as a fault; none when all do.
Fault preset_fault(const Presets& meant, const Presets& back) {
  const std::vector<Stored> a = in_file_order(meant);
  const std::vector<Stored> b = in_file_order(back);
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return {};
  Fault fault;
  fault.kind = Fault::Kind::other;
  if (i == a.size()) {
    fault.name = *b[i].name;
  } else if (i + 1 < a.size() && i < b.size() && b[i].record->startsWith(*a[i].record + u'\r')) {
    // The next preset's lines came back at the end of this one.
    fault.kind = Fault::Kind::joined;
    fault.name = *a[i + 1].name;
  } else {
    fault.name = *a[i].name;
    if (QString::fromUtf8(a[i].record->toUtf8()) != *a[i].record)
      fault.kind = Fault::Kind::characters;
  }
  return fault;
}

}  // namespace

Fault read_back_fault(const QByteArray& bytes, const Font& font, const Presets& presets,
                      bool exchange) {
  Fault fault;
  fault.size = bytes.size();
  if (bytes.size() > kLargestDataFile) {
    fault.kind = Fault::Kind::too_large;
    return fault;
  }
  Content back;
  if (!exchange) {
    back = parse_bytes(bytes);
  } else if (!parse_exchange_bytes(bytes, &back)) {
    fault.kind = Fault::Kind::other;
    return fault;
  }
  if (!back.has_font || back.font.font != font.font || back.font.style != font.style ||
      back.font.size != font.size) {
    fault.kind = Fault::Kind::font;
    fault.name = font.font;
    return fault;
  }
  Fault preset = preset_fault(presets, back.presets);
  preset.size = fault.size;
  return preset;
}

// --- The shared state ---

Presets module_presets() {
  return {Module1::default_group_name, Module1::default_group_val, Module1::default_plate_name,
          Module1::default_plate_val, Module1::default_other_bytes};
}

Font module_font() {
  return {Module1::default_font, Module1::default_style, Module1::default_size};
}

void set_module_presets(const Presets& presets) {
  Module1::default_group_name = presets.sheet_names;
  Module1::default_group_val = presets.sheet_records;
  Module1::default_plate_name = presets.plate_names;
  Module1::default_plate_val = presets.plate_records;
  Module1::default_other_bytes = presets.other_bytes;
}

void set_module_font(const Font& font) {
  Module1::default_font = font.font;
  Module1::default_style = font.style;
  Module1::default_size = font.size;
}

}  // namespace defaults_file
