// The whole program run in-process on real files when memory runs out at each point record in
// turn: one message, status 1, and the output file holding exactly what was written before.
#include "driver.h"
#include "RecordPool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {
int allocations = 0;
int failAt = 0;

bool failChosenAllocation() {
  return ++allocations == failAt;
}

std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DriverAllocation : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/vavozazuzaDriverXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    input_ = dir_ + "/in.txt";
    output_ = dir_ + "/out.txt";
  }
  void TearDown() override {
    recordAllocationFailureHook = nullptr;
    unlink(input_.c_str());
    unlink(output_.c_str());
    rmdir(dir_.c_str());
  }

  int run(std::string &diagnostics) {
    const char *args[] = {"Vavozazuza", input_.c_str(), output_.c_str()};
    std::ostringstream err;
    int status = runVavozazuza(args, err);
    diagnostics = err.str();
    return status;
  }

  std::string dir_;
  std::string input_;
  std::string output_;
};
} // namespace

TEST_F(DriverAllocation, EveryRecordInTurn) {
  std::ofstream(input_) << "title\n"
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
  const std::string complete = "title\n"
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
  // Records: the two surface points, the CUT LINE line offered as a cut point, the cut point.
  // Nothing is written while a surface line is collected, and the CUT LINE line is written
  // after its record is made.
  const std::string writtenBefore[] = {
      "title\nBEGIN CROSS-SECTIONS:\nCROSS-SECTION: 1\n",
      "title\nBEGIN CROSS-SECTIONS:\nCROSS-SECTION: 1\n",
      "title\nBEGIN CROSS-SECTIONS:\nCROSS-SECTION: 1\n",
      "title\nBEGIN CROSS-SECTIONS:\nCROSS-SECTION: 1\nCUT LINE:\n",
  };
  recordAllocationFailureHook = &failChosenAllocation;
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE("failing record " + std::to_string(k));
    allocations = 0;
    failAt = k;
    std::string diagnostics;
    EXPECT_EQ(run(diagnostics), 1);
    EXPECT_EQ(diagnostics, "Memory allocation failure.\n");
    EXPECT_EQ(readFile(output_), writtenBefore[k - 1]);
  }
  allocations = 0;
  failAt = 0;
  std::string diagnostics;
  EXPECT_EQ(run(diagnostics), 0);
  EXPECT_EQ(diagnostics, "");
  EXPECT_EQ(readFile(output_), complete);
  EXPECT_EQ(allocations, 4);
}
