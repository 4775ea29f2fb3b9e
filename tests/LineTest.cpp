// LineReader over memory, a pipe and a file; LineWriter to a string, a file and a full device;
// TextArena keeping stored texts in place.
#include "LineReader.h"
#include "LineWriter.h"
#include "TextArena.h"
#include "printEscaped.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// The lines of a text as the reader must give them: split at every newline, the newline not
// part of a line; a last line without newline is still a line; nothing after a final newline.
std::vector<std::string> referenceSplit(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each pass takes the text up to the next newline and moves start past it, so the loop ends once
  // start reaches the size; "a\n" gives "a" and then start is 2, so no empty line follows a final
  // newline, while "\n\n" gives two empty lines.
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      // No newline is left, so the rest is a last line without one: "a\nb" ends with "b".
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

// Every line the reader gives for a text of `size` bytes; it can give at most size + 1 lines,
// one more ends the loop so that a reader that never stops shows as a failed comparison.
std::vector<std::string> readAll(LineReader &reader, std::size_t size) {
  std::vector<std::string> lines;
  std::string_view line;
  // The count is checked before readLine, so once the cap is reached the reader is not asked again
  // and the extra line makes the comparison fail.
  while (lines.size() <= size + 1 && reader.readLine(line))
    lines.emplace_back(line);
  return lines;
}

// A temporary file, removed at the end of the test.
class TempFile {
public:
  TempFile() {
    const char *dir = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp; mkstemp replaces the XXXXXX in place, which is
    // why it gets the string's own writable buffer.
    path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/lineTestXXXXXX";
    // On failure fd_ stays negative and ok() is false; each test asserts ok() before using the
    // file.
    fd_ = ::mkstemp(path_.data());
  }
  ~TempFile() {
    if (fd_ >= 0)
      ::close(fd_);
    ::unlink(path_.c_str());
  }
  TempFile(const TempFile &) = delete;
  TempFile &operator=(const TempFile &) = delete;

  bool ok() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::string &path() const { return path_; }

  // A separate read-only descriptor reads from the start whatever fd_ has written, so only bytes
  // that reached the file are seen; a LineWriter's buffered bytes show up only after flush. If the
  // open fails, the result is empty.
  std::string contents() const {
    std::string all;
    int fd = ::open(path_.c_str(), O_RDONLY);
    if (fd < 0)
      return all;
    char buffer[65536];
    for (;;) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n <= 0)
        break;
      all.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return all;
  }

  void write(std::string_view text) const {
    while (!text.empty()) {
      // write may take fewer bytes than asked, so the loop goes on with the rest; on an error it
      // stops silently, and the short file then fails the comparison.
      ssize_t n = ::write(fd_, text.data(), text.size());
      if (n <= 0)
        return;
      text.remove_prefix(static_cast<std::size_t>(n));
    }
  }

private:
  std::string path_;
  int fd_ = -1;
};

// Text with many lines of random lengths, empty lines and carriage returns among them.
std::string manyLines(std::uint64_t seed, std::size_t totalBytes, bool finalNewline) {
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<std::size_t> length(0, 300);
  std::uniform_int_distribution<int> letter(' ', '~');
  std::uniform_int_distribution<int> kind(0, 19);
  std::string text;
  // The loop stops after the first line that reaches totalBytes, so the text can exceed it by up
  // to one line.
  while (text.size() < totalBytes) {
    int k = kind(rng);
    // One kind in twenty gives an empty line, one gives a long line of 5000 to 17000 bytes (length
    // 300 gives 5000 + 12000), and the rest give 0 to 300 bytes.
    std::size_t n = k == 0 ? 0 : k == 1 ? 5000 + length(rng) * 40 : length(rng);
    for (std::size_t i = 0; i < n; ++i)
      text.push_back(static_cast<char>(letter(rng)));
    // The carriage return goes before the newline, and the reader must keep it in the line.
    if (k == 2)
      text.push_back('\r');
    text.push_back('\n');
  }
  if (!finalNewline)
    text += "last line without newline";
  return text;
}

