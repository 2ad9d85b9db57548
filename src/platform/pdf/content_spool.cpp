/*
 * Compresses the joined content of pages into one growing store, an unnamed temporary file or a
 * string in memory, and reads pieces back. Begin resets the deflate stream and hands out the
 * pipeline. Each write goes through Deflate, which feeds zlib in bounded slices and passes each
 * output buffer to Keep, which appends at end_. End flushes with Z_FINISH and records start_ to
 * end_ as the piece. A failure is held in failure_ rather than thrown, every later write of that
 * piece is skipped, and Drop rolls end_ back so the next piece reuses the space.
 */
#include "platform/pdf/content_spool.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace pdf {
namespace {

constexpr std::size_t kChunk = 64 << 10;

// The folder for temporary files: $TMPDIR, else /tmp.
std::string TemporaryFolder() {
  const char* dir = std::getenv("TMPDIR");
  return dir == nullptr || *dir == '\0' ? "/tmp" : dir;
}

// An unnamed file in the folder: nothing of it is left, however the program
// ends. -1 where none can be made.
int UnnamedFile(const std::string& folder) {
  // O_TMPFILE makes a file with no name in the folder, so closing the descriptor is enough to
  // remove it.
  return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

}  // namespace

class ContentSpool::Input final : public Pipeline {
 public:
  explicit Input(ContentSpool& spool) : Pipeline("joined page content", nullptr), spool_(spool) {}
  void write(unsigned char const* data, size_t len) override {
    spool_.Deflate(data, len, Z_NO_FLUSH);
  }
  void finish() override {}

 private:
  ContentSpool& spool_;
};

ContentSpool::ContentSpool()
    : folder_(TemporaryFolder()),
      fd_(UnnamedFile(folder_)),
      buffer_(kChunk),
      input_(std::make_unique<Input>(*this)) {
  z_ok_ = deflateInit(&z_, Z_DEFAULT_COMPRESSION) == Z_OK;
}

ContentSpool::~ContentSpool() {
  if (fd_ >= 0) ::close(fd_);
  if (z_ok_) deflateEnd(&z_);
}

Pipeline& ContentSpool::Begin() {
  start_ = end_;
  failure_.clear();
  // Without a reset, a piece would continue the previous piece's compressed stream; a failed reset
  // is recorded so that End reports it.
  if (!z_ok_ || deflateReset(&z_) != Z_OK) failure_ = "it cannot be compressed";
  return *input_;
}

bool ContentSpool::End(Piece* piece, std::string* why) {
  Deflate(nullptr, 0, Z_FINISH);
  if (!failure_.empty()) {
    *why = failure_;
    Drop();
    return false;
  }
  *piece = {start_, end_ - start_};
  return true;
}

void ContentSpool::Drop() {
  end_ = start_;
  // The file is not shortened: its bytes past end_ are overwritten by the next piece, since Keep
  // writes at end_.
  if (fd_ < 0) memory_.resize(static_cast<std::size_t>(end_));
  failure_.clear();
}

void ContentSpool::Deflate(const unsigned char* data, std::size_t len, int flush) {
  // zlib takes at most UINT_MAX bytes at a time.
  for (;;) {
    if (!failure_.empty()) return;
    const std::size_t now = std::min<std::size_t>(len, UINT_MAX);
    // Example: 5 GiB with Z_FINISH goes first as a slice of UINT_MAX bytes with Z_NO_FLUSH, then
    // the remainder with Z_FINISH, so the stream is finished only once.
    const int step = now < len ? Z_NO_FLUSH : flush;
    z_.next_in = const_cast<Bytef*>(data);
    z_.avail_in = static_cast<uInt>(now);
    int result = Z_OK;
    do {
      z_.next_out = buffer_.data();
      z_.avail_out = static_cast<uInt>(buffer_.size());
      result = deflate(&z_, step);
      if (result == Z_STREAM_ERROR) {
        failure_ = "it cannot be compressed";
        return;
      }
      Keep(buffer_.data(), buffer_.size() - z_.avail_out);
    } while (z_.avail_out == 0 || (step == Z_FINISH && result != Z_STREAM_END));
    if (now == len) return;
    data += now;
    len -= now;
  }
}

void ContentSpool::Keep(const unsigned char* data, std::size_t len) {
  if (len == 0 || !failure_.empty()) return;
  if (fd_ < 0) {
    memory_.append(reinterpret_cast<const char*>(data), len);
    end_ += static_cast<std::int64_t>(len);
    return;
  }
  while (len > 0) {
    const ssize_t n = ::pwrite(fd_, data, len, end_);
    // An interrupted write is retried; a write of zero bytes is reported as a full disk (ENOSPC).
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure_ = "the folder for temporary files " + folder_ + " cannot hold it (" +
                 std::strerror(n < 0 ? errno : ENOSPC) + ")";
      return;
    }
    data += n;
    len -= static_cast<std::size_t>(n);
    end_ += n;
  }
}

void ContentSpool::Copy(const Piece& piece, Pipeline& to) const {
  if (fd_ < 0) {
    to.write(reinterpret_cast<const unsigned char*>(memory_.data()) + piece.at,
             static_cast<std::size_t>(piece.size));
    return;
  }
  std::vector<unsigned char> chunk(
      static_cast<std::size_t>(std::min<std::int64_t>(kChunk, piece.size)));
  for (std::int64_t done = 0; done < piece.size;) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::int64_t>(kChunk, piece.size - done));
    const ssize_t n = ::pread(fd_, chunk.data(), want, piece.at + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      throw std::runtime_error(std::string("the kept content of a page cannot be read back (") +
                               (n < 0 ? std::strerror(errno) : "it was cut short") + ")");
    }
    to.write(chunk.data(), static_cast<std::size_t>(n));
    done += n;
  }
}

}  // namespace pdf
