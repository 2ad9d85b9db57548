/*
 * Builds the product's data folder path inside Qt's generic writable data location, or returns
 * empty when there is none.
 */
#include "uninstaller/data_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace uninstaller {

QString data_folder_path(const QString& product) {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) return {};
  return QDir(base).filePath(product);
}

}  // namespace uninstaller
