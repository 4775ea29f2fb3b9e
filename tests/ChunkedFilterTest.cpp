// The filter on worker threads: with chunks of a few bytes, so that chunk boundaries fall
// everywhere, it must write what the one-thread filter writes, report the same vertices in the
// same order, and end the same way when the input fails or the output fills up, with the same
// bytes already written. Memory running out is tested in tests/memory.
#include "chunkedRuns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
