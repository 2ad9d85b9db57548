#include "platform/pdf/page_tree.h"

#include <string>
#include <vector>

namespace pdf {
namespace {

const char* const kKeyNames[] = {"/MediaBox", "/CropBox", "/Rotate", "/Resources"};

}  // namespace

InheritedAttributes::Found InheritedAttributes::Find(QPDFObjectHandle page, Key key) {
  const std::string name = kKeyNames[key];
  // The pages and nodes climbed past, the page first, and the place on that
  // path of each indirect one, so that one met again shows a loop.
  std::vector<QPDFObjectHandle> path;
  std::unordered_map<QPDFObjGen, std::size_t, ObjGenHash> places;
  constexpr std::size_t kNoLoop = static_cast<std::size_t>(-1);
  std::size_t loop_from = kNoLoop;
  Climb end;  // what ended the climb, as seen from where it ended
  for (QPDFObjectHandle node = page;; node = node.getKey("/Parent")) {
    ++reads_;
    if (!node.isDictionary()) {
      end.kind = Climb::kEnd;
      break;
    }
    const bool indirect = node.isIndirect();
    if (indirect) {
      if (auto known = known_.find(node.getObjGen());
          known != known_.end() && known->second[key].kind != Climb::kUnknown) {
        end = known->second[key];
        break;
      }
    }
    if (node.hasKey(name)) {
      end = {Climb::kHeld, 0, node};
      break;
    }
    if (indirect) {
      const auto [place, added] = places.try_emplace(node.getObjGen(), path.size());
      if (!added) {
        loop_from = place->second;
        end.kind = Climb::kLoop;
        break;
      }
    }
    path.push_back(node);
  }

  // Each page and node passed learns what ends its own climb. A node in the
  // loop meets itself again after going once round; one below the loop
  // reaches it first. (A node this climb passed cannot lie in a loop that an
  // earlier climb found: that climb went once round it and every node of it
  // knows already.)
  const auto ended_at = static_cast<std::int64_t>(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (!path[i].isIndirect()) continue;
    Climb own = end;
    own.steps = loop_from != kNoLoop && i >= loop_from
                    ? ended_at - static_cast<std::int64_t>(loop_from)
                    : end.steps + ended_at - static_cast<std::int64_t>(i);
    known_[path[i].getObjGen()][key] = own;
  }

  // What the page's own climb would have met: the key, the end of the chain
  // or the node met again no further than limit_ steps up, else the limit.
  const QPDFObjectHandle none = QPDFObjectHandle::newNull();
  if (end.steps + ended_at > limit_)
    return {none,
            {},
            "The page tree is nested more than " + std::to_string(limit_) +
                " levels deep, too deep to read."};
  switch (end.kind) {
    case Climb::kHeld: return {end.holder.getKey(name), end.holder, {}};
    case Climb::kLoop:
      return {none,
              {},
              "The page tree loops back on itself (a /Parent leads back to a node it came from)."};
    default: return {none, {}, {}};
  }
}

}  // namespace pdf
