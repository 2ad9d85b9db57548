#include "imposition/page_size.h"

#include <cmath>
#include <limits>

#include "common/length_text.h"

namespace imposition {

PageSize page_size(const pdf::Rect& media, const std::optional<pdf::Rect>& crop, int rotate) {
  return pdf::LaidOut(media, crop, pdf::TurnOfRotate(rotate).value_or(0));
}

bool sizes_differ(const PageSize& a, const PageSize& b, double tolerance) {
  return std::abs(a.w - b.w) > tolerance || std::abs(a.h - b.h) > tolerance;
}

bool side_within_limits(double side) { return side >= kSmallestSide && side <= kLargestSide; }

QString bleed_refusal(double bleed, double w, double h, int edges_w, int edges_h,
                      const QString& unit) {
  const bool no_width = !(w - edges_w * bleed > 0), no_height = !(h - edges_h * bleed > 0);
  if (!no_width && !no_height) return {};
  // Named against the side it leaves nothing of, to the decimals that show
  // that (of two such sides, the one that needs fewer); the other side as
  // usual.
  const auto decimals = [&](bool gone, double side, int edges) {
    return gone ? Module1::decimals_against(bleed, side, Module1::Breaks::kReaches, unit, edges)
                : std::numeric_limits<int>::max();
  };
  const int dw = decimals(no_width, w, edges_w), dh = decimals(no_height, h, edges_h);
  const bool by_width = dw <= dh;
  const int d = by_width ? dw : dh;
  return "The Bleed is too large: " + Module1::length_text(bleed, unit, d) +
         " trimmed from the edges of pages of " +
         Module1::size_text(w, h, unit, by_width ? d : 2, by_width ? 2 : d) +
         " leaves nothing of them.";
}

}  // namespace imposition
