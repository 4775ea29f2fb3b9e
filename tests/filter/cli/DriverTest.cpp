// The whole program run in-process on real files: standard input and output named by `-`, with
// the same-file refusal through them; --help and --version. Memory running out is in
// tests/memory/FilterMemoryTest.cpp, which can make real allocations fail. The filter's command
// line as read into its request, and the tolerances' defaults.
#include "FileDescriptor.h"
#include "commandLine.h"
#include "filterProgram.h"
#include "platform.h"
#include "scratchDirectory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {
const char *const section = "title\n"
                            "BEGIN CROSS-SECTIONS:\n"
                            "CROSS-SECTION: 1\n"
                            "SURFACE LINE:\n"
                            "0.0, 0.0, 1.0\n"
                            "30.0, 0.0, 5.0\n"
                            "CUT LINE:\n"
                            "0.0, 0.0\n"
                            "END:\n"
                            "END CROSS-SECTIONS:\n"
                            "tail\n";
const char *const sectionThinned = "title\n"
                                   "BEGIN CROSS-SECTIONS:\n"
                                   "CROSS-SECTION: 1\n"
                                   "CUT LINE:\n"
                                   "0.0, 0.0\n"
                                   "SURFACE LINE:\n"
                                   "0.0, 0.0, 1.0\n"
                                   "30.0, 0.0, 5.0\n"
                                   "END:\n"
                                   "END CROSS-SECTIONS:\n"
                                   "tail\n";

// Runs the program in a scratch directory, its standard input and output being the files
// stdin.txt and stdout.txt there.
class DriverRun : public ::testing::Test {
protected:
  struct Result {
    int status;
    std::string diagnostics;
    std::string standardOutput;
  };
  Result run(const std::vector<std::string> &arguments) {
    if (!std::ifstream(dir_.path("stdin.txt")))
      dir_.writeFile("stdin.txt", "");
    std::vector<const char *> args;
    for (const std::string &argument : arguments)
      args.push_back(argument.c_str());
    std::ostringstream diagnostics;
    int status = 0;
    {
      FileDescriptor in(openForReading(dir_.path("stdin.txt").c_str()));
      FileDescriptor out(openForWriting(dir_.path("stdout.txt").c_str()));
      status = runVavozazuza(args, StandardStreams{in.get(), out.get(), diagnostics});
    }
    return {status, diagnostics.str(), dir_.readFile("stdout.txt")};
  }
  std::string path(std::string_view name) const { return dir_.path(name); }

  ScratchDirectory dir_{"driverTest"};
};
} // namespace

