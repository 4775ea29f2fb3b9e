// The report program in-process: its argument checks and messages, a repeated option refused, the
// table and page it writes, standard input and output, help and version, a table that cannot be
// written; and the report collected on the filter's chunks, the same as on one thread.
#include "chunkedFilter.h"
#include "csvTable.h"
#include "reportData.h"
#include "reportFixtures.h"
#include "reportObservers.h"
#include "textTable.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace reportTest;

// Each bad command line must end with status 1, exactly one expected diagnostic line and nothing
// on standard output; streaming c.diagnostics into the status check names the failing case.
TEST_F(ReportProgram, ArgumentChecksAndMessages) {
  writeFile("in.txt", section("CROSS-SECTION: A\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\nEND:\n"));
  std::string in = path("in.txt");
  std::string html = path("out.html");
  std::string dir = dir_.path();
  struct Case {
    std::vector<std::string> args;
    std::string diagnostics;
  };
  // The usage line repeats the program name as given, "./rep" or "rep". "1e5" is refused, so
  // exponent notation is not a number here. With "x" and "y" only the distance message appears:
  // the distance tolerance is checked first, and a failure there stops before the slope is read.
  const Case cases[] = {
      {{"./rep"}, "USAGE: ./rep" + usage},
      {{"rep", in, html, "1", "2", "3"}, "USAGE: rep" + usage},
      {{"rep", path("missing"), html}, "Cannot open " + path("missing") + " for input.\n"},
      {{"rep", dir, html}, "Cannot open " + dir + " for input.\n"},
      {{"rep", in, in}, "Cannot open " + in + " for output: it is the input file.\n"},
      {{"rep", in, path("no/dir.html")}, "Cannot open " + path("no/dir.html") + " for output.\n"},
      {{"rep", in, html, "1e5"}, "Distance tolerance must be a number.\n"},
      {{"rep", in, html, "x", "y"}, "Distance tolerance must be a number.\n"},
      {{"rep", in, html, "1", "--5"}, "Slope tolerance must be a number.\n"},
  };
  for (const Case &c : cases) {
    // result.table holds what the run wrote to standard output and result.diagnostics what it
    // wrote as diagnostics.
    Run result = run(c.args);
    EXPECT_EQ(result.status, 1) << c.diagnostics;
    EXPECT_EQ(result.diagnostics, c.diagnostics);
    EXPECT_EQ(result.table, "");
  }
  EXPECT_EQ(readFile(in).substr(0, 22), "BEGIN CROSS-SECTIONS:\n"); // never truncated
}

// Each option of both runs given twice, by either spelling, is refused as soon as the second is
// read, before any file is opened; a mistake in the first one's value is read before it.
TEST_F(ReportProgram, RepeatedOptionIsRefused) {
  writeFile("in.txt", section("CROSS-SECTION: A\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\nEND:\n"));
  std::string in = path("in.txt");
  std::string html = path("out.html");
  std::string csv = path("t.csv");
  struct Case {
    std::vector<std::string> args;
    std::string diagnostics;
  };
  // The cases mix both spellings ("--csv x" and "--csv=x"), put other options between the two
  // copies, and in the "--csv ... --csv" case give no files at all; the refusal still comes first.
  // In the last case the first "--max-points" value, 1, is below 2, and that message wins over the
  // repeat.
  const Case cases[] = {
      {{"rep", "--sweep", "--sweep", in, html}, "--sweep was given twice.\n"},
      {{"rep", "--csv", csv, "--csv=" + csv, in, html}, "--csv was given twice.\n"},
      {{"rep", "--geojson=" + csv, "--geojson", csv, in, html}, "--geojson was given twice.\n"},
      {{"rep", "--geojson", csv, "--crs", "EPSG:1", "--crs=EPSG:2", in, html},
       "--crs was given twice.\n"},
      {{"rep", "--sweep", "--distances", "1,2", "--distances", "3", in, html},
       "--distances was given twice.\n"},
      {{"rep", "--sweep", "--slopes=0.1", "--slopes=0.2", in, html}, "--slopes was given twice.\n"},
      {{"rep", "--max-deviation", "1", "--max-deviation", "1", in, html},
       "--max-deviation was given twice.\n"},
      {{"rep", "--max-rise=1", "--max-points", "5", "--max-rise=2", in, html},
       "--max-rise was given twice.\n"},
      {{"rep", "--sweep", "--max-points", "5", "--max-points", "50", in, html},
       "--max-points was given twice.\n"},
      {{"rep", "--csv", csv, "--sweep", "--csv"}, "--csv was given twice.\n"},
      {{"rep", "--max-points", "1", "--max-points", "5", in, html},
       "The value of --max-points must be a whole number of at least 2.\n"},
  };
  for (const Case &c : cases) {
    Run result = run(c.args);
    EXPECT_EQ(result.status, 1) << c.diagnostics;
    EXPECT_EQ(result.diagnostics, c.diagnostics);
    EXPECT_EQ(result.table, "");
    // A stream opened on a missing file tests false, so these show that neither output file was
    // created by any refused run.
    EXPECT_FALSE(std::ifstream(html)) << c.diagnostics;
    EXPECT_FALSE(std::ifstream(csv)) << c.diagnostics;
  }
}

