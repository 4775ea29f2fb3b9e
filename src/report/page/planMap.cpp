// Drawing the map of the reach: the extent of the plan points, the projection into the view box
// with north up, each cross-section's line as one path of relative moves in tenths of a pixel,
// grouped by colour, the worst ones named, the scale bar and north arrow, and the key.
#include "planMap.h"

#include "plotData.h"
#include "reportFormat.h"
#include "reportSummary.h"
#include "svgParts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace {
// The classes of the ramp's colours, light to dark (mapStyle.css), and of the two groups drawn
// in no bin's colour.
constexpr std::size_t rampSize = 6;
constexpr std::size_t noneGroup = rampSize;       // max deviation not a number
constexpr std::size_t beyondGroup = rampSize + 1; // beyond an acceptance limit
constexpr std::size_t groupCount = rampSize + 2;
constexpr std::size_t offMap = groupCount;

bool isFinitePoint(const PlanPoint &point) {
  return std::isfinite(point.x) && std::isfinite(point.y);
}

bool isOnMap(const SectionRow &row) {
  return std::any_of(row.plan.points.begin(), row.plan.points.end(), isFinitePoint);
}

struct Extent {
  double minX = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();
};

Extent extentOf(std::span<const SectionRow> rows) {
  Extent extent;
  for (const SectionRow &row : rows)
    for (const PlanPoint &point : row.plan.points) {
      if (!isFinitePoint(point))
        continue;
      extent.minX = std::min(extent.minX, point.x);
      extent.maxX = std::max(extent.maxX, point.x);
      extent.minY = std::min(extent.minY, point.y);
      extent.maxY = std::max(extent.maxY, point.y);
    }
  return extent;
}

// From the file's coordinates (x east, y north) to the view box (x right, y down), the same
// scale on both axes, the extent centred in the drawing area.
struct Projection {
  double scale = 1.0; // view-box pixels per file unit
  double left = 0.0;  // where minX lies
  double top = 0.0;   // where maxY lies
  double minX = 0.0;
  double maxY = 0.0;
  double drawHeight = mapLayout::minDrawHeight;

  double x(double east) const { return left + (east - minX) * scale; }
  double y(double north) const { return top + (maxY - north) * scale; }
  double viewHeight() const { return mapLayout::margin + drawHeight + mapLayout::footHeight; }
};

// None when the extent's spans are too large for a double.
std::optional<Projection> projectionOf(const Extent &extent) {
  using namespace mapLayout;
  double spanX = extent.maxX - extent.minX;
  double spanY = extent.maxY - extent.minY;
  if (!std::isfinite(spanX) || !std::isfinite(spanY))
    return std::nullopt;
  double scale = std::numeric_limits<double>::infinity();
  if (spanX > 0.0)
    scale = drawWidth / spanX;
  if (spanY > 0.0)
    scale = std::min(scale, maxDrawHeight / spanY);
  // Everything on one point: a file unit spans the drawing area.
  if (!std::isfinite(scale))
    scale = drawWidth;
  Projection projection;
  projection.scale = scale;
  projection.minX = extent.minX;
  projection.maxY = extent.maxY;
  projection.drawHeight = std::clamp(spanY * scale, minDrawHeight, maxDrawHeight);
  projection.left = margin + (drawWidth - spanX * scale) / 2;
  projection.top = margin + (projection.drawHeight - spanY * scale) / 2;
  return projection;
}

struct TenthPoint {
  long long x;
  long long y;
};

bool tooClose(TenthPoint a, TenthPoint b) {
  long long dx = a.x - b.x;
  long long dy = a.y - b.y;
  return dx * dx + dy * dy < mapLayout::tenthsApart * mapLayout::tenthsApart;
}

// The line as drawn, in tenths of a view-box pixel: each point at least half a pixel from the
// one kept before it, except that the last point takes the place of a kept one too close to it,
// so that the line ends where it does. `points` is reused.
void drawnPoints(const PlanLine &line, const Projection &projection,
                 std::vector<TenthPoint> &points) {
  points.clear();
  std::optional<TenthPoint> dropped;
  for (const PlanPoint &plan : line.points) {
    if (!isFinitePoint(plan))
      continue;
    TenthPoint point{std::llround(projection.x(plan.x) * 10),
                     std::llround(projection.y(plan.y) * 10)};
    if (!points.empty() && tooClose(points.back(), point)) {
      dropped = point;
      continue;
    }
    points.push_back(point);
    dropped.reset();
  }
  if (dropped && points.size() > 1)
    points.back() = *dropped;
}

