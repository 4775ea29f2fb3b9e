// The cross-section reader, run in-process over text: which lines are copied, held, collected
// or dropped, where the thinned surface line is written, how line ends are kept, how a
// cross-section left open is finished, and what is left when a cross-section's surface text
// outgrows what its records can count (memory running out is in tests/memory/).
// Every expected output below was worked out by hand from the reading and thinning rules.
// A rule that an end-to-end case in tests/cases/ shows at least as sharply is left to that case;
// each test here that meets such a case says at its top what it adds beyond it.
#include "filterLines.h"
#include "lineSamples.h"
#include "pointRecords.h"
#include "procXsects.h"
#include "sectionReader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {
struct Outcome {
  RunStatus status;
  std::string output;
  std::string diagnostics;
};

// The whole copy loop over `input`.
Outcome runFilter(std::string_view input, double distance = 10.0, double slope = 0.0005) {
  LineReader in(input);
  Outcome outcome{RunStatus::complete, {}, {}};
  LineWriter out(outcome.output);
  std::ostringstream diagnostics;
  outcome.status =
      filterLines(in, out, {VelDouble(distance, -1), VelDouble(slope, -1)}, diagnostics);
  out.flush();
  outcome.diagnostics = diagnostics.str();
  return outcome;
}

// The section reader alone, over the lines after a section's opening line; `rest` receives
// what it left unread.
Outcome runSection(std::string_view input, std::string &rest) {
  LineReader in(input);
  Outcome outcome{RunStatus::complete, {}, {}};
  LineWriter out(outcome.output);
  std::ostringstream diagnostics;
  outcome.status = procXsects(in, out, VelDouble(10.0, -1), VelDouble(0.0005, -1), diagnostics);
  out.flush();
  outcome.diagnostics = diagnostics.str();
  rest.clear();
  std::string_view line;
  while (in.readLine(line)) {
    rest += line;
    rest += '\n';
  }
  return outcome;
}

// One row: input text, the output text and error-stream text expected.
void checkFilter(const char *what, std::string_view input, std::string_view expected,
                 std::string_view diagnostics = "", double distance = 10.0, double slope = 0.0005) {
  SCOPED_TRACE(what);
  const Outcome outcome = runFilter(input, distance, slope);
  EXPECT_EQ(outcome.status, RunStatus::complete);
  EXPECT_EQ(outcome.output, expected);
  EXPECT_EQ(outcome.diagnostics, diagnostics);
}

// A cross-section of six surface points and two cut points: the cut line marks the first
// point and 30.0; 5.0 lies within 10 of the first point, 40.0 on the grade from 30.0 to 50.0.
const std::string workedSection = "CROSS-SECTION: 7\n"
                                  "SURFACE LINE:\n"
                                  "0.0, 0.0, 10.0\n"
                                  "5.0, 0.0, 10.0\n"
                                  "20.0, 0.0, 12.0\n"
                                  "30.0, 0.0, 11.0\n"
                                  "40.0, 0.0, 10.0\n"
                                  "50.0, 0.0, 9.0\n"
                                  "\n"
                                  "CUT LINE:\n"
                                  "0.0, 0.0\n"
                                  "\n"
                                  "30.0, 0.0\n"
                                  "END:\n"
                                  "END CROSS-SECTIONS:\n";
const std::string workedSectionOutput = "CROSS-SECTION: 7\n"
                                        "CUT LINE:\n"
                                        "0.0, 0.0\n"
                                        "30.0, 0.0\n"
                                        "SURFACE LINE:\n"
                                        "0.0, 0.0, 10.0\n"
                                        "20.0, 0.0, 12.0\n"
                                        "30.0, 0.0, 11.0\n"
                                        "50.0, 0.0, 9.0\n"
                                        "END:\n"
                                        "END CROSS-SECTIONS:\n";

class Reader : public ::testing::Test {};
} // namespace

