#include "imposition/page_size.h"

#include <cmath>

namespace imposition {

PageSize page_size(const pdf::Rect& media, const std::optional<pdf::Rect>& crop, int rotate) {
  return pdf::LaidOut(media, crop, pdf::TurnOfRotate(rotate).value_or(0));
}

bool sizes_differ(const PageSize& a, const PageSize& b, double tolerance) {
  return std::abs(a.w - b.w) > tolerance || std::abs(a.h - b.h) > tolerance;
}

}  // namespace imposition
