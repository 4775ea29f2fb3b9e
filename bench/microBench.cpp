// Micro-benchmarks of the per-point work: parsing a surface point line, vertex marking, the two
// thinning filters and the point-limit fit, each over a smooth profile of 10^3 to 10^6 points at
// 1 m spacing. Points per second should stay flat as the profile grows: every step is linear but
// the fit, whose heap makes it O(n log n).
#include "coLocationFilter.h"
#include "pointLimitFit.h"
#include "pointRecords.h"
#include "setVertices.h"
#include "slopeFilter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Lines like a LiDAR export: eastings, northings and elevations over gentle terrain with a
// channel and a little noise.
std::vector<std::string> profileLines(std::size_t n) {
  std::vector<std::string> lines;
  lines.reserve(n);
  std::uint64_t state = 12345;
  for (std::size_t i = 0; i < n; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    double noise = static_cast<double>(state >> 40) / 16777216.0 * 0.04 - 0.02;
    double t = static_cast<double>(i);
    double z = 100.0 + 0.002 * t + 2.0 * std::sin(t / 150.0) + noise;
    char line[96];
    std::snprintf(line, sizeof line, "    %.2f, %.2f, %.2f", 493000.0 + 0.94 * t,
                  4009000.0 + 0.34 * t, z);
    lines.emplace_back(line);
  }
  return lines;
}

// Each record's line start is its place, which orders the records as the reader's are ordered.
void buildSurface(const std::vector<std::string> &lines, RWTIsvDlist<ptIn3space> &surface) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ptIn3space point(lines[i]);
    point.lineStart = static_cast<std::uint32_t>(i);
    surface.append(point);
  }
}

void setPointsPerSecond(benchmark::State &state) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void pointParsing(benchmark::State &state) {
  auto lines = profileLines(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    for (const std::string &line : lines) {
      ptIn3space point(line);
      benchmark::DoNotOptimize(point.z);
    }
  }
  setPointsPerSecond(state);
}

void vertexMarking(benchmark::State &state) {
  auto lines = profileLines(static_cast<std::size_t>(state.range(0)));
  RWTIsvDlist<ptIn3space> surface;
  buildSurface(lines, surface);
  std::ostringstream diagnostics;
  for (auto _ : state) {
    RWTIsvDlist<ptIn2space> cut;
    for (std::size_t at :
         {std::size_t{0}, lines.size() / 3, lines.size() * 2 / 3, lines.size() - 1})
      cut.append(ptIn2space(lines[at]));
    setVertices(surface, cut, diagnostics);
  }
  setPointsPerSecond(state);
}

template <void (*filter)(RWTIsvDlist<ptIn3space> &, VelDouble)>
void thinning(benchmark::State &state, double tolerance) {
  auto lines = profileLines(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    RWTIsvDlist<ptIn3space> surface;
    buildSurface(lines, surface);
    state.ResumeTiming();
    filter(surface, VelDouble(tolerance, -1));
    state.PauseTiming();
    surface.clear();
    state.ResumeTiming();
  }
  setPointsPerSecond(state);
}

void coLocation(benchmark::State &state) {
  thinning<coLocationFilter>(state, 10.0);
}
void slope(benchmark::State &state) {
  thinning<slopeFilter>(state, 0.0005);
}

// The whole profile fitted under a tenth of its points, as if the tolerances had kept them all.
void pointLimitFit(benchmark::State &state) {
  auto lines = profileLines(static_cast<std::size_t>(state.range(0)));
  PointLimitFit fit;
  for (auto _ : state) {
    state.PauseTiming();
    RWTIsvDlist<ptIn3space> surface;
    buildSurface(lines, surface);
    state.ResumeTiming();
    fit.rememberProfile(surface);
    benchmark::DoNotOptimize(fit.fit(surface, lines.size() / 10));
    state.PauseTiming();
    surface.clear();
    state.ResumeTiming();
  }
  setPointsPerSecond(state);
}
} // namespace

BENCHMARK(pointParsing)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(vertexMarking)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(coLocation)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(slope)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(pointLimitFit)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK_MAIN();
