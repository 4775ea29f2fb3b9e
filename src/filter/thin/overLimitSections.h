// The cross-sections that keep more points than the point limit allows, because their vertices
// and end points alone are more: counted, and the first few named, for the message at the end
// of a run.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class OverLimitSections {
public:
  static constexpr std::size_t namesShown = 5;

  // A finished cross-section that is counted (isCounted).
  void countCrossSection() { ++counted_; }
  // The cross-section counted last could not be fitted; `name` is its display name, empty when
  // it has none and is known by its number.
  void noteOverLimit(std::string_view name);
  // Appends those of a later part of the same input, whose cross-sections are numbered after
  // the ones counted here.
  void append(const OverLimitSections &later);

  std::size_t count() const { return overLimit_; }
  // "2 cross-sections keep more than 20 points: their vertices alone are more (A, B)."
  std::string message(std::size_t maxPoints) const;

private:
  struct Named {
    std::string name; // empty: known by its number
    std::size_t number = 0;
  };

  std::size_t counted_ = 0;
  std::size_t overLimit_ = 0;
  std::vector<Named> first_;
};
