// The report and the sweep under --max-points: the fit the filter makes, worked out by hand on a
// small file, in the table, the CSV's last column, the page and its plots; the limit beyond
// which a cross-section keeps its vertices alone; the refusals of a point limit; and a sweep
// whose pairs give the figures of report runs with the same limit.
#include "reportFixtures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace reportTest;

namespace {
// Thinned with distance 0 and slope 0.3, then fitted under 4 points. Stations are the x values.
//
// Fitted: (0,0) (1,0.375) (2,0.5) (3,2) (4,2) (5,1) (6,1.25) (7,0), vertices at 0, 5 and 7. The
// slope at 1 changes by 0.25 only: the tolerance removes it, 0.125 off the line from 0 to 2.
// Seven remain; the fit removes three of 2, 3, 4 and 6. Costs (offset from the neighbours' line
// plus the larger carried gap): 2: 0.833 + 0.125, 3: 0.75, 4: 0.5, 6: 0.75. 4 goes (gap 3-5:
// 0.5); then 3 costs 1.333 + 0.5, so 6 goes (0.75); then 2 (0.958). Left: 0, 3, 5, 7. The
// profile through them strays 0.292 at 1, 0.833 at 2, 0.5 at 4 and 0.75 at 6; the area between
// the profiles is 7/24 + 5/6 + 1/2 + 3/4 = 2.375.
//
// Tie: (0,0) (1,1) (2,0) (3,1) (4,0) keeps all five; 1, 2 and 3 each cost 1, and the tie goes to
// the first: 1 is removed, and strays 1 at station 1; the area is 1.
//
// Walls: five points, all vertices: nothing can go, 5 points stay, beyond "points".
//
// Noted: four points and an unreadable line: 4 valid points are within the limit; the line
// counts among the points out, 5.
// Plan coordinates with two decimals, so that a cut point matches only the surface point at it.
const std::string fitted =
    "CROSS-SECTION: Fitted\nSURFACE LINE:\n0.00,0.00,0\n1.00,0.00,0.375\n2.00,0.00,0.5\n"
    "3.00,0.00,2\n4.00,0.00,2\n5.00,0.00,1\n6.00,0.00,1.25\n7.00,0.00,0\n"
    "CUT LINE:\n0.00,0.00\n5.00,0.00\n7.00,0.00\nEND:\n";
const std::string tie = crossSection("Tie", "0,0,0\n1,0,1\n2,0,0\n3,0,1\n4,0,0\n");
const std::string walls = "CROSS-SECTION: Walls\nSURFACE LINE:\n0.00,0.00,0\n1.00,0.00,2\n"
                          "2.00,0.00,0\n3.00,0.00,2\n4.00,0.00,0\nCUT LINE:\n0.00,0.00\n"
                          "1.00,0.00\n2.00,0.00\n3.00,0.00\n4.00,0.00\nEND:\n";
const std::string noted = crossSection("Noted", "0,0,0\n1,0,1\nnot a point\n2,0,0\n3,0,1\n");

constexpr std::string_view maxPointsRefusal =
    "The value of --max-points must be a whole number of at least 2.\n";

// The lines of `text` with their fields separated by single blanks, from the line that starts
// with `first` on.
std::vector<std::string> fieldsOfLines(const std::string &text, std::string_view first) {
  std::vector<std::string> lines;
  std::istringstream in(text.substr(text.find(first)));
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string joined;
    for (std::string word; words >> word;)
      joined += (joined.empty() ? "" : " ") + word;
    lines.push_back(joined);
  }
  return lines;
}

// The fields of a CSV line without quotes.
std::vector<std::string> csvFields(const std::string &line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');)
    fields.push_back(field);
  if (line.ends_with(','))
    fields.emplace_back();
  return fields;
}

// The page's figure of the cross-section named `name`.
std::string figureOf(const std::string &html, std::string_view name) {
  std::size_t heading = html.find("</span> " + std::string(name) + "</h2>");
  if (heading == std::string::npos)
    return {};
  std::size_t start = html.rfind("<figure", heading);
  return html.substr(start, html.find("</figure>", heading) - start);
}

// How many shapes the path of class `cssClass` draws: one move each.
std::size_t shapes(const std::string &svg, std::string_view cssClass) {
  std::size_t at = svg.find("<path class=\"" + std::string(cssClass) + "\" d=\"");
  if (at == std::string::npos)
    return 0;
  std::size_t end = svg.find('"', svg.find("d=\"", at) + 3);
  return occurrences(svg.substr(at, end - at), "M");
}

class ReportFit : public ReportProgram {
protected:
  void SetUp() override { writeFile("in.txt", section(fitted + tie + walls + noted)); }
};
} // namespace

