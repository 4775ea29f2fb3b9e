// Writing the report page around the plots: head and style, run, summary, notes, a figure for
// each plot and the table of all cross-sections. Each part is built in a string and handed to the
// writer at once, so the page streams out and only one plot's text is held at a time.
#include "htmlPage.h"

#include "pageParts.h"
#include "planMap.h"
#include "plotKeyStyle.h"
#include "reportColumns.h"
#include "reportFormat.h"
#include "reportPageStyle.h"
#include "reportSummary.h"
#include "svgPlot.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {
// These wrappers build a fresh string with the shared append helpers, so that a count or figure
// can be passed as a value to appendFigureRow or appendCard; the temporary lives until the end of
// that call.
std::string countText(std::size_t count) {
  std::string text;
  appendCount(text, count);
  return text;
}

std::string groupedText(std::size_t count) {
  std::string text;
  appendGroupedCount(text, count);
  return text;
}

std::string figureText(double value) {
  std::string text;
  appendFixed(text, value, figureDecimals);
  return text;
}

// The percent sign is added here, after whatever appendReduction writes for the pair of counts.
std::string reductionText(std::size_t in, std::size_t out) {
  std::string text;
  appendReduction(text, in, out);
  text += " %";
  return text;
}

// Label and value go in verbatim, so a value may carry markup such as the beyond-limits span; any
// text from the input must already be escaped before it reaches this row.
void appendFigureRow(std::string &out, std::string_view label, std::string_view value) {
  out += "<tr><th>";
  out += label;
  out += "</th><td>";
  out += value;
  out += "</td></tr>";
}

// The figures of one cross-section beside its plot.
void appendFigureTable(std::string &out, const SectionRow &row) {
  const ProfileFigures &figures = row.figures;
  out += "<table class=\"figures\">";
  appendFigureRow(out, "Points in", groupedText(pointsIn(row)));
  appendFigureRow(out, "Points out", groupedText(pointsOut(row)));
  // The row for points removed to fit appears only when the fitting step removed any from this
  // cross-section.
  if (row.removedToFit > 0)
    appendFigureRow(out, "Removed to fit", groupedText(row.removedToFit));
  appendFigureRow(out, "Reduction", reductionText(pointsIn(row), pointsOut(row)));
  appendFigureRow(out, "Vertices kept", countText(figures.verticesKept));
  appendFigureRow(out, "Max deviation", figureText(figures.maxDeviation));
  // A station is only listed for a positive deviation; with zero, or with a deviation that is not
  // a number (the comparison fails), the row is left out.
  if (figures.maxDeviation > 0.0)
    appendFigureRow(out, "at station", figureText(figures.maxDeviationStation));
  appendFigureRow(out, "Area between profiles", figureText(figures.area));
  appendFigureRow(out, "Lowest point rose by", figureText(figures.lowestChange));
  if (row.unreadable > 0)
    appendFigureRow(out, "Unreadable lines kept", countText(row.unreadable));
  // Any nonzero `beyond` marks the row as past at least one acceptance limit; appendLimitNames
  // turns it into the names, wrapped in the beyond-limits class.
  if (row.beyond != 0) {
    std::string names = "<span class=\"beyond-limits\">";
    appendLimitNames(names, row.beyond);
    names += "</span>";
    appendFigureRow(out, "Beyond limits", names);
  }
  out += "</table>";
}

