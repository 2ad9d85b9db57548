// An output file that has a name only once it is whole.
//
// On Linux the file is written unnamed (O_TMPFILE) in the target's folder and
// linked in, then renamed over the target, only when it is complete: a
// process killed in the middle, by any signal, leaves nothing behind. Where
// the folder's file system cannot make unnamed files, or there is no
// /proc/self/fd to link one in through, a hidden temporary file beside the
// target is written instead; where a finished unnamed file cannot be linked
// in all the same (a /proc of another process namespace, and no privilege to
// link it by its descriptor) it is copied into one. The name of such a file,
// and of a linked-in one until its rename, is recorded before the file
// exists under it, where the handlers of the signals that end the program
// find it on any thread (remove_pending_output): only a kill no handler sees
// can leave it behind. Every name is made, linked, renamed and removed
// relative to the target's folder, held open, so that a target whose path is
// as long as a path may be is written although its temporary's name is
// longer. One output is written at a time; the program's data files are
// saved through it too, with temporary names of their own.
#pragma once

#include <cstdint>
#include <qpdf/Pipeline.hh>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

class OutputFile {
 public:
  // mark goes between the target's name and the random part of the
  // temporary name (see temporary_name_for), so that the temporary files of
  // one kind of file can be told from every other.
  explicit OutputFile(std::string_view mark = {}) : mark_(mark) {}
  ~OutputFile();  // an output neither committed nor discarded is discarded
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Starts the file that is to replace target. False with the reason (the
  // system's words) when it cannot be started, or while another output is
  // being written.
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
  void release_record();

  int fd_ = -1;
  int folder_ = -1;  // the target's folder, which every name below is in
  bool unnamed_ = false;
  bool holds_record_ = false;  // of the one output being written
  std::string mark_;
  std::string name_;  // the target's name
  std::string temp_;  // the named temporary file, while there is one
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

// The hidden temporary name for target in its folder: "." + name + mark +
// ".XXXXXX", the name shortened (at a character boundary) where the whole
// would pass the longest name the folder allows.
std::string temporary_name_for(const std::string& target, std::string_view mark = {});

// Removes the temporary file of an output being written, if there is one.
// Async-signal-safe: for the handlers of the signals that end the program.
void remove_pending_output();

namespace testing {
// Whether outputs may be written as unnamed files (true unless a test turns
// it off to exercise the named fallback).
void set_unnamed_outputs(bool allowed);
// A function the writer calls once, when an output has passed that many
// bytes; nullptr for none.
void set_mid_write_hook(std::uint64_t after_bytes, void (*hook)());
// A function the writer calls each time a temporary file of an output has
// come to exist under a name (created, or linked in), before it goes on;
// nullptr for none.
void set_named_hook(void (*hook)());
// Makes linking a finished unnamed file in fail, as it does where /proc is
// another process namespace's.
void set_link_in_fails(bool fails);
}  // namespace testing

}  // namespace pdf
