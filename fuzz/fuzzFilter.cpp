// Fuzz target over the whole filter: arbitrary bytes go through the same copy loop and section
// reader as the program, with tolerances chosen by the first two bytes. Besides the sanitizers'
// checks, it asserts what must hold for every input: the text before the first section comes
// out unchanged, every output line is a line of the input or a piece of one, and an observer
// sees exactly the surface lines that are written: after each written surface-line header come
// as many lines as the observer counted kept points and unreadable lines, then the line that
// finished the cross-section (END or END CROSS-SECTIONS) or the end of the output. And the
// filter on worker threads, with chunks of a few bytes and an input or output that may fail at
// a chosen byte, gives exactly what one thread gives: output, messages and status.
#include "chunkedRuns.h"
#include "driver.h"
#include "extractKey.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {
// Tolerances worth trying: the defaults, zero, negative, tiny, huge, and not-a-number results.
constexpr double tolerances[] = {10.0, 0.0005, 0.0,  -1.0,  1e-300, 1e300, 0.5,  2.0,
                                 0.02, 1e-17,  1e38, -1e38, 3.0,    100.0, 1e-6, 0.1};

VelDouble tolerance(std::uint8_t selector) {
  return VelDouble(tolerances[selector % std::size(tolerances)], -1);
}

// The input bytes that precede the first line opening a section: they pass through untouched.
std::string_view beforeFirstSection(std::string_view input) {
  std::size_t start = 0;
  while (start < input.size()) {
    std::size_t newline = input.find('\n', start);
    std::size_t end = newline == std::string_view::npos ? input.size() : newline;
    std::string_view line = input.substr(start, end - start);
    if (line.find(':') != std::string_view::npos && extractKey(line) == "BEGINCROSS-SECTIONS")
      return input.substr(0, start);
    start = end + 1;
  }
  return input;
}

void check(bool condition) {
  if (!condition)
    std::abort();
}

std::string keyOf(std::string_view line) {
  if (line.find(':') == std::string_view::npos)
    return {};
  RWCString key = extractKey(line);
  return std::string(std::string_view(key));
}

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t newline = text.find('\n');
    check(newline != std::string_view::npos);
    lines.push_back(text.substr(0, newline));
    text.remove_prefix(newline + 1);
  }
  return lines;
}

// The surface lines that the observer counted for each cross-section with a SURFACE LINE line
// stand after its header.
// Inside a section a line whose keyword is SURFACELINE is always such a header: the reader
// holds those lines instead of copying them. Outside sections every line is a copy.
void checkObservedSurfaceLines(std::string_view output, const std::vector<std::size_t> &written) {
  std::vector<std::string_view> lines = linesOf(output);
  std::size_t position = 0;
  bool inSection = false;
  for (std::size_t count : written) {
    for (; position < lines.size(); ++position) {
      std::string key = keyOf(lines[position]);
      if (!inSection)
        inSection = key == "BEGINCROSS-SECTIONS";
      else if (key == "SURFACELINE")
        break;
      else if (key == "ENDCROSS-SECTIONS")
        inSection = false;
    }
    check(position < lines.size());
    position += 1 + count;
    check(position <= lines.size());
    if (position < lines.size()) {
      std::string key = keyOf(lines[position]);
      check(key == "END" || key == "ENDCROSS-SECTIONS");
    }
  }
}

// The chunk size, workers and failure point come from the two selector bytes and the size.
void checkChunkedAsOneThread(std::string_view input, std::uint8_t a, std::uint8_t b,
                             VelDouble distance, VelDouble slope) {
  ChunkSettings settings;
  settings.chunkBytes = 1U + a / 16U;
  settings.largestChunkBytes = settings.chunkBytes * (1U + b / 64U);
  settings.workers = 1U + a % 3U;
  RunConditions conditions;
  conditions.writerCapacity = 1U + b % 32U;
  std::size_t failAt = (a * 251U + b) % (input.size() + 1);
  if (input.size() % 3 == 1)
    conditions.readErrorAt = failAt;
  else if (input.size() % 3 == 2)
    conditions.writeLimit = failAt;
  check(runInChunks(input, distance, slope, conditions, settings) ==
        runOneThread(input, distance, slope, conditions));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 2)
    return 0;
  VelDouble distance = tolerance(data[0]);
  VelDouble slope = tolerance(data[1]);
  std::string_view input(reinterpret_cast<const char *>(data) + 2, size - 2);

  std::vector<std::size_t> observed;
  SectionObserver observer;
  observer.crossSection = [&](const FinishedCrossSection &crossSection) {
    std::size_t written = crossSection.unreadableLines;
    for (const SurfaceSample &point : crossSection.points)
      written += point.kept ? 1 : 0;
    if (crossSection.hasSurfaceLine)
      observed.push_back(written);
    else
      check(written == 0 && crossSection.points.empty());
  };

  LineReader in(input);
  std::string output;
  LineWriter out(output);
  std::ostringstream diagnostics;
  check(filterLines(in, out, {distance, slope}, diagnostics, &observer) == RunStatus::complete);
  out.flush();
  checkObservedSurfaceLines(output, observed);
  checkChunkedAsOneThread(input, data[0], data[1], distance, slope);

  std::string_view prefix = beforeFirstSection(input);
  if (prefix.size() == input.size()) {
    bool gainsNewline = !input.empty() && !input.ends_with('\n');
    check(output == std::string(input) + (gainsNewline ? "\n" : ""));
    return 0;
  }
  check(std::string_view(output).starts_with(prefix));

  std::string_view rest(output);
  while (!rest.empty()) {
    std::size_t newline = rest.find('\n');
    check(newline != std::string_view::npos);
    std::string_view line = rest.substr(0, newline);
    if (line.ends_with('\r'))
      line.remove_suffix(1);
    check(input.find(line) != std::string_view::npos);
    rest.remove_prefix(newline + 1);
  }
  return 0;
}
