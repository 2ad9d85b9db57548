#include "platform/pdf/output_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pdf {
namespace {

constexpr size_t kBufferSize = 256 * 1024;

// The named temporary file of the output being written, for the handlers of
// the signals that end the program, which may run on any thread: its name in
// the folder that `folder` holds open. The name is put into the record and
// published before a file can exist under it, and withdrawn only once no
// file has it any more (and before the folder is closed), so that a handler
// finds every temporary file there is. A handler reads the pointer whole (it
// is lock free) and the record, which stays put, behind it. A name published
// in vain (another file of this name was there first, a case the random part
// makes all but impossible) could make a handler remove that file: only this
// program makes such hidden names.
struct Pending {
  int folder;
  char name[PATH_MAX];
};
Pending g_pending_record;
std::atomic<const Pending*> g_pending{nullptr};
static_assert(std::atomic<const Pending*>::is_always_lock_free);
// Whether an output holds the record: one output is written at a time.
std::atomic<bool> g_record_taken{false};

bool g_unnamed_allowed = true;
bool g_link_in_fails = false;
std::uint64_t g_hook_bytes = 0;
void (*g_hook)() = nullptr;
void (*g_named_hook)() = nullptr;

void publish(int folder, const std::string& name) {
  g_pending_record.folder = folder;
  std::memcpy(g_pending_record.name, name.c_str(), name.size() + 1);
  g_pending.store(&g_pending_record, std::memory_order_release);
}

void withdraw() { g_pending.store(nullptr, std::memory_order_release); }

// The folder part of target ("." for none) and its name.
std::string folder_of(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : target.substr(0, slash);
}

std::string name_of(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  return slash == std::string::npos ? target : target.substr(slash + 1);
}

// The hidden temporary name for a file called name in a folder whose names
// may have up to name_max bytes.
std::string hidden_name(std::string name, long name_max, std::string_view mark) {
  const std::size_t most = name_max > 0 ? static_cast<std::size_t>(name_max) : 255;
  const std::size_t added = 8 + mark.size();  // ".", the mark and ".XXXXXX"
  const std::size_t room = most > added ? most - added : 0;
  if (name.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return "." + name + std::string(mark) + ".XXXXXX";
}

std::string system_reason(int err) { return std::strerror(err); }

// Fills the trailing "XXXXXX" of a name with random letters and digits.
void randomize(std::string& name) {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[6] = {};
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    static std::atomic<unsigned> counter{0};
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(getpid() + ++counter * 37);
  }
  for (std::size_t i = 0; i < 6; ++i)
    name[name.size() - 6 + i] = kChars[bytes[i] % (sizeof kChars - 1)];
}

// Gives a file a new hidden name in the open folder, beside the target called
// name, through make (which gives 0 or an errno), the name published first
// and withdrawn again when no file came to have it. 0, or the errno of the
// last try.
template <typename Make>
int under_new_name(int folder, const std::string& name, std::string_view mark, std::string* temp,
                   Make make) {
  *temp = hidden_name(name, fpathconf(folder, _PC_NAME_MAX), mark);
  if (temp->size() >= sizeof g_pending_record.name) return ENAMETOOLONG;
  for (int attempt = 0; attempt < 100; ++attempt) {
    randomize(*temp);
    publish(folder, *temp);
    const int err = make(temp->c_str());
    if (err == 0) return 0;
    withdraw();
    if (err != EEXIST) return err;
  }
  return EEXIST;
}

// Links the unnamed file in under a new hidden name in the open folder.
int link_in(int fd, int folder, const std::string& name, std::string_view mark, std::string* temp) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  return under_new_name(folder, name, mark, temp, [&](const char* hidden) {
    if (g_link_in_fails) return ENOENT;  // as through a /proc of another process namespace
    // Through /proc, else by the descriptor itself (which needs privileges).
    if (linkat(AT_FDCWD, proc.c_str(), folder, hidden, AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno == EEXIST) return EEXIST;
    return linkat(fd, "", folder, hidden, AT_EMPTY_PATH) == 0 ? 0 : errno;
  });
}

// Creates a new hidden file in the open folder to write to; in *fd.
int create_named(int folder, const std::string& name, std::string_view mark, std::string* temp,
                 int* fd) {
  return under_new_name(folder, name, mark, temp, [&](const char* hidden) {
    // The system gives the file the mode the umask (or the folder's default
    // access list) allows, as to any file the user makes.
    *fd = ::openat(folder, hidden, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return *fd >= 0 ? 0 : errno;
  });
}

// Copies the whole of what was written to from, from its start, to to.
int copy_whole(int from, int to) {
  std::vector<char> buffer(kBufferSize);
  off_t offset = 0;
  for (;;) {
    const ssize_t n = pread(from, buffer.data(), buffer.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    const char* data = buffer.data();
    std::size_t left = static_cast<std::size_t>(n);
    while (left > 0) {
      const ssize_t w = ::write(to, data, left);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return w < 0 ? errno : ENOSPC;
      data += w;
      left -= static_cast<std::size_t>(w);
    }
    offset += n;
  }
}

}  // namespace

// --- Name -----------------------------------------------------------------------

std::string temporary_name_for(const std::string& target, std::string_view mark) {
  const std::size_t slash = target.rfind('/');
  const std::string prefix = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  return prefix +
         hidden_name(name_of(target), pathconf(folder_of(target).c_str(), _PC_NAME_MAX), mark);
}

void remove_pending_output() {
  if (const Pending* pending = g_pending.load(std::memory_order_acquire))
    unlinkat(pending->folder, pending->name, 0);
}

// --- OutputFile -------------------------------------------------------------------

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const std::string& target, std::string* reason) {
  discard();
  bool free = false;
  if (!g_record_taken.compare_exchange_strong(free, true)) {
    if (reason) *reason = "another output is being written";
    return false;
  }
  holds_record_ = true;
  name_ = name_of(target);
  // Everything is done relative to the folder, held open: a target path as
  // long as a path may be leaves no room for the temporary's longer name.
  folder_ = ::open(folder_of(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) {
    if (reason) *reason = system_reason(errno);
    discard();
    return false;
  }
#ifdef O_TMPFILE
  // Linking an unnamed file in goes through /proc/self/fd. Readable too: where
  // it cannot be linked in, it is copied into a named one.
  if (g_unnamed_allowed && access("/proc/self/fd", X_OK) == 0) {
    fd_ = ::openat(folder_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      unnamed_ = true;
      return true;
    }
    // Only a file system (or kernel) without unnamed files falls back.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      if (reason) *reason = system_reason(errno);
      discard();
      return false;
    }
  }
#endif
  if (const int err = create_named(folder_, name_, mark_, &temp_, &fd_)) {
    if (reason) *reason = system_reason(err);
    temp_.clear();
    discard();
    return false;
  }
  if (g_named_hook) g_named_hook();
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
    err = link_in(fd_, folder_, name_, mark_, &temp_);
    if (err == 0) {
      if (g_named_hook) g_named_hook();
    } else {
      // The finished file cannot be named where it is (no /proc of this
      // process, a privilege missing): it is copied into a named one.
      std::string temp;
      int named = -1;
      err = create_named(folder_, name_, mark_, &temp, &named);
      temp_ = err ? std::string() : temp;
      if (!err) {
        if (g_named_hook) g_named_hook();
        // The copy keeps the mode the file was given.
        struct stat st {};
        if (fstat(fd_, &st) == 0) fchmod(named, st.st_mode & 07777);
        err = copy_whole(fd_, named);
        if (!err && fsync(named) != 0) err = errno;
        ::close(fd_);
        fd_ = named;
      }
    }
    unnamed_ = false;
  }
  if (!err && renameat(folder_, temp_.c_str(), folder_, name_.c_str()) != 0) err = errno;
  if (err) {
    if (reason) *reason = system_reason(err);
    discard();
    return false;
  }
  withdraw();
  temp_.clear();
  ::close(fd_);
  fd_ = -1;
  ::close(folder_);
  folder_ = -1;
  release_record();
  return true;
}

void OutputFile::discard() {
  if (!temp_.empty()) {
    unlinkat(folder_, temp_.c_str(), 0);
    withdraw();
    temp_.clear();
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  unnamed_ = false;
  // Withdrawn before the folder is closed: a handler never meets a closed
  // (or reused) descriptor in the record.
  release_record();
  if (folder_ >= 0) ::close(folder_);
  folder_ = -1;
}

void OutputFile::release_record() {
  if (!holds_record_) return;
  withdraw();
  holds_record_ = false;
  g_record_taken.store(false);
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

void set_named_hook(void (*hook)()) { g_named_hook = hook; }

void set_link_in_fails(bool fails) { g_link_in_fails = fails; }

}  // namespace testing

}  // namespace pdf
