// Drawing the plot of one cross-section: stations and elevations scaled onto a drawing area, the
// grid, tick labels and axis titles around it, and the points and lines inside it.
#include "svgPlot.h"

#include "reportFormat.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <string_view>

namespace {
// The view box, and the margins around the drawing area that hold the tick labels and the axis
// titles.
constexpr double viewWidth = 960;
constexpr double viewHeight = 360;
constexpr double marginLeft = 76;
constexpr double marginRight = 16;
constexpr double marginTop = 14;
constexpr double marginBottom = 54;

constexpr double areaLeft = marginLeft;
constexpr double areaRight = viewWidth - marginRight;
constexpr double areaTop = marginTop;
constexpr double areaBottom = viewHeight - marginBottom;

// Station labels hang below the drawing area, elevation labels end left of it; the baseline
// shift centres an elevation label's digits on its grid line.
constexpr double stationLabelDrop = 18;
constexpr double elevationLabelGap = 8;
constexpr double labelBaselineShift = 4;

// The station title's baseline sits above the bottom edge, centred under the drawing area. The
// elevation title reads upwards with its baseline right of the left edge, centred beside it.
constexpr double stationTitleX = (areaLeft + areaRight) / 2;
constexpr double stationTitleY = viewHeight - 14;
constexpr double elevationTitleX = 16;
constexpr double elevationTitleY = (areaTop + areaBottom) / 2;

// More original points than this in one plot are drawn as smaller markers.
constexpr std::size_t denseMarkers = 300;

struct Range {
  double low;
  double high;
};

// Maps station and elevation onto the drawing area.
struct Frame {
  Range station;
  Range z;
  double x(double s) const {
    return areaLeft + (s - station.low) / (station.high - station.low) * (areaRight - areaLeft);
  }
  double y(double value) const {
    return areaBottom - (value - z.low) / (z.high - z.low) * (areaBottom - areaTop);
  }
};

// Stations from 0 to the cross-section's length, elevations with 8 % of their range to spare
// above and below; a range without extent is widened so that it can be scaled.
Frame frameFor(const SectionRow &row, const SectionPlot &plot) {
  Range station{0.0, row.figures.length};
  if (!(station.high > station.low))
    station = {-1.0, 1.0};
  double pad = (plot.zMax - plot.zMin) * 0.08;
  if (!(pad > 0.0))
    pad = 1.0;
  return {station, {plot.zMin - pad, plot.zMax + pad}};
}

// A step of 1, 2 or 5 times a power of ten that divides `span` into about `count` parts.
double niceStep(double span, double count) {
  double raw = span / count;
  double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double normal = raw / magnitude;
  double factor = normal < 1.5 ? 1.0 : normal < 3.0 ? 2.0 : normal < 7.0 ? 5.0 : 10.0;
  return factor * magnitude;
}

int decimalsFor(double step) {
  if (step >= 1.0)
    return 0;
  return std::min(9, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
}

void appendCoordinate(std::string &out, double value) {
  appendFixed(out, value, 1);
}

// A coordinate as a transform's argument, without its decimal when that is 0.
void appendTransformCoordinate(std::string &out, double value) {
  appendCoordinate(out, value);
  if (out.ends_with(".0"))
    out.resize(out.size() - 2);
}

void appendPoint(std::string &out, char command, double x, double y) {
  out += command;
  appendCoordinate(out, x);
  out += ' ';
  appendCoordinate(out, y);
}

// A label whose baseline starts at (x, y); `upwards` turns it about that point to read from
// bottom to top.
void appendText(std::string &out, double x, double y, std::string_view anchor,
                std::string_view text, bool upwards = false) {
  out += "<text x=\"";
  appendCoordinate(out, x);
  out += "\" y=\"";
  appendCoordinate(out, y);
  out += "\" text-anchor=\"";
  out += anchor;
  out += '"';
  if (upwards) {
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

void appendStationTick(std::string &grid, std::string &labels, double x, std::string_view label) {
  appendPoint(grid, 'M', x, areaTop);
  grid += 'V';
  appendCoordinate(grid, areaBottom);
  appendText(labels, x, areaBottom + stationLabelDrop, "middle", label);
}

void appendElevationTick(std::string &grid, std::string &labels, double y, std::string_view label) {
  appendPoint(grid, 'M', areaLeft, y);
  grid += 'H';
  appendCoordinate(grid, areaRight);
  appendText(labels, areaLeft - elevationLabelGap, y + labelBaselineShift, "end", label);
}

// Grid lines and labels at nice steps across `range`; `vertical` for station ticks.
void appendTicks(std::string &out, const Frame &frame, Range range, double count, bool vertical) {
  double step = niceStep(range.high - range.low, count);
  if (!(step > 0.0) || !std::isfinite(step))
    return;
  int decimals = decimalsFor(step);
  std::string grid;
  std::string labels;
  double first = std::ceil(range.low / step);
  for (int k = 0; k < 100; ++k) {
    double value = (first + k) * step;
    if (value > range.high + step * 1e-9)
      break;
    std::string label;
    appendFixed(label, value, decimals);
    if (vertical)
      appendStationTick(grid, labels, frame.x(value), label);
    else
      appendElevationTick(grid, labels, frame.y(value), label);
  }
  out += "<path class=\"grid\" d=\"";
  out += grid;
  out += "\"/>";
  out += labels;
}

void appendAxes(std::string &out, const Frame &frame) {
  appendTicks(out, frame, frame.station, 10, true);
  appendTicks(out, frame, frame.z, 6, false);
  out += "<rect class=\"frame\" x=\"";
  appendCoordinate(out, areaLeft);
  out += "\" y=\"";
  appendCoordinate(out, areaTop);
  out += "\" width=\"";
  appendCoordinate(out, areaRight - areaLeft);
  out += "\" height=\"";
  appendCoordinate(out, areaBottom - areaTop);
  out += "\"/>";
  appendText(out, stationTitleX, stationTitleY, "middle", "Station (file units)");
  appendText(out, elevationTitleX, elevationTitleY, "middle", "Elevation (file units)", true);
}

// Small round or square markers: one zero-length piece per point, drawn by its line caps.
void appendMarkers(std::string &out, std::string_view cssClass, const Frame &frame,
                   std::span<const PlotPoint> points) {
  if (points.empty())
    return;
  out += "<path class=\"";
  out += cssClass;
  out += "\" d=\"";
  for (const PlotPoint &point : points) {
    appendPoint(out, 'M', frame.x(point.station), frame.y(point.z));
    out += "h0";
  }
  out += "\"/>";
}

void appendLine(std::string &out, const Frame &frame, std::span<const PlotPoint> points) {
  if (points.empty())
    return;
  out += "<path class=\"thin\" d=\"";
  char command = 'M';
  for (const PlotPoint &point : points) {
    appendPoint(out, command, frame.x(point.station), frame.y(point.z));
    command = 'L';
  }
  // A single survivor is a level profile across the whole cross-section.
  if (points.size() == 1) {
    out += 'H';
    appendCoordinate(out, areaRight);
    out += 'M';
    appendCoordinate(out, areaLeft);
    out += ' ';
    appendCoordinate(out, frame.y(points[0].z));
    out += 'H';
    appendCoordinate(out, areaRight);
  }
  out += "\"/>";
}

// The vertical stroke from the original point that strays furthest to the thinned profile.
void appendDeviation(std::string &out, const Frame &frame, const ProfileFigures &figures) {
  double x = frame.x(figures.maxDeviationStation);
  out += "<path class=\"dev\" d=\"";
  appendPoint(out, 'M', x, frame.y(figures.maxDeviationZ));
  appendPoint(out, 'L', x, frame.y(figures.maxDeviationThinnedZ));
  out += "\"/>";
}
} // namespace

bool isDrawable(const SectionRow &row, const SectionPlot &plot) {
  return std::isfinite(row.figures.length) && std::isfinite(plot.zMin) &&
         std::isfinite(plot.zMax) && std::isfinite(plot.zMax - plot.zMin) &&
         std::isfinite(row.figures.maxDeviation);
}

void appendSvg(std::string &out, const SectionRow &row, const SectionPlot &plot) {
  Frame frame = frameFor(row, plot);
  out += "<svg class=\"plot\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ";
  appendFixed(out, viewWidth, 0);
  out += ' ';
  appendFixed(out, viewHeight, 0);
  out += "\" role=\"img\" aria-label=\"Original and thinned profile of ";
  appendEscaped(out, row.name);
  out += "\">";
  appendAxes(out, frame);
  // The line goes over the markers: points off it stay visible beside it, and on a dense
  // cross-section the markers do not hide it; there they are drawn smaller.
  appendMarkers(out, plot.markers.size() > denseMarkers ? "orig dense" : "orig", frame,
                plot.markers);
  appendLine(out, frame, plot.profile);
  appendMarkers(out, "vertex", frame, plot.vertices);
  if (row.figures.maxDeviation > 0.0)
    appendDeviation(out, frame, row.figures);
  out += "</svg>";
}
