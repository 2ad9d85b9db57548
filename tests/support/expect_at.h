// A point of a recorded drawing, checked against where it must be to a
// millionth of a point, with the coordinate that is off named.
#pragma once

#include <gtest/gtest.h>

#define EXPECT_AT(point, ex, ey)          \
  do {                                    \
    const auto _p = (point);              \
    EXPECT_NEAR(_p.x, (ex), 1e-6) << "x"; \
    EXPECT_NEAR(_p.y, (ey), 1e-6) << "y"; \
  } while (0)
