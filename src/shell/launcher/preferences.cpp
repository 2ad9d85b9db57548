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

QString make_line(const QString& unit, const QString& tolerance_text, bool view_imposed) {
  // A pasted tolerance may carry line breaks, and only the first line is read
  // back: they are written as blanks, which keeps the number the same.
  QString tolerance = tolerance_text;
  tolerance.replace(u'\r', u' ').replace(u'\n', u' ');
  return "pref_unit~" + unit + "|tolerance~" + tolerance + "|view_imposed~" +
         Module1::one_zero(view_imposed);
}

namespace {

// No preferences line comes near this; a file that has no line end before it
// (a wrong file, or a huge one) is not read further.
constexpr qint64 kLongestLine = 64 * 1024;

}  // namespace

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
  if (!ok) return {};
  const QStringList lines = split_text_lines(head);
  return lines.isEmpty() ? QString() : lines.first();
}

bool save(const QString& path, const QString& line, QString* error) {
  return write_whole_file(path, (line + "\n").toUtf8(), error);
}

}  // namespace preferences