void appendTenths(std::string &out, long long tenths) {
  if (tenths < 0)
    out += '-';
  auto magnitude = static_cast<std::size_t>(tenths < 0 ? -tenths : tenths);
  appendCount(out, magnitude / 10);
  if (magnitude % 10 != 0) {
    out += '.';
    out += static_cast<char>('0' + magnitude % 10);
  }
}

// A number that follows another: a minus sign separates them, else a space.
void appendNextTenths(std::string &out, long long tenths) {
  if (tenths >= 0)
    out += ' ';
  appendTenths(out, tenths);
}

// "Mx y" then relative moves "ldx dy dx dy..."; a line drawn as one point is a dot ("h0", which
// round caps show).
void appendPathData(std::string &out, std::span<const TenthPoint> points) {
  out += 'M';
  appendTenths(out, points.front().x);
  appendNextTenths(out, points.front().y);
  if (points.size() == 1) {
    out += "h0";
    return;
  }
  out += 'l';
  for (std::size_t i = 1; i < points.size(); ++i) {
    long long dx = points[i].x - points[i - 1].x;
    if (i == 1)
      appendTenths(out, dx);
    else
      appendNextTenths(out, dx);
    appendNextTenths(out, points[i].y - points[i - 1].y);
  }
}

std::size_t rampIndex(std::size_t bin, std::size_t bins) {
  if (bins <= 1)
    return 2;
  return static_cast<std::size_t>(
      std::lround(static_cast<double>(bin * (rampSize - 1)) / static_cast<double>(bins - 1)));
}

// The group a row's line is drawn in: the ramp colour of its bin, no number, or beyond a limit.
std::size_t groupOf(const SectionRow &row, const DeviationBins &bins) {
  if (row.beyond != 0)
    return beyondGroup;
  if (std::isnan(row.figures.maxDeviation))
    return noneGroup;
  return rampIndex(binOf(bins, row.figures.maxDeviation), bins.count);
}

void appendGroupClass(std::string &out, std::size_t group) {
  if (group == beyondGroup) {
    out += "m-beyond";
  } else if (group == noneGroup) {
    out += "m-none";
  } else {
    out += 'm';
    out += static_cast<char>('0' + group);
  }
}

void appendLinkStart(std::string &out, std::span<const MapLink> links, std::size_t index) {
  MapLink link = index < links.size() ? links[index] : MapLink::none;
  if (link == MapLink::none)
    return;
  out += link == MapLink::plot ? "<a href=\"#xs-" : "<a href=\"#row-";
  appendCount(out, index + 1);
  out += "\">";
}

void appendLinkEnd(std::string &out, std::span<const MapLink> links, std::size_t index) {
  if (index < links.size() && links[index] != MapLink::none)
    out += "</a>";
}

// What the pointer shows over a line: "NAME: max deviation D; points in N, out M", and the
// limits it is beyond.
void appendTitle(std::string &out, const SectionRow &row) {
  out += "<title>";
  appendEscaped(out, row.name);
  out += ": max deviation ";
  appendFixed(out, row.figures.maxDeviation, figureDecimals);
  out += "; points in ";
  appendCount(out, pointsIn(row));
  out += ", out ";
  appendCount(out, pointsOut(row));
  if (row.beyond != 0) {
    out += std::popcount(row.beyond) == 1 ? "; beyond the limit on " : "; beyond the limits on ";
    bool first = true;
    for (std::size_t k = 0; k < limitCount; ++k) {
      if ((row.beyond & (1u << k)) == 0)
        continue;
      out += first ? "" : ", ";
      out += limitName(static_cast<LimitKind>(k));
      first = false;
    }
  }
  out += "</title>";
}

