// Texts of many lines for the line reader's tests, and the lines a correct reader gives for
// them.
#pragma once

#include "LineReader.h"

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// The same text with every line feed preceded by a carriage return.
inline std::string crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += '\r';
    out += c;
  }
  return out;
}

// The lines of a text as the reader must give them: split at every newline, the newline not
// part of a line; a last line without newline is still a line; nothing after a final newline.
inline std::vector<std::string> referenceSplit(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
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
inline std::vector<std::string> readAll(LineReader &reader, std::size_t size) {
  std::vector<std::string> lines;
  std::string_view line;
  while (lines.size() <= size + 1 && reader.readLine(line))
    lines.emplace_back(line);
  return lines;
}

// Text with many lines of random lengths, empty lines and carriage returns among them.
inline std::string manyLines(std::uint64_t seed, std::size_t totalBytes, bool finalNewline) {
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<std::size_t> length(0, 300);
  std::uniform_int_distribution<int> letter(' ', '~');
  std::uniform_int_distribution<int> kind(0, 19);
  std::string text;
  while (text.size() < totalBytes) {
    int k = kind(rng);
    std::size_t n = k == 0 ? 0 : k == 1 ? 5000 + length(rng) * 40 : length(rng);
    for (std::size_t i = 0; i < n; ++i)
      text.push_back(static_cast<char>(letter(rng)));
    if (k == 2)
      text.push_back('\r');
    text.push_back('\n');
  }
  if (!finalNewline)
    text += "last line without newline";
  return text;
}
