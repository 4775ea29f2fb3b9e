// The GeoJSON layer and the sweep's recommended rows: JSON strings from any bytes, numbers, the
// features of hand-made rows, the --geojson and --crs options with their refusals, and the rows
// of a recommended pair against a report run with that pair, on one thread and on several.
#include "geoJson.h"
#include "argumentText.h"
#include "commandLine.h"
#include "filterLines.h"
#include "reportFixtures.h"
#include "sweepAccumulator.h"
#include "sweepWorkers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace reportTest;

namespace {
bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void expectSameRow(const SectionRow &swept, const SectionRow &reported, const std::string &where) {
  const ProfileFigures &a = swept.figures;
  const ProfileFigures &b = reported.figures;
  EXPECT_EQ(a.points, b.points) << where;
  EXPECT_EQ(a.survivors, b.survivors) << where;
  EXPECT_EQ(a.verticesKept, b.verticesKept) << where;
  for (auto field :
       {&ProfileFigures::length, &ProfileFigures::maxDeviation,
        &ProfileFigures::maxDeviationStation, &ProfileFigures::maxDeviationZ,
        &ProfileFigures::maxDeviationThinnedZ, &ProfileFigures::area, &ProfileFigures::lowestChange,
        &ProfileFigures::lowestZ, &ProfileFigures::elevationScale})
    EXPECT_TRUE(sameBits(a.*field, b.*field)) << where << ": " << a.*field << " " << b.*field;
  EXPECT_EQ(swept.removedToFit, reported.removedToFit) << where;
  EXPECT_EQ(swept.beyond, reported.beyond) << where;
}

// Cross-sections for the recommended rows: unnamed, unreadable lines, no cut line, a cut line of
// one point, no points, a wall, and enough points for a point limit to remove some.
const std::string handMade = section(
    crossSection("Bump", "0,0,0\n5,0,1\n10,0,0\n") +
    "CROSS-SECTION:\nSURFACE LINE:\n0,0,5\n1,0,4\nnot a point\n2,0,3.5\n3,0,4\n4,0,5\n"
    "CUT LINE:\n0,0\n4,0\nEND:\n" +
    crossSection("One cut point", "0,0,1\n1,1,0.5\n2,2,0.25\n3,3,0.5\n4,4,1\nCUT LINE:\n2,2\n") +
    "CROSS-SECTION: Empty\nSURFACE LINE:\nEND:\n" +
    crossSection("Wall", "0,0,3\n1,0,2\n1,0,0\n1,0,1\n2,0,1.5\n3,0,0.2\n4,0,3\n") +
    crossSection("Saw", "0,0,0\n1,0,1\n2,0,0\n3,0,1\n4,0,0\n5,0,1\n6,0,0\n7,0,1\n"));

// Sweeps `input` on `threads` threads and checks, for every pair that no cross-section puts
// beyond a limit, that its rows are the rows of a report run with that pair.
void checkRecommendableRows(const std::string &input, const AcceptanceLimits &limits,
                            std::size_t maxPoints, unsigned threads) {
  std::vector<ToleranceValue> distances = *readToleranceList("0,0.5,0.5,2,20");
  std::vector<ToleranceValue> slopes = *readToleranceList("0.0001,0.05,0.05,1,100");
  SweepAccumulator sweep(distances, slopes, limits, maxPoints);
  SweepWorkers workers(sweep, threads);
  SectionObserver observer;
  observer.crossSection = [&](const FinishedCrossSection &crossSection) {
    if (makesRow(crossSection)) {
      EXPECT_TRUE(workers.add(crossSection.points, crossSection.unreadableLines));
    }
    return Reading::goOn;
  };
  LineReader in(input);
  LineWriter out = LineWriter::discarding();
  std::ostringstream diagnostics;
  ASSERT_EQ(
      filterLines(in, out, {VelDouble(10.0, -1), VelDouble(0.0005, -1)}, diagnostics, &observer),
      RunStatus::complete);
  ASSERT_TRUE(workers.finish(sweep));
  SweepResult result = sweep.result();
  std::size_t recommendable = 0;
  for (std::size_t p = 0; p < result.pairs.size(); ++p) {
    const PairFigures &pair = result.pairs[p];
    if (pair.beyondLimits > 0)
      continue;
    ++recommendable;
    std::vector<SectionRow> rows(result.crossSections);
    sweep.fillRows(p, rows);
    ReportData report = collect(input, pair.distance.value, pair.slope.value, 0, limits, maxPoints);
    ASSERT_EQ(rows.size(), report.rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
      expectSameRow(rows[r], report.rows[r],
                    "pair " + std::to_string(p) + ", row " + std::to_string(r) + ", threads " +
                        std::to_string(threads));
  }
  EXPECT_GT(recommendable, 0u);
}
} // namespace

TEST(GeoJson, StringsAreValidUtf8WithEscapes) {
  struct Case {
    std::string text;
    std::string json;
  };
  const std::string fffd = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"", R"("")"},
      {"VZ-1040", R"("VZ-1040")"},
      {"a\"b\\c/", R"("a\"b\\c/")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\0\x01\x1f\x7f", 4), R"("\u0000\u0001\u001f)"
                                         "\x7f\""},
      // Two, three and four bytes, the largest code point, and the last before the surrogates.
      {"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF \xED\x9F\xBF",
       "\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF \xED\x9F\xBF\""},
      // A byte that begins nothing, a lone continuation byte, a sequence cut short by the end
      // or by another character: one replacement for each.
      {"\xFF", "\"" + fffd + "\""},
      {"a\x80z", "\"a" + fffd + "z\""},
      {"\xC3", "\"" + fffd + "\""},
      {"\xE2\x82(", "\"" + fffd + "(\""},
      {"\xF0\x9F\x98", "\"" + fffd + "\""},
      {"\xE2\x82\xE2\x82\xAC", "\"" + fffd + "\xE2\x82\xAC\""},
      // Overlong forms, a surrogate and a code point beyond U+10FFFF: the second byte is out of
      // range, so every byte is replaced.
      {"\xC0\xAF", "\"" + fffd + fffd + "\""},
      {"\xE0\x80\xAF", "\"" + fffd + fffd + fffd + "\""},
      {"\xED\xA0\x80", "\"" + fffd + fffd + fffd + "\""},
      {"\xF4\x90\x80\x80", "\"" + fffd + fffd + fffd + fffd + "\""},
  };
  for (const Case &c : cases) {
    std::string json;
    appendJsonString(json, c.text);
    EXPECT_EQ(json, c.json) << c.text;
  }
}

