// General routines over texts given by a first character and a length; the text need not be
// terminated. Positions they report count from 1, with 0 meaning "none".
#pragma once

#include <cstddef>

// Stores in `position` the position (from 1) of the last character of the text that is not a
// blank (code 32), or 0 when the text is empty or all blanks. Tabs are not blanks.
void chrlnb(const char *text, std::size_t &position, std::size_t length);

// The largest position j (from 1) at which the patternLength characters of the text starting at
// j differ from the pattern; 0 when the pattern is longer than the text, is empty, or equals
// every window.
std::size_t nindxr(const char *text, const char *pattern, std::size_t textLength,
                   std::size_t patternLength);
