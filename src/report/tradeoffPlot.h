// The sweep's trade-off plot as inline SVG: what each pair of tolerances removes against the
// largest deviation it leaves, the pairs that break a limit told apart, the Pareto front joined
// and labelled, the recommended pair ringed and the deviation limit dashed.
#pragma once

#include "sweepResult.h"

#include <cstddef>
#include <string>

// What the plot left out.
struct TradeoffPlot {
  bool drawn = false;         // none when no deviation can be drawn
  std::size_t notPlotted = 0; // pairs whose largest deviation is not finite
  std::size_t unlabelled = 0; // points of the front without a label, for want of room
};

// Appends the <svg> element unless no pair can be drawn; the tolerance and limit texts in its
// labels are escaped.
TradeoffPlot appendTradeoffPlot(std::string &out, const SweepRun &run, const SweepResult &result);