// One <g> per group that has lines, light colours first and those beyond a limit last, so that
// the worst lie on top; each line in file order within its group.
void appendLines(std::string &out, std::span<const SectionRow> rows,
                 std::span<const std::size_t> groups, const Projection &projection,
                 std::span<const MapLink> links) {
  std::vector<TenthPoint> points;
  for (std::size_t group = 0; group < groupCount; ++group) {
    if (std::find(groups.begin(), groups.end(), group) == groups.end())
      continue;
    out += "<g class=\"xs ";
    appendGroupClass(out, group);
    out += "\">\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (groups[i] != group)
        continue;
      drawnPoints(rows[i].plan, projection, points);
      appendLinkStart(out, links, i);
      out += "<path d=\"";
      appendPathData(out, points);
      out += "\">";
      appendTitle(out, rows[i]);
      out += "</path>";
      appendLinkEnd(out, links, i);
      out += '\n';
    }
    out += "</g>\n";
  }
}

// The rows to name: at most mapLayout::labelled of those on the map, beyond a limit first, then
// by largest deviation, as the plots are ranked; none that strays by nothing and is within.
std::vector<std::size_t> worstRows(std::span<const SectionRow> rows,
                                   std::span<const std::size_t> groups) {
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (groups[i] != offMap &&
        (rows[i].beyond != 0 || plotSeverity(rows[i].figures.maxDeviation) > 0.0))
      candidates.push_back(i);
  auto worse = [&rows](std::size_t a, std::size_t b) {
    bool beyondA = rows[a].beyond != 0;
    bool beyondB = rows[b].beyond != 0;
    if (beyondA != beyondB)
      return beyondA;
    double severityA = plotSeverity(rows[a].figures.maxDeviation);
    double severityB = plotSeverity(rows[b].figures.maxDeviation);
    if (severityA != severityB)
      return severityA > severityB;
    return a < b;
  };
  std::size_t count = std::min(candidates.size(), mapLayout::labelled);
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count),
                    candidates.end(), worse);
  candidates.resize(count);
  return candidates;
}

struct LabelBox {
  double left;
  double right;
  double top;
  double bottom;
};

