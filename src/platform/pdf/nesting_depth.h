// How deep the objects that a page brings into the output nest, measured as
// qpdf's copy into the output descends them (recursively: data nested tens
// of thousands of levels deep would exhaust the stack there). Measured
// without recursion, and each object once per input: the pages of a
// document share their fonts, pictures and often their whole resources.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <string>
#include <unordered_map>
#include <utility>

namespace pdf {

class NestingDepths {
 public:
  // Heights above limit are not measured further.
  explicit NestingDepths(int limit) : limit_(limit) {}

  // How deep the value of `key` in `holder` nests: every array, dictionary
  // and stream on the way counts one level, anything else one (an object met
  // again on the same path counts nothing); limit + 1 when deeper than limit.
  // A direct value is known by the holder that many pages share it through
  // (the page tree node they inherit it from, the catalog), so that it is
  // measured once; null for a value of the page's own.
  int Height(QPDFObjectHandle value, QPDFObjectHandle holder, const std::string& key);

  // Arrays, dictionaries and streams walked so far.
  size_t Walked() const { return walked_; }

 private:
  struct ObjGenHash {
    size_t operator()(const QPDFObjGen& og) const {
      return std::hash<long long>()((static_cast<long long>(og.getObj()) << 16) ^ og.getGen());
    }
  };
  int Walk(QPDFObjectHandle root);

  int limit_;
  size_t walked_ = 0;
  // Heights of indirect objects measured; 0 while one is being measured.
  std::unordered_map<QPDFObjGen, int, ObjGenHash> heights_;
  // Heights of direct values, by their holder and key.
  std::map<std::pair<QPDFObjGen, std::string>, int> held_;
};

}  // namespace pdf
