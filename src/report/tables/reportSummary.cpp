// Totals over the rows of a report.
#include "reportSummary.h"

#include "reportFormat.h"

#include <string>

ReportSummary summarize(std::span<const SectionRow> rows) {
  ReportSummary summary;
  summary.crossSections = rows.size();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SectionRow &row = rows[i];
    summary.pointsIn += pointsIn(row);
    summary.pointsOut += pointsOut(row);
    if (row.figures.points == 0)
      ++summary.withoutPoints;
    // The test is strictly greater, starting from 0. So the first of equal deviations wins, and a
    // row at 0 or at NaN never sets hasDeviation.
    if (row.figures.maxDeviation > summary.largestDeviation) {
      summary.hasDeviation = true;
      summary.largestDeviation = row.figures.maxDeviation;
      summary.worstRow = i;
    }
    // Only a positive change counts as a raised bottom.
    if (row.figures.lowestChange > 0.0) {
      ++summary.bottomsRaised;
      if (row.figures.lowestChange > summary.mostRaised) {
        summary.mostRaised = row.figures.lowestChange;
        summary.mostRaisedRow = i;
      }
    }
    summary.totalArea += row.figures.area;
    if (row.beyond != 0)
      ++summary.beyondLimits;
  }
  return summary;
}

bool showsDeviation(const ReportSummary &summary) {
  if (!summary.hasDeviation)
    return false;
  std::string text;
  appendFixed(text, summary.largestDeviation, figureDecimals);
  // Any character other than '0' and '.' means the value shows as more than zero: 0.0004 gives
  // "0.000" and false, while 0.002 gives "0.002" and true.
  return text.find_first_not_of("0.") != std::string::npos;
}
