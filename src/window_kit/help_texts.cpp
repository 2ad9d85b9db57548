// The texts of the five help windows, kept in resources/help/<name>.txt (one
// line of the window per line of the file, UTF-8) and built into the program.
// The windows show them with lines joined by CR LF and no line end after the
// last line. Some lines end in a blank on purpose: an editor must not strip
// them (the tests pin every text by its checksum).
#include <QFile>

#include "window_kit/help_windows.h"

namespace help {

QString text(const QString& name) {
  if (!names().contains(name)) return {};
  QFile file(":/help/" + name + ".txt");
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString s = QString::fromUtf8(file.readAll());
  if (s.endsWith(u'\n')) s.chop(1);
  return s.replace(u'\n', QStringLiteral("\r\n"));
}

}  // namespace help
