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

// The same to `decimals` decimals; kEveryDecimal gives every digit the
// number has.
inline constexpr int kEveryDecimal = 99;
QString length_text(double x, const QString& unit, int decimals);
QString size_text(double w, double h, const QString& unit, int w_decimals, int h_decimals);

// How a length breaks the limit a message names it against.
enum class Breaks {
  kBelow,    // it is less than the least it may be
  kAbove,    // it is more than the most it may be
  kReaches,  // `times` the length is at least the limit, which it must stay under
};

// The decimals to which a message names a length x and the limit it breaks
// (both in points) in `unit`: two, as length_text does, unless two show them
// the wrong way round (a length under its least shown equal to it, say), then
// the fewest more that show the length on its side of the limit;
// kEveryDecimal where no rounding does.
int decimals_against(double x, double limit, Breaks how, const QString& unit, int times = 1);

// A size of which one side or both break the same least or most, and that
// limit as one the user can meet and type: the least (or most) length a
// length field takes in the unit, at the two decimals it keeps, that the
// engines read as meeting it (1 pt: "0.36 mm", "0.04 cm", "0.02 in",
// "1 pt"). Each side that breaks it is shown to the decimals that show it
// on its side of that length, and a side that has a size never as 0:
// "0.004 x 1.39 in" and "0.02 in".
struct SizeAgainst {
  QString size, limit;
};
SizeAgainst size_against(double w, double h, double limit, Breaks how, const QString& unit);
// The same for a size no one types (an input page's): the limit is named as
// it holds, to three significant digits, rounded away from the sizes that
// break it (1 pt: "0.353 mm", "0.0353 cm", "0.0139 in", "1 pt"), and each
// side that breaks it to the decimals that show it on its side of that.
SizeAgainst read_size_against(double w, double h, double limit, Breaks how,
                              const QString& unit);

}  // namespace Module1
