// A double as the decimal text std::to_chars writes, but written by {fmt}, so that every platform
// writes the same bytes, also where the standard library has no floating-point std::to_chars
// (emscripten's libc++). Each function appends to a growing string, so nothing can overflow.
#pragma once

#include <string>

// What std::to_chars(first, last, value, std::chars_format::fixed, decimals) writes: the exact
// value rounded to `decimals` (>= 0) decimals, an exact tie to even ("0.12" for 0.125 and 2).
void appendFixedDecimals(std::string &out, double value, int decimals);

// What std::to_chars(first, last, value, std::chars_format::fixed) writes: the shortest digits
// that read back as `value`, in fixed notation ("0.000015"); an integer that needs zeros after
// those digits exactly, as "%.0f" writes it ("147573952589676412928" for 2^67).
void appendShortestFixed(std::string &out, double value);

// What std::to_chars(first, last, value) writes: the shortest digits in fixed or scientific
// notation ("1e+16", "5e-324"), whichever is shorter, fixed on a tie.
void appendShortestPlain(std::string &out, double value);
