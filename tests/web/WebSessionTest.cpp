// The browser page's core: its one pass writes exactly the filter's bytes and keeps exactly the
// report's rows, its CSV and JSON for a case worked out by hand, its settings refused with the
// programs' messages, plots drawn again from the file, the sweep, and JSON that stays valid
// whatever bytes a name holds.
#include "webSession.h"
#include "filterLines.h"
#include "geoJson.h"
#include "jsonText.h"
#include "messageLog.h"
#include "reportFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace reportTest;

namespace {
const std::string bump = crossSection("Bump", "0,0,0\n5,0,1\n10,0,0\n");
const std::string dip = crossSection("Dip", "0,0,0\n5,0,-1\n10,0,0\n");
const std::string kept = "CROSS-SECTION: Kept\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\n"
                         "CUT LINE:\n0,0\n5,0\n10,0\nEND:\n";
// Twelve points of a zigzag along x, 1 apart, which a point limit thins further.
const std::string zigzag =
    crossSection("Zigzag", "0,0,0\n1,0,0.4\n2,0,0.1\n3,0,0.9\n4,0,0.2\n5,0,0.3\n6,0,1.5\n"
                           "7,0,0.2\n8,0,0.8\n9,0,0.1\n10,0,0.6\n11,0,0\n");

PageSettings settingsOf(std::string distance, std::string slope, std::string maxPoints = {},
                        std::string maxDeviation = {}, std::string maxRise = {}) {
  return {std::move(distance), std::move(slope), std::move(maxPoints), std::move(maxDeviation),
          std::move(maxRise)};
}

class WebSessionTest : public ::testing::Test {
protected:
  std::string path(std::string_view name) const { return dir_.path(name); }
  // How a reply begins that could not open `name`: its path as JSON writes it, with Windows's
  // backslashes escaped.
  std::string openFailure(std::string_view name) const {
    std::string start = "{\"ok\":false,\"message\":";
    appendJsonString(start, "Cannot open " + path(name) + " for input.");
    return start + ",";
  }

  WebReply thin(std::string_view input, const PageSettings &settings) {
    dir_.writeFile("in.txt", input);
    return session_.thin(path("in.txt"), "in.txt", path("out.txt"), settings);
  }
  std::string thinned() const { return dir_.readFile("out.txt"); }

  ScratchDirectory dir_{"webTest"};
  WebSession session_;
};

// What filterLines writes and says for `input` under `rules`, with the point limit's message.
std::pair<std::string, std::string> filtered(std::string_view input, const ThinningRules &rules) {
  LineReader in(input);
  std::string out;
  LineWriter writer(out);
  std::ostringstream diagnostics;
  OverLimitSections overLimit;
  EXPECT_EQ(filterLines(in, writer, rules, diagnostics, nullptr, &overLimit), RunStatus::complete);
  writer.flush();
  if (rules.maxPoints > 0 && overLimit.count() > 0)
    diagnostics << overLimit.message(rules.maxPoints);
  return {out, diagnostics.str()};
}
} // namespace

TEST(WebJson, StringsAreEscapedValidUtf8) {
  struct Case {
    std::string_view text;
    std::string_view json;
  };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"a\"b\\c/", "\"a\\\"b\\\\c/\""},
      {"tab\there\nnew\r\x01\x1f\x7f", "\"tab\\there\\nnew\\r\\u0001\\u001f\x7f\""},
      {"</script>", "\"</script>\""},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\x8A", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\x8A\""},
      // A stray continuation byte, a lead byte cut short, an overlong form, a surrogate, a code
      // point beyond U+10FFFF: each byte that begins no character becomes U+FFFD, the longest
      // start of a valid one too.
      {"a\x80z", "\"a\xEF\xBF\xBDz\""},
      {"\xC3", "\"\xEF\xBF\xBD\""},
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xE2\x82", "\"\xEF\xBF\xBD\""},
      {std::string_view("nul\0!", 5), "\"nul\\u0000!\""},
  };
  for (const Case &c : cases) {
    std::string out;
    appendJsonString(out, c.text);
    EXPECT_EQ(out, c.json) << c.text;
  }
}

