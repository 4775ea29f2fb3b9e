// The keyword of a line: what decides how the reader treats it.
#pragma once

#include "RWCString.h"

#include <string_view>

// The text before the line's first ':' with every blank removed and a to z in capitals, so
// "  Begin Cross - Sections : 5" gives "BEGINCROSS-SECTIONS". Tabs and other characters stay.
// The caller passes a line that holds a ':'.
RWCString extractKey(std::string_view line);

// Whether extractKey(line) would equal `key`, which is in capitals; without building the key.
// The line need not hold a ':'; one without has no key.
bool keyIs(std::string_view line, std::string_view key);
