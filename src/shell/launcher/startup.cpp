/*
 * Builds the launcher's start-up values that need no window: the version and title strings, the
 * per-user data folder path and its creation, and the default font chosen from the families the
 * PDF layer embeds. A substitute family the PDF layer reports for a wanted name counts as that
 * name being installed.
 */
#include "shell/launcher/startup.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/text_functions.h"
#include "platform/pdf/font.h"

namespace startup {

QString version_text(int major, int minor, int revision) {
  return QString("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString window_title(const QString& product, const QString& version, int stage) {
  // Only stage code 3 gives the release title; any other code, such as 2, gives "… Utilities -
  // Beta Version : 1.2.3" for version "1.2.3".
  return product + (stage == 3 ? " Utilities - Version : " : " Utilities - Beta Version : ") +
         version;
}

QString data_folder_path() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) return {};
  return QDir(base).filePath(kProductName);
}

bool ensure_data_folder(const QString& path) {
  if (path.isEmpty()) return false;
  // The result of mkpath is not used; the second isDir check alone decides, so a plain file
  // standing at the path gives false.
  if (!QFileInfo(path).isDir()) QDir().mkpath(path);
  return QFileInfo(path).isDir();
}

QString choose_default_font(const QStringList& installed, const FontFinder& found_as) {
  // Each wanted name is settled, exactly and then through its substitute, before the next is
  // tried, so a substitute for "Helvetica" wins over an installed "Arial".
  for (const char* wanted : {"Helvetica", "Arial", "Courier"}) {
    for (const QString& font : installed)
      if (same_text(font, wanted)) return wanted;
    // fontconfig lists families by their own names; "Helvetica" is installed
    // as the family its configuration puts in its place.
    const QString twin = found_as ? found_as(wanted) : QString();
    // This returns the list's own spelling of the substitute, while an exact match above returns
    // the wanted spelling; an empty substitute matches nothing.
    for (const QString& font : installed)
      if (!twin.isEmpty() && same_text(font, twin)) return font;
  }
  return installed.isEmpty() ? QString() : installed.first();
}

QStringList embeddable_fonts() {
  QStringList fonts;
  for (const std::string& family : pdf::EmbeddedFont::Families())
    fonts.append(QString::fromStdString(family));
  return fonts;
}

QString choose_embeddable_default_font(const QStringList& fonts) {
  return choose_default_font(fonts, [](const QString& name) {
    return QString::fromStdString(pdf::EmbeddedFont::FoundAs(name.toStdString()));
  });
}

}  // namespace startup
