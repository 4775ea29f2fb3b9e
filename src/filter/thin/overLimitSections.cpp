// Counting and naming the cross-sections over the point limit.
#include "overLimitSections.h"

void OverLimitSections::noteOverLimit(std::string_view name) {
  ++overLimit_;
  // The number stored is counted_ as it stands, the count of the cross-section counted last.
  if (first_.size() < namesShown)
    first_.push_back({std::string(name), counted_});
}

void OverLimitSections::append(const OverLimitSections &later) {
  for (const Named &named : later.first_) {
    if (first_.size() == namesShown)
      break;
    // A later part's numbers are shifted by this part's count, so its section 3 after 10 counted
    // here becomes 13.
    first_.push_back({named.name, named.number + counted_});
  }
  // Only after the loop, so the shift above uses this part's count alone.
  counted_ += later.counted_;
  overLimit_ += later.overLimit_;
}

std::string OverLimitSections::message(std::size_t maxPoints) const {
  bool one = overLimit_ == 1;
  std::string text = std::to_string(overLimit_);
  text += one ? " cross-section keeps more than " : " cross-sections keep more than ";
  text += std::to_string(maxPoints);
  text +=
      one ? " points: its vertices alone are more (" : " points: their vertices alone are more (";
  for (std::size_t i = 0; i < first_.size(); ++i) {
    if (i > 0)
      text += ", ";
    // A section without a display name is shown by its number.
    text += first_[i].name.empty() ? std::to_string(first_[i].number) : first_[i].name;
  }
  // Marks the over-limit sections beyond the first namesShown that went unnamed.
  if (overLimit_ > first_.size())
    text += ", ...";
  text += ").";
  return text;
}
