// LineReader over memory and a file; LineWriter to a string, a file and a read-only descriptor;
// TextArena keeping stored texts in place.
#include "LineReader.h"
#include "LineWriter.h"
#include "TextArena.h"
#include "lineSamples.h"
#include "platform.h"
#include "printEscaped.h"
#include "scratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A temporary file, open for writing, removed at the end of the test.
class TempFile {
public:
  // dir_ is declared before fd_, so it exists when this initialiser asks it for the file's path.
  TempFile() : fd_(openForWriting(dir_.path("file").c_str())) {}
  // The body closes the descriptor first; the members are destroyed afterwards, so dir_ removes
  // the directory only once the file is closed.
  ~TempFile() {
    if (fd_ >= 0)
      closeDescriptor(fd_);
  }
  TempFile(const TempFile &) = delete;
  TempFile &operator=(const TempFile &) = delete;

  bool ok() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  std::string path() const { return dir_.path("file"); }
  std::string contents() const { return dir_.readFile("file"); }

  // writeSome may take fewer bytes than asked, so the loop writes the rest. On a zero or negative
  // return it stops silently, and the test then sees short contents.
  void write(std::string_view text) const {
    while (!text.empty()) {
      std::ptrdiff_t n = writeSome(fd_, text.data(), text.size());
      if (n <= 0)
        return;
      text.remove_prefix(static_cast<std::size_t>(n));
    }
  }

private:
  ScratchDirectory dir_{"lineTest"};
  int fd_ = -1;
};

// ---------------------------------------------------------------------------------------------
// LineReader over memory

struct SplitCase {
  std::string_view text;
  std::vector<std::string> lines;
};

// gtest prints a case through this function, so control characters in the text show escaped in
// test names and failure messages.
void PrintTo(const SplitCase &c, std::ostream *os) {
  printEscaped(c.text, os);
}

class LineReaderMemory : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LineReaderMemory, SplitsAtNewlines) {
  const SplitCase &c = GetParam();
  LineReader reader(c.text);
  EXPECT_EQ(readAll(reader, c.text.size()), c.lines);
  std::string_view line;
  EXPECT_FALSE(reader.readLine(line)); // stays at the end
  EXPECT_FALSE(reader.failed());
}

// Only '\n' ends a line. A final newline adds no empty line, a '\r' stays in its line, and blanks
// and tabs are kept.
INSTANTIATE_TEST_SUITE_P(
    Line, LineReaderMemory,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"\n", {""}}, SplitCase{"\n\n", {"", ""}},
                      SplitCase{"a", {"a"}}, SplitCase{"a\n", {"a"}}, SplitCase{"a\nb", {"a", "b"}},
                      SplitCase{"a\n\nb\n", {"a", "", "b"}}, SplitCase{"a\r\nb\r", {"a\r", "b\r"}},
                      SplitCase{"\r\n", {"\r"}}, SplitCase{"  x  \t\n", {"  x  \t"}},
                      SplitCase{" ", {" "}}));

TEST(LineReaderMemory, ZeroBytesStayInTheLine) {
  // Zero bytes are ordinary bytes. The "\0" after the last newline becomes a final line one byte
  // long.
  std::string_view text("a\0b\n\0", 5);
  LineReader reader(text);
  std::vector<std::string> expected{std::string("a\0b", 3), std::string("\0", 1)};
  EXPECT_EQ(readAll(reader, text.size()), expected);
}

TEST(LineReaderMemory, LargeTextMatchesReferenceSplit) {
  // Both with and without a final newline, the reader's lines must equal referenceSplit's.
  for (bool finalNewline : {true, false}) {
    std::string text = manyLines(5, 3 << 20, finalNewline);
    LineReader reader(text);
    EXPECT_EQ(readAll(reader, text.size()), referenceSplit(text));
  }
}

// ---------------------------------------------------------------------------------------------
// LineReader over a file

TEST(LineReaderFile, EmptyFile) {
  TempFile file;
  ASSERT_TRUE(file.ok());
  int fd = openForReading(file.path().c_str());
  ASSERT_GE(fd, 0);
  LineReader reader(fd);
  std::string_view line;
  EXPECT_FALSE(reader.readLine(line));
  EXPECT_FALSE(reader.failed());
  // A second read at the end still returns false.
  EXPECT_FALSE(reader.readLine(line));
  closeDescriptor(fd);
}

