// One input run through the one-thread filter and through the chunked filter under the same
// conditions (a read error at a chosen byte, an output that fills up after a chosen byte), so
// that tests and the fuzzer can ask for the same outcome from both; and the report's figures
// collected by one observer on one thread and by the report's observers on the chunks.
#pragma once

#include "LineReader.h"
#include "LineWriter.h"
#include "chunkedFilter.h"
#include "filterLines.h"
#include "reportData.h"
#include "reportObservers.h"

#include <algorithm>
#include <cstddef>
#include <ios>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct RunConditions {
  std::size_t readErrorAt = std::string_view::npos; // the input fails after this many bytes
  std::size_t largestRead = std::string_view::npos; // bytes one read gives at most
  std::size_t writerCapacity = 64;                  // of the output's buffer
  std::size_t writeLimit = std::string::npos;       // the output takes no more than this
};

struct RunResult {
  RunStatus status;
  std::string output;
  std::string diagnostics;
  std::string overLimit; // the message naming the cross-sections over the point limit
  bool operator==(const RunResult &) const = default;
};

inline std::ostream &operator<<(std::ostream &os, const RunResult &result) {
  return os << "status " << static_cast<int>(result.status) << "\n--- output ---\n"
            << result.output << "--- diagnostics ---\n"
            << result.diagnostics << "--- over the limit ---\n"
            << result.overLimit;
}

// Reads `input` as the conditions say; the returned source keeps its own position.
inline BlockSource memorySource(std::string_view input, const RunConditions &conditions) {
  auto position = std::make_shared<std::size_t>(0);
  return [input, conditions, position](char *buffer, std::size_t size) -> std::ptrdiff_t {
    std::size_t end = std::min(input.size(), conditions.readErrorAt);
    if (*position == end)
      return end == input.size() ? 0 : -1;
    std::size_t n = std::min({size, end - *position, conditions.largestRead});
    input.copy(buffer, n, *position);
    *position += n;
    return static_cast<std::ptrdiff_t>(n);
  };
}

template <class Filter> RunResult runWith(const RunConditions &conditions, Filter &&filter) {
  RunResult result{RunStatus::complete, {}, {}, {}};
  std::ostringstream diagnostics;
  {
    LineWriter out =
        LineWriter::limited(result.output, conditions.writerCapacity, conditions.writeLimit);
    result.status = filter(out, diagnostics);
    out.flush();
  }
  result.diagnostics = diagnostics.str();
  return result;
}

// The over-limit message of a run with a point limit, empty when every cross-section fits.
inline std::string overLimitMessage(const OverLimitSections &overLimit,
                                    const ThinningRules &rules) {
  return overLimit.count() == 0 ? std::string() : overLimit.message(rules.maxPoints);
}

inline RunResult runOneThread(std::string_view input, const ThinningRules &rules,
                              const RunConditions &conditions) {
  OverLimitSections overLimit;
  RunResult result = runWith(conditions, [&](LineWriter &out, std::ostream &diagnostics) {
    LineReader in(memorySource(input, conditions));
    return filterGuarded(in, out, rules, diagnostics, nullptr,
                         rules.maxPoints > 0 ? &overLimit : nullptr);
  });
  result.overLimit = overLimitMessage(overLimit, rules);
  return result;
}

inline RunResult runInChunks(std::string_view input, const ThinningRules &rules,
                             const RunConditions &conditions, const ChunkSettings &settings) {
  OverLimitSections overLimit;
  RunResult result = runWith(conditions, [&](LineWriter &out, std::ostream &diagnostics) {
    return filterInChunks(memorySource(input, conditions), out, rules, diagnostics, settings,
                          rules.maxPoints > 0 ? &overLimit : nullptr);
  });
  result.overLimit = overLimitMessage(overLimit, rules);
  return result;
}

