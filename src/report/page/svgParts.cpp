// Axis ticks and the SVG text of coordinates and labels, shared by the cross-section plots and
// the sweep's trade-off plot.
#include "svgParts.h"

#include "reportFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// A coordinate as a transform's argument, without its decimal when that is 0.
void appendTransformCoordinate(std::string &out, double value) {
  // appendCoordinate always writes one decimal, so a whole number ends in ".0" and is trimmed: 12
  // becomes "12.0", then "12".
  appendCoordinate(out, value);
  if (out.ends_with(".0"))
    out.resize(out.size() - 2);
}
} // namespace

double powerOfTen(int exponent) {
  double power = 1.0;
  // Multiplies by ten once per unit of the exponent's size and takes the reciprocal only at the
  // end for negative exponents, e.g. -3 gives 1 / 1000.
  for (int i = 0; i < std::abs(exponent); ++i)
    power *= 10.0;
  return exponent < 0 ? 1.0 / power : power;
}

double niceStep(double span, double count) {
  double raw = span / count;
  if (!(raw > 0.0) || !std::isfinite(raw))
    return 0.0;
  // Scales the raw step into [1, 10) and snaps it: span 23 over 10 parts gives raw 2.3 and step 2;
  // span 37 over 5 gives raw 7.4 and step 10.
  double magnitude = powerOfTen(static_cast<int>(std::floor(std::log10(raw))));
  double normal = raw / magnitude;
  double factor = normal < 1.5 ? 1.0 : normal < 3.0 ? 2.0 : normal < 7.0 ? 5.0 : 10.0;
  return factor * magnitude;
}

int decimalsFor(double step) {
  if (step >= 1.0)
    return 0;
  // A step of 0.05 gives ceil(1.301) = 2 decimals; the 1e-9 keeps an exact 0.1 at 1 decimal if
  // log10 lands a hair above 1.
  return std::min(9, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
}

std::string tickLabel(const Ticks &ticks, int k) {
  std::string label;
  appendFixed(label, ticks.value(k), ticks.decimals);
  return label;
}

Ticks ticksFor(AxisRange range, double count) {
  Ticks ticks;
  double step = niceStep(range.high - range.low, count);
  if (!(step > 0.0) || !std::isfinite(step))
    return ticks;
  ticks.step = step;
  ticks.decimals = decimalsFor(step);
  // The first multiple at or above the low end: low -3.2 with step 2 gives ceil(-1.6) = -1, so the
  // first tick is -2.
  ticks.first = std::ceil(range.low / step);
  // The tiny allowance keeps a tick that lands on the high end by rounding.
  while (ticks.count < 100 && ticks.value(ticks.count) <= range.high + step * 1e-9)
    ++ticks.count;
  for (int k = 0; k < ticks.count; ++k)
    ticks.longestLabel = std::max(ticks.longestLabel, tickLabel(ticks, k).size());
  return ticks;
}

void appendCoordinate(std::string &out, double value) {
  appendFixed(out, value, 1);
}

void appendPathElement(std::string &out, std::string_view cssClass, std::string_view d) {
  if (d.empty())
    return;
  out += "<path class=\"";
  out += cssClass;
  out += "\" d=\"";
  out += d;
  out += "\"/>";
}

void appendPoint(std::string &out, char command, double x, double y) {
  out += command;
  appendCoordinate(out, x);
  out += ' ';
  appendCoordinate(out, y);
}

void appendTextStart(std::string &out, double x, double y, std::string_view anchor) {
  out += "<text x=\"";
  appendCoordinate(out, x);
  out += "\" y=\"";
  appendCoordinate(out, y);
  out += "\" text-anchor=\"";
  out += anchor;
  out += '"';
}

void appendText(std::string &out, double x, double y, std::string_view anchor,
                std::string_view text, bool upwards) {
  appendTextStart(out, x, y, anchor);
  if (upwards) {
    // Rotating by -90 degrees about the label's own anchor point turns it to read upwards.
    out += " transform=\"rotate(-90 ";
    appendTransformCoordinate(out, x);
    out += ' ';
    appendTransformCoordinate(out, y);
    out += ")\"";
  }
  out += '>';
  out += text;
  out += "</text>";
}

Ticks spacedTicks(AxisRange range, std::initializer_list<double> counts,
                  const std::function<double(double)> &x, double space) {
  Ticks ticks;
  for (double count : counts) {
    // Later counts are tried only while neighbouring labels would crowd; if none fits, the last
    // count's ticks are kept.
    ticks = ticksFor(range, count);
    // The distance between neighbouring ticks in view-box pixels, which assumes `x` is linear.
    double spacing = x(ticks.step) - x(0.0);
    if (ticks.step > 0.0 && spacing >= labelWidth(ticks.longestLabel) + space)
      break;
  }
  return ticks;
}

void appendFrame(std::string &out, double left, double top, double right, double bottom) {
  out += "<rect class=\"frame\" x=\"";
  appendCoordinate(out, left);
  out += "\" y=\"";
  appendCoordinate(out, top);
  out += "\" width=\"";
  appendCoordinate(out, right - left);
  out += "\" height=\"";
  appendCoordinate(out, bottom - top);
  out += "\"/>";
}
