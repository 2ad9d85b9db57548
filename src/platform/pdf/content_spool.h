// The joined content of pages whose /Contents is an array of streams.
//
// A form XObject holds one stream, so the parts of such a page are decoded
// and joined. That is done once, when the page is imported, so that a part
// that cannot be decoded is found then, before a job asks anything or
// writes; what it gives is kept compressed (FlateDecode) in an unnamed file
// in the folder for temporary files ($TMPDIR, else /tmp) until the output is
// written, so that a job of many such pages does not hold their content in
// memory. Where no unnamed file can be made there, the content is held in
// memory instead.
#pragma once

#include <cstdint>
#include <memory>
#include <qpdf/Pipeline.hh>
#include <string>
#include <vector>
#include <zlib.h>

namespace pdf {

class ContentSpool {
 public:
  // Where one page's content lies in the spool.
  struct Piece {
    std::int64_t at = 0;
    std::int64_t size = 0;
  };

  ContentSpool();
  ~ContentSpool();
  ContentSpool(const ContentSpool&) = delete;
  ContentSpool& operator=(const ContentSpool&) = delete;

  // Starts a piece: what is written to the pipeline is compressed into the
  // spool until End (or Drop). The pipeline never throws, so that a failure
  // of the spool is never taken for one of the data piped into it; finishing
  // it does nothing.
  Pipeline& Begin();
  // Ends the piece begun: false when it could not be kept, with why in
  // words that follow "cannot be kept:" (the folder for temporary files
  // named when it could not hold the piece, with the system's reason).
  bool End(Piece* piece, std::string* why);
  // Drops the piece begun.
  void Drop();
  // Hands the piece's bytes, as kept (compressed), to the pipeline; throws
  // std::runtime_error when they cannot be read back.
  void Copy(const Piece& piece, Pipeline& to) const;

 private:
  class Input;
  void Deflate(const unsigned char* data, std::size_t len, int flush);
  void Keep(const unsigned char* data, std::size_t len);

  std::string folder_;  // the folder for temporary files
  int fd_ = -1;         // the unnamed file there; -1: the content is held in memory_
  std::string memory_;
  std::int64_t end_ = 0;    // bytes kept
  std::int64_t start_ = 0;  // where the piece begun starts
  z_stream z_{};
  bool z_ok_ = false;
  std::vector<unsigned char> buffer_;  // compressed bytes on their way to be kept
  std::string failure_;                // why the piece begun cannot be kept
  std::unique_ptr<Input> input_;
};

}  // namespace pdf