bool overlaps(const LabelBox &a, const LabelBox &b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Where a label may stand: beside the east end of its line, beside the west end, or above its
// highest point.
struct LabelPlace {
  double x;
  double baseline;
  std::string_view anchor;
  LabelBox box;
};

LabelPlace labelPlace(TenthPoint point, double width, std::string_view anchor) {
  constexpr double gap = 5;
  constexpr double above = 12;
  constexpr double below = 4;
  double x = static_cast<double>(point.x) / 10;
  double y = static_cast<double>(point.y) / 10;
  if (anchor == "start")
    return {
        x + gap, y + below, anchor, {x + gap, x + gap + width, y + below - above, y + 2 * below}};
  if (anchor == "end")
    return {
        x - gap, y + below, anchor, {x - gap - width, x - gap, y + below - above, y + 2 * below}};
  x = std::clamp(x, width / 2, mapLayout::viewWidth - width / 2);
  return {x, y - gap, anchor, {x - width / 2, x + width / 2, y - gap - above, y - gap + below}};
}

// The first place that stays inside the view box and clear of the labels already placed.
std::optional<LabelPlace> placeLabel(std::span<const TenthPoint> points, double width,
                                     std::span<const LabelBox> placed) {
  auto byX = [](TenthPoint a, TenthPoint b) { return a.x < b.x; };
  auto byY = [](TenthPoint a, TenthPoint b) { return a.y < b.y; };
  for (const LabelPlace &place :
       {labelPlace(*std::max_element(points.begin(), points.end(), byX), width, "start"),
        labelPlace(*std::min_element(points.begin(), points.end(), byX), width, "end"),
        labelPlace(*std::min_element(points.begin(), points.end(), byY), width, "middle")}) {
    const LabelBox &box = place.box;
    if (box.left < 0 || box.right > mapLayout::viewWidth || box.top < 0)
      continue;
    if (std::none_of(placed.begin(), placed.end(),
                     [&box](const LabelBox &other) { return overlaps(box, other); }))
      return place;
  }
  return std::nullopt;
}

void appendLabels(std::string &out, std::span<const SectionRow> rows,
                  std::span<const std::size_t> worst, const Projection &projection,
                  std::span<const MapLink> links) {
  std::vector<LabelBox> placed;
  std::vector<TenthPoint> points;
  for (std::size_t i : worst) {
    drawnPoints(rows[i].plan, projection, points);
    // Labels are 12 pixels tall, their characters narrower than the plots' 13-pixel ones.
    std::optional<LabelPlace> place =
        placeLabel(points, labelWidth(displayWidth(rows[i].name)) * 0.9, placed);
    if (!place)
      continue;
    placed.push_back(place->box);
    appendLinkStart(out, links, i);
    appendTextStart(out, place->x, place->baseline, place->anchor);
    out += " class=\"name\">";
    appendEscaped(out, rows[i].name);
    out += "</text>";
    appendLinkEnd(out, links, i);
    out += '\n';
  }
}

// A bar of a round length, about a fifth of the drawing area's width at most, in the strip's
// left; the north arrow in its right.
void appendScaleAndNorth(std::string &out, const Projection &projection) {
  using namespace mapLayout;
  double bottom = projection.viewHeight();
  double most = drawWidth / 5 / projection.scale;
  if (std::isfinite(most) && most > 0.0) {
    // The length is chosen a hair generously, so that a width that is a round length in binary
    // arithmetic is not taken for a hair less.
    double length = roundLength(most * (1 + 1e-9));
    double pixels = length * projection.scale;
    double y = bottom - 14;
    out += "<path class=\"scale\" d=\"";
    appendPoint(out, 'M', margin, y - 5);
    out += "v5h";
    appendCoordinate(out, pixels);
    out += "v-5\"/>";
    std::string label;
    appendFixed(label, length, decimalsFor(length));
    label += " (file units)";
    appendText(out, margin + pixels + 6, y + 4, "start", label);
  }
  double arrowX = viewWidth - margin - 8;
  out += "<path class=\"scale\" d=\"";
  appendPoint(out, 'M', arrowX, bottom - 8);
  out += "v-22\"/><path class=\"north\" d=\"";
  appendPoint(out, 'M', arrowX, bottom - 40);
  out += "l-6 14h12z\"/>";
  appendText(out, arrowX - 12, bottom - 22, "end", "N");
  out += '\n';
}

void appendSvg(std::string &out, std::span<const SectionRow> rows,
               std::span<const std::size_t> groups, const Projection &projection,
               std::span<const MapLink> links) {
  out += "<svg class=\"map\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ";
  appendCoordinate(out, mapLayout::viewWidth);
  out += ' ';
  appendCoordinate(out, projection.viewHeight());
  out += "\" role=\"img\" aria-label=\"Map of the cross-sections, north up\">\n";
  appendLines(out, rows, groups, projection, links);
  appendLabels(out, rows, worstRows(rows, groups), projection, links);
  appendScaleAndNorth(out, projection);
  out += "</svg>\n";
}

std::size_t countOf(std::span<const std::size_t> groups, std::size_t group) {
  return static_cast<std::size_t>(std::count(groups.begin(), groups.end(), group));
}

void appendSwatch(std::string &out, std::size_t group, std::string_view text, std::size_t count) {
  out += " <span><i class=\"m ";
  appendGroupClass(out, group);
  out += "\"></i>";
  out += text;
  out += " (";
  appendGroupedCount(out, count);
  out += ")</span>";
}

// The bins' ranges and how many lines each colour draws.
void appendKey(std::string &out, const DeviationBins &bins, std::span<const std::size_t> groups) {
  out += "<p class=\"key\"><span>Max deviation:</span>";
  for (std::size_t bin = 0; bin < bins.count; ++bin) {
    std::string range;
    appendFixed(range, static_cast<double>(bin) * bins.step, figureDecimals);
    range += "\u2013";
    appendFixed(range, bin + 1 == bins.count ? bins.top : static_cast<double>(bin + 1) * bins.step,
                figureDecimals);
    std::size_t group = rampIndex(bin, bins.count);
    appendSwatch(out, group, range, countOf(groups, group));
  }
  if (std::size_t none = countOf(groups, noneGroup); none > 0)
    appendSwatch(out, noneGroup, "not a number", none);
  if (std::size_t beyond = countOf(groups, beyondGroup); beyond > 0)
    appendSwatch(out, beyondGroup, "beyond an acceptance limit", beyond);
  out += "</p>";
}

void appendNote(std::string &out, std::size_t labelled, bool linked, std::size_t unplaced) {
  out += "<p class=\"note\">Each line is a cross-section in plan (its cut line, or the ends of "
         "its surface line without one), to scale with north up";
  if (labelled == 1) {
    out += "; the worst is named where there is room";
  } else if (labelled > 1) {
    out += "; the ";
    appendCount(out, labelled);
    out += " worst are named where there is room";
  }
  out += linked ? ". A line leads to the cross-section's plot, or its row in the table; the "
                  "pointer resting on it shows its figures."
                : ". The pointer resting on a line shows its figures.";
  if (unplaced > 0) {
    out += ' ';
    appendGroupedCount(out, unplaced);
    out += unplaced == 1 ? " cross-section has" : " cross-sections have";
    out += " no position in plan and ";
    out += unplaced == 1 ? "is" : "are";
    out += " not on the map.";
  }
  out += "</p>";
}
} // namespace

