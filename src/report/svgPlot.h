// The plot of one cross-section as inline SVG: its original points (kept or removed), the thinned
// profile, the vertices, the lowest points and the largest deviation, over a grid of station and
// elevation ticks at a stated vertical exaggeration.
#pragma once

#include "plotData.h"
#include "reportData.h"

#include <string>

// False when the cross-section's coordinates are too large to be scaled onto a plot.
bool isDrawable(const SectionRow &row, const SectionPlot &plot);

// Appends the <svg> element of a drawable cross-section; its name is escaped.
void appendSvg(std::string &out, const SectionRow &row, const SectionPlot &plot);
