// The sweep's table for standard output and its CSV: one row per pair of tolerances, with the
// same columns in both; the text table ends with the recommendation.
#pragma once

#include "LineWriter.h"
#include "sweepResult.h"

#include <string>

// One aligned row per pair, in the order of the lists (distance by distance), then the line
// that recommendationLine gives.
void writeSweepTable(const SweepResult &result, const SweepRun &run, LineWriter &out);

// "Recommended: distance D, slope S (R% fewer points; every cross-section within the limits)",
// or why there is no recommendation: no limit given, a run that stopped early, or no pair within
// the limits, then followed by what appendClosestPair says of the closest pair.
std::string recommendationLine(const SweepResult &result, const SweepRun &run);

// " Closest: distance D, slope S (R% fewer points; beyond --max-deviation in 3 cross-sections,
// --max-points in 1)." naming every limit that the pair breaks.
void appendClosestPair(std::string &out, const PairFigures &pair);

// "deviation 3, points 1": the cross-sections beyond each limit that the pair breaks.
void appendLimitCounts(std::string &out, const PairFigures &pair);

// The header row and one row per pair, as RFC 4180 CSV: figures in their shortest decimal form
// that reads back as the same double, and last the column "recommended", "yes" on the
// recommended pair's row and empty on the others.
void writeSweepCsv(const SweepResult &result, LineWriter &out);