// The tolerances may carry surrounding spaces: " 0 " is read as 0 and the page echoes it as "0".
// One cross-section of 3 points thinned to 2 gives 1/3 fewer, shown as 33.3%, and its one removed
// point lies 1 from the chord at station 5.
TEST_F(ReportProgram, WritesTableAndPage) {
  writeFile("in.txt", section("CROSS-SECTION: A\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\nEND:\n"));
  Run result = run({"rep", path("in.txt"), path("out.html"), " 0 ", "100"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.diagnostics, "");
  EXPECT_NE(result.table.find("1 cross-section: 3 points in, 2 out, 33.3% fewer; largest "
                              "deviation 1.000 in A at station 5.000\n"),
            std::string::npos);
  std::string html = readFile(path("out.html"));
  EXPECT_EQ(occurrences(html, "<svg class=\"plot\""), 1u);
  EXPECT_NE(html.find("distance tolerance 0 and slope tolerance 100."), std::string::npos);

  // The defaults remove the bump too: the middle point is 5.1 from the first, closer than 10.
  Run defaults = run({"rep", path("in.txt"), path("out.html")});
  EXPECT_EQ(defaults.status, 0);
  EXPECT_NE(defaults.table.find("3 points in, 2 out"), std::string::npos);
  // The defaults are echoed in their own written form, "10.0" and "0.0005".
  EXPECT_NE(readFile(path("out.html")).find("distance tolerance 10.0 and slope tolerance 0.0005"),
            std::string::npos);
}

// An input without any cross-section section is not a failure: status 0, a one-line table and a
// page saying so.
TEST_F(ReportProgram, FileWithoutCrossSections) {
  writeFile("in.txt", "PROJECT: nothing to thin\n");
  Run result = run({"rep", path("in.txt"), path("out.html")});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.table, "No cross-sections.\n");
  EXPECT_NE(readFile(path("out.html")).find("No cross-sections were found"), std::string::npos);
}

// The fixture's standard input is stdin.txt; the refusal of that same path as output below shows
// the program knows which file it reads.
TEST_F(ReportProgram, DashIsStandardInputAndOutput) {
  std::string input = section("CROSS-SECTION: A\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\nEND:\n");
  writeFile("stdin.txt", input);
  writeFile("in.txt", input);
  Run fromStandardInput = run({"rep", "-", path("out.html")});
  EXPECT_EQ(fromStandardInput.status, 0);
  EXPECT_EQ(fromStandardInput.diagnostics, "");
  EXPECT_NE(fromStandardInput.table.find("1 cross-section: 3 points in, 2 out"), std::string::npos);
  std::string page = readFile(path("out.html"));
  EXPECT_NE(page.find("<svg"), std::string::npos);

  // The page on standard output takes the table's place there.
  Run toStandardOutput = run({"rep", path("in.txt"), "-"});
  EXPECT_EQ(toStandardOutput.status, 0);
  EXPECT_EQ(toStandardOutput.diagnostics, "");
  // With "-" as output the page alone fills standard output, from its doctype to the closing tag
  // and newline, with no summary line mixed in.
  EXPECT_EQ(toStandardOutput.table.substr(0, 15), "<!DOCTYPE html>");
  EXPECT_EQ(toStandardOutput.table.find("points in, 2 out"), std::string::npos);
  EXPECT_EQ(toStandardOutput.table.substr(toStandardOutput.table.size() - 8), "</html>\n");

  Run sameFile = run({"rep", "-", path("stdin.txt")});
  EXPECT_EQ(sameFile.status, 1);
  EXPECT_EQ(sameFile.diagnostics,
            "Cannot open " + path("stdin.txt") + " for output: it is the input file.\n");
  // The refused run left stdin.txt byte for byte as written.
  EXPECT_EQ(readFile(path("stdin.txt")), input);
}

