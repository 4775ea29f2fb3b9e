// Drawing the sweep's trade-off plot: each pair's reduction against its largest deviation, scaled
// onto a drawing area with ticks and titles as on the cross-section plots, the Pareto front
// joined in order of deviation and labelled where there is room, the recommended pair ringed and
// the deviation limit dashed. Every mark is filled or stroked geometry of non-zero size, so that
// it survives printing; labels stay inside the drawing area, clear of the ticks and titles.
#include "tradeoffPlot.h"

#include "acceptanceLimits.h"
#include "paretoFront.h"
#include "reportFormat.h"
#include "svgParts.h"
#include "sweepAccumulator.h"
#include "sweepRecommendation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace {
double reductionOf(const PairFigures &pair) {
  return reductionPercent(pair.pointsIn, pair.pointsOut);
}

using namespace plotLayout;

// The trade-off plot's height and drawing area; its left margin grows to fit the reduction
// labels beside the reduction title, its right one to half the last deviation label.
constexpr double viewHeight = 440;
constexpr double areaTop = 16;
constexpr double areaBottom = viewHeight - marginBottom;
constexpr double deviationTitleY = viewHeight - titleAboveBottom;

// A pair's point is a circle drawn from its leftmost point by two half arcs; the recommended
// pair gets a ring around it.
constexpr double pointRadius = 4;
constexpr std::string_view pointArcs = "a4 4 0 1 0 8 0a4 4 0 1 0-8 0z";
constexpr double ringRadius = 8;
constexpr std::string_view ringArcs = "a8 8 0 1 0 16 0a8 8 0 1 0-16 0z";

// The 12-pixel labels of the plot: their baseline this far from the point they name, their
// extent above and below the baseline, and the shift that centres them on a point beside it.
constexpr double labelGap = 7;
constexpr double labelAscent = 10;
constexpr double labelDescent = 3;
constexpr double labelCentring = 4;
// Bold glyphs, those of the recommended pair's label, are this much wider.
constexpr double boldWidening = 1.1;

// The deviation limit is drawn when it lies at most this many times the largest deviation
// right of 0; further out it would squeeze the points into the left edge.
constexpr double limitReach = 4;

// The deviation axis reaches this many times the deviation limit; pairs that stray further are
// drawn at its end, a triangle pointing right beside them, the point this far left of the
// frame.
constexpr double focusReach = 3;
constexpr double edgeInset = 13;
constexpr std::string_view edgeTriangle = "l7 4-7 4z";

