/*
 * Measures nesting height with an explicit stack of frames instead of recursion. Heights of
 * indirect objects are cached in heights_ across calls, and a 0 there marks an object on the
 * current path. Heights of shared direct values are cached in held_ by holder and key.
 */
#include "platform/pdf/nesting_depth.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace pdf {
namespace {

bool IsContainer(qpdf_object_type_e type) {
  return type == ot_array || type == ot_dictionary || type == ot_stream;
}

// The values directly below a container (a stream's are those of its dictionary).
std::vector<QPDFObjectHandle> Below(QPDFObjectHandle o, qpdf_object_type_e type) {
  if (type == ot_array) return o.getArrayAsVector();
  std::vector<QPDFObjectHandle> below;
  for (auto& [key, value] : (type == ot_stream ? o.getDict() : o).getDictAsMap())
    below.push_back(value);
  return below;
}

}  // namespace

int NestingDepths::Height(QPDFObjectHandle value, QPDFObjectHandle holder, const std::string& key) {
  std::optional<std::pair<QPDFObjGen, std::string>> held;
  // Only a direct container reached through an indirect holder is cached by holder and key.
  // Scalars cost nothing, and indirect values are cached in heights_ by Walk.
  if (!value.isIndirect() && holder.isInitialized() && holder.isIndirect() &&
      IsContainer(value.getTypeCode()))
    held.emplace(holder.getObjGen(), key);
  if (held) {
    if (auto known = held_.find(*held); known != held_.end()) return known->second;
  }
  const int height = Walk(value);
  // A result over the limit is not stored, so asking again walks again.
  if (held && height <= limit_) held_[*held] = height;
  return height;
}

int NestingDepths::Walk(QPDFObjectHandle root) {
  if (root.isIndirect()) {
    if (auto known = heights_.find(root.getObjGen()); known != heights_.end()) return known->second;
  }
  const qpdf_object_type_e root_type = root.getTypeCode();
  if (!IsContainer(root_type)) return 1;

  struct Frame {
    QPDFObjectHandle object;
    std::vector<QPDFObjectHandle> below;
    size_t next = 0;
    int height = 0;
  };
  std::vector<Frame> path;
  auto enter = [&](QPDFObjectHandle o, qpdf_object_type_e type) {
    ++walked_;
    // The 0 marks the object as open, so a reference back to it while it is on the path counts no
    // height.
    if (o.isIndirect()) heights_[o.getObjGen()] = 0;
    path.push_back({o, Below(o, type)});
  };
  enter(root, root_type);
  while (true) {
    Frame& f = path.back();
    if (f.next < f.below.size()) {
      QPDFObjectHandle c = f.below[f.next++];
      if (c.isIndirect()) {
        if (auto known = heights_.find(c.getObjGen()); known != heights_.end()) {
          // 0: on the path, a loop back that qpdf's copy does not follow either.
          f.height = std::max(f.height, known->second);
          continue;
        }
      }
      const qpdf_object_type_e type = c.getTypeCode();
      if (!IsContainer(type)) {
        f.height = std::max(f.height, 1);
        continue;
      }
      // Each open frame already adds a level, and c would add another, so the root is past the
      // limit without looking further.
      if (static_cast<int>(path.size()) > limit_) {
        // Too deep: what is on the path stays unmeasured.
        for (Frame& open : path)
          if (open.object.isIndirect()) heights_.erase(open.object.getObjGen());
        return limit_ + 1;
      }
      enter(c, type);
      continue;
    }
    // A container is one more than its tallest child, and an empty one is 1. For example, [[5]]
    // has inner height 2 and outer height 3.
    const int height = f.height + 1;
    if (f.object.isIndirect()) heights_[f.object.getObjGen()] = height;
    path.pop_back();
    if (path.empty()) return height;
    // The finished child's height is raised into its parent before the parent moves on to its next
    // child.
    path.back().height = std::max(path.back().height, height);
  }
}

}  // namespace pdf
