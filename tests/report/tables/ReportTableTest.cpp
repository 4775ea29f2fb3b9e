// The report's numbers as text, and the text table with its summary line.
#include "reportData.h"
#include "reportFixtures.h"
#include "reportFormat.h"
#include "textTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace reportTest;

// Each case formats with a fixed number of decimals. -0.0004 rounds to zero and prints "0.000"
// with no minus sign, while -0.0006 rounds away from zero to "-0.001". 2.25 at one decimal is a
// tie, and it gives "2.2".
TEST(ReportFormat, Numbers) {
  struct Case {
    double value;
    int decimals;
    const char *text;
  };
  const Case cases[] = {{1.0, 3, "1.000"},
                        {-0.0004, 3, "0.000"},
                        {-0.0006, 3, "-0.001"},
                        {2.25, 1, "2.2"},
                        {1e20, 0, "100000000000000000000"},
                        {1e300, 3, nullptr},
                        {std::nan(""), 3, "nan"}};
  for (const Case &c : cases) {
    std::string text;
    appendFixed(text, c.value, c.decimals);
    if (c.text != nullptr) {
      EXPECT_EQ(text, c.text);
    } else {
      // 1e300 with 3 decimals prints 301 integer digits, a point and 3 decimals, 305 characters in
      // all. Only the length is checked.
      EXPECT_EQ(text.size(), 301u + 4u) << "every digit of a large value";
    }
  }
  std::string reduction;
  // (12 - 7) / 12 is 41.67 %, printed with one decimal as 41.7. Zero points in and zero out gives
  // 0.0.
  appendReduction(reduction, 12, 7);
  reduction += ' ';
  appendReduction(reduction, 0, 0);
  EXPECT_EQ(reduction, "41.7 0.0");
}

TEST(ReportTable, AlignedRowsAndSummary) {
  // Three sections are used. Bump's middle point leaves it. The second section, which has no name,
  // is six points on one straight line. The third holds a line that is not a point.
  ReportData data =
      collect(section("CROSS-SECTION: Bump\nSURFACE LINE:\n0,0,0\n5,0,1\n10,0,0\nEND:\n"
                      "CROSS-SECTION:\nSURFACE LINE:\n0,0,100\n2,0,101\n4,0,102\n6,0,103\n"
                      "8,0,104\n10,0,105\nEND:\n"
                      "CROSS-SECTION: \xc3\x89tang\nSURFACE LINE:\n0,0,1\nnot a point\n"
                      "10,0,1\nEND:\n"),
              noDistance, anySlope);
  std::string text;
  LineWriter out(text);
  writeTable(data.rows, ReportRun{}, out);
  out.flush();
  // Columns as wide as their headers, but the area column, which "5.000" widens to 5; the
  // accented name is 5 characters wide in 6 bytes.
  EXPECT_EQ(text,
            "cross-section  points in  points out  reduction %  vertices kept  max deviation  "
            " area  lowest change\n"
            "Bump                   3           2         33.3              0          1.000  "
            "5.000          0.000\n"
            "2                      6           2         66.7              0          0.000  "
            "0.000          0.000\n"
            "\xc3\x89tang                  3           3          0.0              0          "
            "0.000  0.000          0.000\n"
            "3 cross-sections: 12 points in, 7 out, 41.7% fewer; largest deviation 1.000 in Bump "
            "at station 5.000\n");

  std::string empty;
  LineWriter emptyOut(empty);
  // With no rows, the header and summary give way to this single line.
  writeTable({}, ReportRun{}, emptyOut);
  emptyOut.flush();
  EXPECT_EQ(empty, "No cross-sections.\n");
}
