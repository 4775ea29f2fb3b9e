// What the report's tests share: a report collected from a geometry text by the filter's own
// code, its page, and the report program run in a scratch directory.
#pragma once

#include "FileDescriptor.h"
#include "filterLines.h"
#include "htmlPage.h"
#include "reportData.h"
#include "runReport.h"
#include "scratchDirectory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace reportTest {
// Distance 0 removes nothing by distance; slope 100 removes every interior point that is no
// vertex: the thinned profile of a line without vertices joins its two ends.
inline constexpr double noDistance = 0.0;
inline constexpr double anySlope = 100.0;

// The report's data for `input`, thinned by the filter's own code and fitted under `maxPoints`
// when it is not 0.
inline ReportData collect(std::string_view input, double distance, double slope,
                          std::size_t plots = 200, const AcceptanceLimits &limits = {},
                          std::size_t maxPoints = 0) {
  ReportData data;
  data.worst.capacity = plots;
  data.limits = limits;
  SectionObserver observer = observeInto(data);
  LineReader in(input);
  std::string thinned;
  LineWriter out(thinned);
  std::ostringstream diagnostics;
  EXPECT_EQ(filterLines(in, out, {VelDouble(distance, -1), VelDouble(slope, -1), maxPoints},
                        diagnostics, &observer),
            RunStatus::complete);
  return data;
}

inline std::string section(std::string_view crossSections) {
  return "BEGIN CROSS-SECTIONS:\n" + std::string(crossSections) + "END CROSS-SECTIONS:\n";
}

// A cross-section named `name` whose surface line holds `points`, each "x,y,z\n".
inline std::string crossSection(std::string_view name, std::string_view points) {
  return "CROSS-SECTION: " + std::string(name) + "\nSURFACE LINE:\n" + std::string(points) +
         "END:\n";
}

inline std::string page(const ReportData &constData, std::string_view inputName = "river.txt") {
  ReportData data = constData;
  std::vector<SectionPlot> plots = worstFirst(data.worst);
  std::string html;
  LineWriter out(html);
  ReportRun run;
  run.inputName = inputName;
  run.distanceText = "0";
  run.slopeText = "100";
  run.limits = data.limits;
  writePage(run, data.rows, plots, out);
  out.flush();
  return html;
}

inline std::size_t occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size()))
    ++count;
  return count;
}

// The text of a page's or an image's first <style> element.
inline std::string_view styleOf(std::string_view html) {
  std::size_t start = html.find("<style>");
  std::size_t end = html.find("</style>");
  if (start == std::string_view::npos || end < start)
    return {};
  return html.substr(start + 7, end - start - 7);
}

// Runs the program in a scratch directory, its standard input and output being the files
// stdin.txt and stdout.txt there.
class ReportProgram : public ::testing::Test {
protected:
  std::string path(std::string_view name) const { return dir_.path(name); }
  void writeFile(std::string_view name, std::string_view text) const { dir_.writeFile(name, text); }
  static std::string readFile(const std::string &file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  struct Run {
    int status;
    std::string table;
    std::string diagnostics;
  };
  Run run(const std::vector<std::string> &arguments) const {
    if (!std::ifstream(path("stdin.txt")))
      writeFile("stdin.txt", "");
    std::vector<const char *> args;
    for (const std::string &argument : arguments)
      args.push_back(argument.c_str());
    std::ostringstream diagnostics;
    int status = 0;
    {
      FileDescriptor in(openForReading(path("stdin.txt").c_str()));
      FileDescriptor out(openForWriting(path("stdout.txt").c_str()));
      status = runReport(args, StandardStreams{in.get(), out.get(), diagnostics});
    }
    return {status, readFile(path("stdout.txt")), diagnostics.str()};
  }

  ScratchDirectory dir_{"reportTest"};
};

// The usage arguments after the program's name, with the line end.
inline const std::string usage =
    " [--sweep [--distances LIST] [--slopes LIST]] [--max-deviation D] [--max-rise H] "
    "[--max-points N] [--csv FILE] [--geojson FILE [--crs CODE]] infile report.html [distance] "
    "[slope]\n";
} // namespace reportTest
