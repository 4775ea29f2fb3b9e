// The report's acceptance limits, its options and its CSV: which cross-sections go beyond a
// limit (one exactly at a limit does not), how the table, the page and the exit status say so,
// the CSV's rows, and that a mistyped argument leaves existing outputs as they were.
#include "commandLine.h"
#include "csvTable.h"
#include "reportFixtures.h"
#include "textTable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace reportTest;

namespace {
// Thinned with noDistance and anySlope: a bump and a dip of 1 lose their middle point (max
// deviation 1 at station 5, area 5, 2 points out); the dip's bottom rises by 1. The bump with
// its points as vertices keeps all 3.
const std::string bump = crossSection("Bump", "0,0,0\n5,0,1\n10,0,0\n");
const std::string dip = crossSection("Dip", "0,0,0\n5,0,-1\n10,0,0\n");
const std::string kept = "CROSS-SECTION: Kept\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\n"
                         "CUT LINE:\n0,0\n5,0\n10,0\nEND:\n";

// Marks each listed kind as given with its value; kinds not listed stay as a default-built
// AcceptanceLimits has them, so an empty list sets no limit, and a kind listed twice keeps the
// later value.
AcceptanceLimits limitsOf(std::vector<std::pair<LimitKind, double>> given) {
  AcceptanceLimits limits;
  for (auto [kind, value] : given) {
    limits[kind].given = true;
    limits[kind].value = value;
  }
  return limits;
}

// Builds the row's limit names in a fresh string, so the result is "" for a row within every limit
// and names such as "deviation,rise" otherwise, in the order deviation, rise, points.
std::string limitNames(BeyondLimits beyond) {
  std::string names;
  appendLimitNames(names, beyond);
  return names;
}

// Writes the text table for the given rows; the run supplies the limits and whether it stopped
// early, and both change the beyond column and the summary line.
std::string table(const ReportData &data, const ReportRun &run) {
  std::string text;
  LineWriter out(text);
  writeTable(data.rows, run, out);
  out.flush();
  return text;
}
} // namespace

// The checks are strict: Bump's deviation of 1 is within a limit of 1 and beyond 0.999. With every
// limit at 0, Bump (deviation 1, rise 0, 2 points) is beyond on deviation and points, Dip also on
// rise, and Kept, which strays by nothing, only on points with its 3.
TEST(ReportLimits, BeyondOnlyWhenGreater) {
  using Kind = LimitKind;
  struct Case {
    AcceptanceLimits limits;
    std::vector<std::string> beyond; // of Bump, Dip, Kept
  };
  const Case cases[] = {
      {limitsOf({}), {"", "", ""}},
      {limitsOf({{Kind::deviation, 1.0}}), {"", "", ""}}, // exactly at the limit
      {limitsOf({{Kind::deviation, 0.999}}), {"deviation", "deviation", ""}},
      {limitsOf({{Kind::rise, 1.0}}), {"", "", ""}},
      {limitsOf({{Kind::rise, 0.5}}), {"", "rise", ""}},
      {limitsOf({{Kind::points, 3}}), {"", "", ""}},
      {limitsOf({{Kind::points, 2}}), {"", "", "points"}},
      {limitsOf({{Kind::deviation, 0}, {Kind::rise, 0}, {Kind::points, 0}}),
       {"deviation,points", "deviation,rise,points", "points"}},
  };
  for (const Case &c : cases) {
    // The 200 is the room for plots; the page test passes 1 to leave room for one.
    ReportData data = collect(section(bump + dip + kept), noDistance, anySlope, 200, c.limits);
    ASSERT_EQ(data.rows.size(), 3u);
    std::vector<std::string> beyond;
    for (const SectionRow &row : data.rows)
      beyond.push_back(limitNames(row.beyond));
    EXPECT_EQ(beyond, c.beyond);
  }
  // A deviation that is not a number cannot be accepted.
  ProfileFigures notANumber;
  notANumber.maxDeviation = std::nan("");
  // 1u is the deviation's flag alone, the value the map tests give a row beyond only on deviation;
  // NaN is counted beyond even though it is never greater than 5.
  EXPECT_EQ(beyondLimits(limitsOf({{Kind::deviation, 5}}), notANumber), 1u);
}

