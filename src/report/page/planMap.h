// The map of the reach on the report's pages: every cross-section's plan line drawn to scale
// in one inline SVG, north up, coloured by its max deviation, with a scale bar, a north arrow,
// labels on the worst and a key. What is drawn is simplified to the map's resolution; the
// figures are not.
#pragma once

#include "acceptanceLimits.h"
#include "reportData.h"

// planMapStyle, the rules the map and its key are styled with (mapStyle.css), for the style
// sheet of a page that sets --ink, --rule and --limit.
#include "planMapStyle.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Where the map is drawn in its view box: the drawing area inside a margin, at most as tall as
// `maxDrawHeight` and at least as tall as `minDrawHeight`, and below it a strip for the scale
// bar and the north arrow. Coordinates are rounded to a tenth of a view-box pixel, and a point
// closer than half a pixel to the previous one drawn is left out.
namespace mapLayout {
inline constexpr double viewWidth = 960;
inline constexpr double margin = 20;
inline constexpr double drawWidth = viewWidth - 2 * margin;
inline constexpr double maxDrawHeight = 480;
inline constexpr double minDrawHeight = 60;
inline constexpr double footHeight = 48;
inline constexpr long long tenthsApart = 5; // half a pixel, in tenths
inline constexpr std::size_t labelled = 5;  // the worst cross-sections named on the map
} // namespace mapLayout

// Where a cross-section's line leads: to its plot (#xs-N), to its row of the table (#row-N), or
// nowhere; N counts the rows from 1.
enum class MapLink : unsigned char { none, plot, row };

// The colour bins of max deviation: `count` (1 to 6) bins of `step` from 0, the last ending at
// `top`; a bin holds the deviations above its lower edge up to its upper one, the first 0 too.
struct DeviationBins {
  double step = 0.001;
  std::size_t count = 1;
  double top = 0.001;
};

// The bins of a map: up to the deviation limit when one is given, else up to the largest max
// deviation of the rows drawn in the bins' colours (those within the limits); the step is the
// smallest of 1, 2 or 5 times a power of ten, 0.001 or more, that needs at most six bins.
DeviationBins deviationBins(std::span<const SectionRow> rows, const AcceptanceLimits &limits);
// The bin of a max deviation that is a number.
std::size_t binOf(const DeviationBins &bins, double deviation);

// The longest length of 1, 2 or 5 times a power of ten that is at most `most` (> 0).
double roundLength(double most);

// Appends the map of `rows` under `heading` (HTML, not escaped) with its key and notes, or
// nothing when no row lies anywhere in plan. `links` holds one entry per row, or none for a map
// without links. Every name is escaped.
void appendPlanMap(std::string &out, std::string_view heading, std::span<const SectionRow> rows,
                   const AcceptanceLimits &limits, std::span<const MapLink> links);