DeviationBins deviationBins(std::span<const SectionRow> rows, const AcceptanceLimits &limits) {
  const Limit &limit = limits[LimitKind::deviation];
  double top = 0.0;
  if (limit.given && std::isfinite(limit.value)) {
    top = std::max(limit.value, 0.0);
  } else {
    for (const SectionRow &row : rows)
      if (row.beyond == 0 && std::isfinite(row.figures.maxDeviation) && isOnMap(row))
        top = std::max(top, row.figures.maxDeviation);
  }
  auto binsOf = [top](double step) { return std::max(1.0, std::ceil(top / step - 1e-9)); };
  DeviationBins bins;
  for (int exponent = -figureDecimals;; ++exponent) {
    double power = powerOfTen(exponent);
    for (double factor : {1.0, 2.0, 5.0}) {
      double step = factor * power;
      if (binsOf(step) > static_cast<double>(rampSize))
        continue;
      bins.step = step;
      bins.count = static_cast<std::size_t>(binsOf(step));
      bins.top = top > 0.0 ? top : step;
      return bins;
    }
  }
}

std::size_t binOf(const DeviationBins &bins, double deviation) {
  double above = std::ceil(deviation / bins.step - 1e-9) - 1;
  if (!(above > 0.0))
    return 0;
  return std::min(bins.count - 1, static_cast<std::size_t>(above));
}

double roundLength(double most) {
  auto exponent = static_cast<int>(std::floor(std::log10(most)));
  // The logarithm may land a hair beside a whole number.
  if (powerOfTen(exponent + 1) <= most)
    ++exponent;
  if (powerOfTen(exponent) > most)
    --exponent;
  double power = powerOfTen(exponent);
  for (double factor : {5.0, 2.0})
    if (factor * power <= most)
      return factor * power;
  return power;
}

void appendPlanMap(std::string &out, std::string_view heading, std::span<const SectionRow> rows,
                   const AcceptanceLimits &limits, std::span<const MapLink> links) {
  std::vector<std::size_t> groups(rows.size(), offMap);
  DeviationBins bins = deviationBins(rows, limits);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (isOnMap(rows[i]))
      groups[i] = groupOf(rows[i], bins);
  std::size_t unplaced = countOf(groups, offMap);
  if (unplaced == rows.size())
    return;
  std::optional<Projection> projection = projectionOf(extentOf(rows));
  out += "<h2 id=\"map\">";
  out += heading;
  out += "</h2>\n<figure class=\"map\">";
  if (!projection) {
    out += "<p class=\"warning\">The plan coordinates are too large to be drawn on a map.</p>"
           "</figure>\n";
    return;
  }
  appendSvg(out, rows, groups, *projection, links);
  out += "<figcaption>";
  appendKey(out, bins, groups);
  appendNote(out, worstRows(rows, groups).size(), !links.empty(), unplaced);
  out += "</figcaption></figure>\n";
}
