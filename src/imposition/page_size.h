// Input pages as an imposition lays them out: the visible box, turned as a
// viewer turns it, and whether two pages count as the same size.
#pragma once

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

}  // namespace imposition
