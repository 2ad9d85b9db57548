// The ways a written file comes to its name, for tests that must hold for
// each: an unnamed file linked in, a hidden file named from the start (a file
// system without unnamed files), and an unnamed file copied into a named one
// (one that cannot be linked in).
#pragma once

#include "platform/pdf/output_file.h"

namespace output_ways {

struct Way {
  const char* name;
  bool unnamed;
  bool link_in_fails;
};
inline constexpr Way kWays[] = {
    {"unnamed", true, false}, {"named", false, false}, {"copied", true, true}};

// Writes files that way while it lives; then as the program does.
class Using {
 public:
  explicit Using(const Way& way) : Using(way.unnamed, way.link_in_fails) {}
  explicit Using(bool unnamed, bool link_in_fails = false) {
    pdf::testing::set_unnamed_outputs(unnamed);
    pdf::testing::set_link_in_fails(link_in_fails);
  }
  ~Using() {
    pdf::testing::set_unnamed_outputs(true);
    pdf::testing::set_link_in_fails(false);
  }
  Using(const Using&) = delete;
  Using& operator=(const Using&) = delete;
};

}  // namespace output_ways
