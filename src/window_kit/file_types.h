// The program's file types: what its open and save dialogs filter on and what
// its drop targets accept. Built once, never changed.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct FileType {
  QString name;            // "application/pdf", "text/plain", "template", ...
  QStringList extensions;  // each with its leading ".", lower case
  QString mime_type;       // empty for all five types
  QString mac_type;        // four characters ("PDF " ends in a blank)
  QString mac_creator;     // four characters or empty
  QString uti;             // uniform type identifier
  QString conforms_to;     // identifier it conforms to, or empty
  bool imported = true;    // the program opens files of this kind

  // The extensions joined by ";" (".pdf", ".asc;.ascii;...").
  QString extensionsText() const;
  // A Qt name filter for dialogs: the name, then every extension in lower
  // and upper case ("application/pdf (*.pdf *.PDF)").
  QString nameFilter() const;
  // True when the file name ends in one of the extensions, any letter case.
  bool matches(const QString& file_name) const;
};

namespace FileTypes1 {

// The PDF type.
const FileType& Pdf();
// The plain-text type.
const FileType& Text();
// The names of the five types in build order, each followed by ";":
// "application/pdf;text/plain;template;script;image/jpeg;".
QString All();

// The five types in build order: PDF, text, template, script, JPEG.
const QList<FileType>& types();
// The name filters of all five types for one dialog, joined by ";;".
QString allNameFilters();

}  // namespace FileTypes1