// The key to the plot's marks; the removed points have a mark only when the profile draws them,
// those removed to fit only when there are any, the lowest survivor only when the lowest point
// went, the limit only when it is drawn.
void appendKey(std::string &out, const SectionPlot &plot, bool withDeviation, bool withLimit) {
  out += "<p class=\"key\"><span><i class=\"k-kept\"></i>kept point</span>";
  // Computed once because it both picks the wording of the removed mark and adds a mark of its
  // own.
  bool fitted = drawsPointsRemovedToFit(plot);
  if (drawsRemovedPoints(plot))
    out += fitted ? " <span><i class=\"k-removed\"></i>removed by the tolerances</span>"
                  : " <span><i class=\"k-removed\"></i>removed point</span>";
  if (fitted)
    out += " <span><i class=\"k-fit\"></i>removed to fit</span>";
  out += " <span><i class=\"k-thin\"></i>thinned profile</span> <span><i "
         "class=\"k-vertex\"></i>vertex</span> <span><i class=\"k-low\"></i>lowest point</span>";
  // The extra mark needs all three: a known lowest point, that point not kept, and a lowest kept
  // point to show instead.
  if (plot.lowest && !plot.lowest->kept && plot.lowestKept)
    out += " <span><i class=\"k-low-kept\"></i>lowest kept</span>";
  if (withDeviation)
    out += " <span><i class=\"k-devline\"></i><i class=\"k-dev\"></i>max deviation</span>";
  // The strip's mark is always listed, whatever the plot draws.
  out += " <span><i class=\"k-bar\"></i>deviation of a removed point (strip)</span>";
  if (withLimit)
    out += " <span><i class=\"k-limit\"></i>deviation limit</span>";
  out += "</p>";
}

// How a plot that shows only some of the points, or the removed ones only in its strip, chose
// them; nothing when it draws every point.
void appendDrawnNote(std::string &out, const SectionRow &row, const SectionPlot &plot) {
  // The markers fall short of the original points when the plot thinned them into bins.
  bool reduced = plot.markers.size() < row.figures.points;
  // Removed points that are not drawn on the profile still show as the strip's bars, which needs
  // its own explanation.
  bool removedInStrip = !drawsRemovedPoints(plot) && plot.removed > 0;
  if (!reduced && !removedInStrip)
    return;
  out += "<p class=\"drawn\">";
  if (reduced) {
    out += "Drawn: ";
    appendGroupedCount(out, plot.markers.size());
    out += " of ";
    appendGroupedCount(out, row.figures.points);
    out += " original points, the lowest and highest in each of ";
    // Each bin gives two markers, its lowest and highest, hence half of maxMarkers bins.
    appendGroupedCount(out, maxMarkers / 2);
    out += " station bins";
    // Only mentioned when the drawn profile really has fewer points than the survivors.
    if (plot.profile.size() < row.figures.survivors)
      out += "; the thinned profile is drawn through the first, last, lowest and highest "
             "survivors of each bin";
    // Only mentioned when there are more removed points than bars.
    if (plot.bars.size() < plot.removed) {
      out += "; the strip shows the largest deviation in each of ";
      appendGroupedCount(out, maxBars);
      out += " station bins";
    }
    // The trailing space separates this sentence from the strip sentence, and is removed below
    // when none follows.
    out += ". ";
  }
  if (removedInStrip) {
    out += "With more than ";
    appendGroupedCount(out, denseMarkers);
    out += " points drawn, the profile shows the kept points only; the ";
    appendGroupedCount(out, plot.removed);
    out += " removed points are the bars of the strip below it.";
  }
  // Drops the space left after ". " when the strip sentence was not written, so the paragraph ends
  // on the full stop.
  if (out.ends_with(' '))
    out.pop_back();
  out += "</p>";
}

void appendFigure(std::string &out, std::size_t rank, const SectionRow &row,
                  const SectionPlot &plot, const Limit &deviationLimit) {
  // The anchor is the row's file position plus one, the same number appendRowName and the map's
  // links use in "#xs-", so they land on this figure.
  out += "<figure class=\"xs\" id=\"xs-";
  appendCount(out, plot.row + 1);
  out += "\"><figcaption><h2><span class=\"rank\">#";
  // Rank is the 1-based place among the plots in the order given, independent of the file position
  // in the id.
  appendCount(out, rank);
  out += "</span> ";
  appendEscaped(out, row.name);
  out += "</h2>";
  appendFigureTable(out, row);
  // The deviation mark is only keyed when the section has a positive deviation, the limit mark
  // only when a deviation limit was given.
  appendKey(out, plot, row.figures.maxDeviation > 0.0, deviationLimit.given);
  // An undrawable plot still gets its caption, figures and key, but no drawn note and a warning
  // instead of the SVG.
  bool drawable = isDrawable(row, plot);
  if (drawable)
    appendDrawnNote(out, row, plot);
  out += "</figcaption>";
  if (drawable)
    appendSvg(out, row, plot, deviationLimit);
  else
    out += "<p class=\"warning\">The coordinates of this cross-section are too large to be "
           "drawn.</p>";
  out += "</figure>\n";
}

