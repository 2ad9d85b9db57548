/*
 * Fills Preferences from Module1's shared fields, the font family as UTF-8.
 */
#include "imposition/preferences.h"

#include "common/module1.h"

namespace imposition {

Preferences current_preferences() {
  return {Module1::pref_unit, Module1::size_tol, Module1::default_font.toStdString()};
}

}  // namespace imposition
