// The report and the sweep with memory running out at every allocation in turn, on the reading
// thread and on the workers: each run either ends as the complete run does or with status 1, the
// complete run's messages up to a line end and then one "Memory allocation failure.", and a
// table, CSV and page that are the complete run's or those of a run stopped early, either of
// them up to a line end. The report's figures collected on chunks of a few bytes keep the rows
// and plots taken until memory ran out.
#include "AppendingStream.h"
#include "FileDescriptor.h"
#include "chunkedFilter.h"
#include "failingAllocator.h"
#include "memoryOutcome.h"
#include "platform.h"
#include "processors.h"
#include "reportObservers.h"
#include "runReport.h"
#include "scratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {
// Cross-sections of zig-zag points, every other one with a cut point that matches nothing (a
// message each).
std::string geometry() {
  std::string file = "title\nBEGIN CROSS-SECTIONS:\n";
  for (int s = 0; s < 5; ++s) {
    file += "CROSS-SECTION: " + std::to_string(s) + "\nSURFACE LINE:\n";
    for (int p = 0; p < 7; ++p)
      file += std::to_string(p) + ".5, " + std::to_string(s) + ".25, " +
              std::to_string((p * p + s) % 4) + "." + std::to_string(p) + "\n";
    file += "CUT LINE:\n0.5, " + std::to_string(s) + ".25\n";
    if (s % 2 == 0)
      file += "77.0, 77.0\n";
    file += "END:\n";
  }
  return file + "END CROSS-SECTIONS:\n";
}

struct ReportOutcome {
  int status = 0;
  std::string diagnostics;
  std::string table;
  std::string csv;
  std::string page;
  bool failed = false; // the chosen allocation did fail
};

struct MemoryCase {
  const char *name;
  std::vector<const char *> options; // before infile and the page
  std::vector<const char *> tolerances;
  FailingThread thread;
};

// The first blank- or comma-separated field of each line: the cross-section or the pair a row
// is about.
std::vector<std::string_view> firstFields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end - start);
    fields.push_back(line.substr(0, line.find_first_of(" ,")));
    start = end + 1;
  }
  return fields;
}

// The table or the CSV of a failed run: the complete one up to a line end, or one written after
// the run stopped early: its header and rows are the complete one's in name, in the same order,
// and a last line may say that it stopped.
void checkTable(std::string_view text, std::string_view complete) {
  if (isLinePrefix(text, complete))
    return;
  ASSERT_TRUE(text.ends_with('\n')) << text;
  std::vector<std::string_view> names = firstFields(text);
  std::vector<std::string_view> completeNames = firstFields(complete);
  if (text.find("stopped early") != std::string_view::npos)
    names.pop_back();
  ASSERT_LE(names.size(), completeNames.size()) << text;
  EXPECT_TRUE(std::equal(names.begin(), names.end(), completeNames.begin())) << text;
}

// The page of a failed run: the complete one up to a line end, or one that says the run stopped.
void checkPage(std::string_view text, std::string_view complete) {
  if (isLinePrefix(text, complete))
    return;
  EXPECT_TRUE(text.ends_with('\n'));
  EXPECT_NE(text.find("The run stopped before the end of the input"), std::string_view::npos);
}

// Either the complete run (a thread that could not start only leaves fewer workers), or status 1,
// the complete run's messages up to a line end followed by exactly one "Memory allocation
// failure.", and outputs as a failed run may leave them.
void checkReportOutcome(const ReportOutcome &outcome, const ReportOutcome &complete) {
  if (outcome.status == complete.status && outcome.diagnostics == complete.diagnostics) {
    EXPECT_EQ(outcome.table, complete.table);
    EXPECT_EQ(outcome.csv, complete.csv);
    EXPECT_EQ(outcome.page, complete.page);
    return;
  }
  EXPECT_EQ(outcome.status, 1);
  constexpr std::string_view message = "Memory allocation failure.\n";
  std::string_view diagnostics = outcome.diagnostics;
  ASSERT_TRUE(diagnostics.ends_with(message)) << diagnostics;
  diagnostics.remove_suffix(message.size());
  EXPECT_TRUE(isLinePrefix(diagnostics, complete.diagnostics)) << diagnostics;
  checkTable(outcome.table, complete.table);
  checkTable(outcome.csv, complete.csv);
  checkPage(outcome.page, complete.page);
}

void PrintTo(const MemoryCase &memoryCase, std::ostream *out) {
  *out << memoryCase.name;
}