// With the default empty detail no <small> element is written; label, value and detail are
// inserted unescaped.
void appendCard(std::string &out, std::string_view label, std::string_view value,
                std::string_view detail = {}) {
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
  // Plotted rows link to their figure's "#xs-" anchor, using the same index-plus-one numbering;
  // unplotted rows show the bare escaped name.
  if (plotted) {
    out += "<a href=\"#xs-";
    appendCount(out, index + 1);
    out += "\">";
  }
  appendEscaped(out, row.name);
  if (plotted)
    out += "</a>";
}

void appendCountCards(std::string &out, const ReportSummary &summary) {
  std::string detail;
  // The detail stays empty, and so no <small> is written, unless some cross-sections lack surface
  // points.
  if (summary.withoutPoints > 0)
    detail = groupedText(summary.withoutPoints) + " without surface points";
  appendCard(out, "Cross-sections", groupedText(summary.crossSections), detail);
  appendCard(out, "Points in", groupedText(summary.pointsIn));
  appendCard(out, "Points out", groupedText(summary.pointsOut));
  appendCard(out, "Reduction", reductionText(summary.pointsIn, summary.pointsOut));
}

void appendDeviationCard(std::string &out, const ReportSummary &summary,
                         std::span<const SectionRow> rows, const std::vector<bool> &plotted) {
  std::string detail;
  // Three cases: a deviation large enough to show names the worst row and station; a deviation
  // that showsDeviation rejects gets the threshold sentence; none at all gets the last sentence.
  if (showsDeviation(summary)) {
    // worstRow indexes both rows and plotted, which has one flag per row.
    const SectionRow &worst = rows[summary.worstRow];
    detail += "in ";
    appendRowName(detail, worst, summary.worstRow, plotted[summary.worstRow]);
    detail += " at station ";
    appendFixed(detail, worst.figures.maxDeviationStation, figureDecimals);
  } else if (summary.hasDeviation) {
    detail += "no point strays by as much as 0.0005";
  } else {
    detail += "no point strays from the thinned profile";
  }
  appendCard(out, "Largest deviation", figureText(summary.largestDeviation), detail);
}

void appendRaisedCard(std::string &out, const ReportSummary &summary,
                      std::span<const SectionRow> rows, const std::vector<bool> &plotted) {
  std::string detail;
  // mostRaised and mostRaisedRow are only read when some lowest point rose.
  if (summary.bottomsRaised > 0) {
    detail += "most: ";
    appendFixed(detail, summary.mostRaised, figureDecimals);
    detail += " in ";
    appendRowName(detail, rows[summary.mostRaisedRow], summary.mostRaisedRow,
                  plotted[summary.mostRaisedRow]);
  } else {
    detail += "every lowest point survived";
  }
  appendCard(out, "Cross-sections whose lowest point rose", groupedText(summary.bottomsRaised),
             detail);
}

void appendSummary(std::string &out, const ReportRun &run, std::span<const SectionRow> rows,
                   const std::vector<bool> &plotted) {
  // The summary is recomputed from the rows here; nothing else on the page shares it.
  ReportSummary summary = summarize(rows);
  out += "<dl class=\"summary\">";
  appendCountCards(out, summary);
  // The beyond-limits card only appears when at least one acceptance limit was given.
  if (run.limits.any())
    appendCard(out, "Beyond limits", groupedText(summary.beyondLimits),
               summary.beyondLimits > 0 ? "listed first below" : "every cross-section within");
  appendDeviationCard(out, summary, rows, plotted);
  appendRaisedCard(out, summary, rows, plotted);
  appendCard(out, "Area between profiles", figureText(summary.totalArea),
             "all cross-sections, file units²");
  out += "</dl>\n";
}