TEST(LineReaderFile, LongLinesAndManyLinesAcrossBlocks) {
  // A 5 MB line, several times larger than the first buffer, among many ordinary lines.
  std::string text = manyLines(11, 2 << 20, true);
  // The "\r\n" after the long line leaves '\r' at its end, and the "\n" that follows adds an empty
  // line.
  text += std::string(5 << 20, 'x') + "\r\n";
  text += "\n";
  text += manyLines(12, 3 << 20, true);
  text += std::string(5 << 20, 'y'); // the longest line is also the last, without newline
  // Each offset prepends that many 'o' bytes, so every line boundary falls at a different place in
  // whatever blocks the reader reads.
  for (std::size_t offset : {0u, 1u, 4095u}) {
    std::string shifted = std::string(offset, 'o') + text;
    TempFile file;
    ASSERT_TRUE(file.ok());
    file.write(shifted);
    int fd = openForReading(file.path().c_str());
    ASSERT_GE(fd, 0);
    LineReader reader(fd);
    std::vector<std::string> lines = readAll(reader, shifted.size());
    EXPECT_FALSE(reader.failed());
    closeDescriptor(fd);
    std::vector<std::string> expected = referenceSplit(shifted);
    // Sizes are asserted first, so the loop below never indexes past the end of expected.
    ASSERT_EQ(lines.size(), expected.size()) << "offset " << offset;
    for (std::size_t i = 0; i < lines.size(); ++i)
      ASSERT_EQ(lines[i], expected[i]) << "line " << i << ", offset " << offset;
  }
}

// ---------------------------------------------------------------------------------------------
// LineWriter

TEST(LineWriterString, AppendsEverything) {
  // The sink starts non-empty, which shows that the writer appends to it rather than replacing it.
  std::string sink = "before|";
  LineWriter writer(sink);
  writer.write("a");
  writer.writeLine(" b ");
  writer.writeLine("");
  writer.write(std::string_view("z\0z", 3));
  EXPECT_TRUE(writer.flush());
  EXPECT_FALSE(writer.failed());
  EXPECT_EQ(sink, std::string("before|a b \n\nz") + std::string(1, '\0') + "z");
}

TEST(LineWriterString, AFullTargetStopsWhereverTheBytesWereSplit) {
  // The same 100 bytes in pieces of every size, through an 8-byte buffer, into targets that take
  // 0 to 100 bytes: what arrives, and after how many bytes written the failure shows, must not
  // depend on the pieces.
  std::string text;
  for (int i = 0; i < 100; ++i)
    text += static_cast<char>('a' + i % 26);
  // Every limit from 0 through 100 bytes is tried.
  for (std::size_t limit = 0; limit <= text.size(); ++limit) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    std::string whole;
    // text.size() + 1 marks that no failure was seen. Otherwise the value is the count of bytes
    // written when failed() first turned true.
    std::size_t failedAfterWhole = text.size() + 1;
    {
      LineWriter out = LineWriter::limited(whole, 8, limit);
      for (std::size_t i = 0; i < text.size(); ++i) {
        out.write(text.substr(i, 1));
        if (out.failed() && failedAfterWhole > text.size())
          failedAfterWhole = i + 1;
      }
      out.flush();
    }
    for (std::size_t piece : {2U, 3U, 7U, 8U, 9U, 16U, 17U, 100U}) {
      std::string pieces;
      LineWriter out = LineWriter::limited(pieces, 8, limit);
      for (std::size_t at = 0; at < text.size(); at += piece) {
        out.write(text.substr(at, piece));
        // Failure shows at the end of the piece that holds the byte where it showed before.
        std::size_t end = std::min(at + piece, text.size());
        // For example, if writing byte by byte first failed after byte 21, then pieces of 8 must
        // not show a failure after 16 bytes but must show one after 24.
        EXPECT_EQ(out.failed(), failedAfterWhole <= end) << "pieces of " << piece;
      }
      out.flush();
      EXPECT_EQ(pieces, whole) << "pieces of " << piece;
      // Whatever the pieces, exactly the first limit bytes reach the target.
      EXPECT_EQ(pieces, text.substr(0, limit)) << "pieces of " << piece;
    }
  }
}

