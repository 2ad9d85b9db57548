// An output file that has a name only once it is whole.
//
// On Linux the file is written unnamed (O_TMPFILE) in the target's folder and
// linked in, then renamed over the target, only when it is complete: a
// process killed in the middle, by any signal, leaves nothing behind. Where
// the folder's file system cannot make unnamed files, a hidden temporary file
// beside the target is written instead; its name is kept where the
// termination signal handlers find it (remove_pending_output), so that only
// an uncatchable kill can leave it behind.
#pragma once

#include <cstdint>
#include <qpdf/Pipeline.hh>
#include <string>
#include <vector>

namespace pdf {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();  // an output neither committed nor discarded is discarded
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Starts the file that is to replace target. False with the reason (the
  // system's words) when it cannot be started.
  bool open(const std::string& target, std::string* reason);
  // The descriptor to write to while the file is open.
  int fd() const { return fd_; }
  // Makes the written file whole on disk and gives it the target's name,
  // replacing any older file at once. False with the reason otherwise; the
  // file is then discarded and the older target stays as it was.
  bool commit(std::string* reason);
  // Drops what was written: nothing of it stays.
  void discard();

 private:
  int fd_ = -1;
  bool unnamed_ = false;
  std::string target_;
  std::string temp_;  // the named temporary file, in the fallback
};

// A buffered qpdf pipeline onto a descriptor. A failed write throws
// std::runtime_error with the system's reason ("File too large") where qpdf
// can take an exception; failure() keeps the reason, also of a failure while
// qpdf finishes the pipeline (which must not throw).
class DescriptorPipeline final : public Pipeline {
 public:
  explicit DescriptorPipeline(int fd);
  void write(unsigned char const* data, size_t len) override;
  void finish() override;
  // Why writing failed; empty while all is well.
  const std::string& failure() const { return failure_; }

 private:
  void flush();
  void write_out(unsigned char const* data, size_t len);

  int fd_;
  std::vector<unsigned char> buffer_;
  std::uint64_t written_ = 0;
  bool hook_ran_ = false;
  std::string failure_;
};

// The hidden temporary name for target in its folder: "." + name + ".XXXXXX",
// the name shortened (at a character boundary) where the whole would pass
// the longest name the folder allows.
std::string temporary_name_for(const std::string& target);

// Removes the temporary file of an output being written, if there is one.
// Async-signal-safe: for termination signal handlers.
void remove_pending_output();

namespace testing {
// Whether outputs may be written as unnamed files (true unless a test turns
// it off to exercise the named fallback).
void set_unnamed_outputs(bool allowed);
// A function the writer calls once, when an output has passed that many
// bytes; nullptr for none.
void set_mid_write_hook(std::uint64_t after_bytes, void (*hook)());
}  // namespace testing

}  // namespace pdf
