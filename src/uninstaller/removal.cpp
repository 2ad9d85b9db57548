#include "uninstaller/removal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace uninstaller {

namespace {

QString reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A folder opened without following a link, closed when it goes.
class OpenFolder {
 public:
  OpenFolder(int parent, const QByteArray& name)
      : fd_(::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)),
        error_(fd_ < 0 ? errno : 0) {}
  ~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  int fd() const { return fd_; }
  int error() const { return error_; }

  // The names of the entries, read before any of them is removed.
  QList<QByteArray> entries() const {
    QList<QByteArray> names;
    const int own = ::dup(fd_);
    if (own < 0) return names;
    DIR* dir = ::fdopendir(own);
    if (!dir) {
      ::close(own);
      return names;
    }
    while (const dirent* e = ::readdir(dir)) {
      const QByteArray name(e->d_name);
      if (name != "." && name != "..") names << name;
    }
    ::closedir(dir);
    return names;
  }

 private:
  int fd_;
  int error_;
};

// Removes the entry `name` of the open folder `folder`: a folder only when it
// is empty, anything else (a symbolic link included) by unlinking that very
// entry. 0 when it went or was never there, else the error number.
int remove_entry(int folder, const QByteArray& name) {
  struct stat st;
  if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? 0 : errno;
  if (::unlinkat(folder, name.constData(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) == 0) return 0;
  return errno == ENOENT ? 0 : errno;
}

// A name as the closing message shows it: a character that prints as
// nothing, or breaks the line, is written out ("\n", "\x01", "\u202e"), so
// that ".pref.txt.trelm-tmp.a8Kz3Q" followed by a line end does not read as
// the program's own leftover, nor a name as another one.
QString visible(const QString& name) {
  QString shown;
  for (const char32_t c : name.toUcs4()) {
    switch (QChar::category(c)) {
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Other_Surrogate:
      case QChar::Other_NotAssigned:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph: break;
      default: shown += QString::fromUcs4(&c, 1); continue;
    }
    switch (c) {
      case U'\n': shown += QStringLiteral("\\n"); break;
      case U'\r': shown += QStringLiteral("\\r"); break;
      case U'\t': shown += QStringLiteral("\\t"); break;
      default:
        shown += c < 0x100 ? QStringLiteral("\\x%1").arg(static_cast<uint>(c), 2, 16, QChar(u'0'))
                           : QStringLiteral("\\u%1").arg(static_cast<uint>(c), 4, 16, QChar(u'0'));
    }
  }
  return shown;
}

QString failure(const QString& name, int error) {
  return visible(name) + " (" + reason(error) + ")";
}

QString link_target_of(const QByteArray& path) {
  char target[PATH_MAX];
  const ssize_t n = ::readlink(path.constData(), target, sizeof target - 1);
  if (n < 0) return {};
  const QString text = QFile::decodeName(QByteArray(target, int(n)));
  return QFileInfo(text).isAbsolute()
             ? text
             : QDir::cleanPath(QFileInfo(QFile::decodeName(path)).dir().filePath(text));
}

}  // namespace

// The patterns match a whole name: "$" would also match before a final line
// break, taking a user's "…txt" + "\n" for one of the main program's files.
bool is_kept_defaults_file(const QString& name) {
  static const QRegularExpression kept(
      QRegularExpression::anchoredPattern(R"(defaults \(unread(?: [1-9][0-9]*)?\)\.txt)"));
  return kept.match(name).hasMatch();
}

bool is_save_temporary(const QString& name) {
  static const QRegularExpression temporary = [] {
    QStringList saved;
    for (const QString& file : kSavedDataFiles) saved << QRegularExpression::escape(file);
    return QRegularExpression(QRegularExpression::anchoredPattern(
        "\\.(?:" + saved.join('|') + ")" + QRegularExpression::escape(kSaveTemporaryMark) +
        "\\.[A-Za-z0-9]{6}"));
  }();
  return temporary.match(name).hasMatch();
}

Removal remove_data_files(const QString& data_folder) {
  Removal r;
  if (data_folder.isEmpty()) return r;
  const QByteArray path = QFile::encodeName(data_folder);
  struct stat st;
  if (::lstat(path.constData(), &st) != 0) return r;
  const QString folder_name = QFileInfo(data_folder).fileName();
  if (S_ISLNK(st.st_mode)) {
    r.found = true;
    const QString target = link_target_of(path);
    if (::unlink(path.constData()) != 0)
      r.failed << failure(folder_name, errno);
    else
      r.link_target = target;
    return r;
  }
  if (!S_ISDIR(st.st_mode)) return r;  // the main program would not start on it either
  r.found = true;

  QStringList named;  // entries of the data folder that a failure names
  {
    const OpenFolder data(AT_FDCWD, path);
    if (data.fd() < 0) {
      r.folder_error = reason(data.error());
      return r;
    }
    QStringList names = kDataFiles;
    for (const QByteArray& entry : data.entries()) {
      const QString name = QFile::decodeName(entry);
      if (is_kept_defaults_file(name) ||
          (is_save_temporary(name) &&
           ::fstatat(data.fd(), entry.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(st.st_mode)))
        names << name;
    }
    for (const QString& name : names)
      if (const int error = remove_entry(data.fd(), QFile::encodeName(name))) {
        r.failed << failure(name, error);
        named << name;
      }

    const QByteArray scripts = QFile::encodeName(kScriptsFolder);
    if (::fstatat(data.fd(), scripts.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISDIR(st.st_mode)) {
        const OpenFolder folder(data.fd(), scripts);
        if (folder.fd() >= 0)
          for (const QByteArray& entry : folder.entries())
            if (const int error = remove_entry(folder.fd(), entry))
              r.failed << failure(kScriptsFolder + "/" + QFile::decodeName(entry), error);
      }
      if (const int error = remove_entry(data.fd(), scripts)) {
        r.failed << failure(kScriptsFolder, error);
        named << kScriptsFolder;
      }
    }
  }

  if (::rmdir(path.constData()) == 0) return r;
  const int error = errno;
  if (error != ENOTEMPTY && error != EEXIST) {
    r.folder_error = reason(error);
    return r;
  }
  for (const QString& entry :
       QDir(data_folder)
           .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDir::Name))
    if (!named.contains(entry)) r.kept << entry;
  return r;
}

QString removal_message(const QString& product, const QString& data_folder,
                        const Removal& removal) {
  if (!removal.found) return product + " installation files not found.";
  if (removal.complete()) return product + " Uninstalled.";
  QStringList lines;
  if (!removal.link_target.isEmpty()) {
    lines << product + " was not completely uninstalled."
          << "The data folder " + visible(data_folder) +
                 " was a link. The link was removed; the folder it pointed to was left as it is:"
          << visible(removal.link_target);
    return lines.join('\r');
  }
  lines << product + " was not completely uninstalled. Left in " + visible(data_folder) + ":";
  QStringList left = removal.failed;
  for (const QString& entry : removal.kept)
    left << visible(entry) + " (not a file of " + product + ")";
  // A folder holding hundreds of other files would make a box taller than
  // the screen, its OK button out of reach: the first few are named, the
  // rest counted.
  if (left.size() > kNamedLeftovers) {
    const qsizetype more = left.size() - kNamedLeftovers;
    left.resize(kNamedLeftovers);
    left << "and " + QString::number(more) + " more";
  }
  lines << left;
  if (!removal.folder_error.isEmpty()) lines << "the folder itself (" + removal.folder_error + ")";
  return lines.join('\r');
}

}  // namespace uninstaller