// Writes are drawn at random until at least 24 MiB are written. One kind in ten is a large write
// of 0.5 to 3 MB, one in ten is a writeLine, and the rest are writes of 0 to 200 bytes. The fill
// letter changes with each piece, so pieces out of order or lost would show.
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
    while (expected.size() < (24u << 20)) {
      int k = kind(rng);
      std::string piece(k == 0 ? large(rng) : small(rng), fill);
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
  // Comparing with == inside EXPECT_TRUE keeps a failure from printing both multi-megabyte
  // strings.
  EXPECT_TRUE(written == expected);
}

TEST(LineWriterFile, NothingIsLostWithoutFinalWrite) {
  // What is buffered reaches the file only with flush.
  TempFile file;
  ASSERT_TRUE(file.ok());
  LineWriter writer(file.fd());
  writer.writeLine("one");
  writer.writeLine("two");
  // Each flush writes only what was buffered since the last one. The second flush adds "three\n"
  // and does not repeat the earlier lines.
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(file.contents(), "one\ntwo\n");
  writer.writeLine("three");
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(file.contents(), "one\ntwo\nthree\n");
}

TEST(LineWriterFile, ClosedDescriptorIsReported) {
  TempFile file;
  ASSERT_TRUE(file.ok());
  // Writing to a descriptor opened only for reading fails. The failure shows at flush and stays in
  // failed().
  int fd = openForReading(file.path().c_str()); // not open for writing
  ASSERT_GE(fd, 0);
  LineWriter writer(fd);
  writer.writeLine("x");
  EXPECT_FALSE(writer.flush());
  EXPECT_TRUE(writer.failed());
  closeDescriptor(fd);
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
    // k of 0 to 2 chooses 60000 to 80000 bytes, 65537 bytes or 200000 bytes. The 9 MiB text at
    // step 15000 appears only when k is above 2 there, because k is tested first.
    int k = kind(rng);
    // Mostly short lines, some long ones near and above a quarter megabyte, one very long.
    std::size_t size = k == 0       ? 60000 + length(rng) * 10
                       : k == 1     ? (std::size_t{1} << 16) + 1
                       : k == 2     ? 200000
                       : n == 15000 ? (std::size_t{9} << 20)
                                    : length(rng);
    // One repeated letter with a separately drawn last byte, so a copy cut short or taken from
    // another text is likely to differ.
    std::string text(size, static_cast<char>(letter(rng)));
    if (!text.empty())
      text.back() = static_cast<char>(letter(rng));
    std::string_view copy = arena.store(text);
    // Even an empty text must come back with a non-null pointer.
    ASSERT_NE(copy.data(), nullptr);
    ASSERT_EQ(copy, text);
    originals.push_back(std::move(text));
    stored.push_back(copy);
  }
  // Checked only after all stores, so storing later texts must not move or overwrite earlier ones.
  for (std::size_t i = 0; i < originals.size(); ++i)
    ASSERT_TRUE(stored[i] == originals[i]) << "text " << i << " changed";
}

TEST(LineTextArena, CopyIsIndependentOfTheSource) {
  TextArena arena;
  std::string source = "surface point 1.0 2.0 3.0";
  std::string_view copy = arena.store(source);
  // Overwriting the source in place, at the same length, must leave the arena's copy as it was.
  source.assign(source.size(), '#');
  EXPECT_EQ(copy, "surface point 1.0 2.0 3.0");
  EXPECT_NE(copy.data(), source.data());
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
      // Each round has one 3 MiB text in its middle, among the short ones.
      if (n == 2500)
        text += std::string(3 << 20, 'v');
      stored.push_back(arena.store(text));
      originals.push_back(std::move(text));
    }
    // Views are checked before clear and are not used after it. The next round stores new texts
    // into the cleared arena.
    for (std::size_t i = 0; i < originals.size(); ++i)
      ASSERT_TRUE(stored[i] == originals[i]) << "round " << round << ", text " << i;
    arena.clear();
  }
}

} // namespace
