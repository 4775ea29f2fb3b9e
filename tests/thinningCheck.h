// One row of a thinning table: a surface line given as point lines, a filter and its tolerance,
// and the texts of the points that must remain.
#pragma once

#include "pointRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

using SurfaceFilter = void (*)(RWTIsvDlist<ptIn3space> &, VelDouble);

// Points are "x,y,z", with ",1" after a vertex.
inline void checkThinning(SurfaceFilter filter, std::initializer_list<const char *> lines,
                          double tolerance, const std::vector<std::string_view> &remaining) {
  std::string stored; // the lines one after another, where the records' texts lie
  RWTIsvDlist<ptIn3space> surface;
  for (const char *line : lines) {
    ptIn3space point(line);
    ASSERT_EQ(point.valid, 1) << line;
    point.lineStart = static_cast<std::uint32_t>(stored.size());
    stored += line;
    surface.append(point);
  }
  filter(surface, VelDouble(tolerance));
  std::vector<std::string_view> actual;
  surface.forEach([&](const ptIn3space &point) { actual.push_back(point.textIn(stored)); });
  EXPECT_EQ(actual, remaining);
}
