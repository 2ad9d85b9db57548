// The shared state a job reads, as a test sets it: everything back to its
// program-start value, then the preferred unit, the size tolerance and a font
// every test machine has.
#pragma once

#include <QString>

#include "common/module1.h"

inline void set_shared_state(const QString& unit, double tolerance) {
  Module1::reset_state();
  Module1::pref_unit = unit;
  Module1::size_tol = tolerance;
  Module1::default_font = "DejaVu Sans";
}
