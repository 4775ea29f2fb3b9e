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
// or why there is no recommendation: no limit given, no pair within the limits, or a run that
// stopped early.
std::string recommendationLine(const SweepResult &result, const SweepRun &run);

// The header row and one row per pair, as RFC 4180 CSV: figures in their shortest decimal form
// that reads back as the same double.
void writeSweepCsv(const SweepResult &result, LineWriter &out);
