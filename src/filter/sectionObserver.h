// A way to watch the cross-section reader at work without changing what it writes: tools that
// report on a thinning run the filter's own code with an observer attached.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

// One valid surface point of a finished cross-section.
struct SurfaceSample {
  double x;
  double y;
  double z;
  bool vertex; // marked as a vertex when the filters ran
  bool kept;   // survived both filters
};

struct SectionObserver {
  // Each line inside a section that holds a ':', with its keyword.
  std::function<void(std::string_view key, std::string_view line)> keywordLine;
  // Each finished cross-section: its valid surface points in input order, and how many
  // unreadable surface lines were written back unchanged.
  std::function<void(std::span<const SurfaceSample> points, std::size_t keptLines)> crossSection;
};
