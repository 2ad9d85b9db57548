/*
 * Computes page geometry with plain arithmetic and no shared state: rotation matrices with exact
 * quarter turns, box normalisation, the choice of visible box, clamped intersection, snapping a
 * /Rotate angle to a quarter turn, and the matrix that turns a box clockwise inside its own
 * bounds.
 */
#include "platform/pdf/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pdf {

Matrix Matrix::Rotation(double degrees) {
  double c, s;
  const double turns = degrees / 90.0;
  // Whole quarter turns take the table. For example, -90 gives turns -1, and ((-1 % 4) + 4) % 4 is
  // 3, so cos is 0 and sin is -1.
  if (turns == std::floor(turns)) {
    // Exact sines for quarter turns, so that placements do not drift by 1e-17.
    static constexpr double kCos[4] = {1, 0, -1, 0};
    static constexpr double kSin[4] = {0, 1, 0, -1};
    const int q = static_cast<int>(((static_cast<long long>(turns) % 4) + 4) % 4);
    c = kCos[q];
    s = kSin[q];
  } else {
    const double rad = degrees * std::numbers::pi / 180.0;
    c = std::cos(rad);
    s = std::sin(rad);
  }
  // The columns (c, s) and (-s, c) send (1, 0) to (c, s), which is a counterclockwise turn.
  return {c, s, -s, c, 0, 0};
}

Rect Normalized(const Rect& r) {
  return {std::min(r.Left, r.Right), std::min(r.Bottom, r.Top), std::max(r.Left, r.Right),
          std::max(r.Bottom, r.Top)};
}

Rect VisibleBox(const Rect& media, const std::optional<Rect>& crop) {
  if (crop && crop->width() >= 1) return Normalized(*crop);
  return Normalized(media);
}

Rect Intersection(const Rect& a, const Rect& b) {
  Rect r{std::max(a.Left, b.Left), std::max(a.Bottom, b.Bottom), std::min(a.Right, b.Right),
         std::min(a.Top, b.Top)};
  // Boxes that do not overlap come out with zero width or height rather than a negative one.
  r.Right = std::max(r.Right, r.Left);
  r.Top = std::max(r.Top, r.Bottom);
  return r;
}

int QuarterTurn(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  // For example, -450 gives fmod -90, which is -1 quarter and wraps to 270; 45 rounds half away
  // from zero to 1, giving 90.
  const double quarters = std::round(std::fmod(degrees, 360.0) / 90.0);
  return static_cast<int>(((static_cast<long long>(quarters) % 4) + 4) % 4) * 90;
}

Matrix ClockwiseInBox(int quarter, double w, double h) {
  switch (quarter) {
    case 90: return {0, -1, 1, 0, 0, w};    // (u, v) -> (v, w - u)
    case 180: return {-1, 0, 0, -1, w, h};  // (u, v) -> (w - u, h - v)
    case 270: return {0, 1, -1, 0, h, 0};   // (u, v) -> (h - v, u)
    default: return {};
  }
}

}  // namespace pdf
