// The filter on worker threads: with chunks of a few bytes, so that chunk boundaries fall
// everywhere, it must write what the one-thread filter writes, report the same vertices in the
// same order, and end the same way when the input fails or the output fills up, with the same
// bytes already written; and the report's observers on the chunks must collect the rows and
// choose the plots that one observer on one thread does, and observers that stop the run stop
// it where one thread stops. Memory running out is tested in tests/memory.
#include "chunkedRuns.h"
#include "filterLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::string readFile(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Tiny chunks, a largest chunk that lines without END lines soon outgrow, and one worker (the
// chunks thinned in turn on the reading thread), two, or more than there are cores.
ChunkSettings tinyChunks(std::mt19937_64 &rng) {
  std::uniform_int_distribution<std::size_t> bytes(1, 48);
  ChunkSettings settings;
  settings.chunkBytes = bytes(rng);
  settings.largestChunkBytes = settings.chunkBytes * (1 + bytes(rng) % 4);
  settings.workers = 1 + static_cast<unsigned>(bytes(rng) % 3);
  return settings;
}

// Files that use the whole grammar: sections and text between them, END lines inside and
// outside sections, missing END lines, cut points that match nothing, unreadable lines, blank
// and comment lines, carriage returns, and a last line without a newline. Every point line is
// different, so that a test can pick one.
std::string grammarFile(std::mt19937_64 &rng) {
  std::uniform_int_distribution<int> percent(0, 99);
  static const char *const keywordLines[] = {"BEGIN CROSS-SECTIONS:",
                                             "END CROSS-SECTIONS:",
                                             "CROSS-SECTION: 12",
                                             "SURFACE LINE:",
                                             "SURFACE LINE: 5, 5, 5",
                                             "CUT LINE:",
                                             "END:",
                                             " end :",
                                             "STATION: 3",
                                             "Begin Cross-Sections: again"};
  std::string file;
  int point = 0;
  for (int n = 0, lines = percent(rng) * 3; n < lines; ++n) {
    int kind = percent(rng);
    std::string line;
    if (kind < 25) {
      line = keywordLines[static_cast<std::size_t>(percent(rng)) % std::size(keywordLines)];
    } else if (kind < 85) {
      ++point;
      double x = point * (percent(rng) < 20 ? 0.1 : 1.5);
      line = std::to_string(x) + ", " + std::to_string(point % 7) + ".0, " +
             std::to_string(percent(rng) % 5) + "." + std::to_string(point);
      if (percent(rng) < 10)
        line += ", 1";
    } else if (kind < 90) {
      line = "junk " + std::to_string(++point);
    } else if (kind < 95) {
      line = percent(rng) < 50 ? "" : "  # note";
    } else {
      line = std::to_string(++point) + ".0, 1.0"; // a cut point, also where points are read
    }
    if (percent(rng) < 10)
      line += '\r';
    file += line + "\n";
  }
  if (percent(rng) < 30)
    file += "1.0, 2.0, 3.0 without newline";
  return file;
}

VelDouble tolerance(double value) {
  return VelDouble(value, -1);
}

constexpr double distances[] = {10.0, 0.0, 1.0, 2.5};
constexpr double slopes[] = {0.0005, 0.0, 0.5, 0.05};

} // namespace

TEST(ChunkedFilter, EndToEndCasesAtEveryChunkSize) {
  // The hand-worked cases with their own tolerances; those that end in a usage or file error
  // never reach the filter.
  const std::filesystem::path cases = VAVOZAZUZA_CASES_DIR;
  int checked = 0;
  for (const auto &entry : std::filesystem::directory_iterator(cases)) {
    if (entry.path().extension() != ".in")
      continue;
    std::filesystem::path base = entry.path();
    base.replace_extension();
    if (std::filesystem::exists(base.string() + ".status"))
      continue;
    double distance = 10.0;
    double slope = 0.0005;
    if (std::filesystem::exists(base.string() + ".args")) {
      std::istringstream args(readFile(base.string() + ".args"));
      args >> distance >> slope;
    }
    const std::string input = readFile(entry.path());
    const RunResult expected{RunStatus::complete,
                             readFile(base.string() + ".out"),
                             readFile(base.string() + ".err"),
                             {}};
    for (std::size_t bytes : {1U, 2U, 3U, 7U, 16U, 64U, 4096U}) {
      SCOPED_TRACE(base.filename().string() + ", chunks of " + std::to_string(bytes));
      ChunkSettings settings;
      settings.chunkBytes = bytes;
      settings.largestChunkBytes = bytes * 2;
      for (unsigned workers : {1U, 2U}) {
        settings.workers = workers;
        EXPECT_EQ(runInChunks(input, tolerance(distance), tolerance(slope), {}, settings),
                  expected);
      }
    }
    ++checked;
  }
  EXPECT_GT(checked, 10); // the cases were found
}

