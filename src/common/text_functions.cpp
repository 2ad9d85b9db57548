#include "common/text_functions.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/pdf/output_file.h"

double leading_number(const QString& text) {
  // Collect the characters of the number as ASCII and let from_chars read
  // them: it is exact and never looks at the locale.
  std::string number;
  qsizetype i = 0;
  const qsizetype size = text.size();
  while (i < size && (text[i] == u' ' || text[i] == u'\t')) ++i;
  if (i < size && text[i] == u'-') {
    number += '-';
    ++i;
  }
  bool digits = false;
  bool point = false;
  for (; i < size; ++i) {
    const QChar c = text[i];
    if (c >= u'0' && c <= u'9') {
      number += static_cast<char>(c.unicode());
      digits = true;
    } else if (c == u'.' && !point) {
      number += '.';
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0.0;
  double value = 0.0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec != std::errc()) return 0.0;
  return value;
}

namespace {

// Fixed notation of x; precision < 0 gives the shortest text that reads back.
std::string fixed_text(double x, int precision) {
  std::string buffer(400 + static_cast<std::size_t>(precision < 0 ? 0 : precision), '\0');
  const auto result = precision < 0 ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                                    std::chars_format::fixed)
                                    : std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                                    std::chars_format::fixed, precision);
  buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
  return buffer;
}

// Drops the minus sign of a text that shows zero ("-0", "-0.00").
void drop_sign_of_zero(std::string& text) {
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
    text.erase(0, 1);
}

}  // namespace

QString number_text(double x) {
  std::string text = fixed_text(x, -1);
  drop_sign_of_zero(text);
  return QString::fromStdString(text);
}

QString format_number(double x, const QString& pattern) {
  QString places = pattern;
  if (places.startsWith(u'-')) places.remove(0, 1);
  const qsizetype point = places.indexOf(u'.');
  const QString whole_places = point < 0 ? places : places.left(point);
  const QString decimal_places = point < 0 ? QString() : places.mid(point + 1);
  const int min_digits = static_cast<int>(whole_places.count(u'0'));
  const int decimals = static_cast<int>(decimal_places.count(u'0'));

  std::string text = fixed_text(x, decimals);
  drop_sign_of_zero(text);
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  const std::size_t whole_digits = std::min(text.find('.'), text.size());
  if (whole_digits < static_cast<std::size_t>(min_digits))
    text.insert(0, static_cast<std::size_t>(min_digits) - whole_digits, '0');
  if (negative) text.insert(0, 1, '-');
  return QString::fromStdString(text);
}

double nearest_whole(double x) { return std::round(x); }

double absolute_value(double x) { return std::fabs(x); }

QString field_at(const QString& text, const QString& separator, int n) {
  if (n < 1) return QString();
  if (separator.isEmpty()) return n == 1 ? text : QString();
  const QStringList fields = split_fields(text, separator);
  return n <= fields.size() ? fields[n - 1] : QString();
}

QStringList split_fields(const QString& text, const QString& separator) {
  if (separator.isEmpty()) return {text};
  return text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString replace_every(const QString& text, const QString& find, const QString& replacement) {
  if (find.isEmpty()) return text;
  QString result = text;
  return result.replace(find, replacement, Qt::CaseInsensitive);
}

int find_in(const QString& text, const QString& find) {
  return static_cast<int>(text.indexOf(find, 0, Qt::CaseInsensitive)) + 1;
}

QString left_part(const QString& text, int n) { return n <= 0 ? QString() : text.left(n); }

QString right_part(const QString& text, int n) { return n <= 0 ? QString() : text.right(n); }

QString middle_part(const QString& text, int start, int n) {
  const qsizetype from = start < 1 ? 0 : start - 1;
  return text.mid(from, n < 0 ? -1 : n);
}

QString trim_blanks(const QString& text) { return text.trimmed(); }

QByteArray hex_to_bytes(const QString& hex) { return QByteArray::fromHex(hex.toLatin1()); }

bool same_text(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

namespace {

// Bytes 0x80 to 0x9F in Windows-1252, as browsers read it: the five that the
// code leaves free stand for the control characters of their numbers.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString windows_1252_text(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    text[i] = QChar(byte >= 0x80 && byte < 0xA0 ? kWindows1252[byte - 0x80] : char16_t(byte));
  }
  return text;
}

// One line: UTF-8 when its bytes are UTF-8 that reads back to the same bytes
// (a byte-order mark inside the file is a character like any other), else
// Windows-1252 with the bytes kept.
TextLine text_line(QStringDecoder& utf8, QByteArrayView bytes) {
  utf8.resetState();
  QString text = utf8.decode(bytes);
  if (!utf8.hasError() && text.toUtf8() == bytes) return {std::move(text), {}};
  return {windows_1252_text(bytes), bytes.toByteArray()};
}

}  // namespace