// Runs the report in `dir` on its in.txt, with the CSV, with the Nth allocation on `thread`
// failing when `failing`.
ReportOutcome runReportIn(const ScratchDirectory &dir, const MemoryCase &memoryCase, bool failing,
                          long n) {
  const std::string in = dir.path("in.txt");
  const std::string csv = dir.path("table.csv");
  const std::string page = dir.path("page.html");
  std::vector<const char *> args = {"Vavozazuza-report", "--csv", csv.c_str()};
  args.insert(args.end(), memoryCase.options.begin(), memoryCase.options.end());
  args.insert(args.end(), {in.c_str(), page.c_str()});
  args.insert(args.end(), memoryCase.tolerances.begin(), memoryCase.tolerances.end());
  // A run that fails before opening them leaves them so.
  dir.writeFile("table.csv", "");
  dir.writeFile("page.html", "");
  ReportOutcome outcome;
  // Messages go into memory reserved beforehand, so that writing them allocates nothing.
  outcome.diagnostics.reserve(1 << 16);
  {
    AppendingStream diagnostics(outcome.diagnostics);
    FileDescriptor input(openForReading(in.c_str()));
    FileDescriptor table(openForWriting(dir.path("table.txt").c_str()));
    StandardStreams streams{input.get(), table.get(), diagnostics};
    if (failing)
      failAllocation(n, memoryCase.thread);
    outcome.status = runReport(args, streams);
    outcome.failed = disarmAllocationFailure();
  }
  outcome.table = dir.readFile("table.txt");
  outcome.csv = dir.readFile("table.csv");
  outcome.page = dir.readFile("page.html");
  return outcome;
}

class ReportMemory : public ::testing::TestWithParam<MemoryCase> {
protected:
  ReportOutcome run(bool failing, long n) { return runReportIn(dir_, GetParam(), failing, n); }

  ScratchDirectory dir_{"reportMemory"};
};

TEST_P(ReportMemory, EveryAllocationFailingInTurn) {
  if (GetParam().thread == FailingThread::others && usableProcessors() < 2)
    GTEST_SKIP() << "the sweep starts no workers on one processor";
  dir_.writeFile("in.txt", geometry());
  const ReportOutcome complete = run(false, 0);
  ASSERT_NE(complete.status, 1);
  ASSERT_NE(complete.diagnostics, "");
  int failures = 0;
  for (long n = 0; n < 20000; ++n) {
    ReportOutcome outcome = run(true, n);
    SCOPED_TRACE("allocation " + std::to_string(n));
    checkReportOutcome(outcome, complete);
    if (::testing::Test::HasFailure() || !outcome.failed)
      break;
    failures += outcome.status == 1 ? 1 : 0;
  }
  EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(
    ReportAndSweep, ReportMemory,
    ::testing::Values(MemoryCase{"report",
                                 {"--max-deviation", "0.5", "--max-points", "5"},
                                 {"2", "0.1"},
                                 FailingThread::caller},
                      MemoryCase{"reportWorkers",
                                 {"--max-deviation", "0.5", "--max-points", "5"},
                                 {"2", "0.1"},
                                 FailingThread::others},
                      MemoryCase{"sweep",
                                 {"--sweep", "--distances", "0.5,2", "--slopes", "0.01,0.1",
                                  "--max-deviation", "0.5"},
                                 {},
                                 FailingThread::caller},
                      MemoryCase{"sweepWorkers",
                                 {"--sweep", "--distances", "0.5,2", "--slopes", "0.01,0.1",
                                  "--max-deviation", "0.5"},
                                 {},
                                 FailingThread::others}),
    [](const auto &test) { return std::string(test.param.name); });
} // namespace

