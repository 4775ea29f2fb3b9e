// The sweep's trade-off plot as inline SVG: what each pair of tolerances removes against the
// largest deviation it leaves, the pairs that break a limit told apart (those with only too many
// points apart again), the Pareto front joined and labelled, the recommended pair ringed and the
// deviation limit dashed. The deviation axis reaches three times the deviation limit, or
// without one the 95th percentile of the pairs' largest deviations; pairs further out are drawn
// at its end and marked.
#pragma once

#include "sweepResult.h"

#include <cstddef>
#include <string>

// What the plot left out.
struct TradeoffPlot {
  bool drawn = false;         // none when no deviation can be drawn
  std::size_t notPlotted = 0; // pairs whose largest deviation is not finite
  std::size_t unlabelled = 0; // points of the front without a label, for want of room
  std::size_t atEdge = 0;     // pairs beyond the end of the deviation axis, drawn at it
  double axisEnd = 0.0;       // the largest deviation the axis shows in place
  double edgeMost = 0.0;      // the largest deviation drawn at the end
};

// Appends the <svg> element unless no pair can be drawn; the tolerance and limit texts in its
// labels are escaped.
TradeoffPlot appendTradeoffPlot(std::string &out, const SweepRun &run, const SweepResult &result);
