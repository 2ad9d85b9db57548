#include "imposition/page_size.h"

#include <cmath>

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
  if (w - edges_w * bleed > 0 && h - edges_h * bleed > 0) return {};
  return "The Bleed is too large: " + Module1::length_text(bleed, unit) +
         " trimmed from the edges of pages of " + Module1::size_text(w, h, unit) +
         " leaves nothing of them.";
}

}  // namespace imposition
