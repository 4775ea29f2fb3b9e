// Writing the report page. Each part is built in a string and handed to the writer at once, so
// the page streams out and only one plot's text is held at a time.
#include "htmlPage.h"

#include "reportFormat.h"
#include "reportSummary.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
// The class names used below (grid, frame, orig, dense, thin, vertex, dev, the k- key swatches)
// must match the ones the plot and figure code emit. Round caps on .orig and square caps on
// .vertex turn zero-length path pieces into dots and squares.
const std::string_view pageStyle = R"(
:root { --ink: #1f2933; --muted: #52606d; --rule: #d5dbe1; --orig: #66788a; --thin: #d9480f;
  --vertex: #1864ab; --dev: #c92a2a; }
* { box-sizing: border-box; }
body { font: 14px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, "Helvetica Neue", Arial,
  sans-serif; color: var(--ink); max-width: 1240px; margin: 0 auto; padding: 24px; }
h1 { font-size: 1.6em; margin: 0 0 .2em; }
h2 { font-size: 1.15em; margin: 0 0 .4em; overflow-wrap: anywhere; }
h2 .rank { font-size: .75em; font-weight: 600; color: #fff; background: var(--muted);
  border-radius: 4px; padding: 1px 6px; vertical-align: middle; }
.run, .note { color: var(--muted); margin: 0 0 .8em; }
.warning { color: var(--dev); font-weight: 600; }
.summary { display: grid; grid-template-columns: repeat(auto-fit, minmax(9rem, 1fr)); gap: 8px;
  margin: 0 0 1em; }
.summary div { border: 1px solid var(--rule); border-radius: 6px; padding: 8px 12px; }
.summary dt { color: var(--muted); font-size: .85em; }
.summary dd { margin: 0; font-size: 1.35em; font-variant-numeric: tabular-nums; }
.summary dd small { display: block; font-size: .6em; color: var(--muted); overflow-wrap: anywhere; }
figure.xs { display: grid; grid-template-columns: 15rem minmax(0, 1fr); gap: 16px; margin: 0;
  padding: 14px 0; border-top: 1px solid var(--rule); break-inside: avoid; }
table.figures { border-collapse: collapse; font-variant-numeric: tabular-nums; width: 100%; }
table.figures th { text-align: left; font-weight: normal; color: var(--muted);
  padding: 1px 8px 1px 0; }
table.figures td { text-align: right; padding: 1px 0; white-space: nowrap; }
.key { font-size: .85em; color: var(--muted); margin: .6em 0 0; }
.key span { white-space: nowrap; margin-right: 10px; }
.key i { display: inline-block; vertical-align: middle; margin-right: 4px; }
.key .k-orig { width: 6px; height: 6px; border-radius: 50%; background: var(--orig); }
.key .k-thin { width: 16px; height: 2px; background: var(--thin); }
.key .k-vertex { width: 8px; height: 8px; background: var(--vertex); }
.key .k-dev { width: 2px; height: 12px; background: var(--dev); }
.drawn { font-size: .8em; color: var(--muted); margin: .4em 0 0; }
svg.plot { display: block; width: 100%; height: auto; }
svg.plot text { font: 13px system-ui, -apple-system, "Segoe UI", Roboto, Arial, sans-serif;
  fill: var(--muted); }
svg.plot .grid { stroke: #e6eaee; stroke-width: 1; fill: none; }
svg.plot .frame { stroke: #9aa5b1; stroke-width: 1; fill: none; }
svg.plot .orig { stroke: var(--orig); stroke-width: 4.5; stroke-linecap: round; fill: none; }
svg.plot .orig.dense { stroke-width: 2.5; }
svg.plot .thin { stroke: var(--thin); stroke-width: 1.8; stroke-linejoin: round; fill: none; }
svg.plot .vertex { stroke: var(--vertex); stroke-width: 8; stroke-linecap: square; fill: none; }
svg.plot .dev { stroke: var(--dev); stroke-width: 2.5; stroke-linecap: round;
  stroke-opacity: .8; }
table.all { border-collapse: collapse; width: 100%; font-variant-numeric: tabular-nums; }
table.all th, table.all td { padding: 3px 8px; text-align: right;
  border-bottom: 1px solid #eef1f4; }
table.all th { border-bottom: 1px solid var(--rule); font-weight: 600; }
table.all th:first-child, table.all td:first-child { text-align: left; overflow-wrap: anywhere; }
a { color: var(--vertex); }
@media (max-width: 900px) { figure.xs { grid-template-columns: 1fr; } }
@media print {
  @page { size: A4 landscape; margin: 12mm; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  body { max-width: none; padding: 0; font-size: 9.5pt; }
  figure.xs { grid-template-columns: 13rem minmax(0, 1fr); break-inside: avoid;
    page-break-inside: avoid; }
  .summary { grid-template-columns: repeat(auto-fit, minmax(8rem, 1fr)); }
  h2 { break-after: avoid; page-break-after: avoid; }
  a { color: inherit; text-decoration: none; }
  thead { display: table-header-group; }
  tr { break-inside: avoid; }
}
)";

// The plot's drawing area inside its view box.
constexpr double viewWidth = 960;
// Around the drawing area the view box leaves a margin of 76 on the left for elevation labels and
// 54 at the bottom for station labels and the axis title. The area itself is 868 by 292.
constexpr double viewHeight = 360;
constexpr double areaLeft = 76;
constexpr double areaRight = 944;
constexpr double areaTop = 14;
constexpr double areaBottom = 306;

// More original points than this in one plot are drawn as smaller markers.
constexpr std::size_t denseMarkers = 300;

struct Range {
  double low;
  double high;
};

// Maps station and elevation onto the drawing area.
struct Frame {
  // Both ranges must have high > low, or x and y divide by zero. appendSvg widens them before use.
  Range station;
  Range z;
  double x(double s) const {
    // Linear map of station.low to areaLeft and station.high to areaRight. For a range 0..100,
    // station 50 gives 76 + 0.5 × 868 = 510.
    return areaLeft + (s - station.low) / (station.high - station.low) * (areaRight - areaLeft);
  }
  double y(double value) const {
    // Inverted because SVG y grows downward: z.low lands on areaBottom (306) and z.high on areaTop
    // (14).
    return areaBottom - (value - z.low) / (z.high - z.low) * (areaBottom - areaTop);
  }
};

// A step of 1, 2 or 5 times a power of ten that divides `span` into about `count` parts.
double niceStep(double span, double count) {
  // Example: span 47 in 10 parts gives raw 4.7 and magnitude 1. Normal 4.7 falls in [3, 7), so the
  // step is 5. Span 0.23 in 6 parts gives raw 0.0383, magnitude 0.01 and normal 3.83, so the step
  // is 0.05.
  double raw = span / count;
  double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double normal = raw / magnitude;
  // Normals from 7 up round to 10, which is the next power of ten, so the step never exceeds about
  // 1.5 times raw.
  double factor = normal < 1.5 ? 1.0 : normal < 3.0 ? 2.0 : normal < 7.0 ? 5.0 : 10.0;
  return factor * magnitude;
}

int decimalsFor(double step) {
  if (step >= 1.0)
    return 0;
  // Enough decimals to show one step. Step 0.05 gives ceil(1.30) = 2. For 0.1, the 1e-9 keeps a
  // log10 that lands a hair above 1 from giving 2 decimals. The result is capped at 9.
  return std::min(9, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
}

void appendCoordinate(std::string &out, double value) {
  // View-box coordinates are written with one decimal, which is finer than the rendering needs and
  // keeps path text short.
  appendFixed(out, value, 1);
}

// Emits a command and its point, e.g. "M76.0 14.0". Commands that follow reuse the same form.
void appendPoint(std::string &out, char command, double x, double y) {
  out += command;
  appendCoordinate(out, x);
  out += ' ';
  appendCoordinate(out, y);
}

void appendText(std::string &out, double x, double y, std::string_view anchor,
                std::string_view text, std::string_view extra = {}) {
  // Anchor, extra attributes and text go in as given: the callers pass fixed labels, formatted
  // numbers, or a fixed transform.
  out += "<text x=\"";
  appendCoordinate(out, x);
  out += "\" y=\"";
  appendCoordinate(out, y);
  out += "\" text-anchor=\"";
  out += anchor;
  out += '"';
  out += extra;
  out += '>';
  out += text;
  out += "</text>";
}

// Grid lines and labels at nice steps across `range`; `vertical` for station ticks.
void appendTicks(std::string &out, const Frame &frame, Range range, double count, bool vertical) {
  // A zero span makes niceStep return 0 (0/0 gives NaN, which picks factor 10 times magnitude 0),
  // and a non-finite one gives NaN. Either way the guard below draws no ticks.
  double step = niceStep(range.high - range.low, count);
  if (!(step > 0.0) || !std::isfinite(step))
    return;
  int decimals = decimalsFor(step);
  std::string grid;
  std::string labels;
  // The first multiple of the step at or above range.low. For low −3.2 and step 2, ceil(−1.6) = −1
  // gives the first tick at −2.
  double first = std::ceil(range.low / step);
  // Bounded at 100 ticks as a backstop. With a step near span/count, the loop normally stops far
  // earlier at the break.
  for (int k = 0; k < 100; ++k) {
    double value = (first + k) * step;
    // The small tolerance keeps a tick that lands on range.high, give or take rounding, from being
    // dropped.
    if (value > range.high + step * 1e-9)
      break;
    std::string label;
    appendFixed(label, value, decimals);
    if (vertical) {
      double x = frame.x(value);
      // Station ticks: a full-height grid line, with the label centred 18 below the area.
      appendPoint(grid, 'M', x, areaTop);
      grid += 'V';
      appendCoordinate(grid, areaBottom);
      appendText(labels, x, areaBottom + 18, "middle", label);
    } else {
      double y = frame.y(value);
      // Elevation ticks: a full-width line, with the label right-aligned 8 left of the area and
      // moved down 4 to sit centred on the line.
      appendPoint(grid, 'M', areaLeft, y);
      grid += 'H';
      appendCoordinate(grid, areaRight);
      appendText(labels, areaLeft - 8, y + 4, "end", label);
    }
  }
  // All grid lines go in one path element, and the labels come after it so the text is drawn over
  // the lines.
  out += "<path class=\"grid\" d=\"";
  out += grid;
  out += "\"/>";
  out += labels;
}

// Small round or square markers: one zero-length piece per point, drawn by its line caps.
void appendMarkers(std::string &out, std::string_view cssClass, const Frame &frame,
                   std::span<const PlotPoint> points) {
  // No points means no element at all, rather than a path with an empty d attribute.
  if (points.empty())
    return;
  out += "<path class=\"";
  out += cssClass;
  out += "\" d=\"";
  for (const PlotPoint &point : points) {
    appendPoint(out, 'M', frame.x(point.station), frame.y(point.z));
    // A zero-length "h0" piece draws nothing by itself; the class's stroke caps make it a dot or
    // square of the stroke width.
    out += "h0";
  }
  out += "\"/>";
}

void appendLine(std::string &out, const Frame &frame, std::span<const PlotPoint> points) {
  if (points.empty())
    return;
  out += "<path class=\"thin\" d=\"";
  // The first point moves the pen and every later one draws a straight line, joining the survivors
  // in station order as given.
  char command = 'M';
  for (const PlotPoint &point : points) {
    appendPoint(out, command, frame.x(point.station), frame.y(point.z));
    command = 'L';
  }
  // A single survivor is a level profile across the whole cross-section.
  if (points.size() == 1) {
    // With one survivor the path has no line yet. A level line across the full width at its
    // elevation is drawn instead, the same level profile the figures assume.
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

bool isDrawable(const SectionRow &row, const SectionPlot &plot) {
  // The frame divides by differences of these values. Two finite elevations such as ±1e308 can
  // still have an infinite difference, hence the separate check.
  return std::isfinite(row.figures.length) && std::isfinite(plot.zMin) &&
         std::isfinite(plot.zMax) && std::isfinite(plot.zMax - plot.zMin) &&
         std::isfinite(row.figures.maxDeviation);
}

void appendSvg(std::string &out, const SectionRow &row, const SectionPlot &plot) {
  // Stations always run from 0 at the first point to the length at the last.
  Frame frame{{0.0, row.figures.length}, {plot.zMin, plot.zMax}};
  // A zero length (one point, or all points at one station) or a NaN length would divide by zero.
  // The range −1..1 then places station 0 in the middle.
  if (!(frame.station.high > frame.station.low))
    frame.station = {-1.0, 1.0};
  // An 8% margin above and below: elevations 100..110 give pad 0.8 and a range of 99.2..110.8. A
  // flat profile gets a pad of 1 instead of 0.
  double pad = (plot.zMax - plot.zMin) * 0.08;
  if (!(pad > 0.0))
    pad = 1.0;
  frame.z = {plot.zMin - pad, plot.zMax + pad};

  out += "<svg class=\"plot\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ";
  appendFixed(out, viewWidth, 0);
  out += ' ';
  appendFixed(out, viewHeight, 0);
  out += "\" role=\"img\" aria-label=\"Original and thinned profile of ";
  appendEscaped(out, row.name);
  out += "\">";
  // About 10 station ticks across and 6 elevation ticks up.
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
  appendText(out, (areaLeft + areaRight) / 2, viewHeight - 14, "middle", "Station (file units)");
  // The rotation centre (16, 160) is the title's own position: 160 is (14 + 306) / 2, so the
  // rotated title is centred on the drawing area.
  appendText(out, 16, (areaTop + areaBottom) / 2, "middle", "Elevation (file units)",
             " transform=\"rotate(-90 16 160)\"");

  // The line goes over the markers: points off it stay visible beside it, and on a dense
  // cross-section the markers do not hide it; there they are drawn smaller.
  appendMarkers(out, plot.markers.size() > denseMarkers ? "orig dense" : "orig", frame,
                plot.markers);
  appendLine(out, frame, plot.profile);
  appendMarkers(out, "vertex", frame, plot.vertices);
  // The deviation bar is a vertical segment at the worst station, from the original elevation to
  // the thinned one. It is drawn last so nothing covers it.
  if (row.figures.maxDeviation > 0.0) {
    double x = frame.x(row.figures.maxDeviationStation);
    out += "<path class=\"dev\" d=\"";
    appendPoint(out, 'M', x, frame.y(row.figures.maxDeviationZ));
    appendPoint(out, 'L', x, frame.y(row.figures.maxDeviationThinnedZ));
    out += "\"/>";
  }
  out += "</svg>";
}

void appendFigureRow(std::string &out, std::string_view label, std::string_view value) {
  out += "<tr><th>";
  out += label;
  out += "</th><td>";
  out += value;
  out += "</td></tr>";
}

void appendFigure(std::string &out, std::size_t rank, const SectionRow &row,
                  const SectionPlot &plot) {
  out += "<figure class=\"xs\" id=\"xs-";
  // The id uses the row number, plot.row + 1, which is the same target that appendRowName links
  // to.
  appendCount(out, plot.row + 1);
  out += "\"><figcaption><h2><span class=\"rank\">#";
  appendCount(out, rank);
  out += "</span> ";
  appendEscaped(out, row.name);
  out += "</h2><table class=\"figures\">";
  std::string value;
  // pointsIn and pointsOut both count unreadable lines, so the reduction reflects the lines
  // actually written.
  appendGroupedCount(value, pointsIn(row));
  appendFigureRow(out, "Points in", value);
  value.clear();
  appendGroupedCount(value, pointsOut(row));
  appendFigureRow(out, "Points out", value);
  value.clear();
  appendReduction(value, pointsIn(row), pointsOut(row));
  value += " %";
  appendFigureRow(out, "Reduction", value);
  value.clear();
  appendCount(value, row.figures.verticesKept);
  appendFigureRow(out, "Vertices kept", value);
  value.clear();
  appendFixed(value, row.figures.maxDeviation, figureDecimals);
  appendFigureRow(out, "Max deviation", value);
  // A zero deviation has no worst place, so its station row is left out.
  if (row.figures.maxDeviation > 0.0) {
    value.clear();
    appendFixed(value, row.figures.maxDeviationStation, figureDecimals);
    appendFigureRow(out, "at station", value);
  }
  value.clear();
  appendFixed(value, row.figures.area, figureDecimals);
  appendFigureRow(out, "Area between profiles", value);
  value.clear();
  appendFixed(value, row.figures.lowestChange, figureDecimals);
  appendFigureRow(out, "Lowest point rose by", value);
  if (row.unreadable > 0) {
    value.clear();
    appendCount(value, row.unreadable);
    appendFigureRow(out, "Unreadable lines kept", value);
  }
  out += "</table><p class=\"key\"><span><i class=\"k-orig\"></i>original points</span> "
         "<span><i class=\"k-thin\"></i>thinned profile</span> <span><i "
         "class=\"k-vertex\"></i>vertex</span>";
  if (row.figures.maxDeviation > 0.0)
    out += " <span><i class=\"k-dev\"></i>largest deviation</span>";
  out += "</p>";
  bool drawable = isDrawable(row, plot);
  // The note appears only when the plot holds fewer markers than the cross-section has points, and
  // only when a plot is drawn at all.
  if (drawable && plot.markers.size() < row.figures.points) {
    out += "<p class=\"drawn\">Drawn: ";
    appendGroupedCount(out, plot.markers.size());
    out += " of ";
    appendGroupedCount(out, row.figures.points);
    out += " original points, the lowest and highest in each of ";
    appendGroupedCount(out, maxMarkers / 2);
    out += " station bins";
    if (plot.profile.size() < row.figures.survivors)
      out += "; the thinned profile is drawn through the first, last, lowest and highest "
             "survivors of each bin";
    out += ".</p>";
  }
  out += "</figcaption>";
  // An undrawable cross-section still shows its figure table; only the plot is replaced by the
  // warning.
  if (drawable)
    appendSvg(out, row, plot);
  else
    out += "<p class=\"warning\">The coordinates of this cross-section are too large to be "
           "drawn.</p>";
  out += "</figure>\n";
}

void appendCard(std::string &out, std::string_view label, std::string_view value,
                std::string_view detail = {}) {
  // Each card is a dt/dd pair wrapped in a div inside the summary's dl, which is the structure the
  // grid styling targets.
  out += "<div><dt>";
  out += label;
  out += "</dt><dd>";
  out += value;
  if (!detail.empty()) {
    out += "<small>";
    out += detail;
    out += "</small>";
  }
  out += "</dd></div>";
}

// A link to a row's plot when it has one, else its plain name; escaped.
void appendRowName(std::string &out, const SectionRow &row, std::size_t index, bool plotted) {
  // The link target #xs-(index + 1) is the id appendFigure gives to the plot of row `index`.
  if (plotted) {
    out += "<a href=\"#xs-";
    appendCount(out, index + 1);
    out += "\">";
  }
  appendEscaped(out, row.name);
  if (plotted)
    out += "</a>";
}

void appendSummary(std::string &out, std::span<const SectionRow> rows,
                   const std::vector<bool> &plotted) {
  ReportSummary summary = summarize(rows);
  out += "<dl class=\"summary\">";
  std::string value;
  std::string detail;
  appendGroupedCount(value, summary.crossSections);
  // The detail appears only when some cross-sections lack points; otherwise the card shows the
  // count alone.
  if (summary.withoutPoints > 0) {
    appendGroupedCount(detail, summary.withoutPoints);
    detail += " without surface points";
  }
  appendCard(out, "Cross-sections", value, detail);
  value.clear();
  appendGroupedCount(value, summary.pointsIn);
  appendCard(out, "Points in", value);
  value.clear();
  appendGroupedCount(value, summary.pointsOut);
  appendCard(out, "Points out", value);
  value.clear();
  appendReduction(value, summary.pointsIn, summary.pointsOut);
  value += " %";
  appendCard(out, "Reduction", value);
  value.clear();
  detail.clear();
  appendFixed(value, summary.largestDeviation, figureDecimals);
  // worstRow indexes both `rows` and `plotted`, which writePage sizes to rows.size().
  if (summary.hasDeviation) {
    const SectionRow &worst = rows[summary.worstRow];
    detail += "in ";
    appendRowName(detail, worst, summary.worstRow, plotted[summary.worstRow]);
    detail += " at station ";
    appendFixed(detail, worst.figures.maxDeviationStation, figureDecimals);
  } else {
    detail += "no point strays from the thinned profile";
  }
  appendCard(out, "Largest deviation", value, detail);
  value.clear();
  detail.clear();
  appendGroupedCount(value, summary.bottomsRaised);
  // When no bottom rose the card still shows the count 0, with a sentence in place of the worst
  // case.
  if (summary.bottomsRaised > 0) {
    detail += "most: ";
    appendFixed(detail, summary.mostRaised, figureDecimals);
    detail += " in ";
    appendRowName(detail, rows[summary.mostRaisedRow], summary.mostRaisedRow,
                  plotted[summary.mostRaisedRow]);
  } else {
    detail += "every lowest point survived";
  }
  appendCard(out, "Lowest point raised", value, detail);
  value.clear();
  appendFixed(value, summary.totalArea, figureDecimals);
  appendCard(out, "Area between profiles", value, "all cross-sections, file units²");
  out += "</dl>\n";
}

void appendTableHead(std::string &out) {
  // The column order here must match the cells appendTableRow writes.
  out += "<table class=\"all\"><thead><tr><th>Cross-section</th><th>Points in</th><th>Points "
         "out</th><th>Reduction %</th><th>Vertices kept</th><th>Max deviation</th><th>Area</"
         "th><th>Lowest change</th></tr></thead><tbody>\n";
}

void appendTableRow(std::string &out, const SectionRow &row, std::size_t index, bool plotted) {
  out += "<tr><td>";
  // Unplotted rows show a plain name, so no link points at a missing figure.
  appendRowName(out, row, index, plotted);
  out += "</td><td>";
  appendCount(out, pointsIn(row));
  out += "</td><td>";
  appendCount(out, pointsOut(row));
  out += "</td><td>";
  appendReduction(out, pointsIn(row), pointsOut(row));
  out += "</td><td>";
  appendCount(out, row.figures.verticesKept);
  out += "</td><td>";
  appendFixed(out, row.figures.maxDeviation, figureDecimals);
  out += "</td><td>";
  appendFixed(out, row.figures.area, figureDecimals);
  out += "</td><td>";
  appendFixed(out, row.figures.lowestChange, figureDecimals);
  out += "</td></tr>\n";
}
} // namespace

void writePage(const PageRun &run, std::span<const SectionRow> rows,
               std::span<const SectionPlot> plots, LineWriter &out) {
  // One string is reused for every part. Each part is written before the next is built, so at most
  // one figure's text is held at a time.
  std::string html;
  html += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          "<title>Thinning report: ";
  appendEscaped(html, run.inputName);
  html += "</title>\n<style>";
  html += pageStyle;
  html += "</style>\n</head>\n<body>\n<h1>Thinning report</h1>\n<p class=\"run\">";
  appendEscaped(html, run.inputName);
  html += " thinned with distance tolerance ";
  appendEscaped(html, run.distanceText);
  html += " and slope tolerance ";
  appendEscaped(html, run.slopeText);
  html += ". Stations, elevations, deviations and areas are in the file's units.</p>\n";
  if (run.incomplete)
    html += "<p class=\"warning\">The run stopped before the end of the input: only the "
            "cross-sections finished until then are shown.</p>\n";
  // Without rows the page ends after the run line, with no summary, notes, plots or table.
  if (rows.empty()) {
    html += "<p class=\"empty\">No cross-sections were found in this file.</p>\n</body>\n"
            "</html>\n";
    out.write(html);
    return;
  }

  // One flag per row, set by each plot's row index, so plot.row must be below rows.size().
  std::vector<bool> plotted(rows.size(), false);
  for (const SectionPlot &plot : plots)
    plotted[plot.row] = true;
  appendSummary(html, rows, plotted);

  std::size_t withPoints = 0;
  for (const SectionRow &row : rows)
    if (row.figures.points > 0)
      ++withPoints;
  html += "<p class=\"note\">Station is the distance in plan along the surveyed ground line; a "
          "point's deviation is its vertical distance from the thinned profile (the surviving "
          "points joined by straight lines); the area lies between the two profiles. ";
  // Every row with points is plotted when the counts match. Example: 12 rows with points and 10
  // plots give "2 more are not plotted".
  if (plots.size() == withPoints) {
    html += "The plots below show every cross-section with surface points, worst first.";
  } else {
    html += "The plots below show the ";
    appendGroupedCount(html, plots.size());
    html += " cross-sections with the largest deviations, worst first; ";
    appendGroupedCount(html, withPoints - plots.size());
    // The subtraction cannot wrap as long as each plot belongs to a distinct row with points.
    html += withPoints - plots.size() == 1 ? " more is" : " more are";
    html += " not plotted but listed in the table at the end.";
  }
  if (withPoints < rows.size()) {
    html += ' ';
    appendGroupedCount(html, rows.size() - withPoints);
    html += rows.size() - withPoints == 1 ? " cross-section has" : " cross-sections have";
    html += " no surface points and no plot.";
  }
  html += "</p>\n";
  out.write(html);

  std::size_t rank = 0;
  // Plots are written in the order given, ranked from #1, which the note above calls worst first.
  for (const SectionPlot &plot : plots) {
    html.clear();
    appendFigure(html, ++rank, rows[plot.row], plot);
    out.write(html);
  }

  html.clear();
  html += "<h2 id=\"table\">All cross-sections, in file order</h2>\n";
  appendTableHead(html);
  out.write(html);
  // The table lists every row in file order, written one row at a time.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    html.clear();
    appendTableRow(html, rows[i], i, plotted[i]);
    out.write(html);
  }
  // Closes the table body opened by appendTableHead, then the page.
  out.write("</tbody></table>\n</body>\n</html>\n");
}
