// LineReader over pipes fed in pieces of any size and over a directory, which fails; LineWriter
// to a full device. These use POSIX pipes and devices.
#include "LineReader.h"
#include "LineWriter.h"
#include "lineSamples.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

TEST(LineReaderPipe, PiecesOfAnySizeJoinIntoLines) {
  std::string text = manyLines(21, 4 << 20, false);
  text.insert(text.size() / 2, std::string(3 << 20, 'L') + "\n");
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::thread writer([&] {
    // Writes of odd sizes, so that lines and blocks end at unrelated places.
    std::mt19937_64 rng(3);
    std::uniform_int_distribution<std::size_t> piece(1, 70000);
    std::string_view rest = text;
    while (!rest.empty()) {
      std::size_t n = std::min(piece(rng), rest.size());
      ssize_t written = ::write(fds[1], rest.data(), n);
      if (written <= 0)
        break;
      rest.remove_prefix(static_cast<std::size_t>(written));
    }
    ::close(fds[1]);
  });
  LineReader reader(fds[0]);
  std::vector<std::string> lines = readAll(reader, text.size());
  EXPECT_FALSE(reader.failed());
  writer.join();
  ::close(fds[0]);
  std::vector<std::string> expected = referenceSplit(text);
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    ASSERT_EQ(lines[i], expected[i]) << "line " << i;
}

TEST(LineReaderPipe, EmptyPipeAndNoFinalNewline) {
  for (std::string_view text : {std::string_view(""), std::string_view("a\n\nb")}) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fds[1]);
    LineReader reader(fds[0]);
    EXPECT_EQ(readAll(reader, text.size()), referenceSplit(text));
    EXPECT_FALSE(reader.failed());
    ::close(fds[0]);
  }
}

TEST(LineReaderFile, ReadErrorIsToldApartFromEnd) {
  // Reading a directory fails with an error that is not the end of input.
  int fd = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  LineReader reader(fd);
  std::string_view line;
  EXPECT_FALSE(reader.readLine(line));
  EXPECT_TRUE(reader.failed());
  ::close(fd);
}

TEST(LineWriterFile, FullDeviceIsReportedAtFlush) {
  int fd = ::open("/dev/full", O_WRONLY);
  if (fd < 0)
    GTEST_SKIP() << "/dev/full is not available";
  {
    LineWriter writer(fd);
    writer.writeLine("a line that does not fit");
    EXPECT_FALSE(writer.flush());
    EXPECT_TRUE(writer.failed());
    writer.writeLine("more");
    EXPECT_FALSE(writer.flush()); // the failure is remembered
  }
  {
    LineWriter writer(fd);
    writer.write(std::string(5 << 20, 'x')); // larger than any buffer
    writer.flush();
    EXPECT_TRUE(writer.failed());
  }
  ::close(fd);
}

} // namespace