// ---------------------------------------------------------------------------------------------
// LineReader over memory

struct SplitCase {
  std::string_view text;
  std::vector<std::string> lines;
};

// googletest calls PrintTo to show a parameter in a failure; only the text is printed, since the
// expected lines follow from it.
void PrintTo(const SplitCase &c, std::ostream *os) {
  printEscaped(c.text, os);
}

class LineReaderMemory : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LineReaderMemory, SplitsAtNewlines) {
  const SplitCase &c = GetParam();
  LineReader reader(c.text);
  EXPECT_EQ(readAll(reader, c.text.size()), c.lines);
  std::string_view line;
  // A reader at the end keeps returning false, and failed() stays false, which marks a clean end
  // and not an error.
  EXPECT_FALSE(reader.readLine(line)); // stays at the end
  EXPECT_FALSE(reader.failed());
}

INSTANTIATE_TEST_SUITE_P(
    Line, LineReaderMemory,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"\n", {""}}, SplitCase{"\n\n", {"", ""}},
                      SplitCase{"a", {"a"}}, SplitCase{"a\n", {"a"}}, SplitCase{"a\nb", {"a", "b"}},
                      SplitCase{"a\n\nb\n", {"a", "", "b"}}, SplitCase{"a\r\nb\r", {"a\r", "b\r"}},
                      SplitCase{"\r\n", {"\r"}}, SplitCase{"  x  \t\n", {"  x  \t"}},
                      SplitCase{" ", {" "}}));

TEST(LineReaderMemory, ZeroBytesStayInTheLine) {
  // The length is given because the literal holds zero bytes, which a C-string length would stop
  // at.
  std::string_view text("a\0b\n\0", 5);
  LineReader reader(text);
  std::vector<std::string> expected{std::string("a\0b", 3), std::string("\0", 1)};
  EXPECT_EQ(readAll(reader, text.size()), expected);
}

TEST(LineReaderMemory, LargeTextMatchesReferenceSplit) {
  for (bool finalNewline : {true, false}) {
    std::string text = manyLines(5, 3 << 20, finalNewline);
    LineReader reader(text);
    EXPECT_EQ(readAll(reader, text.size()), referenceSplit(text));
  }
}

// ---------------------------------------------------------------------------------------------
// LineReader over a file and a pipe

