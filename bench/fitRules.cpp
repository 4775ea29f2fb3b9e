// fitRules compares the ways the point-limit fit may judge a point's removal, by the report's
// figures: every cross-section of the files is thinned by a tolerance pair and fitted under N
// points by each FitRule. For contrast it also finds what a user without the limit would do:
// raise the distance tolerance alone, or the slope alone, until thinning by itself brings every
// cross-section within max(N, vertices + 2) points.
//
//   fitRules N DISTANCE SLOPE FILE...
//
// Per row: the points written, the mean and the largest of the cross-sections' max deviations,
// their mean area between the original and the thinned profile, and how many keep more than N.

#include "coLocationFilter.h"
#include "filterLines.h"
#include "pointLimitFit.h"
#include "profileFigures.h"
#include "reportData.h"
#include "slopeFilter.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {
using SurfaceList = RWTIsvDlist<ptIn3space>;

struct CrossSection {
  std::vector<SurfaceSample> points;
  std::vector<double> stations;
  std::size_t unreadableLines = 0;
  std::size_t vertices = 0;
};

struct Tolerances {
  VelDouble distance;
  VelDouble slope;
  std::string distanceText;
  std::string slopeText;
};

// The report's figures summed over the cross-sections.
struct Totals {
  std::size_t pointsOut = 0;
  double deviationSum = 0.0;
  double largestDeviation = 0.0;
  double areaSum = 0.0;
  std::size_t overLimit = 0;
};

// The values a user would try, in order, when raising a tolerance.
constexpr std::string_view distanceLadder[] = {
    "1",   "1.5", "2",   "3",   "5",   "7.5", "10",   "15",   "20",   "30",   "50",  "75",
    "100", "150", "200", "300", "500", "750", "1000", "1500", "2000", "3000", "5000"};
constexpr std::string_view slopeLadder[] = {
    "0.0005", "0.001", "0.002", "0.005", "0.01", "0.02", "0.05", "0.1", "0.2", "0.5",
    "1",      "2",     "5",     "10",    "20",   "50",   "100",  "200", "500", "1000"};

// The cross-sections that make a row of the report, with their valid surface points.
bool readCrossSections(const char *path, std::vector<CrossSection> &into) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return false;
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  SectionObserver observer;
  observer.crossSection = [&into](const FinishedCrossSection &finished) {
    if (!makesRow(finished))
      return Reading::goOn;
    CrossSection crossSection;
    crossSection.points.assign(finished.points.begin(), finished.points.end());
    computeStations(crossSection.points, crossSection.stations);
    crossSection.unreadableLines = finished.unreadableLines;
    crossSection.vertices = static_cast<std::size_t>(
        std::count_if(crossSection.points.begin(), crossSection.points.end(),
                      [](const SurfaceSample &point) { return point.vertex; }));
    into.push_back(std::move(crossSection));
    return Reading::goOn;
  };
  LineReader in(text);
  LineWriter out = LineWriter::discarding();
  std::ostringstream diagnostics;
  return filterLines(in, out, ThinningRules{}, diagnostics, &observer) == RunStatus::complete;
}

// The records the reader builds from these points, each point's place as its line start.
void records(const CrossSection &crossSection, SurfaceList &list) {
  list.clear();
  for (std::size_t i = 0; i < crossSection.points.size(); ++i) {
    const SurfaceSample &point = crossSection.points[i];
    ptIn3space record;
    record.x = point.x;
    record.y = point.y;
    record.z = point.z;
    record.valid = 1;
    record.vertex = point.vertex ? 1 : 0;
    record.lineStart = static_cast<std::uint32_t>(i);
    list.append(record);
  }
}

void thin(SurfaceList &list, const Tolerances &tolerances) {
  if (list.isEmpty())
    return;
  coLocationFilter(list, tolerances.distance);
  slopeFilter(list, tolerances.slope);
}

