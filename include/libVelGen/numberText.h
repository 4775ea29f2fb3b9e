// Reading numbers from text without copying it or consulting the locale: the number character
// test, the conversion that gives what atof gives for a text that passes it, and the one-pass
// reading of a plain decimal with its number of decimals, which nearly every coordinate is.
#pragma once

#include <cstddef>
#include <string_view>

// A text scanned for reading as a number. Like the C routines, the test and the conversion see
// the text only up to a zero byte; the first point is searched for in the whole text.
struct NumberText {
  bool passes;            // some non-blank, and only blanks, signs, points, slashes, digits
  std::string_view chars; // the text up to a zero byte
  std::size_t firstPoint; // position of the first '.' in the whole text, or npos
};

NumberText scanNumberText(std::string_view text);

// What atof gives for a text that passed the test: leading blanks skipped, an optional sign,
// digits with at most one point, stopping at the first character that cannot continue the
// number; 0.0 when there are no digits.
double readDecimal(std::string_view text);

// The common case in one pass: when the whole text is an optional sign, digits and at most one
// point, with at most 19 digits that make an integer of at most 2^53 when the point is left
// out, stores what atof gives and the number of decimals, and returns true. Otherwise changes
// nothing and returns false.
bool readPlainDecimal(std::string_view text, double &value, int &decimals);

// The same for the plain decimal at the start of [p, end), which the text may go on after:
// returns where it ends, or null (changing nothing) when there is none to read this way. The
// caller decides whether what follows may end a number.
const char *readPlainDecimalPrefix(const char *p, const char *end, double &value, int &decimals);