struct Box {
  double left;
  double top;
  double right;
  double bottom;
  bool overlaps(const Box &other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  bool inside(const Box &other) const {
    return left >= other.left && right <= other.right && top >= other.top && bottom <= other.bottom;
  }
};

struct Frame {
  double left = minMarginLeft;
  double right = viewWidth - minMarginRight;
  AxisRange deviation{0.0, 1.0};
  AxisRange reduction{0.0, 100.0};
  std::optional<double> axisEnd; // see PlotContent
  double x(double value) const {
    return left + (value - deviation.low) / (deviation.high - deviation.low) * (right - left);
  }
  double y(double value) const {
    return areaBottom -
           (value - reduction.low) / (reduction.high - reduction.low) * (areaBottom - areaTop);
  }
  // Where a pair's point goes across: at the end of a cut axis when it strays further.
  double pairX(double largest) const {
    return axisEnd && largest > *axisEnd ? right - edgeInset : x(largest);
  }
  Box area() const { return {left, areaTop, right, areaBottom}; }
};

// What the plot shows: the pairs with a finite deviation, the ranges of the axes and whether
// the deviation limit falls within them.
struct PlotContent {
  std::vector<std::size_t> plotted;
  AxisRange deviation{0.0, 1.0};   // with room around the points
  AxisRange reduction{0.0, 100.0}; // the same
  AxisRange deviationTicks{0.0, 1.0};
  AxisRange reductionTicks{0.0, 100.0};
  std::optional<double> limit; // the deviation limit, when it is drawn
  // The deviation where the axis ends, when some pairs stray further and are drawn at its end.
  std::optional<double> axisEnd;
  double edgeMost = 0.0; // the largest deviation drawn at the end
  bool drawable = false;
};

// The deviation past which the axis does not go: three times a positive deviation limit, or
// else the 95th percentile of the pairs' largest deviations; none when that is not positive.
std::optional<double> focusEnd(const SweepRun &run, std::vector<double> &deviations) {
  const Limit &limit = run.limits[LimitKind::deviation];
  double end =
      limit.given && limit.value > 0.0 ? limit.value * focusReach : percentile95(deviations);
  if (std::isfinite(end) && end > 0.0)
    return end;
  return std::nullopt;
}

// A range widened by `share` of its extent on both sides, or by `pad` when it has none.
AxisRange widened(double low, double high, double share, double pad) {
  double room = high > low ? (high - low) * share : pad;
  AxisRange range{low - room, high + room};
  if (!std::isfinite(range.high - range.low))
    return {low, high};
  return range;
}

PlotContent plotContent(const SweepRun &run, const SweepResult &result) {
  PlotContent content;
  double deviationLow = 0.0;
  double deviationHigh = 0.0;
  double reductionLow = 0.0;
  double reductionHigh = 0.0;
  // The deviation axis starts at 0, so that a point's distance from it reads as its deviation.
  for (std::size_t i = 0; i < result.pairs.size(); ++i) {
    const PairFigures &pair = result.pairs[i];
    if (!std::isfinite(pair.largestDeviation))
      continue;
    double reduction = reductionOf(pair);
    bool first = content.plotted.empty();
    deviationLow = first ? std::min(0.0, pair.largestDeviation)
                         : std::min(deviationLow, pair.largestDeviation);
    deviationHigh = first ? pair.largestDeviation : std::max(deviationHigh, pair.largestDeviation);
    reductionLow = first ? reduction : std::min(reductionLow, reduction);
    reductionHigh = first ? reduction : std::max(reductionHigh, reduction);
    content.plotted.push_back(i);
  }
  if (content.plotted.empty())
    return content;
  std::vector<double> deviations;
  for (std::size_t i : content.plotted)
    deviations.push_back(result.pairs[i].largestDeviation);
  std::optional<double> focus = focusEnd(run, deviations);
  if (focus && deviationHigh > *focus && *focus > deviationLow) {
    content.axisEnd = *focus;
    content.edgeMost = deviationHigh;
    deviationHigh = *focus;
  }
  const Limit &limit = run.limits[LimitKind::deviation];
  if (limit.given && std::isfinite(limit.value) && limit.value >= deviationLow &&
      (deviationHigh <= 0.0 || limit.value <= deviationHigh * limitReach)) {
    content.limit = limit.value;
    deviationHigh = std::max(deviationHigh, limit.value);
  }
  if (!(deviationHigh > deviationLow))
    deviationHigh = deviationLow + 1.0;
  // Past the end of a cut axis, room for the points drawn at it and no tick.
  content.deviation = widened(deviationLow, deviationHigh, content.axisEnd ? 0.06 : 0.04, 0.0);
  content.deviationTicks = {deviationLow, content.axisEnd ? deviationHigh : content.deviation.high};
  // Reductions lie between 0 and 100: room beyond those would stay empty.
  content.reduction = widened(reductionLow, reductionHigh, 0.08, 5.0);
  content.reduction.low = std::max(content.reduction.low, std::min(reductionLow, -2.0));
  content.reduction.high = std::min(content.reduction.high, std::max(reductionHigh, 102.0));
  content.reductionTicks = {std::max(content.reduction.low, 0.0),
                            std::min(content.reduction.high, 100.0)};
  double deviationSpan = content.deviation.high - content.deviation.low;
  content.drawable = std::isfinite(deviationSpan) && deviationSpan > 0.0;
  return content;
}

struct Layout {
  Frame frame;
  Ticks deviations;
  Ticks reductions;
};

// The margins grow until the reduction labels clear the reduction title and the last deviation
// label fits in the view box.
Layout layoutFor(const PlotContent &content) {
  Layout layout;
  layout.frame.deviation = content.deviation;
  layout.frame.reduction = content.reduction;
  layout.frame.axisEnd = content.axisEnd;
  layout.reductions = ticksFor(content.reductionTicks, 6);
  double needLeft = verticalTitleX + verticalTitleClearance +
                    labelWidth(layout.reductions.longestLabel) + tickLabelGap;
  layout.frame.left = std::clamp(needLeft, minMarginLeft, maxMargin);
  double right = minMarginRight;
  for (int round = 0; round < 3; ++round) {
    layout.frame.right = viewWidth - right;
    // About eight deviation ticks, fewer when their labels would run into each other.
    const Frame &frame = layout.frame;
    layout.deviations = spacedTicks(
        content.deviationTicks, {8.0, 6.0, 5.0, 4.0, 3.0, 2.0},
        [&frame](double d) { return frame.x(d); }, tickLabelSpace);
    double needRight = std::min(labelWidth(layout.deviations.longestLabel) / 2 + 6, maxMargin);
    if (needRight <= right)
      break;
    right = needRight;
  }
  return layout;
}

void appendAxes(std::string &out, const Layout &layout) {
  const Frame &frame = layout.frame;
  std::string grid;
  std::string labels;
  for (int k = 0; k < layout.deviations.count; ++k) {
    double x = frame.x(layout.deviations.value(k));
    appendPoint(grid, 'M', x, areaTop);
    grid += 'V';
    appendCoordinate(grid, areaBottom);
    appendText(labels, x, areaBottom + tickLabelDrop, "middle", tickLabel(layout.deviations, k));
  }
  for (int k = 0; k < layout.reductions.count; ++k) {
    double y = frame.y(layout.reductions.value(k));
    appendPoint(grid, 'M', frame.left, y);
    grid += 'H';
    appendCoordinate(grid, frame.right);
    appendText(labels, frame.left - tickLabelGap, y + labelBaselineShift, "end",
               tickLabel(layout.reductions, k));
  }
  appendPathElement(out, "grid", grid);
  out += labels;
  appendFrame(out, frame.left, areaTop, frame.right, areaBottom);
  appendText(out, (frame.left + frame.right) / 2, deviationTitleY, "middle",
             "Largest max deviation (file units)");
  appendText(out, verticalTitleX, (areaTop + areaBottom) / 2, "middle", "Reduction (%)", true);
}

// Where a label goes beside the point it names.
enum class Side { aboveLeft, belowRight, aboveRight, belowLeft, left, right };

// Labels placed so far and the marks they must not cover; a new label goes to the first of its
// candidate places that stays inside the drawing area and clear of them. The labels' SVG is
// collected apart, to be drawn over everything else.
struct LabelPlacer {
  Box area;
  std::vector<Box> taken;
  std::string svg;