QList<TextLine> text_file_lines(const QByteArray& bytes) {
  QByteArrayView view(bytes);
  if (view.startsWith("\xEF\xBB\xBF")) view = view.sliced(3);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  QList<TextLine> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < view.size(); ++i) {
    const char c = view[i];
    if (c != '\r' && c != '\n') continue;
    lines.append(text_line(utf8, view.sliced(start, i - start)));
    if (c == '\r' && i + 1 < view.size() && view[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // What follows the last line end is a last line only when it holds text.
  if (start < view.size()) lines.append(text_line(utf8, view.sliced(start)));
  return lines;
}

QStringList split_text_lines(const QByteArray& bytes) {
  QStringList texts;
  for (TextLine& line : text_file_lines(bytes)) texts.append(std::move(line.text));
  return texts;
}

DataFileStatus open_data_file(const QString& path, QFile* file) {
  // O_NONBLOCK: opening a FIFO for reading would wait for a writer for ever.
  // O_NOCTTY: a terminal opened by a program that has none would become its
  // terminal. The file's kind is then asked of the open file itself, so that
  // nothing can be put in its place between the look and the reading.
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? DataFileStatus::missing : DataFileStatus::refused;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      !file->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return DataFileStatus::refused;
  }
  return DataFileStatus::ok;
}

DataFileStatus read_data_file(const QString& path, QByteArray* bytes) {
  QFile file;
  const DataFileStatus status = open_data_file(path, &file);
  if (status != DataFileStatus::ok) return status;
  // The size is asked first so that a large file is refused unread, and the
  // reading stops past the largest in case the file grew meanwhile.
  if (file.size() > kLargestDataFile) return DataFileStatus::refused;
  QByteArray read;
  read.reserve(file.size());
  while (read.size() <= kLargestDataFile) {
    const QByteArray part = file.read(64 * 1024);
    if (part.isEmpty()) break;
    read += part;
  }
  if (file.error() != QFileDevice::NoError || read.size() > kLargestDataFile)
    return DataFileStatus::refused;
  *bytes = std::move(read);
  return DataFileStatus::ok;
}

QStringList read_lines(const QString& path, bool* ok) {
  QByteArray bytes;
  const bool read = read_data_file(path, &bytes) == DataFileStatus::ok;
  if (ok) *ok = read;
  return read ? split_text_lines(bytes) : QStringList();
}

namespace {

// Where a save of path may write: path itself when a regular file or nothing
// is there, the file a link leads to when that is an existing regular file
// (replacing it there keeps the link a link). Empty, with the reason in
// *error, when anything else is there.
QString save_target(const QString& path, QString* error) {
  struct stat st {};
  // Nothing at the path (or a folder on the way, which the save reports).
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return path;
  if (S_ISREG(st.st_mode)) return path;
  if (S_ISLNK(st.st_mode)) {
    const QString target = QFileInfo(path).canonicalFilePath();
    if (!target.isEmpty() && ::stat(QFile::encodeName(target).constData(), &st) == 0 &&
        S_ISREG(st.st_mode))
      return target;
    *error = QStringLiteral("The link leads to no regular file.");
    return QString();
  }
  *error = QStringLiteral("Not a regular file.");
  return QString();
}

}  // namespace

bool write_whole_file(const QString& path, const QByteArray& bytes, QString* error) {
  QString refusal;
  const QString target = save_target(path, &refusal);
  const auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (target.isEmpty()) return fail(refusal);
  const QByteArray name = QFile::encodeName(target);
  // A rename replaces a read-only file as readily as any other: the user's
  // "do not change" is heeded here instead.
  struct stat old {};
  const bool replaces = ::stat(name.constData(), &old) == 0;
  if (replaces && ::access(name.constData(), W_OK) != 0)
    return fail(QString("Existing file %1 is not writable").arg(target));

  pdf::OutputFile file(kSaveTemporaryMark);
  std::string reason;
  if (!file.open(name.toStdString(), &reason)) return fail(QString::fromLocal8Bit(reason));
  if (replaces) ::fchmod(file.fd(), old.st_mode & 07777);
  // A write cut short (a file-size limit, a full disk) is tried on: the
  // next write fails with the system's reason.
  const char* data = bytes.constData();
  std::size_t left = static_cast<std::size_t>(bytes.size());
  while (left > 0) {
    const ssize_t n = ::write(file.fd(), data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      return fail(n < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                        : QString("The file could not be written whole."));
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (!file.commit(&reason)) return fail(QString::fromLocal8Bit(reason));
  return true;
}
