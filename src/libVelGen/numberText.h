// Reading numbers from text: the character test, and the standard text-to-double conversion
// (atof) for texts that passed it, done without copying the text or consulting the locale.
#pragma once

#include <string_view>

// What atof gives for `text`, which holds only blanks, signs, points, slashes and digits:
// leading blanks skipped, an optional sign, digits with at most one point, stopping at the
// first character that cannot continue the number; 0.0 when there are no digits.
double readDecimal(std::string_view text);

// The number character test over a text that ends where the view ends: some character up to
// the last non-blank, and every such character a blank, sign, point, slash or digit.
bool passesNumberTest(std::string_view text);
