// What a save or a read may find at a data file's path, set up in a
// temporary folder: the cases every save and every read of a data file is
// tried with.
//
// A FIFO stands in for a device wherever a save is tried: it is a node that a
// save must not replace just as a device is, and a faulty save run as root
// cannot harm a real device through it.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/text_functions.h"
#include "support/temp_dir.h"

namespace file_kinds {

enum class Kind {
  nothing,
  regular,
  link_to_regular,
  link_to_fifo,
  link_to_folder,
  dangling_link,
  fifo,
};

struct SaveCase {
  const char* what;
  Kind kind;
  bool saves;  // the save writes; otherwise it is refused with its message
};

// clang-format off
inline const SaveCase kSaveCases[] = {
    {"nothing there yet",        Kind::nothing,         true},
    {"a regular file",           Kind::regular,         true},
    {"a link to a regular file", Kind::link_to_regular, true},
    {"a link to a FIFO",         Kind::link_to_fifo,    false},
    {"a link to a folder",       Kind::link_to_folder,  false},
    {"a dangling link",          Kind::dangling_link,   false},
    {"a FIFO",                   Kind::fifo,            false},
};
// clang-format on

inline const QByteArray kOld = "what was there before\n";

// True when a FIFO is at path (a link is not followed).
inline bool is_fifo(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

inline bool make_fifo(const QString& path) {
  return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Removes whatever is at path: a file, a link, a FIFO or a folder.
inline void clear(const QString& path) {
  const QFileInfo info(path);
  if (info.isDir() && !info.isSymLink())
    QDir(path).removeRecursively();
  else
    QFile::remove(path);
}

// One save case set up at path, with whatever a link leads to in the folder
// `elsewhere` (outside path's folder); checks what a save left behind.
class SaveScene {
 public:
  SaveScene(const SaveCase& c, const QString& path, const QString& elsewhere)
      : case_(c), path_(path), elsewhere_(elsewhere) {
    clear(path);
    QDir().mkpath(elsewhere);
    const QString target = this->target();
    switch (c.kind) {
      case Kind::nothing: break;
      case Kind::regular: EXPECT_TRUE(writeAll(path, kOld)); break;
      case Kind::link_to_regular: EXPECT_TRUE(writeAll(target, kOld)); break;
      case Kind::link_to_fifo: EXPECT_TRUE(make_fifo(target)); break;
      case Kind::link_to_folder: EXPECT_TRUE(QDir().mkdir(target)); break;
      case Kind::dangling_link: break;
      case Kind::fifo: EXPECT_TRUE(make_fifo(path)); break;
    }
    if (is_link()) {
      EXPECT_TRUE(QFile::link(target, path));
    }
    path_entries_ = entriesOf(QFileInfo(path).absolutePath());
    elsewhere_entries_ = entriesOf(elsewhere);
  }

  // What a link of the case leads to.
  QString target() const { return QDir(elsewhere_).filePath("target"); }

  bool is_link() const {
    return case_.kind == Kind::link_to_regular || case_.kind == Kind::link_to_fifo ||
           case_.kind == Kind::link_to_folder || case_.kind == Kind::dangling_link;
  }

  // After a save of `bytes`: written where the case says, refused otherwise;
  // a link stays a link, and nothing is left or made beside either file.
  void expect_after_save(const QByteArray& bytes) const {
    SCOPED_TRACE(case_.what);
    if (is_link()) {
      EXPECT_EQ(QFileInfo(path_).symLinkTarget(), target());
    }
    switch (case_.kind) {
      case Kind::nothing:
      case Kind::regular:
      case Kind::link_to_regular: EXPECT_EQ(readAll(path_), case_.saves ? bytes : kOld); break;
      case Kind::link_to_fifo: EXPECT_TRUE(is_fifo(target())); break;
      case Kind::link_to_folder: EXPECT_TRUE(QFileInfo(target()).isDir()); break;
      case Kind::dangling_link: EXPECT_FALSE(QFileInfo::exists(target())); break;
      case Kind::fifo: EXPECT_TRUE(is_fifo(path_)); break;
    }
    // A save into nothing adds the file itself, and nothing else.
    QStringList entries = path_entries_;
    if (case_.kind == Kind::nothing && case_.saves) entries << QFileInfo(path_).fileName();
    entries.sort();
    EXPECT_EQ(entriesOf(QFileInfo(path_).absolutePath()), entries);
    EXPECT_EQ(entriesOf(elsewhere_), elsewhere_entries_);
  }

 private:
  SaveCase case_;
  QString path_;
  QString elsewhere_;
  QStringList path_entries_;
  QStringList elsewhere_entries_;
};

// What a read of a data file must refuse without waiting or filling memory.
enum class Unreadable { folder, fifo, link_to_dev_zero, oversized };

struct ReadCase {
  const char* what;
  Unreadable kind;
};

// clang-format off
inline const ReadCase kReadCases[] = {
    {"a folder",                Unreadable::folder},
    {"a FIFO",                  Unreadable::fifo},
    {"a link to /dev/zero",     Unreadable::link_to_dev_zero},
    {"a file over the largest", Unreadable::oversized},
};
// clang-format on

// The reason the program gives for the thing of that case that it does not read.
inline QString unread_reason(const ReadCase& c) {
  switch (c.kind) {
    case Unreadable::folder: return "It is a folder.";
    case Unreadable::fifo:
    case Unreadable::link_to_dev_zero: return "It is not a regular file.";
    case Unreadable::oversized:
      return "It is 4,194,305 bytes, more than the 4,194,304 bytes (4 MiB) that the program "
             "reads.";
  }
  return {};
}

// Puts the unreadable thing at path. An oversized file repeats `content`
// (a sound file of its kind) until it is one byte over the largest data file.
inline void place_unreadable(const ReadCase& c, const QString& path, const QByteArray& content) {
  clear(path);
  switch (c.kind) {
    case Unreadable::folder: ASSERT_TRUE(QDir().mkdir(path)); break;
    case Unreadable::fifo: ASSERT_TRUE(make_fifo(path)); break;
    case Unreadable::link_to_dev_zero: ASSERT_TRUE(QFile::link("/dev/zero", path)); break;
    case Unreadable::oversized: {
      QByteArray bytes = content;
      while (bytes.size() <= kLargestDataFile) bytes += content;
      ASSERT_TRUE(writeAll(path, bytes.left(kLargestDataFile + 1)));
      break;
    }
  }
}

}  // namespace file_kinds