TEST(LineReaderFile, EmptyFile) {
  TempFile file;
  ASSERT_TRUE(file.ok());
  int fd = ::open(file.path().c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  LineReader reader(fd);
  std::string_view line;
  EXPECT_FALSE(reader.readLine(line));
  EXPECT_FALSE(reader.failed());
  EXPECT_FALSE(reader.readLine(line));
  ::close(fd);
}

TEST(LineReaderFile, LongLinesAndManyLinesAcrossBlocks) {
  // A 5 MB line, several times larger than the first buffer, among many ordinary lines.
  std::string text = manyLines(11, 2 << 20, true);
  // A 5 MiB line that ends in "\r\n", so the reader must keep the carriage return across many
  // reads.
  text += std::string(5 << 20, 'x') + "\r\n";
  text += "\n";
  text += manyLines(12, 3 << 20, true);
  text += std::string(5 << 20, 'y'); // the longest line is also the last, without newline
  // The leading bytes move every line boundary by 0, 1 and 4095 bytes against 4096-byte boundaries
  // in the file.
  for (std::size_t offset : {0u, 1u, 4095u}) {
    std::string shifted = std::string(offset, 'o') + text;
    TempFile file;
    ASSERT_TRUE(file.ok());
    file.write(shifted);
    int fd = ::open(file.path().c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    LineReader reader(fd);
    std::vector<std::string> lines = readAll(reader, shifted.size());
    EXPECT_FALSE(reader.failed());
    ::close(fd);
    std::vector<std::string> expected = referenceSplit(shifted);
    // Sizes are compared first, and each line is asserted alone, so a failure stops at the first
    // differing line.
    ASSERT_EQ(lines.size(), expected.size()) << "offset " << offset;
    for (std::size_t i = 0; i < lines.size(); ++i)
      ASSERT_EQ(lines[i], expected[i]) << "line " << i << ", offset " << offset;
  }
}

TEST(LineReaderPipe, PiecesOfAnySizeJoinIntoLines) {
  std::string text = manyLines(21, 4 << 20, false);
  // The inserted run usually lands inside a line, so that line's first half joins the L run and
  // its second half becomes a line of its own.
  text.insert(text.size() / 2, std::string(3 << 20, 'L') + "\n");
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // The writer runs on its own thread because a pipe holds only so much; writing everything before
  // reading would block forever.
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
    // Both texts are a few bytes, small enough for one write into an empty pipe, so no writer
    // thread is needed here.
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

// ---------------------------------------------------------------------------------------------
// LineWriter

TEST(LineWriterString, AppendsEverything) {
  // The sink is not empty at first, which checks that the writer appends and does not replace.
  std::string sink = "before|";
  LineWriter writer(sink);
  writer.write("a");
  writer.writeLine(" b ");
  writer.writeLine("");
  writer.write(std::string_view("z\0z", 3));
  EXPECT_TRUE(writer.flush());
  EXPECT_FALSE(writer.failed());
  // Only writeLine adds a newline; the zero byte written with an explicit length must arrive too.
  EXPECT_EQ(sink, std::string("before|a b \n\nz") + std::string(1, '\0') + "z");
}

TEST(LineWriterFile, SmallAndLargeWritesArriveInOrder) {
  TempFile file;
  ASSERT_TRUE(file.ok());
  std::string expected;
  {
    LineWriter writer(file.fd());
    std::mt19937_64 rng(8);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<std::size_t> small(0, 200);
    std::uniform_int_distribution<std::size_t> large(500000, 3000000);
    char fill = 'a';
    // Pieces are added until at least 24 MiB are expected.
    while (expected.size() < (24u << 20)) {
      int k = kind(rng);
      // One kind in ten gives a piece of 500000 to 3000000 bytes; the others give 0 to 200.
      std::string piece(k == 0 ? large(rng) : small(rng), fill);
      // Each piece has the next letter, a to z and around, so misplaced pieces show as wrong
      // letters.
      fill = fill == 'z' ? 'a' : static_cast<char>(fill + 1);
      if (k == 1) {
        writer.writeLine(piece);
        expected += piece + "\n";
      } else {
        writer.write(piece);
        expected += piece;
      }
    }
    EXPECT_FALSE(writer.failed());
    EXPECT_TRUE(writer.flush());
  }
  std::string written = file.contents();
  ASSERT_EQ(written.size(), expected.size());
  // The bare comparison keeps a failure from printing megabytes of text.
  EXPECT_TRUE(written == expected);
}

TEST(LineWriterFile, NothingIsLostWithoutFinalWrite) {
  // What is buffered reaches the file only with flush.
  TempFile file;
  ASSERT_TRUE(file.ok());
  LineWriter writer(file.fd());
  writer.writeLine("one");
  writer.writeLine("two");
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(file.contents(), "one\ntwo\n");
  writer.writeLine("three");
  // The second flush adds only "three", so flushed bytes are not written again.
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(file.contents(), "one\ntwo\nthree\n");
}

TEST(LineWriterFile, FullDeviceIsReportedAtFlush) {
  // Every write to /dev/full fails because the device is full.
  int fd = ::open("/dev/full", O_WRONLY);
  if (fd < 0)
    GTEST_SKIP() << "/dev/full is not available";
  {
    LineWriter writer(fd);
    writer.writeLine("a line that does not fit");
    // writeLine only buffers, so the failure shows first at flush.
    EXPECT_FALSE(writer.flush());
    EXPECT_TRUE(writer.failed());
    writer.writeLine("more");
    EXPECT_FALSE(writer.flush()); // the failure is remembered
  }
  {
    // A new writer on the same descriptor starts without the earlier failure, so its own large
    // write must fail too.
    LineWriter writer(fd);
    writer.write(std::string(5 << 20, 'x')); // larger than any buffer
    // The flush result is not checked; failed() is checked instead.
    writer.flush();
    EXPECT_TRUE(writer.failed());
  }
  ::close(fd);
}

TEST(LineWriterFile, ClosedDescriptorIsReported) {
  TempFile file;
  ASSERT_TRUE(file.ok());
  // Writes to a descriptor opened read-only fail.
  int fd = ::open(file.path().c_str(), O_RDONLY); // not open for writing
  ASSERT_GE(fd, 0);
  LineWriter writer(fd);
  writer.writeLine("x");
  EXPECT_FALSE(writer.flush());
  EXPECT_TRUE(writer.failed());
  ::close(fd);
}

// ---------------------------------------------------------------------------------------------
// TextArena

TEST(LineTextArena, StoredTextsStayUnchanged) {
  TextArena arena;
  std::mt19937_64 rng(17);
  std::uniform_int_distribution<std::size_t> length(0, 2000);
  std::uniform_int_distribution<int> kind(0, 99);
  std::uniform_int_distribution<int> letter('!', '~');
  std::vector<std::string> originals;
  std::vector<std::string_view> stored;
  for (int n = 0; n < 30000; ++n) {
    int k = kind(rng);
    // Mostly short lines, some long ones near and above a quarter megabyte, one very long.
    std::size_t size = k == 0       ? 60000 + length(rng) * 10
                       : k == 1     ? (std::size_t{1} << 16) + 1
                       : k == 2     ? 200000
                       : n == 15000 ? (std::size_t{9} << 20)
                                    : length(rng);
    // One repeated letter with a different last byte, so a shortened or shifted copy no longer
    // compares equal.
    std::string text(size, static_cast<char>(letter(rng)));
    if (!text.empty())
      text.back() = static_cast<char>(letter(rng));
    std::string_view copy = arena.store(text);
    ASSERT_NE(copy.data(), nullptr);
    ASSERT_EQ(copy, text);
    originals.push_back(std::move(text));
    stored.push_back(copy);
  }
  // The check runs after all stores, so later stores must not have moved or overwritten earlier
  // texts.
  for (std::size_t i = 0; i < originals.size(); ++i)
    ASSERT_TRUE(stored[i] == originals[i]) << "text " << i << " changed";
}

TEST(LineTextArena, CopyIsIndependentOfTheSource) {
  TextArena arena;
  std::string source = "surface point 1.0 2.0 3.0";
  std::string_view copy = arena.store(source);
  // The source is overwritten at the same length, yet the stored copy must keep the first text.
  source.assign(source.size(), '#');
  EXPECT_EQ(copy, "surface point 1.0 2.0 3.0");
  EXPECT_NE(copy.data(), source.data());
  // An empty text stores as an empty view.
  EXPECT_EQ(arena.store("").size(), 0u);
}

TEST(LineTextArena, ClearLetsItBeReused) {
  TextArena arena;
  for (int round = 0; round < 4; ++round) {
    std::vector<std::string> originals;
    std::vector<std::string_view> stored;
    for (int n = 0; n < 5000; ++n) {
      std::string text = "round " + std::to_string(round) + " line " + std::to_string(n) +
                         std::string(static_cast<std::size_t>(n % 400), '.');
      // One text in each round is 3 MiB longer than the others.
      if (n == 2500)
        text += std::string(3 << 20, 'v');
      stored.push_back(arena.store(text));
      originals.push_back(std::move(text));
    }
    // Every text of the round is checked before clear, and no view is read after it.
    for (std::size_t i = 0; i < originals.size(); ++i)
      ASSERT_TRUE(stored[i] == originals[i]) << "round " << round << ", text " << i;
    // After clear, the next round stores into the same arena.
    arena.clear();
  }
}

} // namespace