  // Tries the sides of the point (x, y) in the given order, `clearance` away from it; places
  // the label (`text`, escaped here) and returns true when one is free. With `force`, a label that
  // finds no free side takes the first inside the area, or the first of all.
  bool place(double x, double y, std::string_view cssClass, std::string_view text,
             std::span<const Side> sides, bool force = false, double clearance = labelGap) {
    struct Spot {
      double x;
      double y;
      bool atEnd;
      Box box;
    };
    double width = labelWidth(displayWidth(text)) * 12 / 13;
    if (cssClass.find("rec-label") != std::string_view::npos)
      width *= boldWidening;
    std::optional<Spot> chosen;
    bool free = false;
    for (Side side : sides) {
      bool atEnd = side == Side::aboveLeft || side == Side::belowLeft || side == Side::left;
      bool level = side == Side::left || side == Side::right;
      bool above = side == Side::aboveLeft || side == Side::aboveRight;
      double gap = level ? clearance + pointRadius / 2 : clearance;
      Spot spot{atEnd ? x - gap : x + gap,
                level   ? y + labelCentring
                : above ? y - clearance
                        : y + clearance + labelAscent,
                atEnd,
                {}};
      spot.box = {atEnd ? spot.x - width : spot.x, spot.y - labelAscent,
                  atEnd ? spot.x : spot.x + width, spot.y + labelDescent};
      bool inArea = spot.box.inside(area);
      free = inArea && std::none_of(taken.begin(), taken.end(),
                                    [&](const Box &other) { return spot.box.overlaps(other); });
      if (free || !chosen || (inArea && !chosen->box.inside(area)))
        chosen = spot;
      if (free)
        break;
    }
    if (!chosen || !(free || force))
      return false;
    appendTextStart(svg, chosen->x, chosen->y, chosen->atEnd ? "end" : "start");
    svg += " class=\"";
    svg += cssClass;
    svg += "\">";
    appendEscaped(svg, text);
    svg += "</text>";
    taken.push_back(chosen->box);
    return true;
  }
};

// The dashed line at the deviation limit with its label at the top, right of it where there is
// room; or, for a limit far beyond the points, a note at the right end of the area.
void appendLimit(std::string &out, const SweepRun &run, const PlotContent &content,
                 const Frame &frame, LabelPlacer &labels) {
  static constexpr Side besideLine[] = {Side::belowRight, Side::belowLeft};
  static constexpr Side inCorner[] = {Side::belowLeft};
  const Limit &limit = run.limits[LimitKind::deviation];
  if (!limit.given)
    return;
  std::string text = "max deviation limit " + std::string(limit.text);
  if (!content.limit) {
    text += " \u2192";
    labels.place(frame.right - labelGap, areaTop, "label limit-label", text, inCorner, true);
    return;
  }
  double x = frame.x(*content.limit);
  out += "<path class=\"limit\" d=\"";
  appendPoint(out, 'M', x, areaTop);
  out += 'V';
  appendCoordinate(out, areaBottom);
  out += "\"/>";
  labels.taken.push_back({x - 2, areaTop, x + 2, areaBottom});
  labels.place(x, areaTop, "label limit-label", text, besideLine, true);
}

// How a pair's point is drawn: filled within the limits, hollow beyond them, a hollow square
// when only its count of points is beyond.
enum class Mark { within, beyond, crowded };

Mark markOf(const PairFigures &pair) {
  if (pair.beyondLimits == 0)
    return Mark::within;
  return onlyTooManyPoints(pair) ? Mark::crowded : Mark::beyond;
}

void appendMarks(std::string &out, std::string_view cssClass, const Frame &frame,
                 const SweepResult &result, std::span<const std::size_t> plotted, Mark mark) {
  std::string path;
  for (std::size_t i : plotted) {
    const PairFigures &pair = result.pairs[i];
    if (markOf(pair) != mark)
      continue;
    double x = frame.pairX(pair.largestDeviation);
    double y = frame.y(reductionOf(pair));
    if (mark == Mark::crowded) {
      appendPoint(path, 'M', x - pointRadius, y - pointRadius);
      path += "h8v8h-8z";
    } else {
      appendPoint(path, 'M', x - pointRadius, y);
      path += pointArcs;
    }
  }
  appendPathElement(out, cssClass, path);
}

// The triangles beside the points drawn at the end of a cut axis.
void appendEdgeMarks(std::string &out, const Frame &frame, const SweepResult &result,
                     std::span<const std::size_t> plotted) {
  if (!frame.axisEnd)
    return;
  std::string path;
  for (std::size_t i : plotted) {
    const PairFigures &pair = result.pairs[i];
    if (!(pair.largestDeviation > *frame.axisEnd))
      continue;
    double x = frame.right - edgeInset + pointRadius + 1;
    double y = frame.y(reductionOf(pair));
    appendPoint(path, 'M', x, y - 4);
    path += edgeTriangle;
  }
  appendPathElement(out, "edge", path);
}

// Front pairs at one place in the plot: pairs with equal figures share a point and a label.
struct FrontPoint {
  std::size_t first; // the pair named in the label
  std::size_t others = 0;
  bool recommended = false;
};

std::vector<FrontPoint> frontPoints(const SweepResult &result, std::span<const std::size_t> front,
                                    std::optional<std::size_t> recommended) {
  std::vector<FrontPoint> points;
  for (std::size_t i : front) {
    const PairFigures &pair = result.pairs[i];
    if (!points.empty()) {
      FrontPoint &last = points.back();
      const PairFigures &shown = result.pairs[last.first];
      if (shown.largestDeviation == pair.largestDeviation &&
          reductionOf(shown) == reductionOf(pair)) {
        ++last.others;
        if (recommended == i) {
          last.first = i;
          last.recommended = true;
        }
        continue;
      }
    }
    points.push_back({i, 0, recommended == i});
  }
  return points;
}

// The line through the front in order of deviation; none when the front is one place.
void appendFrontLine(std::string &out, const Frame &frame, const SweepResult &result,
                     std::span<const FrontPoint> points) {
  if (points.size() < 2)
    return;
  out += "<path class=\"front\" d=\"";
  char command = 'M';
  for (const FrontPoint &point : points) {
    const PairFigures &pair = result.pairs[point.first];
    appendPoint(out, command, frame.pairX(pair.largestDeviation), frame.y(reductionOf(pair)));
    command = 'L';
  }
  out += "\"/>";
}

// "D / S", with how many other pairs share the place, or marked as the recommendation.
std::string pairLabel(const PairFigures &pair, std::size_t others, bool recommended) {
  std::string text = recommended ? "recommended: " : "";
  text += pair.distance.text;
  text += " / ";
  text += pair.slope.text;
  if (others > 0) {
    text += " (+";
    appendGroupedCount(text, others);
    text += ')';
  }
  return text;
}

// Labels: the recommended pair's first, sure to be placed, then the front's, alternately above
// left and below right of their points, else on another side. Returns how many front labels
// found no free place.
std::size_t placeLabels(const Frame &frame, const SweepResult &result,
                        std::span<const FrontPoint> points, std::optional<std::size_t> recommended,
                        LabelPlacer &labels) {
  static constexpr Side evenSides[] = {Side::aboveLeft,  Side::belowRight, Side::right,
                                       Side::aboveRight, Side::belowLeft,  Side::left};
  static constexpr Side oddSides[] = {Side::belowRight, Side::aboveLeft,  Side::right,
                                      Side::belowLeft,  Side::aboveRight, Side::left};
  auto at = [&](std::size_t i) {
    const PairFigures &pair = result.pairs[i];
    return std::pair{frame.pairX(pair.largestDeviation), frame.y(reductionOf(pair))};
  };
  auto onFront = std::find_if(points.begin(), points.end(),
                              [](const FrontPoint &point) { return point.recommended; });
  if (recommended && std::isfinite(result.pairs[*recommended].largestDeviation)) {
    std::size_t others = onFront != points.end() ? onFront->others : 0;
    auto [x, y] = at(*recommended);
    // Where "recommended: D / S" finds no free place, the ring says it and "D / S" may fit.
    const PairFigures &pair = result.pairs[*recommended];
    std::string full = pairLabel(pair, others, true);
    if (!labels.place(x, y, "label rec-label", full, evenSides, false, ringRadius + 2) &&
        !labels.place(x, y, "label rec-label", pairLabel(pair, others, false), evenSides, false,
                      ringRadius + 2))
      labels.place(x, y, "label rec-label", full, evenSides, true, ringRadius + 2);
  }
  std::size_t unplaced = 0;
  std::size_t k = 0;
  for (const FrontPoint &point : points) {
    if (point.recommended)
      continue;
    auto [x, y] = at(point.first);
    if (!labels.place(x, y, "label", pairLabel(result.pairs[point.first], point.others, false),
                      k % 2 == 0 ? evenSides : oddSides))
      ++unplaced;
    ++k;
  }
  return unplaced;
}

// Returns how many points of the front are not labelled.
std::size_t appendPlot(std::string &out, const SweepRun &run, const SweepResult &result,
                       const PlotContent &content, std::optional<std::size_t> recommended) {
  Layout layout = layoutFor(content);
  const Frame &frame = layout.frame;
  std::vector<FrontPoint> points = frontPoints(result, paretoFront(result.pairs), recommended);
  out += "<svg class=\"tradeoff\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ";
  appendFixed(out, viewWidth, 0);
  out += ' ';
  appendFixed(out, viewHeight, 0);
  out += "\" role=\"img\" aria-label=\"Reduction against largest max deviation of every pair of "
         "tolerances\">";
  appendAxes(out, layout);
  // The points are marks the labels must not cover.
  LabelPlacer labels{frame.area(), {}, {}};
  for (std::size_t i : content.plotted) {
    const PairFigures &pair = result.pairs[i];
    double x = frame.pairX(pair.largestDeviation);
    double y = frame.y(reductionOf(pair));
    labels.taken.push_back({x - pointRadius, y - pointRadius, x + pointRadius, y + pointRadius});
    if (frame.axisEnd && pair.largestDeviation > *frame.axisEnd)
      labels.taken.push_back({x + pointRadius, y - 4, x + pointRadius + 8, y + 4});
  }
  if (recommended && std::isfinite(result.pairs[*recommended].largestDeviation)) {
    const PairFigures &pair = result.pairs[*recommended];
    double x = frame.pairX(pair.largestDeviation);
    double y = frame.y(reductionOf(pair));
    labels.taken.push_back(
        {x - ringRadius - 1, y - ringRadius - 1, x + ringRadius + 1, y + ringRadius + 1});
  }
  appendLimit(out, run, content, frame, labels);
  appendFrontLine(out, frame, result, points);
  // Pairs within the limits go over those beyond, so that a pair that can be used shows.
  appendMarks(out, "beyond", frame, result, content.plotted, Mark::beyond);
  appendMarks(out, "crowded", frame, result, content.plotted, Mark::crowded);
  appendMarks(out, "within", frame, result, content.plotted, Mark::within);
  appendEdgeMarks(out, frame, result, content.plotted);
  if (recommended && std::isfinite(result.pairs[*recommended].largestDeviation)) {
    const PairFigures &pair = result.pairs[*recommended];
    out += "<path class=\"rec\" d=\"";
    appendPoint(out, 'M', frame.pairX(pair.largestDeviation) - ringRadius,
                frame.y(reductionOf(pair)));
    out += ringArcs;
    out += "\"/>";
  }
  std::size_t unlabelled = placeLabels(frame, result, points, recommended, labels);
  out += labels.svg;
  out += "</svg>";
  return unlabelled;
}

} // namespace

TradeoffPlot appendTradeoffPlot(std::string &out, const SweepRun &run, const SweepResult &result) {
  TradeoffPlot plot;
  PlotContent content = plotContent(run, result);
  plot.notPlotted = result.pairs.size() - content.plotted.size();
  if (!content.drawable)
    return plot;
  std::optional<std::size_t> recommended;
  if (result.recommended && *result.recommended < result.pairs.size())
    recommended = result.recommended;
  plot.drawn = true;
  if (content.axisEnd) {
    plot.axisEnd = *content.axisEnd;
    plot.edgeMost = content.edgeMost;
    for (std::size_t i : content.plotted)
      if (result.pairs[i].largestDeviation > *content.axisEnd)
        ++plot.atEdge;
  }
  plot.unlabelled = appendPlot(out, run, result, content, recommended);
  return plot;
}
