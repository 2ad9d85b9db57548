// Page geometry shared by the document object and its recording fake: PDF
// matrices, the visible box of a page and the turn a viewer applies for
// /Rotate. Plain arithmetic, no PDF library.
#pragma once

#include <optional>

#include "platform/pdf/document.h"

namespace pdf {

// A PDF matrix [a b c d e f]: (x, y) -> (a x + c y + e, b x + d y + f).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  struct Point {
    double x = 0, y = 0;
  };
  Point Apply(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
  // This matrix followed by `then` (PDF: "this cm" inside a state whose CTM is `then`).
  Matrix Then(const Matrix& then) const {
    return {a * then.a + b * then.c,          a * then.b + b * then.d,
            c * then.a + d * then.c,          c * then.b + d * then.d,
            e * then.a + f * then.c + then.e, e * then.b + f * then.d + then.f};
  }
  static Matrix Translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Matrix Scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Counterclockwise by degrees; exact for multiples of 90.
  static Matrix Rotation(double degrees);
};

// The box with Left <= Right and Bottom <= Top.
Rect Normalized(const Rect& r);

// The box a viewer shows: the crop box, unless it is absent or narrower than
// 1 point (a reversed crop box has a negative width), else the media box.
// Returned normalised.
Rect VisibleBox(const Rect& media, const std::optional<Rect>& crop);

// The part two normalised boxes share; empty (zero width or height) when
// they do not overlap.
Rect Intersection(const Rect& a, const Rect& b);

// A turn in degrees clockwise brought to 0, 90, 180 or 270 (negative and
// >= 360 angles wrap; other angles go to the nearest quarter turn).
int QuarterTurn(double degrees);

// Maps the box [0, w] x [0, h] onto itself turned clockwise by quarter
// (0/90/180/270) with the result's lower-left corner at the origin: the
// result is h x w for 90 and 270.
Matrix ClockwiseInBox(int quarter, double w, double h);

}  // namespace pdf