TEST(ChunkedFilter, RandomFilesAsOneThread) {
  std::mt19937_64 rng(11);
  int overLimit = 0;
  for (int n = 0; n < 600; ++n) {
    const std::string input = grammarFile(rng);
    const ChunkSettings settings = tinyChunks(rng);
    RunConditions conditions;
    conditions.largestRead = 1 + rng() % 50;
    // Every other run fits under a point limit, which the small files often break.
    ThinningRules rules{tolerance(distances[n % 4]), tolerance(slopes[n / 4 % 4])};
    rules.maxPoints = n % 2 == 0 ? 0 : 2 + rng() % 4;
    const RunResult oneThread = runOneThread(input, rules, conditions);
    ASSERT_EQ(runInChunks(input, rules, conditions, settings), oneThread)
        << "chunks of " << settings.chunkBytes << ", limit " << rules.maxPoints << ", input:\n"
        << input;
    overLimit += oneThread.overLimit.empty() ? 0 : 1;
  }
  EXPECT_GT(overLimit, 10); // the limit was broken, and named, often enough to compare
}

namespace {
// Observers that note each cross-section as its surface points, and stop the run at the first
// one of `stopAt` points: a rule that needs nothing but the cross-section, as on a chunk.
class StoppingObservers : public ChunkObservers {
public:
  explicit StoppingObservers(std::size_t stopAt) : here_(observer(seen, stopAt)), stopAt_(stopAt) {}

  void prepare(std::size_t slots) override {
    slots_.assign(slots, {});
    observers_.clear();
    for (std::vector<std::string> &slot : slots_)
      observers_.push_back(observer(slot, stopAt_));
  }
  const SectionObserver &handOut(std::size_t slot) override {
    slots_[slot].clear();
    return observers_[slot];
  }
  void written(std::size_t slot) override {
    seen.insert(seen.end(), slots_[slot].begin(), slots_[slot].end());
  }
  const SectionObserver &here() override { return here_; }

  static SectionObserver observer(std::vector<std::string> &into, std::size_t stopAt) {
    SectionObserver observer;
    observer.crossSection = [&into, stopAt](const FinishedCrossSection &crossSection) {
      std::ostringstream text;
      for (const SurfaceSample &point : crossSection.points)
        text << point.x << ',' << point.z << (point.kept ? " " : "- ");
      into.push_back(text.str());
      return crossSection.points.size() == stopAt ? Reading::stop : Reading::goOn;
    };
    return observer;
  }

  std::vector<std::string> seen;

private:
  SectionObserver here_;
  std::size_t stopAt_;
  std::vector<std::vector<std::string>> slots_;
  std::vector<SectionObserver> observers_;
};
} // namespace