TEST(GeoJson, NumbersReadBackAsTheSameDouble) {
  struct Case {
    double value;
    const char *json;
  };
  const Case cases[] = {
      {0.0, "0"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {512337.57, "512337.57"},
      {4102263.72, "4102263.72"},
      {1e300, "1e+300"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
  };
  for (const Case &c : cases) {
    std::string json;
    appendJsonNumber(json, c.value);
    EXPECT_EQ(json, c.json);
  }
}

TEST(GeoJson, EpsgCodes) {
  for (const char *code : {"EPSG:2193", "EPSG:4326", "EPSG:0"})
    EXPECT_TRUE(isEpsgCode(code)) << code;
  for (const char *code : {"", "2193", "EPSG:", "EPSG::2193", "epsg:2193", "EPSG:21a3",
                           "EPSG:2193 ", "EPSG:-1", "ESRI:102100", "urn:ogc:def:crs:EPSG::2193"})
    EXPECT_FALSE(isEpsgCode(code)) << code;
}

// Rows made by hand: a surface line's ends, a cut line, no plan position, a figure that is not a
// number, a name that needs escaping, limits gone beyond.
TEST(GeoJson, FeaturesOfRows) {
  SectionRow ends;
  ends.name = "a\"b";
  ends.unreadable = 1;
  ends.figures.points = 3;
  ends.figures.survivors = 2;
  ends.figures.verticesKept = 1;
  ends.figures.maxDeviation = 0.25;
  ends.figures.maxDeviationStation = 1.5;
  ends.figures.area = 0.125;
  ends.plan.points = {{1.0, 2.0}, {3.5, -4.0}};

  SectionRow cut;
  cut.name = "C";
  cut.figures.points = 4;
  cut.figures.survivors = 4;
  cut.figures.maxDeviation = std::numeric_limits<double>::quiet_NaN();
  cut.figures.lowestChange = 0.5;
  cut.beyond = 0b11;
  cut.removedToFit = 2;
  cut.plan = {{{10.0, 20.0}, {11.0, 21.0}, {12.0, 22.5}}, true};

  SectionRow nowhere;
  nowhere.name = "";
  nowhere.plan.points = {{1.0, 1.0}};

  std::vector<SectionRow> rows = {ends, cut, nowhere};
  std::string json;
  LineWriter out(json);
  writeGeoJson(rows, "EPSG:2193", out);
  out.flush();
  EXPECT_EQ(json,
            "{\"type\": \"FeatureCollection\",\n"
            "\"crs\": {\"type\": \"name\", \"properties\": {\"name\": "
            "\"urn:ogc:def:crs:EPSG::2193\"}},\n"
            "\"features\": [\n"
            "{\"type\": \"Feature\", \"geometry\": {\"type\": \"LineString\", \"coordinates\": "
            "[[1, 2], [3.5, -4]]}, \"properties\": {\"cross-section\": \"a\\\"b\", "
            "\"points in\": 4, \"points out\": 3, \"reduction %\": 25, \"vertices kept\": 1, "
            "\"max deviation\": 0.25, \"station of max deviation\": 1.5, \"area\": 0.125, "
            "\"lowest change\": 0, \"beyond limits\": \"\", \"removed to fit\": 0, "
            "\"plan from\": \"surface line ends\"}},\n"
            "{\"type\": \"Feature\", \"geometry\": {\"type\": \"LineString\", \"coordinates\": "
            "[[10, 20], [11, 21], [12, 22.5]]}, \"properties\": {\"cross-section\": \"C\", "
            "\"points in\": 4, \"points out\": 4, \"reduction %\": 0, \"vertices kept\": 0, "
            "\"max deviation\": null, \"station of max deviation\": 0, \"area\": 0, "
            "\"lowest change\": 0.5, \"beyond limits\": \"deviation,rise\", "
            "\"removed to fit\": 2, \"plan from\": \"cut line\"}},\n"
            "{\"type\": \"Feature\", \"geometry\": null, \"properties\": {\"cross-section\": "
            "\"\", \"points in\": 0, \"points out\": 0, \"reduction %\": 0, \"vertices kept\": "
            "0, \"max deviation\": 0, \"station of max deviation\": 0, \"area\": 0, "
            "\"lowest change\": 0, \"beyond limits\": \"\", \"removed to fit\": 0, "
            "\"plan from\": null}}\n"
            "]}\n");

  // No rows and no reference system: an empty collection; a coordinate that is not finite
  // makes no line.
  SectionRow infinite;
  infinite.plan.points = {{0.0, 0.0}, {std::numeric_limits<double>::infinity(), 1.0}};
  for (const auto &[someRows, expected] :
       {std::pair{std::vector<SectionRow>{}, std::string("\"features\": [\n]}\n")},
        std::pair{std::vector<SectionRow>{infinite}, std::string("\"geometry\": null")}}) {
    std::string text;
    LineWriter writer(text);
    writeGeoJson(someRows, "", writer);
    writer.flush();
    EXPECT_TRUE(text.starts_with("{\"type\": \"FeatureCollection\",\n\"features\": [\n")) << text;
    EXPECT_NE(text.find(expected), std::string::npos) << text;
  }
}

TEST(GeoJson, Options) {
  std::ostringstream diagnostics;
  const char *both[] = {"rep", "--geojson", "m.json", "--crs=EPSG:2193", "in", "out"};
  std::optional<ThinRequest> options = readCommandLine(both, ProgramKind::report, diagnostics);
  ASSERT_TRUE(options);
  EXPECT_EQ(std::string(options->geoJsonPath), "m.json");
  EXPECT_EQ(options->crs, "EPSG:2193");
  const char *alone[] = {"rep", "--geojson=-", "--sweep", "in", "out"};
  options = readCommandLine(alone, ProgramKind::report, diagnostics);
  ASSERT_TRUE(options);
  EXPECT_EQ(std::string(options->geoJsonPath), "-");
  EXPECT_EQ(options->crs, "");
  EXPECT_EQ(diagnostics.str(), "");

  const std::string badCrs = "The value of --crs must be an EPSG code, as EPSG:2193.\n";
  const std::string usageLine = "USAGE: rep" + usage;
  struct Case {
    std::vector<const char *> args;
    std::string message;
  };
  const Case cases[] = {
      {{"rep", "--geojson", "m.json", "--crs", "2193", "in", "out"}, badCrs},
      {{"rep", "--geojson", "m.json", "--crs=epsg:2193", "in", "out"}, badCrs},
      {{"rep", "--geojson", "m.json", "--crs=", "in", "out"}, badCrs},
      {{"rep", "--crs", "EPSG:2193", "in", "out"}, usageLine},
      {{"rep", "--crs", "EPSG:2193", "--sweep", "in", "out"}, usageLine},
      {{"rep", "--geojson"}, usageLine},
      {{"rep", "in", "--geojson", "m.json", "out"}, usageLine},
  };
  for (const Case &c : cases) {
    std::ostringstream message;
    EXPECT_FALSE(readCommandLine(c.args, ProgramKind::report, message));
    EXPECT_EQ(message.str(), c.message);
  }
}

// Every refusal comes before any output is truncated; a bad --crs before any file is opened.
// Standard output (stdout.txt), where the table goes, is refused as any of the other files.
TEST_F(ReportProgram, GeoJsonRefusalsLeaveExistingOutputsAsTheyWere) {
  writeFile("in.txt", section(crossSection("Bump", "0,0,0\n5,0,1\n10,0,0\n")));
  std::string in = path("in.txt");
  std::string page = path("page.html");
  std::string csv = path("t.csv");
  std::string layer = path("m.json");
  std::string out = path("stdout.txt");
  struct Case {
    std::vector<std::string> args;
    std::string diagnostics;
  };
  const Case cases[] = {
      {{"rep", "--geojson", layer, "--crs", "EPSG:x", in, page},
       "The value of --crs must be an EPSG code, as EPSG:2193.\n"},
      {{"rep", "--geojson", in, in, page},
       "Cannot open " + in + " for output: it is the input file.\n"},
      {{"rep", "--geojson", page, in, page},
       "Cannot open " + page + " for output: it is the page.\n"},
      {{"rep", "--csv", csv, "--geojson", path("./t.csv"), in, page},
       "Cannot open " + path("./t.csv") + " for output: it is the CSV file.\n"},
      {{"rep", "--csv", "-", "--geojson", "-", in, page},
       "Cannot open - for output: it is the CSV file.\n"},
      {{"rep", "--geojson", "-", in, "-"}, "Cannot open - for output: it is the page.\n"},
      {{"rep", "--sweep", "--csv", csv, "--geojson", csv, in, page},
       "Cannot open " + csv + " for output: it is the CSV file.\n"},
      {{"rep", "--csv", csv, "--geojson", path("no/m.json"), in, page},
       "Cannot open " + path("no/m.json") + " for output.\n"},
      {{"rep", "--csv", csv, "--geojson", layer, out, page},
       "Cannot open - for output: it is the input file.\n"},
      {{"rep", "--csv", csv, in, path("./stdout.txt")},
       "Cannot open - for output: it is the page.\n"},
      {{"rep", "--csv", out, "--geojson", layer, in, page},
       "Cannot open - for output: it is the CSV file.\n"},
      {{"rep", "--sweep", "--csv", csv, "--geojson", out, in, page},
       "Cannot open - for output: it is the GeoJSON layer.\n"},
      {{"rep", "--csv", "-", in, path("./stdout.txt")},
       "Cannot open - for output: it is the page.\n"},
      {{"rep", "--csv", out, in, "-"}, "Cannot open " + out + " for output: it is the page.\n"},
      {{"rep", "--csv", out, "--geojson", "-", in, page},
       "Cannot open - for output: it is the CSV file.\n"},
  };
  for (const Case &c : cases) {
    writeFile("page.html", "old page");
    writeFile("t.csv", "old csv");
    writeFile("m.json", "old layer");
    Run result = run(c.args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.diagnostics, c.diagnostics);
    EXPECT_EQ(result.table, "");
    EXPECT_EQ(readFile(in), section(crossSection("Bump", "0,0,0\n5,0,1\n10,0,0\n")));
    EXPECT_EQ(readFile(page), "old page") << c.diagnostics;
    EXPECT_EQ(readFile(layer), "old layer") << c.diagnostics;
    // The CSV, opened before the layer, is truncated when only opening the layer fails.
    if (c.diagnostics.ends_with("for output.\n"))
      EXPECT_EQ(readFile(csv), "") << c.diagnostics;
    else
      EXPECT_EQ(readFile(csv), "old csv") << c.diagnostics;
  }
}

// The layer in place of the table on standard output, and beside the CSV; the bump of
// SweepTest: distance 0 and slope 100 keep its ends.
TEST_F(ReportProgram, GeoJsonToAFileOrInPlaceOfTheTable) {
  writeFile("in.txt", section(crossSection("Bump", "0,0,0\n5,0,1\n10,0,0\n")));
  const std::string feature =
      "{\"type\": \"Feature\", \"geometry\": {\"type\": \"LineString\", \"coordinates\": [[0, 0], "
      "[10, 0]]}, \"properties\": {\"cross-section\": \"Bump\", \"points in\": 3, "
      "\"points out\": 2, \"reduction %\": 33.333333333333336, \"vertices kept\": 0, "
      "\"max deviation\": 1, \"station of max deviation\": 5, \"area\": 5, \"lowest change\": 0, "
      "\"beyond limits\": \"\", \"removed to fit\": 0, \"plan from\": \"surface line ends\"}}\n";
  Run toStandardOutput = run({"rep", "--geojson=-", "--csv", path("t.csv"), path("in.txt"),
                              path("page.html"), "0", "100"});
  EXPECT_EQ(toStandardOutput.status, 0);
  EXPECT_EQ(toStandardOutput.diagnostics, "");
  EXPECT_EQ(toStandardOutput.table,
            "{\"type\": \"FeatureCollection\",\n\"features\": [\n" + feature + "]}\n");
  EXPECT_TRUE(readFile(path("t.csv")).ends_with("Bump,3,2,33.333333333333336,0,1,5,5,0,,0\r\n"));

  Run toFile = run({"rep", "--geojson", path("m.json"), "--crs", "EPSG:4326", path("in.txt"),
                    path("page.html"), "0", "100"});
  EXPECT_EQ(toFile.status, 0);
  EXPECT_NE(toFile.table.find("1 cross-section: "), std::string::npos);
  EXPECT_EQ(readFile(path("m.json")),
            "{\"type\": \"FeatureCollection\",\n\"crs\": {\"type\": \"name\", \"properties\": "
            "{\"name\": \"urn:ogc:def:crs:EPSG::4326\"}},\n\"features\": [\n" +
                feature + "]}\n");
}

// The sweep's layer is the layer of a report run with the recommended pair, byte for byte, names
// and plan lines included; without a recommended pair it has no features.
TEST_F(ReportProgram, SweepLayerIsTheRecommendedPairs) {
  writeFile("in.txt", handMade);
  struct Case {
    std::vector<std::string> limits;
    std::string distance;
    std::string slope;
  };
  // Worked out from the cross-sections: with a deviation up to 10 the pair keeping fewest
  // points is the largest of both; with no deviation at all, only distance 0 with the smallest
  // slope keeps every point that matters.
  const Case cases[] = {
      {{"--max-deviation", "10"}, "20", "100"},
      {{"--max-deviation", "0"}, "0", "0.0001"},
  };
  for (const Case &c : cases) {
    std::vector<std::string> sweep = {"rep",      "--sweep",    "--distances", "0,20",
                                      "--slopes", "0.0001,100", "--geojson",   path("sweep.json")};
    sweep.insert(sweep.end(), c.limits.begin(), c.limits.end());
    sweep.insert(sweep.end(), {path("in.txt"), path("sweep.html")});
    Run swept = run(sweep);
    EXPECT_EQ(swept.status, 0) << swept.diagnostics;
    EXPECT_NE(swept.table.find("Recommended: distance " + c.distance + ", slope " + c.slope),
              std::string::npos)
        << swept.table;
    std::vector<std::string> single = {"rep", "--geojson", path("single.json")};
    single.insert(single.end(), c.limits.begin(), c.limits.end());
    single.insert(single.end(), {path("in.txt"), path("single.html"), c.distance, c.slope});
    Run reported = run(single);
    EXPECT_EQ(reported.status, 0) << reported.diagnostics;
    EXPECT_EQ(readFile(path("sweep.json")), readFile(path("single.json")));
    EXPECT_EQ(occurrences(readFile(path("sweep.json")), "\"Feature\""), 6u);
  }

  // Without limits there is no recommendation; with none to deviate and distance 20 and slope
  // 100 alone, the bump's middle point goes and it deviates by 1: no pair qualifies.
  const std::vector<std::string> noRecommendation[] = {
      {"rep", "--sweep", "--geojson", path("none.json"), path("in.txt"), path("sweep.html")},
      {"rep", "--sweep", "--distances=20", "--slopes=100", "--max-deviation=0", "--geojson",
       path("none.json"), path("in.txt"), path("sweep.html")},
  };
  for (const std::vector<std::string> &args : noRecommendation) {
    Run result = run(args);
    EXPECT_EQ(result.status, args.size() == 6 ? 0 : 2);
    EXPECT_EQ(readFile(path("none.json")),
              "{\"type\": \"FeatureCollection\",\n\"features\": [\n]}\n");
  }
}

TEST(GeoJson, RecommendableRowsAreThoseOfAReportRun) {
  AcceptanceLimits loose;
  loose[LimitKind::deviation] = {true, 100.0, "100"};
  AcceptanceLimits tight;
  tight[LimitKind::deviation] = {true, 0.6, "0.6"};
  tight[LimitKind::rise] = {true, 0.3, "0.3"};
  for (unsigned threads : {1u, 3u}) {
    checkRecommendableRows(handMade, loose, 0, threads);
    checkRecommendableRows(handMade, tight, 0, threads);
    AcceptanceLimits withPoints = loose;
    withPoints[LimitKind::points] = {true, 4.0, "4"};
    checkRecommendableRows(handMade, withPoints, 4, threads);
  }
}
