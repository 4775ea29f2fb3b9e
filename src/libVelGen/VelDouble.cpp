// Reading, precision rules and text form of VelDouble.
#include "VelDouble.h"

#include "numberText.h"
#include "vellib/gen/textRoutines.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <string>

int VelDouble::set(std::string_view text) {
  if (readPlainDecimal(text, value_, prec_))
    return 0;
  NumberText number = scanNumberText(text);
  if (number.passes) {
    value_ = readDecimal(number.chars);
    // Every character after the first point counts as a decimal, whatever it is.
    std::size_t decimals =
        number.firstPoint == std::string_view::npos ? 0 : text.size() - number.firstPoint - 1;
    prec_ = decimals > INT_MAX ? INT_MAX : static_cast<int>(decimals);
    return 0;
  }
  value_ = undefinedValue;
  prec_ = -2;
  std::size_t last = 0;
  chrlnb(text.data(), last, text.size());
  return last == 0 ? 1 : -1;
}

int VelDouble::setPrecision(int p) {
  if (p < -1 || p > 9)
    return -1;
  prec_ = p;
  return 0;
}

void VelDouble::setSignificantDigits(int n) {
  double x = std::fabs(value_);
  int mag = -5;
  if (x == 0)
    mag = n - 2;
  // Each band replaces the one below it; the bounds are strict, so a power of ten belongs to
  // the band under it.
  static constexpr double bands[] = {0.0001, 0.001, 0.01, 0.1, 1, 10, 100, 1000, 10000, 100000};
  int bandMag = -4;
  for (double bound : bands) {
    if (x > bound)
      mag = bandMag;
    ++bandMag;
  }
  prec_ = n - 1 - mag < 0 ? 0 : n - 1 - mag;
}

RWCString VelDouble::string() const {
  if (isDefined() != 1)
    return {};
  int decimals = prec_ >= 0 ? prec_ : 6;
  int size = std::snprintf(nullptr, 0, "%.*f", decimals, value_);
  if (size < 0)
    return {};
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value_);
  text.pop_back();
  return RWCString(std::string_view(text));
}

std::ostream &operator<<(std::ostream &os, const VelDouble &v) {
  return os << v.string();
}

std::istream &operator>>(std::istream &is, VelDouble &v) {
  std::string word;
  is >> word;
  v.set(std::string_view(word));
  return is;
}