TEST_F(Reader, WorkedExample) {
  // Beyond tests/cases/section_thinning: the section reader alone, and what it leaves unread.
  checkFilter("whole file",
              "survey of reach 4\nBEGIN CROSS-SECTIONS:\n" + workedSection + "last line\n",
              "survey of reach 4\nBEGIN CROSS-SECTIONS:\n" + workedSectionOutput + "last line\n");

  std::string rest;
  const Outcome outcome = runSection(workedSection + "last line\n", rest);
  EXPECT_EQ(outcome.status, RunStatus::complete);
  EXPECT_EQ(outcome.output, workedSectionOutput);
  EXPECT_EQ(outcome.diagnostics, "");
  EXPECT_EQ(rest, "last line\n"); // the reader stops after the closing line
}

TEST_F(Reader, TolerancesReachTheFilters) {
  // Beyond tests/cases/custom_tolerances: tolerances of 0, which switch either filter off.
  const std::string input = "BEGIN CROSS-SECTIONS:\n" + workedSection;
  // Distance 0: 5.0 stays; the slope filter still drops 40.0.
  checkFilter("distance 0", input,
              "BEGIN CROSS-SECTIONS:\n"
              "CROSS-SECTION: 7\n"
              "CUT LINE:\n"
              "0.0, 0.0\n"
              "30.0, 0.0\n"
              "SURFACE LINE:\n"
              "0.0, 0.0, 10.0\n"
              "5.0, 0.0, 10.0\n"
              "20.0, 0.0, 12.0\n"
              "30.0, 0.0, 11.0\n"
              "50.0, 0.0, 9.0\n"
              "END:\n"
              "END CROSS-SECTIONS:\n",
              "", 0.0, 0.0005);
  // Slope 0: 40.0 on its exact grade stays.
  checkFilter("slope 0", input,
              "BEGIN CROSS-SECTIONS:\n"
              "CROSS-SECTION: 7\n"
              "CUT LINE:\n"
              "0.0, 0.0\n"
              "30.0, 0.0\n"
              "SURFACE LINE:\n"
              "0.0, 0.0, 10.0\n"
              "20.0, 0.0, 12.0\n"
              "30.0, 0.0, 11.0\n"
              "40.0, 0.0, 10.0\n"
              "50.0, 0.0, 9.0\n"
              "END:\n"
              "END CROSS-SECTIONS:\n",
              "", 10.0, 0.0);
}

TEST_F(Reader, EndLines) {
  // Beyond tests/cases/header_once: END: after an empty surface list, in a first cross-section
  // without one, and after a cut line without a valid cut point.
  checkFilter("END with an empty surface list",
              "BEGIN CROSS-SECTIONS:\n"
              "CROSS-SECTION: 1\n"
              "SURFACE LINE:\n"
              "CUT LINE:\n"
              "1.0, 2.0\n"
              "END:\n"
              "END CROSS-SECTIONS:\n",
              "BEGIN CROSS-SECTIONS:\n"
              "CROSS-SECTION: 1\n"
              "CUT LINE:\n"
              "1.0, 2.0\n"
              "SURFACE LINE:\n"
              "END:\n"
              "END CROSS-SECTIONS:\n");
  checkFilter("END without surface line",
              "BEGIN CROSS-SECTIONS:\n"
              "CROSS-SECTION: 1\n"
              "CUT LINE:\n"
              "1.0, 2.0\n"
              "END:\n"
              "END CROSS-SECTIONS:\n",
              "BEGIN CROSS-SECTIONS:\n"
              "CROSS-SECTION: 1\n"
              "CUT LINE:\n"
              "1.0, 2.0\n"
              "END:\n"
              "END CROSS-SECTIONS:\n");
  // No valid cut point: the vertex flag from the input stands and spares 5,0,0.
  checkFilter("END with surface points but no cut points",
              "BEGIN CROSS-SECTIONS:\n"
              "SURFACE LINE:\n"
              "0,0,0\n"
              "5,0,0,1\n"
              "8,0,0\n"
              "30,0,0\n"
              "CUT LINE:\n"
              "a, b\n"
              "END:\n"
              "END CROSS-SECTIONS:\n",
              "BEGIN CROSS-SECTIONS:\n"
              "CUT LINE:\n"
              "a, b\n"
              "SURFACE LINE:\n"
              "5,0,0\n"
              "30,0,0\n"
              "END:\n"
              "END CROSS-SECTIONS:\n");
}