std::size_t limitFor(const CrossSection &crossSection, std::size_t maxPoints) {
  return std::max(maxPoints, crossSection.vertices + 2);
}

void note(Totals &totals, CrossSection &crossSection, const SurfaceList &list,
          std::size_t maxPoints) {
  for (SurfaceSample &point : crossSection.points)
    point.kept = false;
  list.forEach([&](const ptIn3space &point) { crossSection.points[point.lineStart].kept = true; });
  ProfileFigures figures = measureProfile(crossSection.points, crossSection.stations);
  totals.pointsOut += list.entries() + crossSection.unreadableLines;
  totals.deviationSum += figures.maxDeviation;
  totals.largestDeviation = std::max(totals.largestDeviation, figures.maxDeviation);
  totals.areaSum += figures.area;
  if (list.entries() > maxPoints)
    ++totals.overLimit;
}

// Thinned by `tolerances`, then fitted under `maxPoints` by `rule` as the reader fits.
Totals fitted(std::vector<CrossSection> &crossSections, const Tolerances &tolerances,
              std::size_t maxPoints, FitRule rule) {
  Totals totals;
  PointLimitFit fit;
  SurfaceList list;
  for (CrossSection &crossSection : crossSections) {
    records(crossSection, list);
    bool fitting = list.entries() > maxPoints;
    if (fitting)
      fit.rememberProfile(list);
    thin(list, tolerances);
    if (fitting && list.entries() > maxPoints)
      fit.fit(list, maxPoints, rule);
    note(totals, crossSection, list, maxPoints);
  }
  return totals;
}

Totals thinnedAlone(std::vector<CrossSection> &crossSections, const Tolerances &tolerances,
                    std::size_t maxPoints) {
  Totals totals;
  SurfaceList list;
  for (CrossSection &crossSection : crossSections) {
    records(crossSection, list);
    thin(list, tolerances);
    note(totals, crossSection, list, maxPoints);
  }
  return totals;
}

bool allWithinLimit(const std::vector<CrossSection> &crossSections, const Tolerances &tolerances,
                    std::size_t maxPoints) {
  SurfaceList list;
  for (const CrossSection &crossSection : crossSections) {
    records(crossSection, list);
    thin(list, tolerances);
    if (list.entries() > limitFor(crossSection, maxPoints))
      return false;
  }
  return true;
}

// The tolerances themselves when they thin every cross-section within the limit; otherwise the
// first value of `ladder` above the current one that, put in place of the tolerance that `value`
// and `text` name, does.
std::optional<Tolerances> raised(const std::vector<CrossSection> &crossSections,
                                 Tolerances tolerances, std::size_t maxPoints,
                                 std::span<const std::string_view> ladder,
                                 VelDouble Tolerances::*value, std::string Tolerances::*text) {
  if (allWithinLimit(crossSections, tolerances, maxPoints))
    return tolerances;
  double current = tolerances.*value;
  for (std::string_view step : ladder) {
    VelDouble candidate(step);
    if (candidate <= current)
      continue;
    tolerances.*value = candidate;
    tolerances.*text = step;
    if (allWithinLimit(crossSections, tolerances, maxPoints))
      return tolerances;
  }
  return std::nullopt;
}

// How many points the tolerances leave in each cross-section, to tell which limit about a
// third of them exceed.
std::size_t limitAThirdExceed(const std::vector<CrossSection> &crossSections,
                              const Tolerances &tolerances) {
  std::vector<std::size_t> counts;
  SurfaceList list;
  for (const CrossSection &crossSection : crossSections) {
    records(crossSection, list);
    thin(list, tolerances);
    counts.push_back(list.entries());
  }
  if (counts.empty())
    return 0;
  auto rank = counts.begin() + static_cast<std::ptrdiff_t>(counts.size() * 2 / 3);
  std::nth_element(counts.begin(), rank, counts.end());
  return *rank;
}

