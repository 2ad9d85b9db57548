#include "imposition/page_size.h"

#include <cmath>
#include <utility>

#include "platform/pdf/geometry.h"

namespace imposition {

PageSize page_size(const pdf::Rect& media, const std::optional<pdf::Rect>& crop, int rotate) {
  const pdf::Rect box = pdf::VisibleBox(media, crop);
  PageSize p{box.width(), box.height(), pdf::QuarterTurn(rotate)};
  if (p.rotation == 90 || p.rotation == 270) std::swap(p.w, p.h);
  return p;
}

bool sizes_differ(const PageSize& a, const PageSize& b, double tolerance) {
  return std::abs(a.w - b.w) > tolerance || std::abs(a.h - b.h) > tolerance;
}

}  // namespace imposition