TEST_F(ReportFit, TableAndCsvCountThePointsRemovedToFit) {
  Run result = run({"rep", "--max-points", "4", "--csv", path("t.csv"), path("in.txt"),
                    path("page.html"), "0", "0.3"});
  EXPECT_EQ(result.status, 2); // Walls
  EXPECT_EQ(result.diagnostics, "");
  EXPECT_EQ(fieldsOfLines(result.table, "cross-section"),
            (std::vector<std::string>{
                "cross-section points in points out reduction % vertices kept max deviation area "
                "lowest change beyond limits removed to fit",
                "Fitted 8 4 50.0 3 0.833 2.375 0.000 - 3",
                "Tie 5 4 20.0 0 1.000 1.000 0.000 - 1",
                "Walls 5 5 0.0 5 0.000 0.000 0.000 points 0",
                "Noted 5 5 0.0 0 0.000 0.000 0.000 - 0",
                "4 cross-sections: 23 points in, 18 out, 21.7% fewer; largest deviation 1.000 in "
                "Tie at station 1.000; 1 beyond limits",
            }));

  std::string csv = readFile(path("t.csv"));
  std::size_t fittedRow = csv.find("Fitted,");
  ASSERT_NE(fittedRow, std::string::npos);
  EXPECT_EQ(csv.substr(0, fittedRow),
            "cross-section,points in,points out,reduction %,vertices kept,max deviation,station "
            "of max deviation,area,lowest change,beyond limits,removed to fit\r\n");
  // Thirds make the deviation and the area inexact in binary.
  std::vector<std::string> fields =
      csvFields(csv.substr(fittedRow, csv.find('\r', fittedRow) - fittedRow));
  ASSERT_EQ(fields.size(), 11u);
  EXPECT_EQ((std::vector<std::string>(fields.begin(), fields.begin() + 5)),
            (std::vector<std::string>{"Fitted", "8", "4", "50", "3"}));
  EXPECT_NEAR(std::stod(fields[5]), 5.0 / 6.0, 1e-12);
  EXPECT_EQ(fields[6], "2");
  EXPECT_NEAR(std::stod(fields[7]), 2.375, 1e-12);
  EXPECT_EQ((std::vector<std::string>(fields.begin() + 8, fields.end())),
            (std::vector<std::string>{"0", "", "3"}));
  EXPECT_TRUE(csv.ends_with("Tie,5,4,20,0,1,1,1,0,,1\r\n"
                            "Walls,5,5,0,5,0,0,0,0,points,0\r\n"
                            "Noted,5,5,0,0,0,0,0,0,,0\r\n"))
      << csv;
}

TEST_F(ReportFit, WithoutTheLimitNothingIsRemovedToFit) {
  Run result = run({"rep", "--csv", path("t.csv"), path("in.txt"), path("page.html"), "0", "0.3"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.table.find("removed to fit"), std::string::npos);
  EXPECT_EQ(fieldsOfLines(result.table, "Fitted")[0], "Fitted 8 7 12.5 3 0.125 0.125 0.000");
  // The CSV always has the column, last.
  std::string csv = readFile(path("t.csv"));
  EXPECT_NE(csv.find("beyond limits,removed to fit\r\n"), std::string::npos);
  EXPECT_NE(csv.find("Fitted,8,7,12.5,3,0.125,1,0.125,0,,0\r\n"), std::string::npos);
  EXPECT_EQ(readFile(path("page.html")).find("removed to fit"), std::string::npos);
}

// The page states the fit, shows the column and the count beside each plot, and draws the points
// removed to fit as crosses of their own, apart from the circles of those the tolerances removed.
TEST_F(ReportFit, PageAndPlots) {
  Run result = run({"rep", "--max-points=4", path("in.txt"), path("page.html"), "0", "0.3"});
  EXPECT_EQ(result.status, 2);
  std::string html = readFile(path("page.html"));
  EXPECT_NE(html.find("thinned with distance tolerance 0 and slope tolerance 0.3, then fitted "
                      "under 4 points."),
            std::string::npos);
  EXPECT_NE(html.find("Acceptance limits: points kept at most 4."), std::string::npos);
  EXPECT_NE(html.find("<th class=\"text\">beyond limits</th><th>removed to fit</th>"),
            std::string::npos);

  std::string plot = figureOf(html, "Fitted");
  EXPECT_NE(plot.find("<tr><th>Removed to fit</th><td>3</td></tr>"), std::string::npos);
  EXPECT_EQ(shapes(plot, "fit"), 3u);     // 2, 4 and 6
  EXPECT_EQ(shapes(plot, "removed"), 1u); // 1
  EXPECT_EQ(shapes(plot, "kept"), 4u);
  EXPECT_NE(plot.find("<i class=\"k-removed\"></i>removed by the tolerances</span>"),
            std::string::npos);
  EXPECT_NE(plot.find("<i class=\"k-fit\"></i>removed to fit</span>"), std::string::npos);

  // Walls lost nothing to the fit: no cross, no such key, no such figure.
  std::string wallPlot = figureOf(html, "Walls");
  ASSERT_NE(wallPlot, "");
  EXPECT_EQ(shapes(wallPlot, "fit"), 0u);
  EXPECT_EQ(wallPlot.find("removed to fit"), std::string::npos);
  EXPECT_EQ(wallPlot.find("Removed to fit"), std::string::npos);
  EXPECT_NE(wallPlot.find("</i>removed point</span>"), std::string::npos);
}

TEST_F(ReportFit, RefusesALimitThatIsNoWholeNumberOfAtLeastTwo) {
  for (std::string value : {"0", "1", "2.5", "-3", "", "abc", "+4", " 5"}) {
    for (bool sweep : {false, true}) {
      std::vector<std::string> args = {"rep"};
      if (sweep)
        args.push_back("--sweep");
      for (bool joined : {false, true}) {
        std::vector<std::string> withLimit = args;
        if (joined)
          withLimit.push_back("--max-points=" + value);
        else
          withLimit.insert(withLimit.end(), {"--max-points", value});
        withLimit.insert(withLimit.end(), {"--csv", path("t.csv"), path("in.txt"), path("p.html")});
        SCOPED_TRACE("value '" + value + "'" + (sweep ? ", sweep" : "") + (joined ? ", =" : ""));
        Run result = run(withLimit);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.diagnostics, maxPointsRefusal);
        EXPECT_EQ(result.table, "");
        EXPECT_FALSE(std::ifstream(path("p.html")));
        EXPECT_FALSE(std::ifstream(path("t.csv")));
      }
    }
  }
}