TEST(WebJson, OnlyPlainDecimalsAreNumbers) {
  struct Case {
    std::string_view text;
    std::string_view json;
  };
  const Case cases[] = {{"12", "12"},    {"-0.5", "-0.5"}, {"0.000015", "0.000015"},
                        {"0", "0"},      {"", "null"},     {"nan", "null"},
                        {"inf", "null"}, {"-inf", "null"}, {"1.", "null"},
                        {".5", "null"},  {"007", "null"},  {"1e5", "null"}};
  for (const Case &c : cases) {
    std::string out;
    appendJsonNumberText(out, c.text);
    EXPECT_EQ(out, c.json) << c.text;
  }
}

TEST(WebMessages, KeepsTheFirstAndTheLastLines) {
  MessageLog log;
  for (int i = 1; i <= 30; ++i)
    log << "line " << i << '\n';
  log << std::string(1500, 'x');
  std::string expected;
  for (int i = 1; i <= 20; ++i)
    expected += "line " + std::to_string(i) + "\n";
  expected += "(5 more messages)\n";
  for (int i = 26; i <= 30; ++i)
    expected += "line " + std::to_string(i) + "\n";
  expected += std::string(1000, 'x') + "...\n";
  EXPECT_EQ(log.text(), expected);
}

TEST_F(WebSessionTest, WritesExactlyWhatTheFilterWrites) {
  const std::string input = "HEADER LINE\n" + section(bump + dip + kept + zigzag) + "TRAILER\n";
  struct Case {
    PageSettings settings;
    ThinningRules rules;
  };
  const Case cases[] = {
      {settingsOf("", ""), {}},
      {settingsOf("0", "100"), {VelDouble("0"), VelDouble("100"), 0}},
      {settingsOf(" 0.5 ", "0.02"), {VelDouble(" 0.5 "), VelDouble("0.02"), 0}},
      {settingsOf("0", "0", "4"), {VelDouble("0"), VelDouble("0"), 4}},
      // Kept's three vertices are more than two: the filter's message, and still a thinned file.
      {settingsOf("", "", "2"), {VelDouble(10.0, -1), VelDouble(0.0005, -1), 2}},
  };
  for (const Case &c : cases) {
    WebReply reply = thin(input, c.settings);
    auto [output, message] = filtered(input, c.rules);
    EXPECT_TRUE(reply.ok) << reply.text;
    EXPECT_EQ(thinned(), output);
    std::string json;
    appendJsonString(json,
                     message.ends_with('\n') ? message.substr(0, message.size() - 1) : message);
    EXPECT_NE(reply.text.find("\"message\":" + json + ","), std::string::npos) << reply.text;
  }
}

