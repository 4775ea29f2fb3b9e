// Fuzz target over the whole filter: arbitrary bytes go through the same copy loop and section
// reader as the program, with tolerances chosen by the first two bytes. Besides the sanitizers'
// checks, it asserts what must hold for every input: the text before the first section comes
// out unchanged, and every output line is a line of the input or a piece of one.
#include "driver.h"
#include "extractKey.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {
// Tolerances worth trying: the defaults, zero, negative, tiny, huge, and not-a-number results.
constexpr double tolerances[] = {10.0, 0.0005, 0.0,  -1.0,  1e-300, 1e300, 0.5,  2.0,
                                 0.02, 1e-17,  1e38, -1e38, 3.0,    100.0, 1e-6, 0.1};

VelDouble tolerance(std::uint8_t selector) {
  return VelDouble(tolerances[selector % std::size(tolerances)], -1);
}

// The input bytes that precede the first line opening a section: they pass through untouched.
std::string_view beforeFirstSection(std::string_view input) {
  std::size_t start = 0;
  while (start < input.size()) {
    std::size_t newline = input.find('\n', start);
    std::size_t end = newline == std::string_view::npos ? input.size() : newline;
    std::string_view line = input.substr(start, end - start);
    if (line.find(':') != std::string_view::npos && extractKey(line) == "BEGINCROSS-SECTIONS")
      return input.substr(0, start);
    start = end + 1;
  }
  return input;
}

void check(bool condition) {
  if (!condition)
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 2)
    return 0;
  VelDouble distance = tolerance(data[0]);
  VelDouble slope = tolerance(data[1]);
  std::string_view input(reinterpret_cast<const char *>(data) + 2, size - 2);

  LineReader in(input);
  std::string output;
  LineWriter out(output);
  std::ostringstream diagnostics;
  check(filterLines(in, out, distance, slope, diagnostics) == RunStatus::complete);
  out.flush();

  std::string_view prefix = beforeFirstSection(input);
  if (prefix.size() == input.size()) {
    bool gainsNewline = !input.empty() && !input.ends_with('\n');
    check(output == std::string(input) + (gainsNewline ? "\n" : ""));
    return 0;
  }
  check(std::string_view(output).starts_with(prefix));

  std::string_view rest(output);
  while (!rest.empty()) {
    std::size_t newline = rest.find('\n');
    check(newline != std::string_view::npos);
    std::string_view line = rest.substr(0, newline);
    if (line.ends_with('\r'))
      line.remove_suffix(1);
    check(input.find(line) != std::string_view::npos);
    rest.remove_prefix(newline + 1);
  }
  return 0;
}
