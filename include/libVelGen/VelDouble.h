// VelDouble: a double that knows whether it holds a value and with how many decimals it was
// written, so that a number read from a file can be compared at the precision it was given and
// written back with the same decimals.
//
// State: `precision()` is the number of decimals (0 or more), -1 for the free six-decimal form,
// or -2 for undefined. An object is undefined when its precision is -2 or its value is exactly
// the marker -1e38; an undefined object converts to -1e38 and writes as the empty text.
// Nothing here writes a message: failures show as results and as undefined values. Reading a
// number allocates only when its value overflows or underflows a double (the C library then
// converts a copy of the text); string() and the stream operators allocate, and may throw
// std::bad_alloc. The filter reads, compares and converts; the arithmetic, the precision setters,
// string(), the stream operators and isaNumber are published for the library's callers.
#pragma once

#include <iosfwd>
#include <string_view>

#include "RWCString.h"

class VelDouble {
public:
  static constexpr double undefinedValue = -1e38;

  VelDouble() = default;
  // As set(text); the status is dropped.
  explicit VelDouble(std::string_view text) { set(text); }
  // Stored as passed: neither compared with the marker nor range-checked.
  VelDouble(double v, int p = -1) : value_(v), prec_(p) {}
  VelDouble(int i) : value_(i), prec_(0) {}

  // Reads a number from text. 0: a number was stored, with as many decimals as characters
  // follow the first point. 1: the text is empty or blank. -1: the text holds a character that
  // is not a blank, sign, point, slash or digit. On 1 and -1 the object becomes undefined.
  int set(std::string_view text);
  // value = v; precision p, or undefined when v is the marker.
  void set(double v, int p = -1) {
    value_ = v;
    prec_ = v == undefinedValue ? -2 : p;
  }
  void set(const VelDouble &other) { *this = other; }
  // Accepts -1 through 9 and returns 0; otherwise changes nothing and returns -1.
  int setPrecision(int p);
  // Chooses the number of decimals that shows n significant digits of the value.
  void setSignificantDigits(int n);

  VelDouble &operator=(double v) {
    set(v, -1);
    return *this;
  }
  VelDouble &operator=(std::string_view text) {
    set(text);
    return *this;
  }

  int isDefined() const { return prec_ != -2 && value_ != undefinedValue ? 1 : 0; }
  int precision() const { return prec_; }
  operator double() const { return prec_ == -2 ? undefinedValue : value_; }
  // The value with `precision()` decimals (six when it is -1); empty when undefined.
  RWCString string() const;

  VelDouble &operator++() {
    value_ += 1.0;
    return *this;
  }
  VelDouble &operator--() {
    value_ -= 1.0;
    return *this;
  }
  VelDouble operator++(int) {
    VelDouble old = *this;
    value_ += 1.0;
    return old;
  }
  VelDouble operator--(int) {
    VelDouble old = *this;
    value_ -= 1.0;
    return old;
  }

  // With another VelDouble the result keeps the larger precision; with a double, its own.
  VelDouble &operator+=(const VelDouble &w) { return combine(value_ + w.value_, w); }
  VelDouble &operator-=(const VelDouble &w) { return combine(value_ - w.value_, w); }
  VelDouble &operator*=(const VelDouble &w) { return combine(value_ * w.value_, w); }
  VelDouble &operator/=(const VelDouble &w) { return combine(value_ / w.value_, w); }
  VelDouble &operator+=(double d) { return assignValue(value_ + d); }
  VelDouble &operator-=(double d) { return assignValue(value_ - d); }
  VelDouble &operator*=(double d) { return assignValue(value_ * d); }
  VelDouble &operator/=(double d) { return assignValue(value_ / d); }

  friend VelDouble operator+(const VelDouble &a, const VelDouble &b) {
    return {a.value_ + b.value_, larger(a, b)};
  }
  friend VelDouble operator-(const VelDouble &a, const VelDouble &b) {
    return {a.value_ - b.value_, larger(a, b)};
  }
  friend VelDouble operator*(const VelDouble &a, const VelDouble &b) {
    return {a.value_ * b.value_, larger(a, b)};
  }
  friend VelDouble operator/(const VelDouble &a, const VelDouble &b) {
    return {a.value_ / b.value_, larger(a, b)};
  }
  friend VelDouble operator+(const VelDouble &a, double d) { return {a.value_ + d, a.prec_}; }
  friend VelDouble operator-(const VelDouble &a, double d) { return {a.value_ - d, a.prec_}; }
  friend VelDouble operator*(const VelDouble &a, double d) { return {a.value_ * d, a.prec_}; }
  friend VelDouble operator/(const VelDouble &a, double d) { return {a.value_ / d, a.prec_}; }
  friend VelDouble operator+(double d, const VelDouble &a) { return {d + a.value_, a.prec_}; }
  friend VelDouble operator-(double d, const VelDouble &a) { return {d - a.value_, a.prec_}; }
  friend VelDouble operator*(double d, const VelDouble &a) { return {d * a.value_, a.prec_}; }
  friend VelDouble operator/(double d, const VelDouble &a) { return {d / a.value_, a.prec_}; }

private:
  static int larger(const VelDouble &a, const VelDouble &b) {
    return a.prec_ > b.prec_ ? a.prec_ : b.prec_;
  }
  VelDouble &combine(double v, const VelDouble &w) {
    value_ = v;
    prec_ = larger(*this, w);
    return *this;
  }
  VelDouble &assignValue(double v) {
    value_ = v;
    return *this;
  }

  double value_ = undefinedValue;
  int prec_ = -2;
};

// Writes string(); a field width set on the stream applies, also to an undefined value.
std::ostream &operator<<(std::ostream &os, const VelDouble &v);
// Reads one white-space-delimited word and sets the value from it; the status is dropped.
std::istream &operator>>(std::istream &is, VelDouble &v);

// 1 when every character up to the last non-blank is a blank, '+', '-', '.', '/' or a digit
// and there is such a character; else 0. Reading stops at the terminating zero.
int isaNumber(const char *text);
