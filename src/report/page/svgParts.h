// Pieces both of the report's inline SVG plots are drawn with: coordinates written with one
// decimal, text labels, and axis ticks at 1, 2 or 5 times a power of ten.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// Where both plots put their axes: the width of the view box; the margins around the drawing
// area, of which the left and right grow to fit the longest labels (labels of absurd length
// overflow rather than squeeze the area away); tick labels hanging below the area and ending
// left of it, the baseline shift that centres a label's digits on its grid line, and the space
// below which neighbouring labels would read as one number; the horizontal title's baseline
// above the bottom edge, and the vertical title reading upwards beside the left edge, its
// descenders and a gap taking the clearance right of its baseline.
namespace plotLayout {
inline constexpr double viewWidth = 960;
inline constexpr double marginBottom = 54;
inline constexpr double minMarginLeft = 76;
inline constexpr double minMarginRight = 16;
inline constexpr double maxMargin = 320;
inline constexpr double tickLabelDrop = 18;
inline constexpr double tickLabelGap = 8;
inline constexpr double labelBaselineShift = 4;
inline constexpr double tickLabelSpace = 16;
inline constexpr double titleAboveBottom = 14;
inline constexpr double verticalTitleX = 16;
inline constexpr double verticalTitleClearance = 10;
} // namespace plotLayout

// A generous width of one character of the 13-pixel labels (digits are about 7.2 pixels wide).
inline constexpr double glyphWidth = 8;

// The width a label of `characters` characters takes at most.
inline double labelWidth(std::size_t characters) {
  return static_cast<double>(characters) * glyphWidth;
}

struct AxisRange {
  double low;
  double high;
};

// 10^exponent by IEEE operations alone, so the same on every platform, where std::pow's last bit
// is not: exact up to 10^22, and its reciprocal the double nearest to 10^-exponent.
double powerOfTen(int exponent);
// A step of 1, 2 or 5 times a power of ten that divides `span` into about `count` parts; 0 when
// that part is not a positive finite number.
double niceStep(double span, double count);
// The decimals that show a multiple of `step` exactly: 0 for steps of 1 or more, at most 9.
int decimalsFor(double step);

// Tick values at multiples of a nice step across a range, and their labels' longest length.
struct Ticks {
  double step = 0.0; // 0 when the range gets no ticks
  int decimals = 0;
  double first = 0.0;           // the first tick's multiple of `step`
  int count = 0;                // at most 100
  std::size_t longestLabel = 0; // in characters
  double value(int k) const { return (first + k) * step; }
};

// About `count` ticks inside `range`; none when the range has no finite extent.
Ticks ticksFor(AxisRange range, double count);
// Ticks along a horizontal axis that `x` maps onto the view box: about the first of `counts`,
// fewer when labels would come closer than `space`.
Ticks spacedTicks(AxisRange range, std::initializer_list<double> counts,
                  const std::function<double(double)> &x, double space);
std::string tickLabel(const Ticks &ticks, int k);

void appendCoordinate(std::string &out, double value);
// The frame around a drawing area.
void appendFrame(std::string &out, double left, double top, double right, double bottom);
// A <path> element of class `cssClass` drawing `d`; nothing when `d` is empty.
void appendPathElement(std::string &out, std::string_view cssClass, std::string_view d);
// `command` followed by the point "x y", as a path writes it.
void appendPoint(std::string &out, char command, double x, double y);
// The start of a <text> element at (x, y) with its anchor, for the caller to add attributes and
// close.
void appendTextStart(std::string &out, double x, double y, std::string_view anchor);
// A label whose baseline starts at (x, y); `upwards` turns it about that point to read from
// bottom to top. `text` is written as it is: the caller escapes it.
void appendText(std::string &out, double x, double y, std::string_view anchor,
                std::string_view text, bool upwards = false);
