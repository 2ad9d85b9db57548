// An input file for qpdf that keeps its own position and reads through a
// block of memory with pread(): qpdf reads an input in many small pieces at
// scattered places, and through a C stream every one of them costs a seek
// system call and often a refill.
#pragma once

#include <memory>
#include <qpdf/InputSource.hh>
#include <string>
#include <vector>

namespace pdf {

class FileSource final : public InputSource {
 public:
  // Opens path for reading; throws QPDFExc (qpdf_e_system) with the reason
  // when it cannot be opened.
  explicit FileSource(const std::string& path);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  qpdf_offset_t findAndSkipNextEOL() override;
  std::string const& getName() const override { return name_; }
  qpdf_offset_t tell() override { return pos_; }
  void seek(qpdf_offset_t offset, int whence) override;
  void rewind() override { pos_ = 0; }
  size_t read(char* buffer, size_t length) override;
  void unreadCh(char ch) override;

  // Reads at most length bytes at offset from the file itself (fewer only at
  // its end), leaving the position qpdf reads from as it is.
  size_t ReadAt(qpdf_offset_t offset, char* buffer, size_t length);

  // Whether the file is no longer as it was when it was opened: cut short,
  // grown, or written to in place (its size or its time of last change
  // differs). qpdf reads an input piecemeal until the output is written, so
  // a change at any moment in between would mix two files in one output.
  bool Changed() const;

 private:
  struct Stamp {
    long long size = 0, seconds = 0, nanoseconds = 0;
    bool operator==(const Stamp&) const = default;
  };
  // False when the file cannot be looked at.
  bool StampNow(Stamp* stamp) const;

  std::string name_;
  int fd_ = -1;
  qpdf_offset_t pos_ = 0;
  std::vector<char> block_;  // the bytes of the file from block_start_ on
  qpdf_offset_t block_start_ = 0;
  size_t block_size_ = 0;  // how many of block_ are valid
  Stamp opened_;
};

}  // namespace pdf