TEST_F(Reader, SurfaceLineHeader) {
  // Beyond tests/cases/header_before_end and point_after_colon: a blank after the colon, and a
  // second SURFACE LINE line in one cross-section.
  checkFilter("the header keeps case and blanks",
              "BEGIN CROSS-SECTIONS:\n"
              "  Surface Line : \n"
              "0.0, 0.0, 0.0\n"
              "END:\n"
              "END CROSS-SECTIONS:\n",
              "BEGIN CROSS-SECTIONS:\n"
              "  Surface Line :\n"
              "0.0, 0.0, 0.0\n"
              "END:\n"
              "END CROSS-SECTIONS:\n");
  // The second SURFACE LINE line adds to the same list (3.0 goes, close to the first point)
  // and its text becomes the header.
  checkFilter("a second SURFACE LINE line",
              "BEGIN CROSS-SECTIONS:\n"
              "Surface Line:\n"
              "0.0, 0.0, 1.0\n"
              "CUT LINE:\n"
              "0.0, 0.0\n"
              "SURFACE LINE :\n"
              "3.0, 0.0, 1.0\n"
              "30.0, 0.0, 1.0\n"
              "END:\n"
              "END CROSS-SECTIONS:\n",
              "BEGIN CROSS-SECTIONS:\n"
              "CUT LINE:\n"
              "0.0, 0.0\n"
              "SURFACE LINE :\n"
              "0.0, 0.0, 1.0\n"
              "30.0, 0.0, 1.0\n"
              "END:\n"
              "END CROSS-SECTIONS:\n");
}

TEST_F(Reader, AnyLineWithAColonEndsAList) {
  // Beyond tests/cases/colon_in_list, which ends a surface and a cut list at a colon: the
  // opening keyword met inside a section. It ends the list but starts nothing: the first
  // closing line ends the section, and what follows it is plain text.
  checkFilter("the opening keyword met again",
              "BEGIN CROSS-SECTIONS:\n"
              "SURFACE LINE:\n"
              "0.0, 0.0, 1.0\n"
              "begin cross-sections: again\n"
              "40.0, 0.0, 1.0\n"
              "END:\n"
              "END CROSS-SECTIONS:\n"
              "SURFACE LINE:\n"
              "1.0, 2.0, 3.0\n"
              "END:\n",
              "BEGIN CROSS-SECTIONS:\n"
              "begin cross-sections: again\n"
              "40.0, 0.0, 1.0\n"
              "SURFACE LINE:\n"
              "0.0, 0.0, 1.0\n"
              "END:\n"
              "END CROSS-SECTIONS:\n"
              "SURFACE LINE:\n"
              "1.0, 2.0, 3.0\n"
              "END:\n");
}

TEST_F(Reader, BlankAndCommentLinesInLists) {
  // Beyond tests/cases/blank_and_comments and blank_and_comments_crlf: a tab before a comment's
  // #, and a blank line just before END:.
  checkFilter("blanks and comments",
              "BEGIN CROSS-SECTIONS:\n"
              "SURFACE LINE:\n"
              "0.0, 0.0, 1.0\n"
              "\n"
              "   \n"
              "# comment\n"
              "   # indented comment\n"
              "\t\n"
              "30.0, 0.0, 1.0\n"
              "CUT LINE:\n"
              "\n"
              "\t # tabbed comment\n"
              "# cut comment\n"
              "0.0, 0.0\n"
              "  \n"
              "END:\n"
              "END CROSS-SECTIONS:\n",
              "BEGIN CROSS-SECTIONS:\n"
              "CUT LINE:\n"
              "0.0, 0.0\n"
              "SURFACE LINE:\n"
              "0.0, 0.0, 1.0\n"
              "30.0, 0.0, 1.0\n"
              "END:\n"
              "END CROSS-SECTIONS:\n");
}