TEST_F(DriverRun, DashIsStandardInputAndOutput) {
  dir_.writeFile("in.txt", section);
  dir_.writeFile("stdin.txt", section);
  struct Case {
    std::string input;
    std::string output;
  };
  const Case cases[] = {{"-", path("out.txt")}, {path("in.txt"), "-"}, {"-", "-"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.input + " " + c.output);
    dir_.writeFile("out.txt", "");
    Result result = run({"Vavozazuza", c.input, c.output, "10", "0.0005"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.diagnostics, "");
    EXPECT_EQ(c.output == "-" ? result.standardOutput : dir_.readFile("out.txt"), sectionThinned);
    EXPECT_EQ(result.standardOutput.empty(), c.output != "-");
  }
}

TEST_F(DriverRun, InputThroughStandardInputIsNotOverwritten) {
  // The standard input is the output file itself: refused, and the file keeps its bytes.
  dir_.writeFile("stdin.txt", section);
  Result named = run({"Vavozazuza", "-", path("stdin.txt")});
  EXPECT_EQ(named.status, 1);
  EXPECT_EQ(named.diagnostics, "Cannot open " + path("stdin.txt") +
                                   " for output: it is the "
                                   "input file.\n");
  EXPECT_EQ(dir_.readFile("stdin.txt"), section);

  // Standard output is the input file (opened for appending, say): refused, nothing written.
  dir_.writeFile("in.txt", section);
  std::ostringstream diagnostics;
  int status = 0;
  {
    FileDescriptor input(openForReading(path("in.txt").c_str()));
    const char *args[] = {"Vavozazuza", "-", "-"};
    status = runVavozazuza(args, StandardStreams{input.get(), input.get(), diagnostics});
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(diagnostics.str(), "Cannot open - for output: it is the input file.\n");
  EXPECT_EQ(dir_.readFile("in.txt"), section);
}

TEST_F(DriverRun, HelpAndVersion) {
  Result help = run({"Vavozazuza", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.diagnostics, "");
  EXPECT_EQ(help.standardOutput.substr(0, help.standardOutput.find('\n')),
            "USAGE: Vavozazuza infile outfile [distance] [slope]");
  for (const char *line : {"\n  infile ", "\n  outfile ", "(default 10.0)\n", "(default 0.0005)\n",
                           "\n  --max-points N ",
                           "\nExit status: 0 after a complete run, 1 after a reported failure, 2 "})
    EXPECT_NE(help.standardOutput.find(line), std::string::npos) << line;

  Result version = run({"Vavozazuza", "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.diagnostics, "");
  EXPECT_EQ(version.standardOutput, std::string("Vavozazuza ") + VAVOZAZUZA_VERSION + "\n");

  // Anywhere else they are ordinary arguments.
  Result asFile = run({"Vavozazuza", "--help", path("out.txt")});
  EXPECT_EQ(asFile.status, 1);
  EXPECT_EQ(asFile.diagnostics, "Cannot open --help for input.\n");
  EXPECT_EQ(asFile.standardOutput, "");
}

// The filter takes --max-points only as its first argument, and refuses it given twice; whatever
// follows is positional, and the tolerances wait, unread, until the output is open.
TEST(FilterCommandLine, TakesOnlyALeadingPointLimit) {
  const std::string usage = "USAGE: V infile outfile [distance] [slope]\n";
  const std::string pointsMessage =
      "The value of --max-points must be a whole number of at least 2.\n";
  const std::string twice = "--max-points was given twice.\n";
  struct Case {
    std::vector<const char *> args;
    std::string diagnostics; // empty when accepted
    const char *input;
    const char *distance; // as given, unread; null when not given
    std::size_t maxPoints;
  };
  const Case cases[] = {
      {{"V", "in", "out"}, "", "in", nullptr, 0},
      {{"V", "--max-points", "7", "in", "out", "x"}, "", "in", "x", 7},
      {{"V", "--max-points=3", "in", "out"}, "", "in", nullptr, 3},
      {{"V", "--csv", "c", "in", "out"}, "", "--csv", "in", 0},
      {{"V", "--max-pointsX", "in"}, "", "--max-pointsX", nullptr, 0},
      {{"V", "--max-points", "5", "--max-points", "6", "in", "out"}, twice, nullptr, nullptr, 0},
      {{"V", "--max-points=5", "--max-points=5", "in", "out"}, twice, nullptr, nullptr, 0},
      {{"V", "--max-points", "5", "--max-points"}, twice, nullptr, nullptr, 0},
      {{"V", "--max-points", "1", "--max-points", "6", "in", "out"},
       pointsMessage,
       nullptr,
       nullptr,
       0},
      {{"V", "--max-points", "5", "in", "--max-points"}, "", "in", nullptr, 5},
      {{"V", "--max-points"}, pointsMessage, nullptr, nullptr, 0},
      {{"V", "--max-points=1", "in", "out"}, pointsMessage, nullptr, nullptr, 0},
      {{"V", "in"}, usage, nullptr, nullptr, 0},
      {{"V", "a", "b", "c", "d", "e"}, usage, nullptr, nullptr, 0},
  };
  for (const Case &c : cases) {
    std::ostringstream diagnostics;
    std::optional<ThinRequest> request = readCommandLine(c.args, ProgramKind::filter, diagnostics);
    EXPECT_EQ(diagnostics.str(), c.diagnostics) << c.args[1];
    ASSERT_EQ(request.has_value(), c.diagnostics.empty()) << c.args[1];
    if (!request)
      continue;
    EXPECT_EQ(std::string(request->inputPath), c.input);
    EXPECT_EQ(request->distanceArgument == nullptr ? "none"
                                                   : std::string(request->distanceArgument),
              c.distance == nullptr ? "none" : c.distance);
    EXPECT_EQ(request->rules.maxPoints, c.maxPoints);
    EXPECT_EQ(request->rules.distanceText, "10.0");
  }
}

// The defaults are those of the help text, read as the free form that marks them as not given.
TEST(FilterCommandLine, DefaultTolerances) {
  ThinningRules rules;
  EXPECT_EQ(static_cast<double>(rules.distance), 10.0);
  EXPECT_EQ(rules.distance.precision(), -1);
  EXPECT_EQ(static_cast<double>(rules.slope), 0.0005);
  EXPECT_EQ(rules.slope.precision(), -1);
  EXPECT_EQ(rules.slopeText, "0.0005");
  EXPECT_TRUE(rules.thin);
}