// Each pair of the sweep, fitted under 4 points, as a report run with that pair and limit. With
// slope 100 only the vertices and ends stay before the fit: Fitted keeps 0, 5 and 7 and strays
// 1.4 at 3, Tie keeps its ends, Noted its ends and the unreadable line; 13 out. Walls is beyond
// the limit with every pair, and the closest pair is the one with fewer points out.
TEST_F(ReportFit, SweepPairsAreReportRunsWithTheSameLimit) {
  Run sweep = run({"rep", "--sweep", "--distances", "0", "--slopes", "0.3,100", "--max-points", "4",
                   path("in.txt"), path("sweep.html")});
  EXPECT_EQ(sweep.status, 2);
  EXPECT_EQ(sweep.diagnostics, "");
  EXPECT_EQ(fieldsOfLines(sweep.table, "distance"),
            (std::vector<std::string>{
                "distance slope points out reduction % max deviation p95 max deviation max lowest "
                "change beyond limits",
                "0 0.3 18 21.7 1.000 1.000 0.000 1",
                "0 100 13 43.5 1.400 1.400 0.000 1",
                "No pair keeps every cross-section within the limits. Closest: distance 0, slope "
                "100 (43.5% fewer points; beyond --max-points in 1 cross-section).",
            }));
  EXPECT_NE(readFile(path("sweep.html")).find(" and fitted under 4 points"), std::string::npos);

  struct Case {
    const char *slope;
    const char *summary;
  };
  const Case cases[] = {
      {"0.3", "4 cross-sections: 23 points in, 18 out, 21.7% fewer; largest deviation 1.000 in "
              "Tie at station 1.000; 1 beyond limits\n"},
      {"100", "4 cross-sections: 23 points in, 13 out, 43.5% fewer; largest deviation 1.400 in "
              "Fitted at station 3.000; 1 beyond limits\n"},
  };
  for (const Case &c : cases) {
    Run single = run({"rep", "--max-points", "4", path("in.txt"), path("page.html"), "0", c.slope});
    EXPECT_EQ(single.status, 2);
    EXPECT_TRUE(single.table.ends_with(c.summary)) << single.table;
  }
}

// Without Walls every cross-section fits: slope 100 keeps the fewest, 8 of 18, and the command
// that the page gives for it fits as the sweep did.
TEST_F(ReportFit, RecommendedCommandCarriesTheLimit) {
  writeFile("in.txt", section(fitted + tie + noted));
  Run sweep = run({"rep", "--sweep", "--distances", "0", "--slopes", "0.3,100", "--max-points", "4",
                   path("in.txt"), path("sweep.html")});
  EXPECT_EQ(sweep.status, 0);
  EXPECT_TRUE(sweep.table.ends_with("Recommended: distance 0, slope 100 (55.6% fewer points; "
                                    "every cross-section within the limits)\n"))
      << sweep.table;
  // The input's path between the two is quoted where a shell needs it, as on Windows.
  const std::string page = readFile(path("sweep.html"));
  const std::size_t command = page.find("Vavozazuza --max-points 4 ");
  ASSERT_NE(command, std::string::npos);
  EXPECT_NE(page.find(" thinned.txt 0 100", command), std::string::npos);
}