TEST_F(Reader, WindowsLineEndsThinLikeUnixOnes) {
  // Beyond tests/cases/blank_and_comments_crlf: one input under both line ends, a point after
  // the colon and an unreadable line under CRLF, and line ends mixed in one file.
  // The cut line marks 40.0 (whose own vertex flag is cleared and set again); 99.0, 99.0 is
  // the last cut point and matches nothing. 5.0 goes by distance, 30.0 by slope.
  const std::string input = "title\n"
                            "BEGIN CROSS-SECTIONS:\n"
                            "CROSS-SECTION: 3\n"
                            "SURFACE LINE: 0.0, 0.0, 10.0\n"
                            "5.0, 0.0, 10.0\n"
                            "20.0, 0.0, 12.0\n"
                            "bad point\n"
                            "30.0, 0.0, 11.0\n"
                            "40.0, 0.0, 10.0, 1\n"
                            "50.0, 0.0, 9.0\n"
                            "\n"
                            "# comment\n"
                            "CUT LINE:\n"
                            "40.0, 0.0\n"
                            "# cut comment\n"
                            "\n"
                            "99.0, 99.0\n"
                            "END:\n"
                            "END CROSS-SECTIONS:\n"
                            "trailer";
  const std::string expected = "title\n"
                               "BEGIN CROSS-SECTIONS:\n"
                               "CROSS-SECTION: 3\n"
                               "CUT LINE:\n"
                               "40.0, 0.0\n"
                               "99.0, 99.0\n"
                               "SURFACE LINE:\n"
                               " 0.0, 0.0, 10.0\n"
                               "20.0, 0.0, 12.0\n"
                               "bad point\n"
                               "40.0, 0.0, 10.0\n"
                               "50.0, 0.0, 9.0\n"
                               "END:\n"
                               "END CROSS-SECTIONS:\n"
                               "trailer\n";
  const char *message = "Could not find vertex: 99.0, 99.0\n";
  checkFilter("line feeds", input, expected, message);
  checkFilter("carriage return and line feed", crlf(input) + "\r", crlf(expected), message);

  // Each line keeps its own line end: the header that of its SURFACE LINE line, a point with
  // a vertex tail the one its line had.
  checkFilter("mixed line ends",
              "BEGIN CROSS-SECTIONS:\n"
              "SURFACE LINE: 0.0, 0.0, 1.0\r\n"
              "40.0, 0.0, 1.0, 1\r\n"
              "80.0, 0.0, 1.0\n"
              "END:\n"
              "END CROSS-SECTIONS:\r\n",
              "BEGIN CROSS-SECTIONS:\n"
              "SURFACE LINE:\r\n"
              " 0.0, 0.0, 1.0\r\n"
              "40.0, 0.0, 1.0\r\n"
              "80.0, 0.0, 1.0\n"
              "END:\n"
              "END CROSS-SECTIONS:\r\n");
}