TEST(ReportLimits, AtTheLimitInDecimalsIsWithin) {
  // 105.20, 105.10, 105.20 lose their middle point: the deviation and the rise are 0.1 in
  // decimals and 0.10000000000000853 in binary. 105.09999 is 0.10001 below: beyond 0.1.
  const std::string atLimit = crossSection("At", "0,0,105.20\n1,0,105.10\n2,0,105.20\n");
  // Past's middle point is 0.10001 below its ends, beyond 0.1 whatever the rounding, so only At
  // tests the comparison at the limit.
  const std::string beyond = crossSection("Past", "0,0,105.20\n1,0,105.09999\n2,0,105.20\n");
  using Kind = LimitKind;
  struct Case {
    AcceptanceLimits limits;
    std::vector<std::string> beyond; // for At, Past
  };
  // A rise limit of 0.10001 equals Past's rise, so both are within; each keeps 2 points, so only a
  // points limit of 1 puts them beyond.
  const Case cases[] = {
      {limitsOf({{Kind::deviation, 0.1}}), {"", "deviation"}},
      {limitsOf({{Kind::rise, 0.1}}), {"", "rise"}},
      {limitsOf({{Kind::deviation, 0.09999}}), {"deviation", "deviation"}},
      {limitsOf({{Kind::rise, 0.10001}}), {"", ""}},
      {limitsOf({{Kind::points, 2}}), {"", ""}},
      {limitsOf({{Kind::points, 1}}), {"points", "points"}},
  };
  for (const Case &c : cases) {
    ReportData data = collect(section(atLimit + beyond), 0.0, 1.0, 200, c.limits);
    ASSERT_EQ(data.rows.size(), 2u);
    // At's deviation is 0.10000000000000853 as a double, yet At is within a limit of 0.1, so the
    // verdict does not rest on comparing the raw double.
    ASSERT_NE(data.rows[0].figures.maxDeviation, 0.1); // binary arithmetic did round
    EXPECT_EQ((std::vector{limitNames(data.rows[0].beyond), limitNames(data.rows[1].beyond)}),
              c.beyond);
  }
}

TEST(ReportLimits, TableColumnAndSummary) {
  ReportRun run;
  run.limits = limitsOf({{LimitKind::rise, 0.5}});
  ReportData data = collect(section(bump + dip), noDistance, anySlope, 200, run.limits);
  // Bump's bottom does not move, shown as 0.000 and "-"; Dip's rises by 1, beyond 0.5. The 33.3%
  // is 2 of 6 points removed; Bump and Dip tie at deviation 1.000 and the first, Bump, is named.
  EXPECT_EQ(table(data, run),
            "cross-section  points in  points out  reduction %  vertices kept  max deviation   area"
            "  lowest change  beyond limits\n"
            "Bump                   3           2         33.3              0          1.000  5.000"
            "          0.000  -\n"
            "Dip                    3           2         33.3              0          1.000  5.000"
            "          1.000  rise\n"
            "2 cross-sections: 6 points in, 4 out, 33.3% fewer; largest deviation 1.000 in Bump at "
            "station 5.000; 1 beyond limits\n");

  // A run that stopped says so; a deviation that shows as 0.000 names no cross-section.
  ReportData small =
      collect(section(crossSection("Tiny", "0,0,0\n5,0,0.0004\n10,0,0\n")), noDistance, anySlope);
  ReportRun stopped;
  stopped.incomplete = true;
  // Tiny strays by 0.0004, which prints as 0.000, so the summary names no cross-section or
  // station; incomplete adds "run stopped early".
  std::string text = table(small, stopped);
  EXPECT_EQ(text.substr(text.find("\n1 cross-section")),
            "\n1 cross-section: 3 points in, 2 out, 33.3% fewer; largest deviation 0.000; run "
            "stopped early\n");
  // With no rows only the summary remains, in its own wording.
  EXPECT_EQ(table(ReportData{}, stopped), "No cross-sections; run stopped early\n");
}

