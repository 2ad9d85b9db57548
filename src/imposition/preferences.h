// The user's preferences an imposition job computes with. An engine reads
// them once at its start and passes them on; nothing below it looks at the
// shared state.
#pragma once

#include <QString>
#include <string>

namespace imposition {

struct Preferences {
  QString unit;         // the preferred unit of lengths typed without one: "mm", "in", "cm", "pt"
  double size_tol = 0;  // points: how far two page sizes may differ and still count as one
  std::string font;     // the default font's family (UTF-8)
};

// The preferences as the shared state holds them now.
Preferences current_preferences();

}  // namespace imposition