TEST_F(Reader, UnreadableSurfaceLinesAreKeptInOrder) {
  // Beyond tests/cases/unreadable_surface_lines: a comma after z, an unreadable line between
  // two close points, and a surface line with no valid point at all.
  // 5.0 goes, close to the first point; the unreadable lines are no neighbours in that.
  checkFilter("among surviving points",
              "BEGIN CROSS-SECTIONS:\n"
              "SURFACE LINE: junk here\n"
              "0.0, 0.0, 1.0\n"
              "not a point\n"
              "5.0, 0.0, 1.0\n"
              "30.0, 0.0, 5.0\n"
              "10.5, 20.5, 3.0,\n"
              "1.0, 2.0\n"
              "\n"
              "60.0, 0.0, 1.0\n"
              "# comment\n"
              "END:\n"
              "END CROSS-SECTIONS:\n",
              "BEGIN CROSS-SECTIONS:\n"
              "SURFACE LINE:\n"
              " junk here\n"
              "0.0, 0.0, 1.0\n"
              "not a point\n"
              "30.0, 0.0, 5.0\n"
              "10.5, 20.5, 3.0,\n"
              "1.0, 2.0\n"
              "60.0, 0.0, 1.0\n"
              "END:\n"
              "END CROSS-SECTIONS:\n");
  checkFilter("without any valid point, as read",
              "BEGIN CROSS-SECTIONS:\n"
              "SURFACE LINE:\n"
              "garbage\r\n"
              "1.0, 2.0, 3.0\t\n"
              "CUT LINE:\n"
              "1.0, 2.0\n"
              "END:\n"
              "END CROSS-SECTIONS:\n",
              "BEGIN CROSS-SECTIONS:\n"
              "CUT LINE:\n"
              "1.0, 2.0\n"
              "SURFACE LINE:\n"
              "garbage\r\n"
              "1.0, 2.0, 3.0\t\n"
              "END:\n"
              "END CROSS-SECTIONS:\n");
}

TEST_F(Reader, CrossSectionWithoutEndIsFinished) {
  // Beyond tests/cases/missing_end_at_close and missing_end_at_eof: input ending in the cut
  // list, with the vertex report, a header alone at the end, and cut points alone before the
  // closing line.
  // Finished as an END line finishes it, vertex report included.
  checkFilter("at the end of input",
              "BEGIN CROSS-SECTIONS:\n"
              "CROSS-SECTION: 1\n"
              "SURFACE LINE:\n"
              "0.0, 0.0, 1.0\n"
              "5.0, 0.0, 1.0\n"
              "30.0, 0.0, 5.0\n"
              "CUT LINE:\n"
              "30.0, 0.0\n"
              "99.0, 99.0",
              "BEGIN CROSS-SECTIONS:\n"
              "CROSS-SECTION: 1\n"
              "CUT LINE:\n"
              "30.0, 0.0\n"
              "99.0, 99.0\n"
              "SURFACE LINE:\n"
              "0.0, 0.0, 1.0\n"
              "30.0, 0.0, 5.0\n",
              "Could not find vertex: 99.0, 99.0\n");
  checkFilter("a header alone at the end of input",
              "BEGIN CROSS-SECTIONS:\nSURFACE LINE:", "BEGIN CROSS-SECTIONS:\nSURFACE LINE:\n");
  // Cut points alone after an END line leave nothing open.
  checkFilter("only cut points since the last END line",
              "BEGIN CROSS-SECTIONS:\n"
              "SURFACE LINE:\n"
              "0.0, 0.0, 0.0\n"
              "END:\n"
              "CROSS-SECTION: 2\n"
              "CUT LINE:\n"
              "1.0, 1.0\n"
              "END CROSS-SECTIONS:\n",
              "BEGIN CROSS-SECTIONS:\n"
              "SURFACE LINE:\n"
              "0.0, 0.0, 0.0\n"
              "END:\n"
              "CROSS-SECTION: 2\n"
              "CUT LINE:\n"
              "1.0, 1.0\n"
              "END CROSS-SECTIONS:\n");
}

