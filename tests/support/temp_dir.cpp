/*
 * Points XDG_DATA_HOME at an "xdg" folder inside a temporary folder while a TempDir lives, then
 * puts back the earlier value, or its absence. Also has small helpers that read, write, list and
 * build paths for tests.
 */
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstdlib>

TempDir::TempDir() {
  // Records whether the variable was set, so that the destructor can tell an unset variable from
  // an empty one.
  had_xdg_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
  old_xdg_ = qgetenv("XDG_DATA_HOME");
  QDir().mkpath(dir_.filePath("xdg"));
  qputenv("XDG_DATA_HOME", dir_.filePath("xdg").toUtf8());
}

TempDir::~TempDir() {
  if (had_xdg_)
    qputenv("XDG_DATA_HOME", old_xdg_);
  else
    qunsetenv("XDG_DATA_HOME");
}

QString TempDir::dataFolder() const { return dir_.filePath("xdg/TRELM RIVIVO"); }

QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // A short write counts as failure.
  return f.write(bytes) == bytes.size();
}

QStringList entriesOf(const QString& folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QString pathOfLength(const QString& base, qsizetype bytes, const QString& ending) {
  QString folder = base;
  while (folder.size() + 1 + 200 + 1 + 10 < bytes) folder += "/" + QString(200, u'd');
  QDir().mkpath(folder);
  return folder + "/" + QString(bytes - folder.size() - 1 - ending.size(), u'n') + ending;
}
