#include "shell/launcher/preferences.h"

#include <QFile>
#include <algorithm>

#include "common/module1.h"
#include "common/text_functions.h"

namespace preferences {

QList<Item> parse_line(const QString& line) {
  QList<Item> items;
  if (line.isEmpty()) return items;
  for (const QString& item : split_fields(line, "|"))
    items.append({field_at(item, "~", 1), field_at(item, "~", 2)});
  return items;
}

namespace {

// No preferences line comes near this; a file that has no line end before it
// (a wrong file, or a huge one) is not read further.
constexpr qint64 kLongestLine = 64 * 1024;

// The line a file beginning with these bytes gives the reader: up to its
// first line end, within its first kLongestLine bytes.
QString first_line_of(const QByteArray& head) {
  const QStringList lines = split_text_lines(head.left(kLongestLine));
  return lines.isEmpty() ? QString() : lines.first();
}

// The bytes save() writes for a line.
QByteArray file_bytes(const QString& line) { return (line + "\n").toUtf8(); }

}  // namespace

QString make_line(const QString& unit, const QString& tolerance_text, bool view_imposed) {
  const QString view = Module1::one_zero(view_imposed);
  const auto line = [&](const QString& tolerance) {
    return "pref_unit~" + unit + "|tolerance~" + tolerance + "|view_imposed~" + view;
  };
  // The next start must read back what is saved. A tolerance text it would
  // read otherwise ("|", "~" or a line break in it, or a line longer than is
  // read, as a pasted text may make it) is saved as the number it stands
  // for, the tolerance in force.
  const QString as_typed = line(tolerance_text);
  const QList<Item> items = parse_line(first_line_of(file_bytes(as_typed)));
  const bool reads_back = items.size() == 3 && items[0].key == "pref_unit" &&
                          items[0].value == unit && items[1].key == "tolerance" &&
                          items[1].value == tolerance_text && items[2].key == "view_imposed" &&
                          items[2].value == view;
  return reads_back ? as_typed : line(number_text(leading_number(tolerance_text)));
}

QString read_first_line(const QString& path, bool* readable) {
  // Only a regular file is read: a FIFO in its place would hold the start-up
  // for ever, a device would give nothing but junk.
  QFile file;
  bool ok = open_data_file(path, &file) == DataFileStatus::ok;
  QByteArray head;
  while (ok && head.size() < kLongestLine) {
    char chunk[4096];
    const qint64 n = file.read(chunk, std::min<qint64>(sizeof chunk, kLongestLine - head.size()));
    if (n < 0) ok = false;
    if (n <= 0) break;
    const qsizetype from = head.size();
    head.append(chunk, n);
    if (head.indexOf('\n', from) >= 0 || head.indexOf('\r', from) >= 0) break;
  }
  if (readable) *readable = ok;
  return ok ? first_line_of(head) : QString();
}

bool save(const QString& path, const QString& line, QString* error) {
  return write_whole_file(path, file_bytes(line), error);
}

}  // namespace preferences