void printRow(std::string_view what, const Totals &totals, std::size_t crossSections) {
  double n = crossSections == 0 ? 1.0 : static_cast<double>(crossSections);
  std::printf("%-40.*s %10zu %12.4f %12.4f %12.3f %7zu\n", static_cast<int>(what.size()),
              what.data(), totals.pointsOut, totals.deviationSum / n, totals.largestDeviation,
              totals.areaSum / n, totals.overLimit);
}

std::string pairText(const Tolerances &tolerances) {
  return "(" + tolerances.distanceText + ", " + tolerances.slopeText + ")";
}

void printRaised(std::string_view what, std::vector<CrossSection> &crossSections,
                 const std::optional<Tolerances> &tolerances, std::size_t maxPoints) {
  if (!tolerances) {
    std::printf("%-40.*s none on the list suffices\n", static_cast<int>(what.size()), what.data());
    return;
  }
  std::string label = std::string(what) + " " + pairText(*tolerances);
  printRow(label, thinnedAlone(crossSections, *tolerances, maxPoints), crossSections.size());
}

bool readTolerance(const char *argument, VelDouble &value, std::string &text) {
  text = argument;
  return value.set(text) == 0;
}

bool readLimit(std::string_view argument, std::size_t &limit) {
  auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), limit);
  return error == std::errc() && end == argument.data() + argument.size() && limit >= 2;
}

int usage() {
  std::fprintf(stderr, "usage: fitRules N DISTANCE SLOPE FILE...\n");
  return 2;
}

void compare(std::vector<CrossSection> &crossSections, const Tolerances &tolerances,
             std::size_t maxPoints) {
  std::size_t pointsIn = 0;
  for (const CrossSection &crossSection : crossSections)
    pointsIn += crossSection.points.size() + crossSection.unreadableLines;
  Totals alone = thinnedAlone(crossSections, tolerances, maxPoints);
  std::printf("%zu cross-sections, %zu points in; N %zu, tolerances %s; after them %zu over N, "
              "and a third keep more than %zu\n\n",
              crossSections.size(), pointsIn, maxPoints, pairText(tolerances).c_str(),
              alone.overLimit, limitAThirdExceed(crossSections, tolerances));
  std::printf("%-40s %10s %12s %12s %12s %7s\n", "", "points out", "mean max dev", "largest dev",
              "mean area", "over N");
  printRow("tolerances alone, no limit", alone, crossSections.size());
  constexpr std::pair<FitRule, std::string_view> rules[] = {
      {FitRule::effectiveArea, "fit by effectiveArea"},
      {FitRule::verticalOffset, "fit by verticalOffset"},
      {FitRule::carriedOffset, "fit by carriedOffset"}};
  for (const auto &rule : rules)
    printRow(rule.second, fitted(crossSections, tolerances, maxPoints, rule.first),
             crossSections.size());
  printRaised("distance raised alone", crossSections,
              raised(crossSections, tolerances, maxPoints, distanceLadder, &Tolerances::distance,
                     &Tolerances::distanceText),
              maxPoints);
  printRaised("slope raised alone", crossSections,
              raised(crossSections, tolerances, maxPoints, slopeLadder, &Tolerances::slope,
                     &Tolerances::slopeText),
              maxPoints);
}
} // namespace

int main(int argc, char **argv) {
  std::size_t maxPoints = 0;
  Tolerances tolerances;
  if (argc < 5 || !readLimit(argv[1], maxPoints) ||
      !readTolerance(argv[2], tolerances.distance, tolerances.distanceText) ||
      !readTolerance(argv[3], tolerances.slope, tolerances.slopeText))
    return usage();
  std::vector<CrossSection> crossSections;
  for (int i = 4; i < argc; ++i) {
    if (!readCrossSections(argv[i], crossSections)) {
      std::fprintf(stderr, "fitRules: cannot read %s\n", argv[i]);
      return 1;
    }
  }
  compare(crossSections, tolerances, maxPoints);
  return 0;
}