TEST(ReportLimits, PageStatesLimitsAndListsBeyondFirst) {
  // Without limits the bump of 3 comes first; with a rise limit the dip of 1 goes before it.
  std::string higherBump = crossSection("High", "0,0,0\n5,0,3\n10,0,0\n");
  AcceptanceLimits limits = limitsOf({{LimitKind::rise, 0.5}});
  // The page quotes the limit's text rather than its value, so "0.5" appears as written.
  limits[LimitKind::rise].text = "0.5";
  std::string html = page(collect(section(higherBump + dip), noDistance, anySlope, 200, limits));
  EXPECT_NE(html.find("Acceptance limits: rise of the lowest point at most 0.5."),
            std::string::npos);
  // Dip comes first because it is beyond the rise limit, though High strays by 3 and Dip only by
  // 1.
  EXPECT_LT(html.find("#1</span> Dip"), html.find("#2</span> High"));
  EXPECT_EQ(occurrences(html, " class=\"beyond\">"), 1u);
  EXPECT_NE(html.find("<dt>Beyond limits</dt><dd>1<small>"), std::string::npos);
  EXPECT_NE(html.find("those beyond a limit first, then by largest deviation"), std::string::npos);

  // With room for one plot, the dip beyond its limit takes it from the larger bump.
  std::string one = page(collect(section(higherBump + dip), noDistance, anySlope, 1, limits));
  // Only one plot fits, and Dip, being beyond its limit, gets it ahead of High.
  EXPECT_EQ(occurrences(one, "<svg class=\"plot\""), 1u);
  EXPECT_NE(one.find("#1</span> Dip"), std::string::npos);

  // Without limits the order is by largest deviation alone, and both the limits sentence and the
  // table's beyond column are absent.
  std::string plain = page(collect(section(higherBump + dip), noDistance, anySlope));
  EXPECT_LT(plain.find("#1</span> High"), plain.find("#2</span> Dip"));
  EXPECT_EQ(plain.find("Acceptance limits"), std::string::npos);
  EXPECT_EQ(plain.find("beyond limits</th>"), std::string::npos);
}

TEST(ReportCsv, HeaderAndRows) {
  std::string quoted = crossSection("He said \"x, y\"", "0,0,0\n5,0,0.1\n10,0,0\n");
  ReportData data = collect(section(bump + quoted + "CROSS-SECTION: Cut only\nEND:\n"), noDistance,
                            anySlope, 200, limitsOf({{LimitKind::deviation, 0.5}}));
  // The third section has no points and gives a row of zeros; the quoted name is wrapped in quotes
  // with its own quotes doubled, as it holds a comma and quotes. Bump's area 5 is 10 * 1 / 2 and
  // the other's 0.5 is 10 * 0.1 / 2; only Bump is beyond the deviation limit of 0.5.
  std::string csv;
  LineWriter out(csv);
  writeCsv(data.rows, out);
  out.flush();
  // 100 * 1 / 3 is 33.333333333333336 as a double; the figures of 0.1 and 0.5 read back exactly.
  EXPECT_EQ(csv, "cross-section,points in,points out,reduction %,vertices kept,max deviation,"
                 "station of max deviation,area,lowest change,beyond limits,removed to fit\r\n"
                 "Bump,3,2,33.333333333333336,0,1,5,5,0,deviation,0\r\n"
                 "\"He said \"\"x, y\"\"\",3,2,33.333333333333336,0,0.1,5,0.5,0,,0\r\n"
                 "Cut only,0,0,0,0,0,0,0,0,,0\r\n");
}