TEST_F(WebSessionTest, KeepsTheReportsRowsAndCsv) {
  // Distance 0 and slope 100: Bump and Dip each lose their middle point, which deviates by 1
  // at station 5 over a triangle of area 5; Dip's bottom rises by 1. Both are beyond a
  // deviation limit of 0.5, equally bad, so the earlier is plotted first.
  WebReply reply = thin(section(bump + dip), settingsOf("0", "100", "", "0.5"));
  EXPECT_TRUE(reply.ok);
  EXPECT_EQ(
      reply.text,
      "{\"ok\":true,\"message\":\"\","
      "\"summary\":{\"crossSections\":2,\"pointsIn\":6,\"pointsOut\":4,\"reduction\":\"33.3\","
      "\"maxDeviation\":\"1.000\",\"maxDeviationAt\":\"Bump\",\"maxDeviationStation\":\"5.000\","
      "\"beyondLimits\":2,\"incomplete\":false},"
      "\"columns\":[{\"key\":\"cross-section\",\"title\":\"cross-section\",\"numeric\":false,"
      "\"shown\":true},"
      "{\"key\":\"points in\",\"title\":\"points in\",\"numeric\":true,\"shown\":true},"
      "{\"key\":\"points out\",\"title\":\"points out\",\"numeric\":true,\"shown\":true},"
      "{\"key\":\"reduction %\",\"title\":\"reduction %\",\"numeric\":true,\"shown\":true},"
      "{\"key\":\"vertices kept\",\"title\":\"vertices kept\",\"numeric\":true,\"shown\":true},"
      "{\"key\":\"max deviation\",\"title\":\"max deviation\",\"numeric\":true,\"shown\":true},"
      "{\"key\":\"station of max deviation\",\"title\":\"station of max deviation\","
      "\"numeric\":true,\"shown\":false},"
      "{\"key\":\"area\",\"title\":\"area\",\"numeric\":true,\"shown\":true},"
      "{\"key\":\"lowest change\",\"title\":\"lowest change\",\"numeric\":true,\"shown\":true},"
      "{\"key\":\"beyond limits\",\"title\":\"beyond limits\",\"numeric\":false,\"shown\":true},"
      "{\"key\":\"removed to fit\",\"title\":\"removed to fit\",\"numeric\":true,"
      "\"shown\":false}],"
      "\"rows\":["
      "{\"cells\":[\"Bump\",\"3\",\"2\",\"33.3\",\"0\",\"1.000\",\"5.000\",\"5.000\",\"0.000\","
      "\"deviation\",\"0\"],\"values\":[null,3,2,33.333333333333336,0,1,5,5,0,null,0],"
      "\"beyond\":[\"deviation\"],\"plotted\":true},"
      "{\"cells\":[\"Dip\",\"3\",\"2\",\"33.3\",\"0\",\"1.000\",\"5.000\",\"5.000\",\"1.000\","
      "\"deviation\",\"0\"],\"values\":[null,3,2,33.333333333333336,0,1,5,5,1,null,0],"
      "\"beyond\":[\"deviation\"],\"plotted\":true}],"
      "\"plotted\":[0,1]}");

  WebReply csv = session_.csv();
  EXPECT_TRUE(csv.ok);
  EXPECT_EQ(csv.text, "cross-section,points in,points out,reduction %,vertices kept,max deviation,"
                      "station of max deviation,area,lowest change,beyond limits,removed to fit\r\n"
                      "Bump,3,2,33.333333333333336,0,1,5,5,0,deviation,0\r\n"
                      "Dip,3,2,33.333333333333336,0,1,5,5,1,deviation,0\r\n");

  AcceptanceLimits limits;
  limits[LimitKind::deviation] = {true, 0.5, "0.5"};
  WebReply page = session_.page();
  EXPECT_TRUE(page.ok);
  EXPECT_EQ(
      page.text,
      reportTest::page(collect(section(bump + dip), noDistance, anySlope, 200, limits), "in.txt"));
}

TEST_F(WebSessionTest, RefusesSettingsWithTheProgramsMessages) {
  struct Case {
    PageSettings settings;
    std::string_view message;
  };
  const Case cases[] = {
      {settingsOf("two", ""), "Distance tolerance must be a number."},
      {settingsOf("", "0.02x"), "Slope tolerance must be a number."},
      {settingsOf("1", "1", "1"),
       "The value of --max-points must be a whole number of at least 2."},
      {settingsOf("1", "1", "", "-1"), "The value of --max-deviation must be a number."},
      {settingsOf("1", "1", "", "", "high"), "The value of --max-rise must be a number."},
  };
  for (const Case &c : cases) {
    WebReply reply = thin(section(bump), c.settings);
    EXPECT_FALSE(reply.ok);
    EXPECT_TRUE(
        reply.text.starts_with("{\"ok\":false,\"message\":\"" + std::string(c.message) + "\","))
        << reply.text;
    EXPECT_FALSE(session_.csv().ok);
  }
  WebReply missing = session_.thin(path("missing.txt"), "missing.txt", path("out.txt"), {});
  EXPECT_TRUE(missing.text.starts_with(openFailure("missing.txt"))) << missing.text;
}

