// Drawing the plot of one cross-section: stations and elevations scaled onto a drawing area at a
// stated vertical exaggeration, the grid, tick labels and axis titles around it, and inside it
// the points (kept filled, removed hollow when they fit, those removed to fit under the point
// limit as crosses), the thinned profile, the vertices, the lowest points and the station of the
// largest deviation; below it, on the same stations, a strip with a bar for each removed point's
// deviation, the deviation limit and the largest deviation; above it, a badge naming the limits
// the cross-section is beyond. Every mark is filled or stroked geometry of non-zero size, so
// that it survives printing.
#include "svgPlot.h"

#include "pageParts.h"
#include "reportFormat.h"
#include "reportSummary.h"
#include "svgParts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <string_view>

namespace {
using namespace plotLayout;

// The view box's height, and the top margin that holds the exaggeration and the badge.
constexpr double viewHeight = 450;
constexpr double marginTop = 26;

// The profile's drawing area, and the deviation strip a gap below it, above the station labels.
constexpr double areaTop = marginTop;
constexpr double areaBottom = 306;
constexpr double stripBottom = viewHeight - marginBottom;
constexpr double stripTop = stripBottom - 78;

// The strip's scale leaves room above the largest of the deviation and its limit.
constexpr double stripFill = 0.85;
// A removed point on the thinned profile still shows as a stub this high.
constexpr double minBarHeight = 2;
constexpr double maxMarkHalf = 4; // of the diamond on the largest deviation
// The height a 12-pixel label needs above its baseline, with a gap.
constexpr double limitLabelRise = 14;

// The station title is centred under the strip, the elevation and deviation titles beside their
// areas.
constexpr double stationTitleY = viewHeight - titleAboveBottom;
constexpr double elevationTitleY = (areaTop + areaBottom) / 2;
constexpr double deviationTitleY = (stripTop + stripBottom) / 2;

// The badge of the limits a cross-section is beyond, at the left end above the frame.
constexpr double badgeTop = 4;
constexpr double badgeHeight = 18;
constexpr double badgePadding = 6;
constexpr double badgeBaseline = 17;

// The exaggeration stands above the frame at its right end.
constexpr double exaggerationY = areaTop - 8;

// Annotations sit this far beside the mark they name; the largest deviation's label this far
// below the top of the drawing area.
constexpr double annotationGap = 6;
constexpr double deviationLabelDrop = 14;

// The lowest points' triangles point up at the point from below it.
constexpr double triangleGap = 4;
constexpr double triangleHalfWidth = 5;
constexpr double triangleHeight = 8;

// Original points as circles drawn from their leftmost point by two half arcs; when there are
// many, as small squares, which look the same at that size in half the text. Vertices as
// squares. Each shape starts at its left end, half its width left of the point.
constexpr double circleRadius = 3;
constexpr std::string_view circleArcs = "a3 3 0 1 0 6 0a3 3 0 1 0-6 0z";
constexpr double denseHalf = 1.5;
constexpr std::string_view denseSides = "h3v3h-3z";
constexpr double vertexHalf = 4;
constexpr std::string_view vertexSides = "h8v8h-8z";
// Points removed to fit under the point limit as crosses, from their upper left corner: another
// shape than the circles, so that they differ in print too.
constexpr double crossHalf = 3.5;
constexpr std::string_view crossStrokes = "l7 7m0-7l-7 7";

// Maps station and elevation onto the drawing area between `left` and `right`, and deviation
// onto the strip below it.
struct Frame {
  double left;
  double right;
  AxisRange station;
  AxisRange z;
  double exaggeration;  // elevation over station pixels per unit; 0 when not stated
  double deviationHigh; // the top of the strip; 0 when nothing deviates and no limit is given
  double x(double s) const {
    return left + (s - station.low) / (station.high - station.low) * (right - left);
  }
  double y(double value) const {
    return areaBottom - (value - z.low) / (z.high - z.low) * (areaBottom - areaTop);
  }
  double d(double deviation) const {
    return stripBottom - deviation / deviationHigh * (stripBottom - stripTop);
  }
};

// The strip reaches from 0 to the largest deviation and the limit, when one is given.
double deviationHigh(const ProfileFigures &figures, const Limit &limit) {
  double high = figures.maxDeviation;
  if (limit.given && std::isfinite(limit.value))
    high = std::max(high, limit.value);
  return high > 0.0 ? high / stripFill : 0.0;
}

// The largest of 1, 2 or 5 times a power of ten that is at most `value`; 0 when there is none.
double roundDownOneTwoFive(double value) {
  if (!(value > 0.0) || !std::isfinite(value))
    return 0.0;
  double power = powerOfTen(static_cast<int>(std::floor(std::log10(value))));
  // log10 may land a hair off at exact powers of ten.
  if (power > value)
    power /= 10.0;
  else if (power * 10.0 <= value)
    power *= 10.0;
  return power * 5.0 <= value ? power * 5.0 : power * 2.0 <= value ? power * 2.0 : power;
}

// Stations from 0 to the cross-section's length. Elevations with 8 % of their range to spare
// above and below would fill the drawing height; the exaggeration that gives is rounded down to
// 1, 2 or 5 times a power of ten, and the elevation range widened about its middle to match it
// exactly. A range without extent is widened so that it can be scaled, and a cross-section
// without length states no exaggeration.
Frame frameFor(const SectionRow &row, const SectionPlot &plot, const Limit &limit, double left,
               double right) {
  Frame frame{left, right, {0.0, row.figures.length}, {}, 0.0, deviationHigh(row.figures, limit)};
  double pad = (plot.zMax - plot.zMin) * 0.08;
  if (!(pad > 0.0))
    pad = 1.0;
  frame.z = {plot.zMin - pad, plot.zMax + pad};
  if (!(frame.station.high > frame.station.low)) {
    frame.station = {-1.0, 1.0};
    return frame;
  }
  double height = areaBottom - areaTop;
  double stationScale = (right - left) / frame.station.high;
  double fillScale = height / (frame.z.high - frame.z.low);
  double exaggeration = roundDownOneTwoFive(fillScale / stationScale);
  // Below a billionth the figure could not be written with nine decimals.
  if (!(exaggeration >= 1e-9))
    return frame;
  double half = height / (exaggeration * stationScale) / 2;
  double middle = plot.zMin + (plot.zMax - plot.zMin) / 2;
  AxisRange widened{middle - half, middle + half};
  if (std::isfinite(half) && widened.high > widened.low) {
    frame.z = widened;
    frame.exaggeration = exaggeration;
  }
  return frame;
}

struct Layout {
  Frame frame;
  Ticks stations;
  Ticks elevations;
  Ticks deviations;
};

// The margins grow until the elevation labels clear the elevation title and the last station
// label fits in the view box; each round may change the ticks, so it is measured again.
Layout layoutFor(const SectionRow &row, const SectionPlot &plot, const Limit &limit) {
  double left = minMarginLeft;
  double right = minMarginRight;
  Layout layout{};
  for (int round = 0; round < 4; ++round) {
    layout.frame = frameFor(row, plot, limit, left, viewWidth - right);
    // About ten station ticks, fewer when their labels would run into each other.
    const Frame &frame = layout.frame;
    layout.stations = spacedTicks(
        frame.station, {10.0, 8.0, 6.0, 5.0, 4.0, 3.0, 2.0},
        [&frame](double s) { return frame.x(s); }, tickLabelSpace);
    layout.elevations = ticksFor(layout.frame.z, 6);
    if (frame.deviationHigh > 0.0)
      layout.deviations = ticksFor({0.0, frame.deviationHigh}, 3);
    std::size_t longest = std::max(layout.elevations.longestLabel, layout.deviations.longestLabel);
    double needLeft = verticalTitleX + verticalTitleClearance + labelWidth(longest) + tickLabelGap;
    double needRight = labelWidth(layout.stations.longestLabel) / 2 + annotationGap;
    needLeft = std::min(needLeft, maxMargin);
    needRight = std::min(needRight, maxMargin);
    if (needLeft <= left && needRight <= right)
      break;
    left = std::max(left, needLeft);
    right = std::max(right, needRight);
  }
  return layout;
}

// An annotation beside the mark at `x`: on the side `onLeft` asks for, unless it would leave
// the drawing area there.
void appendAnnotation(std::string &out, const Frame &frame, std::string_view cssClass, double x,
                      double y, std::string_view text, bool onLeft) {
  double width = labelWidth(text.size());
  if (onLeft && x - annotationGap - width < frame.left)
    onLeft = false;
  else if (!onLeft && x + annotationGap + width > frame.right)
    onLeft = true;
  appendTextStart(out, onLeft ? x - annotationGap : x + annotationGap, y, onLeft ? "end" : "start");
  out += " class=\"";
  out += cssClass;
  out += "\">";
  out += text;
  out += "</text>";
}

bool inRightHalf(const Frame &frame, double x) {
  return x > (frame.left + frame.right) / 2;
}

// A station's grid line crosses both the profile and the strip; its label hangs below the strip.
void appendStationTick(std::string &grid, std::string &labels, double x, std::string_view label) {
  appendPoint(grid, 'M', x, areaTop);
  grid += 'V';
  appendCoordinate(grid, areaBottom);
  appendPoint(grid, 'M', x, stripTop);
  grid += 'V';
  appendCoordinate(grid, stripBottom);
  appendText(labels, x, stripBottom + tickLabelDrop, "middle", label);
}

// A horizontal grid line at `y` across the drawing area, labelled left of it.
void appendElevationTick(std::string &grid, std::string &labels, const Frame &frame, double y,
                         std::string_view label) {
  appendPoint(grid, 'M', frame.left, y);
  grid += 'H';
  appendCoordinate(grid, frame.right);
  appendText(labels, frame.left - tickLabelGap, y + labelBaselineShift, "end", label);
}

enum class Axis { station, elevation, deviation };

// Grid lines and labels at the ticks of `axis`.
void appendTicks(std::string &out, const Frame &frame, const Ticks &ticks, Axis axis) {
  if (ticks.count == 0)
    return;
  std::string grid;
  std::string labels;
  for (int k = 0; k < ticks.count; ++k) {
    std::string label = tickLabel(ticks, k);
    double value = ticks.value(k);
    if (axis == Axis::station)
      appendStationTick(grid, labels, frame.x(value), label);
    else
      appendElevationTick(grid, labels, frame,
                          axis == Axis::elevation ? frame.y(value) : frame.d(value), label);
  }
  out += "<path class=\"grid\" d=\"";
  out += grid;
  out += "\"/>";
  out += labels;
}

void appendAxes(std::string &out, const Layout &layout) {
  const Frame &frame = layout.frame;
  appendTicks(out, frame, layout.stations, Axis::station);
  appendTicks(out, frame, layout.elevations, Axis::elevation);
  appendTicks(out, frame, layout.deviations, Axis::deviation);
  appendFrame(out, frame.left, areaTop, frame.right, areaBottom);
  appendFrame(out, frame.left, stripTop, frame.right, stripBottom);
  appendText(out, (frame.left + frame.right) / 2, stationTitleY, "middle", "Station (file units)");
  appendText(out, verticalTitleX, elevationTitleY, "middle", "Elevation (file units)", true);
  appendText(out, verticalTitleX, deviationTitleY, "middle", "Deviation", true);
  if (frame.exaggeration > 0.0) {
    std::string text = "vertical exaggeration ";
    appendFixed(text, frame.exaggeration, decimalsFor(frame.exaggeration));
    text += "\u00d7";
    appendText(out, frame.right, exaggerationY, "end", text);
  }
}

// The markers of the original points that were kept (`kept`) or removed by the tolerances.
void appendMarkers(std::string &out, std::string_view cssClass, const Frame &frame,
                   std::span<const PlotPoint> points, bool kept) {
  bool dense = points.size() > denseMarkers;
  double half = dense ? denseHalf : circleRadius;
  double drop = dense ? denseHalf : 0.0;
  std::string_view shape = dense ? denseSides : circleArcs;
  std::string path;
  for (const PlotPoint &point : points) {
    if (point.kept != kept || point.removedToFit)
      continue;
    appendPoint(path, 'M', frame.x(point.station) - half, frame.y(point.z) - drop);
    path += shape;
  }
  appendPathElement(out, cssClass, path);
}

void appendFitMarkers(std::string &out, const Frame &frame, std::span<const PlotPoint> points) {
  std::string path;
  for (const PlotPoint &point : points) {
    if (!point.removedToFit)
      continue;
    appendPoint(path, 'M', frame.x(point.station) - crossHalf, frame.y(point.z) - crossHalf);
    path += crossStrokes;
  }
  appendPathElement(out, "fit", path);
}

void appendVertices(std::string &out, const Frame &frame, std::span<const PlotPoint> points) {
  if (points.empty())
    return;
  out += "<path class=\"vertex\" d=\"";
  for (const PlotPoint &point : points) {
    appendPoint(out, 'M', frame.x(point.station) - vertexHalf, frame.y(point.z) - vertexHalf);
    out += vertexSides;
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
    appendCoordinate(out, frame.right);
    out += 'M';
    appendCoordinate(out, frame.left);
    out += ' ';
    appendCoordinate(out, frame.y(points[0].z));
    out += 'H';
    appendCoordinate(out, frame.right);
  }
  out += "\"/>";
}

// A dashed line across the whole drawing area at the station of the largest deviation, so that
// it shows however small the deviation is; drawn under the points.
void appendDeviationLine(std::string &out, const Frame &frame, const ProfileFigures &figures) {
  out += "<path class=\"devline\" d=\"";
  appendPoint(out, 'M', frame.x(figures.maxDeviationStation), areaTop);
  out += 'V';
  appendCoordinate(out, areaBottom);
  out += "\"/>";
}

// The stroke from the original point that strays furthest to the thinned profile, and the label
// of the dashed line, on the side of it towards the middle of the plot.
void appendDeviation(std::string &out, const Frame &frame, const ProfileFigures &figures) {
  double x = frame.x(figures.maxDeviationStation);
  out += "<path class=\"dev\" d=\"";
  appendPoint(out, 'M', x, frame.y(figures.maxDeviationZ));
  appendPoint(out, 'L', x, frame.y(figures.maxDeviationThinnedZ));
  out += "\"/>";
  std::string label = "max deviation ";
  appendFixed(label, figures.maxDeviation, figureDecimals);
  appendAnnotation(out, frame, "mark dev-label", x, areaTop + deviationLabelDrop, label,
                   inRightHalf(frame, x));
}

void appendTriangle(std::string &out, std::string_view cssClass, const Frame &frame,
                    const PlotPoint &point) {
  out += "<path class=\"";
  out += cssClass;
  out += "\" d=\"";
  appendPoint(out, 'M', frame.x(point.station), frame.y(point.z) + triangleGap);
  out += 'l';
  appendCoordinate(out, triangleHalfWidth);
  out += ' ';
  appendCoordinate(out, triangleHeight);
  out += 'h';
  appendCoordinate(out, -2 * triangleHalfWidth);
  out += "z\"/>";
}

// A triangle under the lowest original point and one under the lowest survivor, or one for
// both when the lowest point survived; their labels face away from each other.
void appendLowest(std::string &out, const Frame &frame, const SectionPlot &plot) {
  if (!plot.lowest)
    return;
  const PlotPoint &lowest = *plot.lowest;
  double labelY = frame.y(lowest.z) + triangleGap + triangleHeight;
  double x = frame.x(lowest.station);
  if (lowest.kept || !plot.lowestKept) {
    appendTriangle(out, "low", frame, lowest);
    appendAnnotation(out, frame, "mark", x, labelY, lowest.kept ? "lowest, kept" : "lowest",
                     inRightHalf(frame, x));
    return;
  }
  const PlotPoint &kept = *plot.lowestKept;
  double keptX = frame.x(kept.station);
  appendTriangle(out, "low", frame, lowest);
  appendTriangle(out, "low-kept", frame, kept);
  appendAnnotation(out, frame, "mark", x, labelY, "lowest", x < keptX);
  appendAnnotation(out, frame, "mark", keptX, frame.y(kept.z) + triangleGap + triangleHeight,
                   "lowest kept", keptX <= x);
}

// A bar from 0 up to each drawn deviation, at least a stub high, so that every removed point
// shows.
void appendBars(std::string &out, const Frame &frame, std::span<const DeviationBar> bars) {
  std::string path;
  for (const DeviationBar &bar : bars) {
    double top = std::isfinite(bar.deviation) ? frame.d(bar.deviation) : stripTop;
    top = std::clamp(top, stripTop, stripBottom - minBarHeight);
    appendPoint(path, 'M', frame.x(bar.station), stripBottom);
    path += 'V';
    appendCoordinate(path, top);
  }
  appendPathElement(out, "bar", path);
}

// The deviation limit as a line across the strip, labelled at its right end above it, or below
// it when it runs too close to the strip's top.
void appendLimitLine(std::string &out, const Frame &frame, const Limit &limit) {
  double y = frame.d(limit.value);
  out += "<path class=\"limit\" d=\"";
  appendPoint(out, 'M', frame.left, y);
  out += 'H';
  appendCoordinate(out, frame.right);
  out += "\"/>";
  std::string label = "limit ";
  appendEscaped(label, limit.text);
  double labelY = y - stripTop >= limitLabelRise ? y - 3 : y + limitLabelRise - 3;
  appendTextStart(out, frame.right - annotationGap, labelY, "end");
  out += " class=\"mark limit-label\">";
  out += label;
  out += "</text>";
}

// A diamond on the top of the largest deviation's bar, labelled towards the middle of the plot.
void appendStripMax(std::string &out, const Frame &frame, const ProfileFigures &figures) {
  double x = frame.x(figures.maxDeviationStation);
  double y = frame.d(figures.maxDeviation);
  out += "<path class=\"strip-max\" d=\"";
  appendPoint(out, 'M', x, y);
  out += "m-4 0l4-4l4 4l-4 4z\"/>";
  std::string label = "max ";
  appendFixed(label, figures.maxDeviation, figureDecimals);
  appendAnnotation(out, frame, "mark dev-label", x, std::max(y, stripTop + 10) + maxMarkHalf, label,
                   inRightHalf(frame, x));
}

// The strip of deviations under the profile: bars, the limit when one is given, the largest
// deviation; a note when no point strays and there is no limit to draw.
void appendStrip(std::string &out, const Frame &frame, const SectionRow &row,
                 const SectionPlot &plot, const Limit &limit) {
  if (!(frame.deviationHigh > 0.0) || !std::isfinite(frame.deviationHigh)) {
    appendBars(out, Frame{frame.left, frame.right, frame.station, frame.z, 0.0, 1.0}, plot.bars);
    appendText(out, (frame.left + frame.right) / 2, deviationTitleY + labelBaselineShift, "middle",
               "no point strays from the thinned profile");
    return;
  }
  appendBars(out, frame, plot.bars);
  if (limit.given && std::isfinite(limit.value) && limit.value >= 0.0)
    appendLimitLine(out, frame, limit);
  if (row.figures.maxDeviation > 0.0)
    appendStripMax(out, frame, row.figures);
}

// "beyond: deviation, points" in white on the limit colour, for a cross-section beyond a limit.
void appendBadge(std::string &out, const Frame &frame, BeyondLimits beyond) {
  std::string text = "beyond:";
  for (LimitKind kind : {LimitKind::deviation, LimitKind::rise, LimitKind::points}) {
    if ((beyond & (1u << static_cast<unsigned>(kind))) == 0)
      continue;
    text += text.back() == ':' ? " " : ", ";
    text += limitName(kind);
  }
  out += "<rect class=\"badge\" x=\"";
  appendCoordinate(out, frame.left);
  out += "\" y=\"";
  appendCoordinate(out, badgeTop);
  out += "\" width=\"";
  appendCoordinate(out, labelWidth(text.size()) + 2 * badgePadding);
  out += "\" height=\"";
  appendCoordinate(out, badgeHeight);
  out += "\" rx=\"3\"/>";
  appendTextStart(out, frame.left + badgePadding, badgeBaseline, "start");
  out += " class=\"badge-text\">";
  out += text;
  out += "</text>";
}
} // namespace