TEST(ChunkedFilter, StopsAsOneThread) {
  // An observer's stop ends the chunked run where it ends the one-thread run: the same output,
  // messages and status, and the chunks' observers together saw what one observer saw.
  std::mt19937_64 rng(14);
  int stopped = 0;
  for (int n = 0; n < 600; ++n) {
    const std::string input = grammarFile(rng);
    const ChunkSettings settings = tinyChunks(rng);
    RunConditions conditions;
    conditions.largestRead = 1 + rng() % 50;
    if (n % 3 == 0)
      conditions.readErrorAt = rng() % (input.size() + 1);
    const ThinningRules rules{tolerance(distances[n % 4]), tolerance(slopes[n / 4 % 4])};
    const std::size_t stopAt = 1 + rng() % 4;
    std::vector<std::string> seen;
    SectionObserver observer = StoppingObservers::observer(seen, stopAt);
    const RunResult oneThread = runWith(conditions, [&](LineWriter &out, std::ostream &messages) {
      LineReader in(memorySource(input, conditions));
      return filterGuarded(in, out, rules, messages, &observer);
    });
    StoppingObservers observers(stopAt);
    const RunResult chunked = runWith(conditions, [&](LineWriter &out, std::ostream &messages) {
      return filterInChunks(memorySource(input, conditions), out, rules, messages, settings,
                            nullptr, &observers);
    });
    ASSERT_EQ(chunked, oneThread) << "chunks of " << settings.chunkBytes << ", " << settings.workers
                                  << " workers, stop at " << stopAt << " points, input:\n"
                                  << input;
    ASSERT_EQ(observers.seen, seen) << "input:\n" << input;
    stopped += oneThread.status == RunStatus::stopped ? 1 : 0;
  }
  EXPECT_GT(stopped, 100); // stops were common enough to compare
}

TEST(ChunkedFilter, FailuresAsOneThread) {
  // The input fails at a random byte or the output fills up after a random byte: the same
  // messages and the same bytes written either way.
  std::mt19937_64 rng(12);
  for (int n = 0; n < 600; ++n) {
    const std::string input = grammarFile(rng);
    const ChunkSettings settings = tinyChunks(rng);
    RunConditions conditions;
    conditions.writerCapacity = 1 + rng() % 40;
    if (n % 2 == 0)
      conditions.readErrorAt = rng() % (input.size() + 1);
    else
      conditions.writeLimit = rng() % (input.size() + 1);
    const RunResult oneThread = runOneThread(input, tolerance(1.0), tolerance(0.05), conditions);
    ASSERT_EQ(runInChunks(input, tolerance(1.0), tolerance(0.05), conditions, settings), oneThread)
        << "chunks of " << settings.chunkBytes << ", read error at " << conditions.readErrorAt
        << ", write limit " << conditions.writeLimit << ", input:\n"
        << input;
  }
}

TEST(ChunkedReport, RandomFilesAsOneThread) {
  // The report's observers on tiny chunks collect the rows and choose the plots that one
  // observer on one thread does, also when the input fails at a random byte; few plots make the
  // choice between chunks matter.
  std::mt19937_64 rng(13);
  const std::size_t plotCounts[] = {0, 1, 2, 3, 200};
  for (int n = 0; n < 600; ++n) {
    const std::string input = grammarFile(rng);
    const ChunkSettings settings = tinyChunks(rng);
    RunConditions conditions;
    conditions.largestRead = 1 + rng() % 50;
    if (n % 3 == 0)
      conditions.readErrorAt = rng() % (input.size() + 1);
    ThinningRules rules{tolerance(distances[n % 4]), tolerance(slopes[n / 4 % 4])};
    rules.maxPoints = n % 2 == 0 ? 0 : 2 + rng() % 4;
    const std::size_t plots = plotCounts[rng() % std::size(plotCounts)];
    ASSERT_EQ(reportInChunks(input, rules, conditions, settings, plots),
              reportOneThread(input, rules, conditions, plots))
        << "chunks of " << settings.chunkBytes << ", " << settings.workers << " workers, " << plots
        << " plots, input:\n"
        << input;
  }
}