TEST_F(WebSessionTest, DrawsARowItDidNotKeepByReadingTheFileAgain) {
  // 201 equal cross-sections: the first 200 are plotted, the last is drawn on request.
  std::string crossSections;
  for (int i = 0; i < 201; ++i)
    crossSections += bump;
  ASSERT_TRUE(thin(section(crossSections), settingsOf("0", "100")).ok);
  EXPECT_FALSE(session_.needsFile(0));
  EXPECT_TRUE(session_.needsFile(200));
  WebReply held = session_.plot(0, "");
  WebReply drawn = session_.plot(200, path("in.txt"));
  EXPECT_TRUE(held.ok);
  EXPECT_TRUE(drawn.ok);
  std::string_view heldSvg = std::string_view(held.text).substr(held.text.find("\"svg\":"));
  std::string_view drawnSvg = std::string_view(drawn.text).substr(drawn.text.find("\"svg\":"));
  EXPECT_TRUE(heldSvg.starts_with("\"svg\":\"<svg"));
  EXPECT_EQ(drawnSvg, heldSvg);
  EXPECT_FALSE(session_.needsFile(200));

  EXPECT_FALSE(session_.plot(201, "").ok);
  ASSERT_TRUE(thin(section(crossSections), settingsOf("0", "100")).ok);
  std::filesystem::remove(path("in.txt"));
  WebReply gone = session_.plot(200, path("in.txt"));
  EXPECT_TRUE(gone.text.starts_with(openFailure("in.txt"))) << gone.text;
}

TEST_F(WebSessionTest, NamesReachTheJsonAsValidText) {
  // The name's invalid byte shows as U+FFFD and its control character as '?', as in the report.
  WebReply reply = thin(section(crossSection("A\xFF\"</script>\\\x01", "0,0,0\n5,0,1\n10,0,0\n")),
                        settingsOf("0", "100"));
  EXPECT_NE(reply.text.find("\"cells\":[\"A\xEF\xBF\xBD\\\"</script>\\\\?\","), std::string::npos)
      << reply.text;
}

TEST_F(WebSessionTest, SweepsTheDefaultPairs) {
  // The middle points are 5.1 from their neighbours and bend the slope by 0.4: only the
  // distances 10 and 20 remove them, which puts both cross-sections beyond a deviation of 0.5.
  // Among the pairs within it, all keeping 6 points, the largest slope and then the largest
  // distance is recommended.
  dir_.writeFile("in.txt", section(bump + dip));
  WebReply reply = session_.sweep(path("in.txt"), "in.txt", settingsOf("7", "7", "", "0.5"));
  EXPECT_TRUE(reply.ok) << reply.text;
  const std::string kept6 =
      "{\"pointsOut\":6,\"reduction\":\"0.0\",\"maxDeviation\":\"0.000\","
      "\"p95Deviation\":\"0.000\",\"maxLowestChange\":\"0.000\",\"beyond\":0}";
  const std::string kept4 =
      "{\"pointsOut\":4,\"reduction\":\"33.3\",\"maxDeviation\":\"1.000\","
      "\"p95Deviation\":\"1.000\",\"maxLowestChange\":\"1.000\",\"beyond\":2}";
  auto row = [](const std::string &cell) {
    std::string text = "[";
    for (int s = 0; s < 7; ++s)
      text += (s > 0 ? "," : "") + cell;
    return text + "]";
  };
  std::string cells = "[";
  for (int d = 0; d < 8; ++d)
    cells += (d > 0 ? "," : "") + row(d < 6 ? kept6 : kept4);
  cells += "]";
  EXPECT_EQ(
      reply.text,
      "{\"ok\":true,\"message\":\"\","
      "\"distances\":[\"0.1\",\"0.25\",\"0.5\",\"1\",\"2\",\"5\",\"10\",\"20\"],"
      "\"slopes\":[\"0.0001\",\"0.0005\",\"0.001\",\"0.005\",\"0.01\",\"0.02\",\"0.05\"],"
      "\"cells\":" +
          cells +
          ","
          "\"recommended\":{\"distance\":\"5\",\"slope\":\"0.05\"},"
          "\"recommendation\":\"Recommended: distance 5, slope 0.05 (0.0% fewer points; every "
          "cross-section within the limits)\"}");
}
