// Fuzz target over the whole filter: arbitrary bytes go through the same copy loop and section
// reader as the program, with tolerances chosen by the first two bytes and a point limit by the
// third. Besides the sanitizers' checks, it asserts what must hold for every input: the text
// before the first section comes out unchanged, every output line is a line of the input or a
// piece of one, and an observer sees exactly the surface lines that are written: after each
// written surface-line header come as many lines as the observer counted kept points and
// unreadable lines, then the line that finished the cross-section (END or END CROSS-SECTIONS) or
// the end of the output. Under a point limit, each cross-section keeps at most the limit or its
// vertices and two ends, never loses a vertex or an end the tolerances kept, and its surface
// lines are some of those a run without the limit writes, every other line being the same. And
// the filter on worker threads, with chunks of a few bytes and an input or output that may fail
// at a chosen byte, gives exactly what one thread gives: output, messages, status and the
// cross-sections over the limit; and the report's observers on those chunks collect exactly the
// rows (every figure, name and plan line) and choose exactly the plots of one observer.
#include "chunkedRuns.h"
#include "extractKey.h"
#include "filterLines.h"

#include <algorithm>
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

// No limit, or one from 2 to 40 points.
std::size_t pointLimit(std::uint8_t selector) {
  std::size_t limit = selector % 41U;
  return limit < 2 ? 0 : limit;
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

// What the observer saw of a cross-section with a SURFACE LINE line.
struct Observed {
  std::vector<SurfaceSample> points;
  std::size_t unreadableLines = 0;
};

std::size_t keptPoints(const Observed &crossSection) {
  return static_cast<std::size_t>(std::count_if(crossSection.points.begin(),
                                                crossSection.points.end(),
                                                [](const SurfaceSample &p) { return p.kept; }));
}

// A filter run over the whole input on one thread, watched by an observer.
struct ObservedRun {
  std::string output;
  std::vector<Observed> crossSections;
  OverLimitSections overLimit;
};

void observeRun(std::string_view input, const ThinningRules &rules, ObservedRun &run) {
  SectionObserver observer;
  observer.crossSection = [&run](const FinishedCrossSection &crossSection) {
    if (!crossSection.hasSurfaceLine) {
      check(crossSection.points.empty() && crossSection.unreadableLines == 0);
      return Reading::goOn;
    }
    run.crossSections.push_back(
        {{crossSection.points.begin(), crossSection.points.end()}, crossSection.unreadableLines});
    return Reading::goOn;
  };
  LineReader in(input);
  LineWriter out(run.output);
  std::ostringstream diagnostics;
  check(filterLines(in, out, rules, diagnostics, &observer, &run.overLimit) == RunStatus::complete);
  out.flush();
}

// An output cut at the surface lines of each cross-section with a SURFACE LINE line: the lines
// around them, and the lines of each.
struct SplitOutput {
  std::vector<std::string_view> around;
  std::vector<std::vector<std::string_view>> surfaces;
};

// The surface lines that the observer counted for each cross-section stand after its header.
// Inside a section a line whose keyword is SURFACELINE is always such a header: the reader
// holds those lines instead of copying them. Outside sections every line is a copy.
SplitOutput splitAtSurfaceLines(const ObservedRun &run) {
  std::vector<std::string_view> lines = linesOf(run.output);
  SplitOutput split;
  std::size_t position = 0;
  bool inSection = false;
  for (const Observed &crossSection : run.crossSections) {
    for (; position < lines.size(); ++position) {
      split.around.push_back(lines[position]);
      std::string key = keyOf(lines[position]);
      if (!inSection)
        inSection = key == "BEGINCROSS-SECTIONS";
      else if (key == "SURFACELINE")
        break;
      else if (key == "ENDCROSS-SECTIONS")
        inSection = false;
    }
    check(position < lines.size());
    ++position;
    std::size_t count = keptPoints(crossSection) + crossSection.unreadableLines;
    check(position + count <= lines.size());
    auto first = lines.begin() + static_cast<std::ptrdiff_t>(position);
    split.surfaces.emplace_back(first, first + static_cast<std::ptrdiff_t>(count));
    position += count;
    if (position < lines.size()) {
      std::string key = keyOf(lines[position]);
      check(key == "END" || key == "ENDCROSS-SECTIONS");
    }
  }
  split.around.insert(split.around.end(), lines.begin() + static_cast<std::ptrdiff_t>(position),
                      lines.end());
  return split;
}

bool isSubsequence(const std::vector<std::string_view> &part,
                   const std::vector<std::string_view> &whole) {
  auto next = whole.begin();
  for (std::string_view line : part) {
    next = std::find(next, whole.end(), line);
    if (next == whole.end())
      return false;
    ++next;
  }
  return true;
}

// The fit of one cross-section against the same cross-section thinned without a limit: it only
// removes points the tolerances kept, never a vertex or an end, and stops at the limit unless
// the vertices and ends alone are more. Returns whether it stayed over the limit.
bool checkFittedPoints(const Observed &fitted, const Observed &unfitted, std::size_t maxPoints) {
  check(fitted.points.size() == unfitted.points.size());
  check(fitted.unreadableLines == unfitted.unreadableLines);
  std::size_t first = unfitted.points.size();
  std::size_t last = 0;
  for (std::size_t i = 0; i < unfitted.points.size(); ++i) {
    if (unfitted.points[i].kept) {
      first = std::min(first, i);
      last = i;
    }
  }
  std::size_t kept = 0;
  std::size_t fixed = 0;
  for (std::size_t i = 0; i < fitted.points.size(); ++i) {
    const SurfaceSample &point = fitted.points[i];
    check(point.vertex == unfitted.points[i].vertex && !unfitted.points[i].removedToFit);
    check(!(point.kept && point.removedToFit));
    check(unfitted.points[i].kept == (point.kept || point.removedToFit));
    bool isFixed = unfitted.points[i].kept && (point.vertex || i == first || i == last);
    check(!isFixed || point.kept);
    kept += point.kept ? 1 : 0;
    fixed += isFixed ? 1 : 0;
  }
  std::size_t vertices = static_cast<std::size_t>(std::count_if(
      fitted.points.begin(), fitted.points.end(), [](const SurfaceSample &p) { return p.vertex; }));
  check(kept <= std::max(maxPoints, vertices + 2));
  check(kept <= maxPoints || kept == fixed);
  return kept > maxPoints;
}

// The run under `maxPoints` against a run of the same tolerances without it.
void checkFit(std::string_view input, const ThinningRules &rules, const ObservedRun &fitted,
              const SplitOutput &limitedLines) {
  ThinningRules unlimited = rules;
  unlimited.maxPoints = 0;
  ObservedRun unfitted;
  observeRun(input, unlimited, unfitted);
  check(fitted.crossSections.size() == unfitted.crossSections.size());
  std::size_t overLimit = 0;
  for (std::size_t i = 0; i < fitted.crossSections.size(); ++i) {
    if (checkFittedPoints(fitted.crossSections[i], unfitted.crossSections[i], rules.maxPoints))
      ++overLimit;
  }
  check(fitted.overLimit.count() == overLimit);

  SplitOutput unlimitedLines = splitAtSurfaceLines(unfitted);
  check(limitedLines.around == unlimitedLines.around);
  for (std::size_t i = 0; i < limitedLines.surfaces.size(); ++i)
    check(isSubsequence(limitedLines.surfaces[i], unlimitedLines.surfaces[i]));
}

// The chunk size, workers and failure point come from the two selector bytes and the size.
void checkChunkedAsOneThread(std::string_view input, std::uint8_t a, std::uint8_t b,
                             const ThinningRules &rules) {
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
  OverLimitSections oneOverLimit;
  RunResult one = runWith(conditions, [&](LineWriter &out, std::ostream &diagnostics) {
    LineReader in(memorySource(input, conditions));
    return filterGuarded(in, out, rules, diagnostics, nullptr, &oneOverLimit);
  });
  OverLimitSections chunkedOverLimit;
  RunResult chunked = runWith(conditions, [&](LineWriter &out, std::ostream &diagnostics) {
    return filterInChunks(memorySource(input, conditions), out, rules, diagnostics, settings,
                          &chunkedOverLimit);
  });
  check(chunked == one);
  // The report's observers on the same chunks collect the rows and choose the plots of one
  // observer on one thread; the report throws its thinned lines away, so its output never fails.
  RunConditions reported = conditions;
  reported.writeLimit = std::string::npos;
  std::size_t plots = b % 5U;
  check(reportInChunks(input, rules, reported, settings, plots) ==
        reportOneThread(input, rules, reported, plots));
  // The program tells of the cross-sections over the limit only after a complete run.
  if (one.status != RunStatus::complete)
    return;
  check(chunkedOverLimit.count() == oneOverLimit.count());
  check(chunkedOverLimit.message(rules.maxPoints) == oneOverLimit.message(rules.maxPoints));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 3)
    return 0;
  ThinningRules rules{tolerance(data[0]), tolerance(data[1]), pointLimit(data[2])};
  std::string_view input(reinterpret_cast<const char *>(data) + 3, size - 3);

  ObservedRun run;
  observeRun(input, rules, run);
  SplitOutput lines = splitAtSurfaceLines(run);
  if (rules.maxPoints > 0)
    checkFit(input, rules, run, lines);
  checkChunkedAsOneThread(input, data[0], data[1], rules);
  const std::string &output = run.output;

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
