// Input pages as an imposition lays them out: the visible box, turned as a
// viewer turns it, whether two pages count as the same size, the sizes a
// page or sheet may have, and whether a bleed leaves anything of a page.
#pragma once

#include <QString>
#include <optional>

#include "platform/pdf/document.h"
#include "platform/pdf/page_reading.h"

namespace imposition {

// Size of an input page as it is laid out, in points, and its turn.
using PageSize = pdf::PageSize;

// The visible box (crop box unless absent or narrower than 1 point, else the
// media box), normalised, with width and height exchanged for a quarter turn.
// Every stored rotation that is a multiple of 90 (-90, 450, ...) is brought
// to one of the four turns first, so that the exchange and the turn of the
// page always agree; any other rotation lays the page out upright.
PageSize page_size(const pdf::Rect& media, const std::optional<pdf::Rect>& crop, int rotate);

// True when two pages differ by more than the tolerance in width or in
// height (a difference equal to it passes).
bool sizes_differ(const PageSize& a, const PageSize& b, double tolerance);

// The sizes a page or a sheet may have, each way, in points: under a point
// nothing can be placed or cut, and beyond 200 inches PDF readers no longer
// show a page as it is (nor can every reader read its size back).
inline constexpr double kSmallestSide = 1;
inline constexpr double kLargestSide = 14400;

// True when a page's or sheet's side lies within those sizes (a side that
// is not a number does not).
bool side_within_limits(double side);

// The refusal of a bleed that, trimmed from the edges of pages of w x h
// points, leaves no trim area: from `edges_w` of their two side edges and
// `edges_h` of their bottom and top edges (a booklet's pages carry none at
// the spine unless it is cut away). Lengths as the unit shows them; empty
// when a trim area is left.
QString bleed_refusal(double bleed, double w, double h, int edges_w, int edges_h,
                      const QString& unit);

}  // namespace imposition
