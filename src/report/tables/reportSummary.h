// The figures of a whole report: totals over all rows and where the worst deviation is.
#pragma once

#include "reportData.h"

#include <cstddef>
#include <span>

struct ReportSummary {
  std::size_t crossSections = 0;
  std::size_t pointsIn = 0;
  std::size_t pointsOut = 0;
  std::size_t withoutPoints = 0; // rows without valid surface points: no plot
  // The row with the largest deviation (the first of equals); none when every deviation is 0.
  bool hasDeviation = false;
  std::size_t worstRow = 0;
  double largestDeviation = 0.0;
  // Rows whose lowest point did not survive, and the one whose bottom rose most.
  std::size_t bottomsRaised = 0;
  std::size_t mostRaisedRow = 0;
  double mostRaised = 0.0;
  double totalArea = 0.0;
  std::size_t beyondLimits = 0; // rows beyond an acceptance limit
};

ReportSummary summarize(std::span<const SectionRow> rows);

// Whether the largest deviation shows as more than zero with figureDecimals decimals: only then
// is the cross-section where it lies worth naming.
bool showsDeviation(const ReportSummary &summary);

// Decimals of deviations, areas and elevation changes in the table and on the page.
inline constexpr int figureDecimals = 3;
