// What the nodes of a page tree hand down to the pages below them: the
// /MediaBox, /CropBox, /Rotate and /Resources a page does not hold itself
// come from the nearest node up its /Parent chain that does.
//
// A file may hang tens of thousands of pages under one chain of a thousand
// nodes: climbing the chain afresh for every page and key would cost the
// pages times the depth. Each page and node instead learns, the first time a
// climb passes it, what ends its own climb and how far above it that lies:
// the node that holds the key, the end of the chain, or a loop. Every later
// climb stops at the first node that knows, so that reading every page costs
// its pages and nodes. A page reads exactly what a climb of its own would
// read: the key no more than `limit` nodes up, a loop met within `limit`
// nodes as a loop, anything further as a tree too deep. No recursion: the
// chain may be of any length.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <string>
#include <unordered_map>

namespace pdf {

class InheritedAttributes {
 public:
  enum Key { kMediaBoxKey, kCropBoxKey, kRotateKey, kResourcesKey, kKeys };

  explicit InheritedAttributes(int limit) : limit_(limit) {}

  struct Found {
    QPDFObjectHandle value;   // null when the page has none
    QPDFObjectHandle holder;  // the page or node that holds it, when one does
    std::string why;          // why none was found, when a loop or a chain too deep hid it
  };
  // The key as the page holds it, or as the nearest node up its /Parent
  // chain holds it.
  Found Find(QPDFObjectHandle page, Key key);

  // Pages and nodes looked at so far.
  std::size_t Reads() const { return reads_; }

 private:
  // What ends the climb from a page or node: the node holding the key, the
  // end of the chain (a /Parent that is no dictionary, or none), or a node
  // met again; and how many /Parent steps above it that lies.
  struct Climb {
    enum Kind : std::uint8_t { kUnknown, kHeld, kEnd, kLoop } kind = kUnknown;
    std::int64_t steps = 0;
    QPDFObjectHandle holder;
  };
  struct ObjGenHash {
    std::size_t operator()(const QPDFObjGen& og) const {
      return std::hash<long long>()((static_cast<long long>(og.getObj()) << 16) ^ og.getGen());
    }
  };

  int limit_;
  std::size_t reads_ = 0;
  std::unordered_map<QPDFObjGen, std::array<Climb, kKeys>, ObjGenHash> known_;
};

}  // namespace pdf
