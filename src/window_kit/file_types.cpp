/*
 * Builds the program's file types once, in a function-local static, and derives from each a dialog
 * filter and an extension test. Pdf() and Text() take the first two entries by position, so
 * types() must keep PDF first and plain text second.
 */
#include "window_kit/file_types.h"

QString FileType::extensionsText() const { return extensions.join(';'); }

QString FileType::nameFilter() const {
  QStringList patterns;
  for (const QString& ext : extensions) {
    patterns << "*" + ext;
    // An extension that is already all upper case adds no second pattern; ".pdf" gives "*.pdf
    // *.PDF".
    if (ext.toUpper() != ext) patterns << "*" + ext.toUpper();
  }
  return name + " (" + patterns.join(' ') + ")";
}

bool FileType::matches(const QString& file_name) const {
  for (const QString& ext : extensions)
    if (file_name.endsWith(ext, Qt::CaseInsensitive)) return true;
  return false;
}

namespace FileTypes1 {

const QList<FileType>& types() {
  static const QList<FileType> all = [] {
    // Splits "a;b" into its extensions; a string with no ";" gives a one-entry list.
    const auto exts = [](const QString& joined) { return joined.split(';'); };
    QList<FileType> t;
    t.append({"application/pdf", exts(".pdf"), "", "PDF ", "prvw", "com.adobe.pdf", "", true});
    t.append({"text/plain",
              exts(".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;"
                   ".text;.txt"),
              "", "TEXT", "????", "public.text", "", true});
    t.append({"template", exts(".stp"), "", "TEXT", "", "public.text", "", true});
    t.append({"script", exts(".sts"), "", "TEXT", "", "public.text", "", true});
    t.append({"image/jpeg", exts(".jfif;.jpe;.jpeg;.jpg"), "", "JPEG", "prvw", "public.jpeg",
              "public.image", true});
    return t;
  }();
  return all;
}

const FileType& Pdf() { return types()[0]; }
const FileType& Text() { return types()[1]; }

QString All() {
  QString s;
  for (const FileType& t : types()) s += t.name + ";";
  return s;
}

QString allNameFilters() {
  QStringList filters;
  for (const FileType& t : types()) filters << t.nameFilter();
  return filters.join(";;");
}

}  // namespace FileTypes1
