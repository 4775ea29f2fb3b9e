// The name of a cross-section, as every tool shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Names longer than this many bytes are cut (at a character boundary) and end in "...".
inline constexpr std::size_t maxNameBytes = 120;

// The display name of a CROSS-SECTION line: the text after its first ':', without surrounding
// blanks, tabs and line end, at most maxNameBytes. Control and direction-control characters
// show as '?', and each byte that is not part of a valid UTF-8 character as U+FFFD, so that a
// name can neither break a table nor reorder the text around it.
std::string crossSectionName(std::string_view line);

// Whether a finished cross-section is counted among the cross-sections, and so numbered: not
// when it has neither a CROSS-SECTION line nor any line in its surface line (an END line that
// closes nothing). One without a name is known by its number, counted from 1.
inline bool isCounted(bool named, std::size_t points, std::size_t unreadableLines) {
  return named || points > 0 || unreadableLines > 0;
}
