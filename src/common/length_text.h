// Lengths as messages name them. The unit words and their conversion are
// those of Module1's unit functions, which implement these too.
#pragma once

#include <QString>

namespace Module1 {

// A length of x points in `unit` (points when it is none of "mm", "in", "cm",
// "pt"), to the two decimals a window shows lengths with, without the zeros
// after the last digit, then the unit: "999.8 pt", "148 mm". Every length a
// message names goes through it.
QString length_text(double x, const QString& unit);
// A width and a height as one size: "148 x 210 mm".
QString size_text(double w, double h, const QString& unit);

}  // namespace Module1