bool drawsRemovedPoints(const SectionPlot &plot) {
  return plot.markers.size() <= denseMarkers;
}

bool drawsPointsRemovedToFit(const SectionPlot &plot) {
  return drawsRemovedPoints(plot) &&
         std::any_of(plot.markers.begin(), plot.markers.end(),
                     [](const PlotPoint &point) { return point.removedToFit; });
}

bool isDrawable(const SectionRow &row, const SectionPlot &plot) {
  return std::isfinite(row.figures.length) && std::isfinite(plot.zMin) &&
         std::isfinite(plot.zMax) && std::isfinite(plot.zMax - plot.zMin) &&
         std::isfinite(row.figures.maxDeviation);
}

void appendSvg(std::string &out, const SectionRow &row, const SectionPlot &plot,
               const Limit &deviationLimit) {
  Layout layout = layoutFor(row, plot, deviationLimit);
  const Frame &frame = layout.frame;
  bool deviates = row.figures.maxDeviation > 0.0;
  out += "<svg class=\"plot\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ";
  appendFixed(out, viewWidth, 0);
  out += ' ';
  appendFixed(out, viewHeight, 0);
  out += "\" role=\"img\" aria-label=\"Original and thinned profile of ";
  appendEscaped(out, row.name);
  out += "\">";
  appendAxes(out, layout);
  if (deviates)
    appendDeviationLine(out, frame, row.figures);
  // The line goes over the points: points off it stay visible beside it, and on a dense
  // cross-section they do not hide it.
  if (drawsRemovedPoints(plot)) {
    appendMarkers(out, "removed", frame, plot.markers, false);
    appendFitMarkers(out, frame, plot.markers);
  }
  appendMarkers(out, "kept", frame, plot.markers, true);
  appendLine(out, frame, plot.profile);
  appendVertices(out, frame, plot.vertices);
  appendLowest(out, frame, plot);
  if (deviates)
    appendDeviation(out, frame, row.figures);
  appendStrip(out, frame, row, plot, deviationLimit);
  if (row.beyond != 0)
    appendBadge(out, frame, row.beyond);
  out += "</svg>";
}

void appendStandaloneSvg(std::string &out, const SectionRow &row, const SectionPlot &plot,
                         const Limit &deviationLimit) {
  std::size_t start = out.size();
  appendSvg(out, row, plot, deviationLimit);
  std::size_t tagEnd = out.find('>', start);
  if (tagEnd == std::string::npos)
    return;
  std::string style = "<style>";
  style += sheetRules(plotColours);
  style += sheetRules(plotStyle);
  style += "</style>";
  out.insert(tagEnd + 1, style);
}
