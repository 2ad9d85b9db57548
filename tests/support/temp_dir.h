// Each test in its own temporary folder, with XDG_DATA_HOME pointing into it
// so that no test touches the real data folder.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <string>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  QString path() const { return dir_.path(); }
  // An absolute path inside the folder.
  QString file(const QString& name) const { return dir_.filePath(name); }
  std::string fileStd(const QString& name) const { return file(name).toStdString(); }
  // The data folder the program uses under this XDG_DATA_HOME.
  QString dataFolder() const;

 private:
  QTemporaryDir dir_;
  QByteArray old_xdg_;
  bool had_xdg_ = false;
};

// Reads a whole file; empty when it cannot be read.
QByteArray readAll(const QString& path);
// Writes a whole file; false on failure.
bool writeAll(const QString& path, const QByteArray& bytes);
// Names of the entries of a folder (files and folders, hidden ones too).
QStringList entriesOf(const QString& folder);
// A path of exactly `bytes` bytes below the folder base, the folders on its
// way made: folders of 200 "d"s as deep as needed, then a name of "n"s that
// ends in ending (ASCII; a name of at least 10 bytes).
QString pathOfLength(const QString& base, qsizetype bytes, const QString& ending);