TEST(ReportMemory, RunStoppedInsideTheSecondCrossSection) {
  // The allocations that end the run while B is read: the table and the page then show A,
  // finished, and say that the run stopped.
  ScratchDirectory dir("reportStopped");
  dir.writeFile("in.txt", "BEGIN CROSS-SECTIONS:\n"
                          "CROSS-SECTION: A\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\nEND:\n"
                          "CROSS-SECTION: B\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\nEND:\n"
                          "END CROSS-SECTIONS:\n");
  const MemoryCase plain{"report", {}, {"0", "100"}, FailingThread::caller};
  const std::string onlyA = "\n1 cross-section: 3 points in, 2 out, 33.3% fewer; largest "
                            "deviation 1.000 in A at station 5.000; run stopped early\n";
  bool plotted = false;
  for (long n = 0;; ++n) {
    ReportOutcome outcome = runReportIn(dir, plain, true, n);
    if (!outcome.failed)
      break;
    if (!outcome.table.ends_with(onlyA))
      continue;
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.diagnostics, "Memory allocation failure.\n");
    EXPECT_NE(outcome.page.find("The run stopped before the end of the input"), std::string::npos);
    std::size_t plot = outcome.page.find("<svg class=\"plot\"");
    // A's plot is there unless memory ran out while it was kept; B's never is.
    plotted = plotted || plot != std::string::npos;
    EXPECT_EQ(plot, outcome.page.rfind("<svg class=\"plot\""));
  }
  EXPECT_TRUE(plotted);
}

namespace {
// What the report's observers collected on chunks: the rows' names and the plotted rows.
struct Collected {
  RunStatus status = RunStatus::complete;
  std::string diagnostics;
  std::vector<std::string> names;
  std::vector<std::size_t> plotted;
  bool failed = false; // the chosen allocation did fail
};

class ReportChunksMemory : public ::testing::TestWithParam<std::tuple<unsigned, FailingThread>> {
protected:
  // The report of geometry() on chunks of 64 bytes, two plots kept, with the Nth allocation on
  // the chosen thread failing when `failing`.
  Collected collect(bool failing, long n) {
    ChunkSettings settings;
    settings.chunkBytes = 64;
    settings.largestChunkBytes = 256;
    settings.workers = std::get<0>(GetParam());
    const ThinningRules rules{VelDouble(1.0, -1), VelDouble(0.05, -1), 5};
    Collected collected;
    collected.diagnostics.reserve(1 << 16);
    ReportData data;
    data.worst.capacity = 2;
    {
      AppendingStream diagnostics(collected.diagnostics);
      ReportObservers observers(data);
      LineWriter out = LineWriter::discarding();
      std::size_t read = 0;
      BlockSource source = [&](char *buffer, std::size_t size) {
        std::size_t copied = input_.copy(buffer, size, read);
        read += copied;
        return static_cast<std::ptrdiff_t>(copied);
      };
      if (failing)
        failAllocation(n, std::get<1>(GetParam()));
      collected.status =
          filterInChunks(source, out, rules, diagnostics, settings, nullptr, &observers);
      collected.failed = disarmAllocationFailure();
    }
    for (const SectionRow &row : data.rows)
      collected.names.push_back(row.name);
    for (const SectionPlot &plot : worstFirst(data.worst))
      collected.plotted.push_back(plot.row);
    return collected;
  }

  const std::string input_ = geometry();
};

TEST_P(ReportChunksMemory, EveryAllocationFailingInTurn) {
  const Collected complete = collect(false, 0);
  ASSERT_EQ(complete.status, RunStatus::complete);
  ASSERT_EQ(complete.names.size(), 5U);
  int failures = 0;
  for (long n = 0; n < 20000; ++n) {
    Collected outcome = collect(true, n);
    SCOPED_TRACE("allocation " + std::to_string(n));
    if (!outcome.failed)
      break;
    if (outcome.status == RunStatus::complete) {
      // A thread that could not start leaves the work to the others.
      EXPECT_EQ(outcome.names, complete.names);
      EXPECT_EQ(outcome.plotted, complete.plotted);
      EXPECT_EQ(outcome.diagnostics, complete.diagnostics);
      continue;
    }
    ++failures;
    EXPECT_EQ(outcome.status, RunStatus::allocationFailure);
    EXPECT_TRUE(isLinePrefix(outcome.diagnostics, complete.diagnostics)) << outcome.diagnostics;
    ASSERT_LE(outcome.names.size(), complete.names.size());
    EXPECT_TRUE(std::equal(outcome.names.begin(), outcome.names.end(), complete.names.begin()));
    for (std::size_t row : outcome.plotted)
      EXPECT_LT(row, outcome.names.size());
    if (::testing::Test::HasFailure())
      break;
  }
  EXPECT_GT(failures, 0);
}

// One worker: everything on the reading thread. Two: the reading thread or the workers.
INSTANTIATE_TEST_SUITE_P(WorkersAndThreads, ReportChunksMemory,
                         ::testing::Values(std::tuple(1U, FailingThread::caller),
                                           std::tuple(2U, FailingThread::caller),
                                           std::tuple(2U, FailingThread::others)));
} // namespace
