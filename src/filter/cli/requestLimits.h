// The acceptance limits a request may give: how far the thinned profile may stray, how much the
// lowest point may rise and how many points a cross-section may keep, each as given on the
// command line or the page. What a cross-section's figures make of them is the report's
// (acceptanceLimits.h).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

enum class LimitKind { deviation, rise, points };
inline constexpr std::size_t limitCount = 3;

struct Limit {
  bool given = false;
  double value = 0.0;
  std::string_view text; // as given on the command line
};

struct AcceptanceLimits {
  std::array<Limit, limitCount> limits;

  Limit &operator[](LimitKind kind) { return limits[static_cast<std::size_t>(kind)]; }
  const Limit &operator[](LimitKind kind) const { return limits[static_cast<std::size_t>(kind)]; }
  bool any() const {
    return std::any_of(limits.begin(), limits.end(),
                       [](const Limit &limit) { return limit.given; });
  }
};

// The option that sets a limit ("--max-deviation").
inline std::string_view limitOption(LimitKind kind) {
  constexpr std::array<std::string_view, limitCount> options = {"--max-deviation", "--max-rise",
                                                                "--max-points"};
  return options[static_cast<std::size_t>(kind)];
}
