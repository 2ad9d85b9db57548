#include "platform/pdf/output_file.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <stdexcept>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pdf {
namespace {

constexpr size_t kBufferSize = 256 * 1024;

// The named temporary file being written, for the signal handlers.
char g_pending[4096];
volatile std::sig_atomic_t g_has_pending = 0;

bool g_unnamed_allowed = true;
std::uint64_t g_hook_bytes = 0;
void (*g_hook)() = nullptr;

// Holds every signal that can be held while it lives: a termination signal
// then arrives once a file and its pending record agree again.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

void set_pending(const std::string& path) {
  if (path.size() >= sizeof g_pending) return;  // too long to have been created
  std::memcpy(g_pending, path.c_str(), path.size() + 1);
  g_has_pending = 1;
}

void clear_pending() { g_has_pending = 0; }

std::string folder_of(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : target.substr(0, slash);
}

std::string system_reason(int err) { return std::strerror(err); }

// Fills the trailing "XXXXXX" of a name with random letters and digits.
void randomize(std::string& name) {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[6] = {};
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    static unsigned counter = 0;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(getpid() + ++counter * 37);
  }
  for (std::size_t i = 0; i < 6; ++i)
    name[name.size() - 6 + i] = kChars[bytes[i] % (sizeof kChars - 1)];
}

}  // namespace

// --- Name -----------------------------------------------------------------------

std::string temporary_name_for(const std::string& target) {
  const std::string folder = folder_of(target);
  const std::size_t slash = target.rfind('/');
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
  const std::size_t name_max = limit > 0 ? static_cast<std::size_t>(limit) : 255;
  const std::size_t room = name_max > 8 ? name_max - 8 : 0;  // "." and ".XXXXXX"
  if (name.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  const std::string prefix = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  return prefix + "." + name + ".XXXXXX";
}

void remove_pending_output() {
  if (g_has_pending) unlink(g_pending);
}

// --- OutputFile -------------------------------------------------------------------

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const std::string& target, std::string* reason) {
  discard();
  target_ = target;
  const std::string folder = folder_of(target);
#ifdef O_TMPFILE
  // Linking an unnamed file in goes through /proc/self/fd.
  if (g_unnamed_allowed && access("/proc/self/fd", X_OK) == 0) {
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      unnamed_ = true;
      return true;
    }
    // Only a file system (or kernel) without unnamed files falls back.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      if (reason) *reason = system_reason(errno);
      return false;
    }
  }
#endif
  std::string temp = temporary_name_for(target);
  {
    const SignalsHeld held;
    fd_ = mkostemp(temp.data(), O_CLOEXEC);
    if (fd_ < 0) {
      if (reason) *reason = system_reason(errno);
      return false;
    }
    temp_ = temp;
    set_pending(temp_);
  }
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd_, 0666 & ~mask);
  return true;
}

bool OutputFile::commit(std::string* reason) {
  if (fd_ < 0) {
    if (reason) *reason = system_reason(EBADF);
    return false;
  }
  int err = 0;
  if (fsync(fd_) != 0) err = errno;
  if (!err && unnamed_) {
    const std::string proc = "/proc/self/fd/" + std::to_string(fd_);
    std::string temp = temporary_name_for(target_);
    const SignalsHeld held;
    for (int attempt = 0; attempt < 100; ++attempt) {
      randomize(temp);
      // Through /proc, else by the descriptor itself (which needs root).
      const bool linked =
          linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
          (errno != EEXIST && linkat(fd_, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH) == 0);
      if (linked) {
        err = 0;
        if (std::rename(temp.c_str(), target_.c_str()) != 0) {
          err = errno;
          unlink(temp.c_str());
        }
        break;
      }
      err = errno;
      if (err != EEXIST) break;
    }
  } else if (!err) {
    const SignalsHeld held;
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
      err = errno;
    } else {
      clear_pending();
      temp_.clear();
    }
  }
  if (err) {
    if (reason) *reason = system_reason(err);
    discard();
    return false;
  }
  ::close(fd_);
  fd_ = -1;
  unnamed_ = false;
  return true;
}

void OutputFile::discard() {
  if (!temp_.empty()) {
    const SignalsHeld held;
    unlink(temp_.c_str());
    clear_pending();
    temp_.clear();
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  unnamed_ = false;
}

// --- DescriptorPipeline -------------------------------------------------------------

DescriptorPipeline::DescriptorPipeline(int fd) : Pipeline("output file", nullptr), fd_(fd) {
  buffer_.reserve(kBufferSize);
}

void DescriptorPipeline::write(unsigned char const* data, size_t len) {
  // After a failure qpdf still finishes its pipelines while it unwinds: what
  // they hand on is dropped.
  if (!failure_.empty()) return;
  if (buffer_.size() + len > kBufferSize) flush();
  if (len >= kBufferSize) {
    write_out(data, len);
  } else {
    buffer_.insert(buffer_.end(), data, data + len);
  }
  if (!failure_.empty()) throw std::runtime_error(failure_);
}

// qpdf finishes its pipelines from destructors: this never throws.
void DescriptorPipeline::finish() { flush(); }

void DescriptorPipeline::flush() {
  if (!failure_.empty() || buffer_.empty()) return;
  write_out(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void DescriptorPipeline::write_out(unsigned char const* data, size_t len) {
  while (len > 0) {
    const ssize_t n = ::write(fd_, data, len);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure_ = system_reason(n < 0 ? errno : ENOSPC);
      return;
    }
    data += n;
    len -= static_cast<size_t>(n);
    written_ += static_cast<std::uint64_t>(n);
    if (g_hook && !hook_ran_ && written_ >= g_hook_bytes) {
      hook_ran_ = true;
      g_hook();
    }
  }
}

namespace testing {

void set_unnamed_outputs(bool allowed) { g_unnamed_allowed = allowed; }

void set_mid_write_hook(std::uint64_t after_bytes, void (*hook)()) {
  g_hook_bytes = after_bytes;
  g_hook = hook;
}

}  // namespace testing

}  // namespace pdf
