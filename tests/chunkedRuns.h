// One input run through the one-thread filter and through the chunked filter under the same
// conditions (a read error at a chosen byte, an output that fills up after a chosen byte), so
// that tests and the fuzzer can ask for the same outcome from both.
#pragma once

#include "LineReader.h"
#include "LineWriter.h"
#include "chunkedFilter.h"
#include "driver.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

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
