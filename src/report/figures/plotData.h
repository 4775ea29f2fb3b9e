// What the plot of one cross-section draws, bounded however many points the cross-section has,
// and the bounded choice of the cross-sections worst enough to be plotted.
#pragma once

#include "profileFigures.h"
#include "sectionObserver.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

struct PlotPoint {
  double station;
  double z;
  bool kept;                 // survived thinning: always so on the profile and the vertices
  bool removedToFit = false; // survived the tolerances, removed to fit under the point limit
};

// A removed point's deviation from the thinned profile, at its station; survivors deviate by 0.
struct DeviationBar {
  double station;
  double deviation;
};

// More points than these are reduced per station bin before they are kept for a plot; a plot
// about a thousand pixels wide shows no difference.
inline constexpr std::size_t maxMarkers = 2000;  // original points: lowest and highest per bin
inline constexpr std::size_t maxProfile = 2000;  // thinned profile: first, lowest, highest, last
inline constexpr std::size_t maxVertices = 1000; // vertices: lowest and highest per bin
inline constexpr std::size_t maxBars = 2000;     // removed points: the largest deviation per bin

struct SectionPlot {
  std::size_t row = 0;             // the cross-section's row in the report, in file order
  double severity = 0.0;           // its largest deviation; -1 when that is not a number
  bool beyond = false;             // beyond an acceptance limit: ranked before all others
  std::vector<PlotPoint> markers;  // original points drawn
  std::vector<PlotPoint> profile;  // thinned profile drawn
  std::vector<PlotPoint> vertices; // vertices drawn
  std::vector<DeviationBar> bars;  // deviations of removed points drawn, in station order
  std::size_t removed = 0;         // removed points in all, those removed to fit too
  double zMin = 0.0;               // elevation range of all original points
  double zMax = 0.0;
  // From all points, not only those drawn: the lowest original point (a survivor among equally
  // low ones, so that it is the lowest survivor too whenever that one is as low) and the lowest
  // survivor (the first among equals); empty without points or survivors.
  std::optional<PlotPoint> lowest;
  std::optional<PlotPoint> lowestKept;
};

// Fills `plot` (its vectors are reused) from a cross-section's points, their deviations
// (measureProfile) and its figures.
void fillPlot(std::span<const SurfaceSample> points, std::span<const double> stations,
              std::span<const double> deviations, const ProfileFigures &figures, SectionPlot &plot);

// The worst cross-sections seen so far, at most `capacity` of them, as a heap whose front is the
// least bad: those beyond an acceptance limit first, then by largest deviation. Ties go to the
// earlier cross-section.
struct WorstPlots {
  std::size_t capacity = 200;
  std::vector<SectionPlot> heap;
};

// How bad a cross-section is for plotting: its largest deviation, or -1 when that is not a
// number.
double plotSeverity(double maxDeviation);

// True when a cross-section of this standing and row would be among the plotted ones.
bool isAmongWorst(const WorstPlots &worst, bool beyond, double severity, std::size_t row);

// Where a plot stands among others: beyond an acceptance limit, its severity, its row.
struct PlotStanding {
  bool beyond = false;
  double severity = 0.0;
  std::size_t row = 0;
};

// The least bad of `worst` when it is full: a cross-section after all of its rows can only be
// among the worst if it is worse than this. Nothing while there is room.
std::optional<PlotStanding> leastBadWhenFull(const WorstPlots &worst);

// Whether a cross-section of this standing, after the row of `bar`, is worse than `bar`.
bool beats(bool beyond, double severity, const PlotStanding &bar);

// Adds `plot` (isAmongWorst must have said so). `plot` receives the plot it displaces, or
// an empty one, so that its storage is used again.
void addToWorst(WorstPlots &worst, SectionPlot &plot);

// The chosen plots, worst first; `worst` is left empty.
std::vector<SectionPlot> worstFirst(WorstPlots &worst);
