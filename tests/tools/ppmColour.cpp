// Counts the pixels of binary PPM (P6) images that are close to one colour: the browser test
// renders the printed report page to such images and asks how much of a mark's colour survived.
//
//   ppmColour RRGGBB TOLERANCE FILE...
//
// Prints the number of pixels, over all files, whose red, green and blue each differ from the
// colour by at most TOLERANCE (0 to 255), and exits 0; exits 2 with a message on standard error
// for bad arguments or a file that is not an 8-bit P6 image.
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace {
struct Colour {
  int red;
  int green;
  int blue;
};

std::optional<Colour> parseColour(const std::string &text) {
  if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return std::nullopt;
  auto channel = [&](std::size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16); };
  return Colour{channel(0), channel(2), channel(4)};
}

// The next number of a PPM header, past blanks and '#' comments; nullopt when there is none.
std::optional<long> headerNumber(std::istream &in) {
  int c = in.get();
  while (c != EOF && (std::isspace(c) != 0 || c == '#')) {
    if (c == '#')
      while (c != EOF && c != '\n')
        c = in.get();
    c = in.get();
  }
  if (c == EOF || std::isdigit(c) == 0)
    return std::nullopt;
  long value = 0;
  while (c != EOF && std::isdigit(c) != 0 && value < 1000000) {
    value = value * 10 + (c - '0');
    c = in.get();
  }
  // The one blank after the last number of the header ends it; the pixels follow.
  if (c == EOF || std::isspace(c) == 0)
    return std::nullopt;
  return value;
}

// The number of close pixels in `path`, or nullopt when it is not an 8-bit P6 image.
std::optional<std::size_t> countPixels(const std::string &path, Colour colour, int tolerance) {
  std::ifstream in(path, std::ios::binary);
  char magic[2] = {};
  if (!in.read(magic, 2) || magic[0] != 'P' || magic[1] != '6')
    return std::nullopt;
  std::optional<long> width = headerNumber(in);
  std::optional<long> height = width ? headerNumber(in) : std::nullopt;
  std::optional<long> maxValue = height ? headerNumber(in) : std::nullopt;
  if (!maxValue || *width <= 0 || *height <= 0 || *maxValue != 255)
    return std::nullopt;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(*width) *
                                    static_cast<std::size_t>(*height) * 3);
  if (!in.read(reinterpret_cast<char *>(pixels.data()),
               static_cast<std::streamsize>(pixels.size())))
    return std::nullopt;
  auto close = [&](unsigned char value, int wanted) {
    return std::abs(value - wanted) <= tolerance;
  };
  std::size_t count = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 3)
    if (close(pixels[i], colour.red) && close(pixels[i + 1], colour.green) &&
        close(pixels[i + 2], colour.blue))
      ++count;
  return count;
}
} // namespace

int main(int argc, char **argv) {
  std::optional<Colour> colour = argc >= 4 ? parseColour(argv[1]) : std::nullopt;
  char *end = nullptr;
  long tolerance = argc >= 4 ? std::strtol(argv[2], &end, 10) : -1;
  if (!colour || end == argv[2] || *end != '\0' || tolerance < 0 || tolerance > 255) {
    std::cerr << "usage: ppmColour RRGGBB TOLERANCE FILE...\n";
    return 2;
  }
  std::size_t total = 0;
  for (int i = 3; i < argc; ++i) {
    std::optional<std::size_t> count = countPixels(argv[i], *colour, static_cast<int>(tolerance));
    if (!count) {
      std::cerr << "ppmColour: " << argv[i] << " is not an 8-bit binary PPM image\n";
      return 2;
    }
    total += *count;
  }
  std::cout << total << '\n';
  return 0;
}