// Options must come before the positional arguments; given only infile and page, the tolerances
// take the texts 10.0 and 0.0005. An option after a positional, an unknown option or a missing
// value prints the usage; a negative or exponent value, an empty count or one with a leading space
// gets its own message.
TEST(ReportOptions, ReadsOptionsBeforeThePositionalArguments) {
  struct Case {
    std::vector<const char *> args;
    std::string diagnostics; // empty when accepted
    // infile, the page and the tolerances' texts, or the question asked instead.
    std::vector<std::string> positional;
    // Left unchecked for rejected cases, which the loop skips.
    double deviation, rise, points; // -1 when not given
    const char *csv;
  };
  const std::string usageLine = "USAGE: rep" + usage;
  const Case cases[] = {
      {{"rep", "in", "out"}, "", {"in", "out", "10.0", "0.0005"}, -1, -1, -1, nullptr},
      {{"rep", "--max-deviation", "0.25", "--max-rise=.5", "--max-points", "10", "--csv=t.csv", "-",
        "out", "2", "-0.02"},
       "",
       {"-", "out", "2", "-0.02"},
       0.25,
       0.5,
       10,
       "t.csv"},
      {{"rep", "--help"}, "", {"help"}, -1, -1, -1, nullptr},
      {{"rep", "--max-points", "10"}, usageLine, {}, 0, 0, 0, nullptr}, // the count is checked too
      {{"rep", "--max-points"}, usageLine, {}, 0, 0, 0, nullptr},
      {{"rep", "--max-depth", "1", "in", "out"}, usageLine, {}, 0, 0, 0, nullptr},
      {{"rep", "in", "out", "--max-rise", "1"}, usageLine, {}, 0, 0, 0, nullptr},
      {{"rep", "--max-deviation", "-1", "in", "out"},
       "The value of --max-deviation must be a number.\n",
       {},
       0,
       0,
       0,
       nullptr},
      {{"rep", "--max-rise=1e3", "in", "out"},
       "The value of --max-rise must be a number.\n",
       {},
       0,
       0,
       0,
       nullptr},
      {{"rep", "--max-points=", "in", "out"},
       "The value of --max-points must be a whole number of at least 2.\n",
       {},
       0,
       0,
       0,
       nullptr},
      {{"rep", "--max-points", " 5", "in", "out"},
       "The value of --max-points must be a whole number of at least 2.\n",
       {},
       0,
       0,
       0,
       nullptr},
  };
  for (const Case &c : cases) {
    std::ostringstream diagnostics;
    std::optional<ThinRequest> request = readCommandLine(c.args, ProgramKind::report, diagnostics);
    // A failure is labelled with the first argument after the program name.
    EXPECT_EQ(diagnostics.str(), c.diagnostics) << c.args[1];
    EXPECT_EQ(request.has_value(), c.diagnostics.empty());
    if (!request)
      continue;
    // A request that asks a question, as --help does, carries no paths, so "help" stands for it.
    std::vector<std::string> positional = {"help"};
    if (request->question == Question::none)
      positional = {request->inputPath, request->outputPath,
                    std::string(request->rules.distanceText),
                    std::string(request->rules.slopeText)};
    EXPECT_EQ(positional, c.positional);
    const AcceptanceLimits &limits = request->limits;
    // A limit not given reads as -1; negative values are refused, so a given one never does.
    EXPECT_EQ(limits[LimitKind::deviation].given ? limits[LimitKind::deviation].value : -1,
              c.deviation);
    EXPECT_EQ(limits[LimitKind::rise].given ? limits[LimitKind::rise].value : -1, c.rise);
    EXPECT_EQ(limits[LimitKind::points].given ? limits[LimitKind::points].value : -1, c.points);
    EXPECT_EQ(request->csvPath == nullptr ? std::string("none") : std::string(request->csvPath),
              c.csv == nullptr ? "none" : c.csv);
  }
}

