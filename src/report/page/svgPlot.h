// The plot of one cross-section as inline SVG: its original points (kept, and removed when they
// fit, told apart from those removed to fit under the point limit), the thinned profile, the
// vertices, the lowest points and the largest deviation, over a grid of station and elevation ticks
// at a stated vertical exaggeration; under it, on the same stations, a strip of the removed points'
// deviations with the deviation limit.
#pragma once

#include "plotData.h"
#include "reportData.h"

// plotColours, the plot's colours as custom properties of the root (plotColours.css), and
// plotStyle, the rules that draw its parts with them (plotStyle.css): the report page's style
// holds both.
#include "plotColours.h"
#include "plotStyle.h"

#include <cstddef>
#include <string>
#include <string_view>

// Above this many drawn points the original points are drawn as small squares, and the removed
// ones only in the deviation strip: on the profile they would merge with the kept ones.
inline constexpr std::size_t denseMarkers = 300;

// Whether the profile plot draws the removed points.
bool drawsRemovedPoints(const SectionPlot &plot);
// Whether it draws points removed to fit under the point limit, as crosses.
bool drawsPointsRemovedToFit(const SectionPlot &plot);

// False when the cross-section's coordinates are too large to be scaled onto a plot.
bool isDrawable(const SectionRow &row, const SectionPlot &plot);

// Appends the <svg> element of a drawable cross-section; its name and the limit's text are
// escaped. `deviationLimit` is drawn in the strip when it is given.
void appendSvg(std::string &out, const SectionRow &row, const SectionPlot &plot,
               const Limit &deviationLimit);

// appendSvg's element with that style inside it, to be shown alone, as an image.
void appendStandaloneSvg(std::string &out, const SectionRow &row, const SectionPlot &plot,
                         const Limit &deviationLimit);