namespace {
// Feeds `input`, the lines after a section's opening line, to a reader that may store `limit`
// bytes of surface text, as the chunked filter does: runs of plain surface lines at once, any
// other line alone. When `stable`, the reader refers to its lines in `input`.
SectionReader::Step runWithTextLimit(std::string_view input, std::size_t limit, bool stable,
                                     std::string &output) {
  LineWriter out(output);
  std::ostringstream diagnostics;
  SectionReader reader(out, {VelDouble(1.0, -1), VelDouble(0.0005, -1)}, diagnostics, nullptr,
                       nullptr, stable ? input : std::string_view{}, limit);
  SectionReader::Step step = SectionReader::Step::more;
  std::size_t at = 0;
  while (step == SectionReader::Step::more && at < input.size()) {
    bool failed = false;
    at += reader.plainSurfaceLines(input.substr(at), failed);
    if (failed) {
      step = SectionReader::Step::allocationFailure;
    } else if (at < input.size()) {
      std::size_t end = input.find('\n', at);
      step = reader.line(input.substr(at, end - at));
      at = end + 1;
    }
  }
  out.flush();
  return step;
}

struct TextLimitCase {
  const char *what;
  std::string first; // the two surface lines of the second cross-section
  std::string second;
  std::size_t limit;
  bool stable;
  bool fits;
};
} // namespace

TEST_F(Reader, SurfaceTextBeyondTheLimitStopsWithTheOutputSoFar) {
  // A point stores its text without any tail, an unreadable line all of it; stable lines count
  // from the start of the input, where the second cross-section's lines begin at byte 81.
  const std::string before = "CROSS-SECTION: 1\n"
                             "SURFACE LINE:\n"
                             "0.0, 0.0, 1.0\n"
                             "END:\n"
                             "CROSS-SECTION: 2\n";
  const std::vector<TextLimitCase> cases = {
      {"plain points filling the limit", "10.0, 0.0, 1.0", "2000.0, 0.0, 1.0", 30, false, true},
      {"plain points one byte beyond", "10.0, 0.0, 1.0", "20000.0, 0.0, 1.0", 30, false, false},
      {"unreadable lines beyond", "junk junk junk", "junk junk junk junk", 30, false, false},
      {"a long plain line", "10.0, 0.0, 1.0", std::string(20, ' ') + "2.0, 0.0, 1.0", 30, false,
       false},
      {"a short text with a long tail", "10.0, 0.0, 1.0, 1 and more words", "2.0, 0.0, 1.0", 30,
       false, false},
      {"stable lines within the limit", "10.0, 0.0, 1.0", "2000.0, 0.0, 1.0", 96, true, true},
      {"a stable line starting beyond", "10.0, 0.0, 1.0", "2000.0, 0.0, 1.0", 95, true, false},
      {"a stable line longer than the limit", "2.0, 0.0, 1.0", std::string(100, 'x'), 99, true,
       false},
  };
  for (const TextLimitCase &row : cases) {
    SCOPED_TRACE(row.what);
    const std::string surface = "SURFACE LINE:\n" + row.first + "\n" + row.second + "\n";
    std::string output;
    const SectionReader::Step step =
        runWithTextLimit(before + surface + "END:\n", row.limit, row.stable, output);
    EXPECT_EQ(step, row.fits ? SectionReader::Step::more : SectionReader::Step::allocationFailure);
    EXPECT_EQ(output, row.fits ? before + surface + "END:\n" : before);
  }
}

TEST_F(Reader, CrossSectionOutgrowingLargePagesKeepsEveryPoint) {
  // 200,000 points, 8 MB of records: past the size from which a block is backed by large pages,
  // and grown twice beyond it, with copied lines. Each point lies 20 from the one before
  // and the grade turns by 0.1 at every one, so thinning keeps them all, in order.
  std::string points;
  for (int i = 0; i < 200000; ++i)
    points += std::to_string(20 * i) + ".0, 0.0, " + (i % 2 == 0 ? "0.0\n" : "1.0\n");
  const std::string input = "BEGIN CROSS-SECTIONS:\n"
                            "CROSS-SECTION: 1\n"
                            "SURFACE LINE:\n" +
                            points + "END:\nEND CROSS-SECTIONS:\n";
  const Outcome outcome = runFilter(input);
  EXPECT_EQ(outcome.status, RunStatus::complete);
  EXPECT_TRUE(outcome.output == input);
  EXPECT_EQ(outcome.diagnostics, "");
}