// The head with the style, the title and what the run was.
void appendPageStart(std::string &html, const ReportRun &run) {
  // The plot's colours and rules stand with the drawing, which the browser page shows alone too.
  std::string style = composedSheet(reportPageStyle, {{"PLOT_COLOURS", plotColours},
                                                      {"PLOT_KEY", plotKeyStyle},
                                                      {"PLOT_STYLE", plotStyle},
                                                      {"MAP_STYLE", planMapStyle}});
  // The title's input name is escaped inside appendPageHead, and the composed sheet goes inline.
  appendPageHead(html, "Thinning report", run.inputName, style);
  html += "<h1>Thinning report</h1>\n<p class=\"run\">";
  // The input name and tolerance texts come from the command line, so each is escaped.
  appendEscaped(html, run.inputName);
  html += " thinned with distance tolerance ";
  appendEscaped(html, run.distanceText);
  html += " and slope tolerance ";
  appendEscaped(html, run.slopeText);
  const Limit &pointLimit = run.limits[LimitKind::points];
  // The fitting clause only appears when a points limit was given, quoting its text as given.
  if (pointLimit.given) {
    html += ", then fitted under ";
    appendEscaped(html, pointLimit.text);
    html += " points";
  }
  html += ". Stations, elevations, deviations and areas are in the file's units.</p>\n";
  // The limits statement gets its own paragraph after the run sentence.
  if (run.limits.any()) {
    html += "<p class=\"run\">";
    appendLimitsStatement(html, run.limits);
    html += "</p>\n";
  }
  // An incomplete run is flagged before any figures, since every count below covers only the
  // finished cross-sections.
  if (run.incomplete)
    html += "<p class=\"warning\">The run stopped before the end of the input: only the "
            "cross-sections finished until then are shown.</p>\n";
}

// Which of the cross-sections with surface points have a plot, and in what order.
void appendPlotCoverage(std::string &html, std::size_t withPoints, std::size_t plotCount,
                        bool limitsGiven) {
  // The ordering phrase is shared by both sentences below.
  std::string_view order =
      limitsGiven ? ", those beyond a limit first, then by largest deviation" : ", worst first";
  // With 12 sections with points and 12 plots the short sentence is used; with 12 and 5 the text
  // reads "the 5 … ; 7 more are not plotted". The subtraction relies on plotCount not exceeding
  // withPoints.
  if (plotCount == withPoints) {
    html += "The plots below show every cross-section with surface points";
    html += order;
    html += '.';
    return;
  }
  html += "The plots below show the ";
  appendGroupedCount(html, plotCount);
  html += limitsGiven ? " worst cross-sections" : " cross-sections with the largest deviations";
  html += order;
  html += "; ";
  appendGroupedCount(html, withPoints - plotCount);
  html += withPoints - plotCount == 1 ? " more is" : " more are";
  html += " not plotted but listed in the table at the end.";
}

void appendNote(std::string &html, std::span<const SectionRow> rows, std::size_t plotCount,
                bool limitsGiven) {
  // Only cross-sections with surface points can have a plot, so the coverage sentence counts just
  // these.
  std::size_t withPoints = 0;
  for (const SectionRow &row : rows)
    if (row.figures.points > 0)
      ++withPoints;
  html += "<p class=\"note\">Station is the distance in plan along the surveyed ground line; a "
          "point's deviation is its vertical distance from the thinned profile (the surviving "
          "points joined by straight lines); the area lies between the two profiles. ";
  appendPlotCoverage(html, withPoints, plotCount, limitsGiven);
  // Sections without points get their own sentence, singular or plural.
  if (withPoints < rows.size()) {
    html += ' ';
    appendGroupedCount(html, rows.size() - withPoints);
    html += rows.size() - withPoints == 1 ? " cross-section has" : " cross-sections have";
    html += " no surface points and no plot.";
  }
  html += "</p>\n";
}