namespace {
// The rows' names and the rows of the chosen plots, worst first, of a report on chunks of
// every size from 1 to 64 bytes and of 4096, on one to three workers; each must equal the first.
struct ChosenRows {
  std::vector<std::string> names;
  std::vector<std::size_t> plotted;
  bool operator==(const ChosenRows &) const = default;
};

std::ostream &operator<<(std::ostream &os, const ChosenRows &chosen) {
  for (const std::string &name : chosen.names)
    os << "'" << name << "' ";
  os << "plotted:";
  for (std::size_t row : chosen.plotted)
    os << ' ' << row;
  return os;
}

ChosenRows reportedInChunks(std::string_view input, const ChunkSettings &settings,
                            std::size_t plots) {
  ReportData data;
  data.worst.capacity = plots;
  ReportObservers observers(data);
  LineWriter out = LineWriter::discarding();
  std::ostringstream diagnostics;
  ThinningRules rules{tolerance(0.0), tolerance(100.0)};
  EXPECT_EQ(filterInChunks(memorySource(input, {}), out, rules, diagnostics, settings, nullptr,
                           &observers),
            RunStatus::complete);
  ChosenRows chosen;
  for (const SectionRow &row : data.rows)
    chosen.names.push_back(row.name);
  for (const SectionPlot &plot : worstFirst(data.worst))
    chosen.plotted.push_back(plot.row);
  return chosen;
}

void expectAtEveryChunkSize(std::string_view input, std::size_t plots, const ChosenRows &expected) {
  std::vector<std::size_t> sizes(64);
  std::iota(sizes.begin(), sizes.end(), 1);
  sizes.push_back(4096);
  for (std::size_t bytes : sizes) {
    for (unsigned workers : {1U, 2U, 3U}) {
      ChunkSettings settings;
      settings.chunkBytes = bytes;
      settings.largestChunkBytes = bytes * 4;
      settings.workers = workers;
      EXPECT_EQ(reportedInChunks(input, settings, plots), expected)
          << "chunks of " << bytes << ", " << workers << " workers";
    }
  }
}

// A cross-section whose middle point stands `bump` above the line joining its ends, which is
// all the slope tolerance of 100 leaves: its deviation is `bump`.
std::string bumpedSurface(int bump) {
  return "SURFACE LINE:\n0,0,0\n5,0," + std::to_string(bump) + "\n10,0,0\nEND:\n";
}
} // namespace

TEST(ChunkedReport, UnnamedCrossSectionsNumberedAcrossChunks) {
  // A cross-section without a name is named by its row number in the whole run, whichever chunk
  // it falls in: an END line that closes nothing makes no row, and a cross-section that is only
  // a name makes one.
  const std::string input = "text\nBEGIN CROSS-SECTIONS:\n"
                            "CROSS-SECTION: A\n" +
                            bumpedSurface(1) + bumpedSurface(1) + "CROSS-SECTION:\n" +
                            bumpedSurface(1) +
                            "END:\n"
                            "CROSS-SECTION: D\nEND:\n" +
                            bumpedSurface(1) +
                            "END CROSS-SECTIONS:\n"
                            "BEGIN CROSS-SECTIONS:\n" +
                            bumpedSurface(1) + "END CROSS-SECTIONS:\n";
  expectAtEveryChunkSize(input, 0, {{"A", "2", "3", "D", "5", "6"}, {}});
}

TEST(ChunkedReport, WorstPlotsTiesGoToTheEarlierRowAcrossChunks) {
  // Rows A to F with deviations as given, two plots kept: of equal deviations the earlier row
  // wins, whichever chunks the rows fall in.
  struct Case {
    int bumps[6];
    std::vector<std::size_t> plotted;
  };
  const Case cases[] = {
      {{1, 1, 1, 1, 1, 1}, {0, 1}}, {{1, 1, 1, 1, 1, 2}, {5, 0}}, {{1, 2, 1, 1, 2, 1}, {1, 4}},
      {{0, 0, 0, 3, 3, 3}, {3, 4}}, {{3, 1, 1, 1, 1, 3}, {0, 5}},
  };
  for (const Case &c : cases) {
    std::string input = "BEGIN CROSS-SECTIONS:\n";
    std::vector<std::string> names;
    for (int row = 0; row < 6; ++row) {
      names.push_back(std::string(1, static_cast<char>('A' + row)));
      input += "CROSS-SECTION: " + names.back() + "\n" + bumpedSurface(c.bumps[row]);
    }
    input += "END CROSS-SECTIONS:\n";
    expectAtEveryChunkSize(input, 2, {names, c.plotted});
  }
}