TEST_F(ReportProgram, HelpAndVersion) {
  Run help = run({"rep", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.diagnostics, "");
  // usage ends in a newline, so dropping its last character compares just the first help line.
  EXPECT_EQ(help.table.substr(0, help.table.find('\n')),
            "USAGE: rep" + usage.substr(0, usage.size() - 1));
  EXPECT_NE(help.table.find("\n  report.html "), std::string::npos);
  EXPECT_NE(help.table.find("\n  --sweep "), std::string::npos);
  EXPECT_NE(help.table.find("\nExit status: 0 after a complete run with every cross-section within "
                            "the limits (a sweep:\nwith a recommendation, or without limits), 2 "
                            "after a complete run with one or more beyond\nthem (a sweep: when no "
                            "pair keeps every one within them), 1 after a reported failure.\n"),
            std::string::npos);
  Run version = run({"rep", "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.table, std::string("Vavozazuza-report ") + VAVOZAZUZA_VERSION + "\n");
}

TEST_F(ReportProgram, TableThatCannotBeWritten) {
  writeFile("in.txt", section("CROSS-SECTION: A\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\nEND:\n"));
  writeFile("table.txt", "");
  std::ostringstream diagnostics;
  int status = 0;
  {
    // Standard output open for reading only: every write to it fails.
    FileDescriptor readOnly(openForReading(path("table.txt").c_str()));
    std::string in = path("in.txt");
    std::string out = path("out.html");
    const char *args[] = {"rep", in.c_str(), out.c_str()};
    // The read-only descriptor is passed in both descriptor places; the block closes it before the
    // checks below.
    status = runReport(args, StandardStreams{readOnly.get(), readOnly.get(), diagnostics});
  }
  // A failed table write still yields status 1 and a single message, while the page, written to
  // its own file, comes out complete.
  EXPECT_EQ(status, 1);
  EXPECT_EQ(diagnostics.str(), "Cannot write to standard output.\n");
  EXPECT_NE(readFile(path("out.html")).find("<svg"), std::string::npos); // the page is whole
}

TEST(ReportChunks, TableCsvAndPageAsOneThread) {
  // Cross-sections of a few hundred bytes, every seventh without a name, every fourth with a cut
  // point that matches nothing, under limits and a point limit: collected on chunks of a few
  // hundred bytes and on one to three workers, the table, the CSV and the page are byte for byte
  // those of one observer on one thread.
  std::string crossSections;
  // 40 cross-sections: those with s % 7 == 3 (3, 10, 17, 24, 31, 38) have no name line; each has 3
  // + s % 9 points, 3 to 11. For s = 1, p = 2 the point is "2,1,0.2", since (4 + 1) % 5 = 0. The
  // cut line's first point is the surface's first point, and 77,77 lies beyond every surface
  // point, whose x never passes 10.
  for (int s = 0; s < 40; ++s) {
    if (s % 7 != 3)
      crossSections += "CROSS-SECTION: S" + std::to_string(s) + "\n";
    crossSections += "SURFACE LINE:\n";
    for (int p = 0; p < 3 + s % 9; ++p)
      crossSections += std::to_string(p) + "," + std::to_string(s) + "," +
                       std::to_string((p * p + s) % 5) + "." + std::to_string(p) + "\n";
    if (s % 4 == 0)
      crossSections += "CUT LINE:\n0," + std::to_string(s) + "\n77,77\n";
    crossSections += "END:\n";
  }
  // The "title" line stands before the section, outside every cross-section.
  const std::string input = "title\n" + section(crossSections);
  AcceptanceLimits limits;
  limits[LimitKind::deviation] = {true, 1.5, "1.5"};
  limits[LimitKind::points] = {true, 4.0, "4"};
  // The same tolerances and point limit as the collect call below, so both paths thin alike.
  const ThinningRules rules{VelDouble(0.5, -1), VelDouble(0.1, -1), 4};
  // Table, CSV and page go into one string, so one comparison covers all three; the run given to
  // the table carries only the limits.
  auto written = [](const ReportData &data) {
    std::string text;
    LineWriter out(text);
    ReportRun run;
    run.limits = data.limits;
    writeTable(data.rows, run, out);
    writeCsv(data.rows, out);
    out.flush();
    return text + page(data);
  };
  // A capacity of 3 is below the 40 rows, so the choice of worst plots must come out the same
  // across chunks; 200 keeps every plot.
  for (std::size_t plots : {3U, 200U}) {
    const std::string oneThread = written(collect(input, 0.5, 0.1, plots, limits, 4));
    // 32-byte chunks split cross-sections and even single lines across chunks; 1000 bytes hold
    // several whole cross-sections.
    for (std::size_t bytes : {32U, 200U, 1000U}) {
      for (unsigned workers : {1U, 2U, 3U}) {
        ReportData data;
        data.worst.capacity = plots;
        data.limits = limits;
        ReportObservers observers(data);
        ChunkSettings settings;
        settings.chunkBytes = bytes;
        settings.workers = workers;
        // The thinned text is thrown away; only what the observers gather into data is compared.
        LineWriter out = LineWriter::discarding();
        std::ostringstream diagnostics;
        std::size_t read = 0;
        // Each call copies the next part of input from offset read and advances it; once all of
        // input is copied it returns 0.
        BlockSource source = [&](char *buffer, std::size_t size) {
          std::size_t n = input.copy(buffer, size, read);
          read += n;
          return static_cast<std::ptrdiff_t>(n);
        };
        // ASSERT ends this test at once if the run is not complete, since comparing partial data
        // would mean nothing.
        ASSERT_EQ(filterInChunks(source, out, rules, diagnostics, settings, nullptr, &observers),
                  RunStatus::complete);
        EXPECT_EQ(written(data), oneThread)
            << plots << " plots, chunks of " << bytes << ", " << workers << " workers";
      }
    }
  }
}
