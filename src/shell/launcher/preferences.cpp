#include "shell/launcher/preferences.h"

#include <QSaveFile>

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

QString read_first_line(const QString& path, bool* readable) {
  bool ok = false;
  const QStringList lines = read_lines(path, &ok);
  if (readable) *readable = ok;
  return lines.isEmpty() ? QString() : lines.first();
}

bool save(const QString& path, const QString& line, QString* error) {
  QSaveFile file(path);
  const QByteArray bytes = (line + "\n").toUtf8();
  // Unbuffered, so that a short write (a full disk) shows in write()'s
  // result: a buffered QSaveFile commits a file cut short without a word.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    if (error) *error = file.errorString();
    return false;
  }
  if (file.write(bytes) != bytes.size()) {
    if (error)
      *error = file.error() != QFileDevice::NoError ? file.errorString()
                                                      : QString("The file could not be written whole.");
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace preferences