// The page shows the text table's columns, and has room for the station of the largest
// deviation too.
bool isShownOnPage(const ReportColumn &column, const AcceptanceLimits &limits) {
  // A csvOnly column is added to those isShownForReading accepts.
  return column.shown == ReportColumn::Shown::csvOnly || isShownForReading(column, limits);
}

// A row of the table, which the map's lines lead to; rows beyond a limit are highlighted.
void appendTableRow(std::string &out, std::span<const ReportColumn *const> columns,
                    const SectionRow &row, std::size_t index, bool plotted) {
  // The "row-" anchor uses the same index-plus-one number as the map's links to table rows.
  out += "<tr id=\"row-";
  appendCount(out, index + 1);
  // Rows past any limit get the "beyond" class.
  out += row.beyond != 0 ? "\" class=\"beyond\">" : "\">";
  std::string cell;
  for (const ReportColumn *column : columns) {
    out += column->text ? "<td class=\"text\">" : "<td>";
    // The first column always holds the name, linked when plotted; other cells are formatted for
    // reading into a reused buffer, then escaped whole.
    if (column == columns.front()) {
      appendRowName(out, row, index, plotted);
    } else {
      cell.clear();
      column->append(cell, row, CellStyle::reading);
      appendEscaped(out, cell);
    }
    out += "</td>";
  }
  out += "</tr>\n";
}

// The table of every cross-section, in file order, one row at a time.
void writeRowTable(const ReportRun &run, std::span<const SectionRow> rows,
                   const std::vector<bool> &plotted, LineWriter &out) {
  // The columns are chosen once, so the header and every row use the same list and stay aligned.
  std::vector<const ReportColumn *> columns;
  for (const ReportColumn &column : reportColumns())
    if (isShownOnPage(column, run.limits))
      columns.push_back(&column);
  std::string html = "<h2 id=\"table\">All cross-sections, in file order</h2>\n"
                     "<table class=\"all\"><thead><tr>";
  // A text column's header is aligned like its cells.
  for (const ReportColumn *column : columns) {
    html += column->text ? "<th class=\"text\">" : "<th>";
    html += column->header;
    html += "</th>";
  }
  html += "</tr></thead><tbody>\n";
  // The header is written before any row, then each row goes out alone through the reused string.
  out.write(html);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    html.clear();
    appendTableRow(html, columns, rows[i], i, plotted[i]);
    out.write(html);
  }
  // This also closes body and html, so the table must be the last part of the page.
  out.write("</tbody></table>\n</body>\n</html>\n");
}
} // namespace

void writePage(const ReportRun &run, std::span<const SectionRow> rows,
               std::span<const SectionPlot> plots, LineWriter &out) {
  std::string html;
  // The head and run paragraphs are written even when there are no rows.
  appendPageStart(html, run);
  // No rows: a short message closes the page, with no summary, map, figures or table.
  if (rows.empty()) {
    html += "<p class=\"empty\">No cross-sections were found in this file.</p>\n</body>\n"
            "</html>\n";
    out.write(html);
    return;
  }
  // Each plot's row must index into rows; these flags decide which names link to figures.
  std::vector<bool> plotted(rows.size(), false);
  for (const SectionPlot &plot : plots)
    plotted[plot.row] = true;
  appendSummary(html, run, rows, plotted);
  appendNote(html, rows, plots.size(), run.limits.any());
  // Head, summary and note go out together before the map.
  out.write(html);
  html.clear();
  // Each row links to its table row unless it has a plot, in which case it links to the figure.
  std::vector<MapLink> links(rows.size(), MapLink::row);
  for (const SectionPlot &plot : plots)
    links[plot.row] = MapLink::plot;
  appendPlanMap(html, "Map of the cross-sections", rows, run.limits, links);
  out.write(html);

  // Ranks count from 1 in the order of plots, worst first.
  std::size_t rank = 0;
  for (const SectionPlot &plot : plots) {
    html.clear();
    appendFigure(html, ++rank, rows[plot.row], plot, run.limits[LimitKind::deviation]);
    out.write(html);
  }
  // The table comes last because it closes the document.
  writeRowTable(run, rows, plotted, out);
}
