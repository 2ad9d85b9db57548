/*
 * Serves qpdf's reads of one input through a POSIX descriptor, keeping the read position in pos_
 * instead of the descriptor's own offset. Reads shorter than kBlock are copied out of one cached
 * block of the file, refilled from the wanted position whenever a read does not lie wholly inside
 * it; longer reads go straight to pread(). The constructor records the file's size and change
 * time, which Changed() compares later. Every system failure is thrown as a QPDFExc naming the
 * file.
 */
#include "platform/pdf/file_source.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <qpdf/QPDFExc.hh>
#include <sys/stat.h>
#include <unistd.h>

namespace pdf {
namespace {

constexpr size_t kBlock = 64 * 1024;

[[noreturn]] void SystemError(const std::string& name, qpdf_offset_t offset, const char* what) {
  // Reads errno, so callers must call this while errno still holds the failed call's error.
  throw QPDFExc(qpdf_e_system, name, "", offset, std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

FileSource::FileSource(const std::string& path) : name_(path), block_(kBlock) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) SystemError(name_, 0, "open");
  if (!StampNow(&opened_)) {
    // close() may overwrite errno; it is saved and restored so the exception reports the fstat
    // failure.
    const int error = errno;
    ::close(fd_);
    errno = error;
    SystemError(name_, 0, "stat");
  }
}

FileSource::~FileSource() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileSource::StampNow(Stamp* stamp) const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return false;
  *stamp = {static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
            static_cast<long long>(st.st_mtim.tv_nsec)};
  return true;
}

bool FileSource::Changed() const {
  Stamp now;
  // A file that can no longer be looked at cannot be vouched for either.
  return !StampNow(&now) || !(now == opened_);
}

size_t FileSource::ReadAt(qpdf_offset_t offset, char* buffer, size_t length) {
  size_t done = 0;
  while (done < length) {
    const ssize_t got = ::pread(fd_, buffer + done, length - done,
                                static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (got < 0) {
      // An interrupted call is retried; any other failure throws.
      if (errno == EINTR) continue;
      SystemError(name_, offset, "read");
    }
    // Zero bytes means end of file, so fewer than length bytes come back only there.
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

void FileSource::seek(qpdf_offset_t offset, int whence) {
  qpdf_offset_t target = offset;
  if (whence == SEEK_CUR) {
    target = pos_ + offset;
  } else if (whence == SEEK_END) {
    // SEEK_END asks the file for its current size each time.
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end < 0) SystemError(name_, pos_, "seek");
    target = end + offset;
  }
  // Seeking past the end is allowed; reads there return 0.
  if (target < 0) {
    errno = EINVAL;
    SystemError(name_, pos_, "seek");
  }
  pos_ = target;
}

size_t FileSource::read(char* buffer, size_t length) {
  last_offset = pos_;
  size_t n = 0;
  if (length >= kBlock) {
    n = ReadAt(pos_, buffer, length);
  } else {
    // With block_start_ 1000 and block_size_ 65536, a read of 600 at 66000 would end at 66600,
    // past 66536, so the block is refilled from 66000.
    const bool inside =
        pos_ >= block_start_ && pos_ + static_cast<qpdf_offset_t>(length) <=
                                    block_start_ + static_cast<qpdf_offset_t>(block_size_);
    if (!inside) {
      block_start_ = pos_;
      block_size_ = ReadAt(pos_, block_.data(), kBlock);
    }
    const size_t from = static_cast<size_t>(pos_ - block_start_);
    // A block cut short by the end of file can give fewer than length bytes, or none.
    n = std::min(length, block_size_ > from ? block_size_ - from : 0);
    std::memcpy(buffer, block_.data() + from, n);
  }
  pos_ += static_cast<qpdf_offset_t>(n);
  return n;
}

void FileSource::unreadCh(char) {
  // The character is not stored; the next read fetches it again from the file.
  if (pos_ > 0) --pos_;
}

// As qpdf's own file source does: the offset of the next CR or LF, with the
// position moved past the run of CR and LF that starts there; at the end of
// the file, the end.
qpdf_offset_t FileSource::findAndSkipNextEOL() {
  char buf[kBlock / 8];
  for (;;) {
    const qpdf_offset_t at = pos_;
    const size_t len = read(buf, sizeof buf);
    if (len == 0) return pos_;
    const char* end = buf + len;
    const char* p = std::find_if(static_cast<const char*>(buf), end,
                                 [](char c) { return c == '\r' || c == '\n'; });
    // read() has already moved pos_ past this chunk, so the search goes on from there.
    if (p == end) continue;
    const qpdf_offset_t result = at + (p - buf);
    pos_ = result + 1;
    char ch;
    // Consumes the rest of the CR/LF run and steps back over the first other byte.
    while (read(&ch, 1) == 1) {
      if (ch != '\r' && ch != '\n') {
        unreadCh(ch);
        break;
      }
    }
    return result;
  }
}

}  // namespace pdf