inline RunResult runOneThread(std::string_view input, VelDouble distance, VelDouble slope,
                              const RunConditions &conditions) {
  return runOneThread(input, ThinningRules{distance, slope}, conditions);
}

inline RunResult runInChunks(std::string_view input, VelDouble distance, VelDouble slope,
                             const RunConditions &conditions, const ChunkSettings &settings) {
  return runInChunks(input, ThinningRules{distance, slope}, conditions, settings);
}

// Every figure of the report's rows and chosen plots, doubles to the bit, the plots worst first.
inline std::string describeReport(ReportData data) {
  std::ostringstream text;
  text << std::hexfloat;
  for (const SectionRow &row : data.rows) {
    const ProfileFigures &f = row.figures;
    text << "row '" << row.name << "' " << row.unreadable << ' ' << row.removedToFit << ' '
         << f.points << ' ' << f.survivors << ' ' << f.verticesKept << ' ' << f.length << ' '
         << f.maxDeviation << ' ' << f.maxDeviationStation << ' ' << f.maxDeviationZ << ' '
         << f.maxDeviationThinnedZ << ' ' << f.area << ' ' << f.lowestChange << ' ' << f.lowestZ
         << ' ' << f.elevationScale << " beyond " << static_cast<unsigned>(row.beyond) << " plan "
         << row.plan.fromCutLine;
    for (const PlanPoint &point : row.plan.points)
      text << ' ' << point.x << ',' << point.y;
    text << '\n';
  }
  auto points = [&](const char *what, const std::vector<PlotPoint> &plotted) {
    text << ' ' << what;
    for (const PlotPoint &point : plotted)
      text << ' ' << point.station << ',' << point.z << ',' << point.kept << point.removedToFit;
  };
  for (const SectionPlot &plot : worstFirst(data.worst)) {
    text << "plot " << plot.row << ' ' << plot.severity << ' ' << plot.beyond << ' ' << plot.removed
         << ' ' << plot.zMin << ' ' << plot.zMax;
    if (plot.lowest)
      points("lowest", {*plot.lowest});
    if (plot.lowestKept)
      points("lowestKept", {*plot.lowestKept});
    points("markers", plot.markers);
    points("profile", plot.profile);
    points("vertices", plot.vertices);
    text << " bars";
    for (const DeviationBar &bar : plot.bars)
      text << ' ' << bar.station << ',' << bar.deviation;
    text << '\n';
  }
  return text.str();
}

// A run watched by the report: its outcome, and its figures as describeReport gives them.
struct ReportedRun {
  RunResult run;
  std::string report;
  bool operator==(const ReportedRun &) const = default;
};

inline std::ostream &operator<<(std::ostream &os, const ReportedRun &reported) {
  return os << reported.run << "--- report ---\n" << reported.report;
}

// The report of one observer on one thread, keeping at most `plots` plots.
inline ReportedRun reportOneThread(std::string_view input, const ThinningRules &rules,
                                   const RunConditions &conditions, std::size_t plots) {
  ReportData data;
  data.worst.capacity = plots;
  SectionObserver observer = observeInto(data);
  RunResult run = runWith(conditions, [&](LineWriter &out, std::ostream &diagnostics) {
    LineReader in(memorySource(input, conditions));
    return filterGuarded(in, out, rules, diagnostics, &observer);
  });
  return {run, describeReport(std::move(data))};
}

// The report of the report's observers on the chunks of `settings`.
inline ReportedRun reportInChunks(std::string_view input, const ThinningRules &rules,
                                  const RunConditions &conditions, const ChunkSettings &settings,
                                  std::size_t plots) {
  ReportData data;
  data.worst.capacity = plots;
  ReportObservers observers(data);
  RunResult run = runWith(conditions, [&](LineWriter &out, std::ostream &diagnostics) {
    return filterInChunks(memorySource(input, conditions), out, rules, diagnostics, settings,
                          nullptr, &observers);
  });
  return {run, describeReport(std::move(data))};
}