// Status is 0 when every cross-section is within its limits and 2 when any is beyond; without
// limits the summary ends at the station of the largest deviation and counts none beyond. With
// tolerances 0 and 100 Bump keeps 2 points with deviation 1 and rise 0, so only the 0.5 deviation
// limit is broken.
TEST_F(ReportProgram, ExitStatusTellsWhetherEveryCrossSectionIsWithinTheLimits) {
  writeFile("in.txt", section(bump));
  struct Case {
    std::vector<std::string> options;
    int status;
    const char *summaryEnd;
  };
  const Case cases[] = {
      {{}, 0, "at station 5.000\n"},
      {{"--max-deviation", "1"}, 0, "; 0 beyond limits\n"},
      {{"--max-deviation=0.5"}, 2, "; 1 beyond limits\n"},
      {{"--max-points", "2", "--max-rise", "0"}, 0, "; 0 beyond limits\n"},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = {"rep"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    // The options come first, then infile, page and the two tolerances.
    args.insert(args.end(), {path("in.txt"), path("page.html"), "0", "100"});
    Run result = run(args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.diagnostics, "");
    EXPECT_TRUE(result.table.ends_with(c.summaryEnd)) << result.table;
  }
}

TEST_F(ReportProgram, MistakesLeaveExistingOutputsAsTheyWere) {
  writeFile("in.txt", section(bump));
  std::string in = path("in.txt");
  std::string page = path("page.html");
  std::string csv = path("t.csv");
  struct Case {
    std::vector<std::string> args;
    std::string diagnostics;
  };
  // The distance error is reported before the missing input is noticed; a CSV path naming the page
  // through "./", or "-" for both outputs, counts as the page; a CSV in a missing directory cannot
  // be opened.
  const Case cases[] = {
      {{"rep", "--csv", csv, in, page, "2", "0.02x"}, "Slope tolerance must be a number.\n"},
      {{"rep", "--csv", csv, path("missing"), page, "x"}, "Distance tolerance must be a number.\n"},
      {{"rep", "--csv", csv, "--max-rise", "high", in, page},
       "The value of --max-rise must be a number.\n"},
      {{"rep", "--csv", csv, "--maxpoints", "3", in, page}, "USAGE: rep" + usage},
      {{"rep", "--csv", in, in, page},
       "Cannot open " + in + " for output: it is the input file.\n"},
      {{"rep", "--csv", page, in, page}, "Cannot open " + page + " for output: it is the page.\n"},
      {{"rep", "--csv", path("./page.html"), in, page},
       "Cannot open " + path("./page.html") + " for output: it is the page.\n"},
      {{"rep", "--csv", "-", in, "-"}, "Cannot open - for output: it is the page.\n"},
      {{"rep", "--csv", path("no/t.csv"), in, page},
       "Cannot open " + path("no/t.csv") + " for output.\n"},
  };
  // Both outputs are rewritten before each case, so each case starts from known contents and any
  // change it makes shows.
  for (const Case &c : cases) {
    writeFile("page.html", "old page");
    writeFile("t.csv", "old csv");
    Run result = run(c.args);
    // Every mistake ends with status 1 and no table, leaving the input, the CSV and the page
    // untouched.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.diagnostics, c.diagnostics);
    EXPECT_EQ(result.table, "");
    EXPECT_EQ(readFile(in), section(bump));
    EXPECT_EQ(readFile(csv), "old csv") << c.diagnostics;
    EXPECT_EQ(readFile(page), "old page") << c.diagnostics;
  }
}

// With --csv and a path the table still goes to standard output; with --csv=- the CSV takes its
// place there, and the page is written either way. The row's beyond field is empty since no limit
// is given.
TEST_F(ReportProgram, CsvToAFileOrInPlaceOfTheTable) {
  writeFile("in.txt", section(bump));
  const std::string row = "Bump,3,2,33.333333333333336,0,1,5,5,0,,0\r\n";
  Run toFile = run({"rep", "--csv", path("t.csv"), path("in.txt"), path("page.html"), "0", "100"});
  EXPECT_EQ(toFile.status, 0);
  EXPECT_NE(toFile.table.find("1 cross-section: "), std::string::npos);
  EXPECT_TRUE(readFile(path("t.csv")).ends_with("beyond limits,removed to fit\r\n" + row));

  Run toStandardOutput = run({"rep", "--csv=-", path("in.txt"), path("page.html"), "0", "100"});
  EXPECT_EQ(toStandardOutput.status, 0);
  EXPECT_EQ(toStandardOutput.diagnostics, "");
  EXPECT_TRUE(toStandardOutput.table.starts_with("cross-section,points in,"));
  EXPECT_TRUE(toStandardOutput.table.ends_with("beyond limits,removed to fit\r\n" + row));
  EXPECT_NE(readFile(path("page.html")).find("<svg"), std::string::npos);
}
