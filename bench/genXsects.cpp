// genXsects writes large cross-section input files for the filter's benchmark: surveyed river
// reaches shaped like a GIS export, or one huge LiDAR-like cross-section, the same bytes for the
// same seed.
//
//   genXsects OUTFILE [--bytes N] [--seed S] [--crlf] [--huge [POINTS]]
//
// Besides OUTFILE it writes OUTFILE.points, holding the number of surface point lines, so that a
// benchmark can report points per second without reading the file again.
// Only +, -, *, /, rounding and the seeded generator shape the numbers (no sin, cos or exp, whose
// last bits vary between C libraries), so a seed gives the same file on every machine.

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr std::uint64_t kDefaultBytes = std::uint64_t{1} << 30;
constexpr std::uint64_t kDefaultHugePoints = 1'000'000;
constexpr std::uint64_t kDefaultSeed = 1;

// No line the generator writes comes near this; every line reserves it before writing.
constexpr std::size_t kMaxLine = 512;

// splitmix64: tiny, fast and defined by integer arithmetic alone, so a seed names one file
// everywhere.
class Rng {
public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    state_ += 0x9E3779B97F4A7C15ull;
    return mix(state_);
  }

  // Uniform in [0, 1), from the top 53 bits.
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  // Uniform in [0, n); the modulo bias is far below anything a benchmark file could show.
  std::uint64_t below(std::uint64_t n) { return next() % n; }
  bool chance(double p) { return uniform() < p; }

  static std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

private:
  std::uint64_t state_;
};

// Value noise along a line: random heights every `wavelength` metres joined by smoothstep, so the
// ground undulates without kinks and the slope filter has real curvature to judge.
class SmoothNoise {
public:
  SmoothNoise(std::uint64_t seed, double wavelength, double amplitude)
      : seed_(seed), wavelength_(wavelength), amplitude_(amplitude) {}

  double at(double t) const {
    const double s = t / wavelength_;
    const double cell = std::floor(s);
    const double f = s - cell;
    const auto k = static_cast<std::int64_t>(cell);
    const double a = lattice(k);
    const double b = lattice(k + 1);
    const double w = f * f * (3.0 - 2.0 * f);
    return amplitude_ * (a + (b - a) * w);
  }

private:
  double lattice(std::int64_t k) const {
    const std::uint64_t h =
        Rng::mix(seed_ ^ (static_cast<std::uint64_t>(k) * 0xD1B54A32D192ED03ull));
    return static_cast<double>(h >> 11) * 0x1.0p-52 - 1.0;
  }

  std::uint64_t seed_;
  double wavelength_;
  double amplitude_;
};

// Output through one large buffer and unbuffered fwrite: the file is written in a few hundred
// big blocks, so a gigabyte takes seconds.
class Writer {
public:
  Writer(std::FILE *file, bool crlf) : file_(file), crlf_(crlf), buffer_(std::size_t{8} << 20) {}

  // Room for n more bytes at the returned cursor; hand the advanced cursor back to commit().
  char *reserve(std::size_t n) {
    if (buffer_.size() - used_ < n) {
      flush();
    }
    return buffer_.data() + used_;
  }

  void commit(char *end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }

  char *eol(char *p) const {
    if (crlf_) {
      *p++ = '\r';
    }
    *p++ = '\n';
    return p;
  }

  void line(std::string_view text) {
    char *p = reserve(text.size() + 2);
    std::memcpy(p, text.data(), text.size());
    commit(eol(p + text.size()));
  }

  std::uint64_t bytes() const { return flushed_ + used_; }
  bool failed() const { return failed_; }

  void flush() {
    if (used_ != 0 && !failed_ && std::fwrite(buffer_.data(), 1, used_, file_) != used_) {
      failed_ = true;
    }
    flushed_ += used_;
    used_ = 0;
  }

private:
  std::FILE *file_;
  bool crlf_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  std::uint64_t flushed_ = 0;
  bool failed_ = false;
};

char *putText(char *p, std::string_view text) {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

char *putInt(char *p, std::uint64_t v) {
  return std::to_chars(p, p + 24, v).ptr;
}

// Writes units / 10^decimals in fixed point with exactly `decimals` digits after the point, the
// way GIS exports print coordinates: 500123.40, -0.05, 12.
char *putFixed(char *p, std::int64_t units, int decimals) {
  std::uint64_t magnitude =
      units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  if (units < 0) {
    *p++ = '-';
  }
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) {
    scale *= 10;
  }
  p = putInt(p, magnitude / scale);
  if (decimals > 0) {
    *p++ = '.';
    std::uint64_t fraction = magnitude % scale;
    for (int i = decimals - 1; i >= 0; --i) {
      p[i] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    p += decimals;
  }
  return p;
}

std::int64_t toUnits(double v, int decimals) {
  double scale = 1.0;
  for (int i = 0; i < decimals; ++i) {
    scale *= 10.0;
  }
  return std::llround(v * scale);
}

// How one reach's export looks. Real files differ in indentation, separators and decimals; a
// reach keeps one look throughout, as one export run would.
struct Style {
  std::string_view keyIndent;
  std::string_view attrIndent;
  std::string_view pointIndent;
  std::string_view sep;
  int xyDecimals = 2;
  bool cutThirdField = false;
  bool blankAfterEnd = false;
  bool fullAttributes = false;
};

Style pickStyle(Rng &rng) {
  Style s;
  const bool indented = rng.chance(0.6);
  s.keyIndent = indented ? "  " : "";
  s.attrIndent = indented ? "    " : "";
  s.pointIndent = indented ? (rng.chance(0.5) ? "      " : "    ") : (rng.chance(0.5) ? "  " : "");
  s.sep = rng.chance(0.85) ? ", " : ",";
  s.xyDecimals = rng.chance(0.7) ? 2 : 3;
  s.cutThirdField = rng.chance(0.35);
  s.blankAfterEnd = rng.chance(0.7);
  s.fullAttributes = rng.chance(0.6);
  return s;
}

// The order in which a call's arguments are evaluated is unspecified, so each draw is its own
// statement: otherwise g++ and clang++ would build different files from one seed.
SmoothNoise noiseLayer(Rng &rng, double minWavelength, double maxWavelength, double minAmplitude,
                       double maxAmplitude) {
  const std::uint64_t seed = rng.next();
  const double wavelength = rng.uniform(minWavelength, maxWavelength);
  const double amplitude = rng.uniform(minAmplitude, maxAmplitude);
  return SmoothNoise(seed, wavelength, amplitude);
}

// One straight cut across a valley: a channel with banks and perhaps levees, a floodplain that
// rises gently away from it, valley walls beyond, smooth undulation and survey noise.
struct Terrain {
  double channelCentre = 0; // metres along the cut
  double channelHalfWidth = 0;
  double bankWidth = 0;
  double depth = 0;
  double bankTop = 0; // floodplain elevation at the channel
  double valleyHalfWidth = 0;
  double leveeHeight = 0;
  double leveeWidth = 0;
  double waterLevel = -1e9; // LiDAR sees the water surface, not the bed
  double noise = 0;
  SmoothNoise fine;
  SmoothNoise medium;
  SmoothNoise broad;

  Terrain(Rng &rng, double length, double bankTopElevation)
      : fine(noiseLayer(rng, 8.0, 20.0, 0.05, 0.2)), medium(noiseLayer(rng, 40.0, 120.0, 0.2, 0.9)),
        broad(noiseLayer(rng, 400.0, 1500.0, 1.0, 5.0)) {
    channelCentre = length * rng.uniform(0.35, 0.65);
    channelHalfWidth = std::min(rng.uniform(5.0, 40.0), 0.3 * length);
    bankWidth = std::min(rng.uniform(2.0, 8.0), channelHalfWidth);
    depth = rng.uniform(1.5, 7.0);
    bankTop = bankTopElevation;
    valleyHalfWidth = length * rng.uniform(0.25, 0.45);
    if (rng.chance(0.4)) {
      leveeHeight = rng.uniform(0.3, 1.5);
      leveeWidth = rng.uniform(6.0, 20.0);
    }
    if (rng.chance(0.5)) {
      waterLevel = bankTop - depth * rng.uniform(0.4, 0.8);
    }
    noise = rng.uniform(0.01, 0.05);
  }

  double at(double t, Rng &rng) const {
    const double u = t - channelCentre;
    const double au = std::fabs(u);
    double z = bankTop + std::min(0.002 * au, 3.0);
    if (au > valleyHalfWidth) {
      z += std::min(0.05 * (au - valleyHalfWidth), 60.0);
    }
    z += fine.at(t) + medium.at(t) + broad.at(t);
    const double beyondBank = au - channelHalfWidth;
    if (beyondBank > 0 && beyondBank < leveeWidth) {
      const double s = beyondBank / leveeWidth;
      z += leveeHeight * 4.0 * s * (1.0 - s);
    }
    if (au < channelHalfWidth) {
      const double in = std::min((channelHalfWidth - au) / bankWidth, 1.0);
      const double r = u / channelHalfWidth;
      z -= depth * in * in * (3.0 - 2.0 * in) * (0.75 + 0.25 * (1.0 - r * r));
      if (z < waterLevel) {
        return waterLevel + rng.uniform(-0.005, 0.005);
      }
    }
    z += rng.uniform(-noise, noise);
    if (rng.chance(0.003)) {
      z += rng.uniform(0.1, 1.5); // a bush or a car the ground classification missed
    }
    return z;
  }
};

std::array<double, 2> unitVector(double x, double y) {
  const double n = std::sqrt(x * x + y * y);
  return {x / n, y / n};
}

// A random direction without trigonometry: a point of the unit disc, away from its centre.
std::array<double, 2> randomDirection(Rng &rng) {
  for (;;) {
    const double x = rng.uniform(-1.0, 1.0);
    const double y = rng.uniform(-1.0, 1.0);
    const double r2 = x * x + y * y;
    if (r2 > 0.01 && r2 <= 1.0) {
      return unitVector(x, y);
    }
  }
}

struct Counts {
  std::uint64_t sections = 0;
  std::uint64_t crossSections = 0;
  std::uint64_t surfacePoints = 0;
  std::uint64_t cutPoints = 0;
};

struct CutPoint {
  std::int64_t x;
  std::int64_t y;
  std::int64_t z;
};

// Writes one cross-section: its keyword and attribute lines, n surface points along a straight
// cut through (cx, cy) in direction (ux, uy), a cut line of 2 to 5 of those points, and END.
class CrossSectionWriter {
public:
  CrossSectionWriter(Writer &out, Rng &rng, Counts &counts)
      : out_(out), rng_(rng), counts_(counts) {}

  struct Shape {
    std::uint64_t id;
    std::string_view stream;
    std::uint64_t reach;
    std::uint64_t node;
    double station;
    double cx, cy; // where the cut crosses the channel
    double ux, uy; // unit direction of the cut
    std::uint64_t points;
    double bankTop;
    double reachLength;
  };

  void write(const Style &style, const Shape &shape) {
    const double spacing = rng_.uniform(0.9, 1.1);
    const double length = spacing * static_cast<double>(shape.points - 1);
    const Terrain ground(rng_, length, shape.bankTop);
    const double x0 = shape.cx - ground.channelCentre * shape.ux;
    const double y0 = shape.cy - ground.channelCentre * shape.uy;

    writeAttributes(style, shape, ground, length);
    const std::vector<std::uint64_t> cutAt = cutIndices(shape.points, ground, spacing);

    keywordLine(style.keyIndent, "SURFACE LINE:");
    std::vector<CutPoint> cut;
    std::size_t nextCut = 0;
    const double jitter = 0.2 * spacing;
    for (std::uint64_t i = 0; i < shape.points; ++i) {
      double t = spacing * static_cast<double>(i);
      if (i != 0 && i + 1 != shape.points) {
        t += rng_.uniform(-jitter, jitter);
      }
      const std::int64_t x = toUnits(x0 + t * shape.ux, style.xyDecimals);
      const std::int64_t y = toUnits(y0 + t * shape.uy, style.xyDecimals);
      const std::int64_t z = toUnits(ground.at(t, rng_), 2);

      char *p = out_.reserve(kMaxLine);
      p = putText(p, style.pointIndent);
      p = putFixed(p, x, style.xyDecimals);
      p = putText(p, style.sep);
      p = putFixed(p, y, style.xyDecimals);
      p = putText(p, style.sep);
      p = putFixed(p, z, 2);
      if (rng_.chance(0.03)) {
        p = putText(p, style.sep);
        *p++ = '1';
      }
      out_.commit(out_.eol(p));

      if (nextCut < cutAt.size() && cutAt[nextCut] == i) {
        cut.push_back({x, y, z});
        ++nextCut;
      }
      if (rng_.chance(0.0004)) {
        gapLine(style);
      }
    }
    counts_.surfacePoints += shape.points;

    keywordLine(style.keyIndent, "CUT LINE:");
    for (std::size_t k = 0; k < cut.size(); ++k) {
      char *p = out_.reserve(kMaxLine);
      p = putText(p, style.pointIndent);
      p = putFixed(p, cut[k].x, style.xyDecimals);
      p = putText(p, style.sep);
      p = putFixed(p, cut[k].y, style.xyDecimals);
      if (style.cutThirdField) {
        p = putText(p, style.sep);
        p = putFixed(p, cut[k].z, 2);
      }
      out_.commit(out_.eol(p));
      if (k + 1 < cut.size() && rng_.chance(0.05)) {
        gapLine(style);
      }
    }
    counts_.cutPoints += cut.size();

    keywordLine(style.keyIndent, "END:");
    if (style.blankAfterEnd) {
      out_.line("");
    }
    ++counts_.crossSections;
  }

private:
  void keywordLine(std::string_view indent, std::string_view text) {
    char *p = out_.reserve(kMaxLine);
    p = putText(p, indent);
    p = putText(p, text);
    out_.commit(out_.eol(p));
  }

  void writeAttributes(const Style &style, const Shape &shape, const Terrain &ground,
                       double length) {
    char *p = out_.reserve(kMaxLine);
    p = putText(p, style.keyIndent);
    p = putText(p, "CROSS-SECTION: ");
    p = putInt(p, shape.id);
    out_.commit(out_.eol(p));

    if (style.fullAttributes) {
      p = out_.reserve(kMaxLine);
      p = putText(p, style.attrIndent);
      p = putText(p, "STREAM ID: ");
      p = putText(p, shape.stream);
      out_.commit(out_.eol(p));

      p = out_.reserve(kMaxLine);
      p = putText(p, style.attrIndent);
      p = putText(p, "REACH ID: Reach ");
      p = putInt(p, shape.reach);
      out_.commit(out_.eol(p));
    }

    p = out_.reserve(kMaxLine);
    p = putText(p, style.attrIndent);
    p = putText(p, "STATION: ");
    p = putFixed(p, toUnits(shape.station, 1), 1);
    out_.commit(out_.eol(p));

    p = out_.reserve(kMaxLine);
    p = putText(p, style.attrIndent);
    p = putText(p, "NODE NAME: R");
    p = putInt(p, shape.node);
    out_.commit(out_.eol(p));

    if (style.fullAttributes) {
      p = out_.reserve(kMaxLine);
      p = putText(p, style.attrIndent);
      p = putText(p, "BANK POSITIONS: ");
      p = putFixed(p, toUnits((ground.channelCentre - ground.channelHalfWidth) / length, 3), 3);
      p = putText(p, ", ");
      p = putFixed(p, toUnits((ground.channelCentre + ground.channelHalfWidth) / length, 3), 3);
      out_.commit(out_.eol(p));

      p = out_.reserve(kMaxLine);
      p = putText(p, style.attrIndent);
      p = putText(p, "REACH LENGTHS: ");
      for (int k = 0; k < 3; ++k) {
        if (k != 0) {
          p = putText(p, ", ");
        }
        p = putFixed(p, toUnits(shape.reachLength * rng_.uniform(0.85, 1.15), 2), 2);
      }
      out_.commit(out_.eol(p));
    }
  }

  // The cut line's vertices are its two ends and, mostly, the bank tops and the thalweg: all
  // surface points, in order along the line, as the export snaps them.
  std::vector<std::uint64_t> cutIndices(std::uint64_t n, const Terrain &ground, double spacing) {
    std::vector<std::uint64_t> at{0, n - 1};
    const auto index = [&](double t) {
      const double i = std::floor(t / spacing + 0.5);
      return static_cast<std::uint64_t>(std::clamp(i, 0.0, static_cast<double>(n - 1)));
    };
    const std::uint64_t extra = rng_.below(4);
    if (extra >= 1) {
      at.push_back(index(ground.channelCentre));
    }
    if (extra >= 2) {
      at.push_back(index(ground.channelCentre - ground.channelHalfWidth));
    }
    if (extra >= 3) {
      at.push_back(index(ground.channelCentre + ground.channelHalfWidth));
    }
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    return at;
  }

  void gapLine(const Style &style) {
    switch (rng_.below(3)) {
    case 0:
      out_.line("");
      break;
    case 1:
      keywordLine(style.pointIndent, "# survey gap");
      break;
    default:
      keywordLine(style.pointIndent, "# points filtered as vegetation");
      break;
    }
  }

  Writer &out_;
  Rng &rng_;
  Counts &counts_;
};

constexpr std::array<std::string_view, 8> kStreams{
    "Vavozazuza River", "Zazu Creek", "Mill Race",   "North Fork",
    "Willow Brook",     "Stony Run",  "Black Water", "Cedar Wash",
};

// Many reaches, each a section of cross-sections marching downstream along a meandering river,
// until the file reaches the wanted size.
void writeTypical(Writer &out, Rng &rng, std::uint64_t targetBytes, Counts &counts) {
  CrossSectionWriter xs(out, rng, counts);
  std::uint64_t id = 0;
  for (std::uint64_t reach = 1; out.bytes() < targetBytes; ++reach) {
    const Style style = pickStyle(rng);
    const std::uint64_t crossSections = 20 + rng.below(200);
    const std::array<double, 2> mean = randomDirection(rng);
    std::array<double, 2> flow = mean;
    double cx = 500000.0 + rng.uniform(-40000.0, 40000.0);
    double cy = 4000000.0 + rng.uniform(-40000.0, 40000.0);
    double bankTop = rng.uniform(120.0, 600.0);
    const double gradient = rng.uniform(0.0002, 0.003);
    double station = static_cast<double>(crossSections) * 120.0 + rng.uniform(0.0, 5000.0);
    const std::string_view stream = kStreams[rng.below(kStreams.size())];

    if (reach != 1) {
      out.line("");
    }
    out.line("BEGIN CROSS-SECTIONS:");
    out.line("");
    ++counts.sections;
    for (std::uint64_t k = 1; k <= crossSections && out.bytes() < targetBytes; ++k) {
      const double u = rng.uniform();
      const std::uint64_t points = 200 + static_cast<std::uint64_t>(3800.0 * u * u);
      // Cuts run across the flow, skewed a little as surveyors lay them out.
      const double skew = rng.uniform(-0.25, 0.25);
      const std::array<double, 2> dir =
          unitVector(-flow[1] + skew * flow[0], flow[0] + skew * flow[1]);
      const double reachLength = rng.uniform(30.0, 200.0);
      const CrossSectionWriter::Shape shape{
          ++id, stream, reach, k, station, cx, cy, dir[0], dir[1], points, bankTop, reachLength,
      };
      xs.write(style, shape);

      cx += reachLength * flow[0];
      cy += reachLength * flow[1];
      bankTop -= gradient * reachLength;
      station = std::max(station - reachLength, 0.0);
      // Meander: turn a little, pulled back toward the valley's direction.
      const double turn = rng.uniform(-0.15, 0.15);
      flow = unitVector(flow[0] - turn * flow[1] + 0.1 * mean[0],
                        flow[1] + turn * flow[0] + 0.1 * mean[1]);
    }
    out.line("END CROSS-SECTIONS:");
  }
}

// One section holding one cross-section of `points` surface points, 1 m apart: the scale test.
void writeHuge(Writer &out, Rng &rng, std::uint64_t points, Counts &counts) {
  CrossSectionWriter xs(out, rng, counts);
  Style style = pickStyle(rng);
  style.fullAttributes = true;
  out.line("BEGIN CROSS-SECTIONS:");
  out.line("");
  ++counts.sections;
  const std::array<double, 2> dir = unitVector(0.6 + rng.uniform(-0.05, 0.05), 0.8);
  const CrossSectionWriter::Shape shape{
      1, kStreams[0], 1, 1, 1000.0, 500000.0, 4000000.0, dir[0], dir[1], points, 250.0, 100.0,
  };
  xs.write(style, shape);
  out.line("END CROSS-SECTIONS:");
}

bool parseCount(std::string_view text, std::uint64_t &value) {
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end == text.data()) {
    return false;
  }
  std::string_view suffix(end, static_cast<std::size_t>(text.data() + text.size() - end));
  std::uint64_t scale = 1;
  if (suffix == "K" || suffix == "k" || suffix == "KiB") {
    scale = std::uint64_t{1} << 10;
  } else if (suffix == "M" || suffix == "MiB") {
    scale = std::uint64_t{1} << 20;
  } else if (suffix == "G" || suffix == "GiB") {
    scale = std::uint64_t{1} << 30;
  } else if (!suffix.empty()) {
    return false;
  }
  if (v > UINT64_MAX / scale) {
    return false;
  }
  value = v * scale;
  return true;
}

int usage(const char *program) {
  std::fprintf(
      stderr,
      "usage: %s OUTFILE [--bytes N] [--seed S] [--crlf] [--huge [POINTS]]\n"
      "  --bytes N       about N bytes of typical cross-sections (default 1G; K, M, G suffixes)\n"
      "  --seed S        generator seed (default %llu)\n"
      "  --crlf          CRLF line ends\n"
      "  --huge [POINTS] one cross-section of POINTS surface points instead (default %llu)\n",
      program, static_cast<unsigned long long>(kDefaultSeed),
      static_cast<unsigned long long>(kDefaultHugePoints));
  return 2;
}

} // namespace

int main(int argc, char **argv) {
  const char *outName = nullptr;
  std::uint64_t bytes = kDefaultBytes;
  std::uint64_t seed = kDefaultSeed;
  std::uint64_t hugePoints = 0;
  bool crlf = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--bytes" && i + 1 < argc) {
      if (!parseCount(argv[++i], bytes) || bytes == 0) {
        return usage(argv[0]);
      }
    } else if (arg == "--seed" && i + 1 < argc) {
      if (!parseCount(argv[++i], seed)) {
        return usage(argv[0]);
      }
    } else if (arg == "--crlf") {
      crlf = true;
    } else if (arg == "--huge") {
      hugePoints = kDefaultHugePoints;
      if (i + 1 < argc && argv[i + 1][0] != '-' && parseCount(argv[i + 1], hugePoints)) {
        ++i;
      }
      if (hugePoints < 2) {
        return usage(argv[0]);
      }
    } else if (outName == nullptr && !arg.empty() && arg[0] != '-') {
      outName = argv[i];
    } else {
      return usage(argv[0]);
    }
  }
  if (outName == nullptr) {
    return usage(argv[0]);
  }

  const auto start = std::chrono::steady_clock::now();
  std::FILE *file = std::fopen(outName, "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "genXsects: cannot open %s for writing\n", outName);
    return 1;
  }
  std::setvbuf(file, nullptr, _IONBF, 0);

  Writer out(file, crlf);
  Rng rng(seed);
  Counts counts;
  out.line(hugePoints != 0 ? "VAVOZAZUZA BENCHMARK - ONE LIDAR CROSS-SECTION"
                           : "VAVOZAZUZA BENCHMARK - RIVER NETWORK EXPORT");
  out.line("# generated by genXsects; the same seed gives the same file");
  out.line("UNITS: METRIC");
  out.line("");
  if (hugePoints != 0) {
    writeHuge(out, rng, hugePoints, counts);
  } else {
    writeTypical(out, rng, bytes, counts);
  }
  out.flush();
  const bool ok = !out.failed() && std::fclose(file) == 0;
  if (!ok) {
    std::fprintf(stderr, "genXsects: cannot write %s\n", outName);
    return 1;
  }

  const std::string pointsName = std::string(outName) + ".points";
  std::FILE *side = std::fopen(pointsName.c_str(), "w");
  if (side == nullptr ||
      std::fprintf(side, "%llu\n", static_cast<unsigned long long>(counts.surfacePoints)) < 0 ||
      std::fclose(side) != 0) {
    std::fprintf(stderr, "genXsects: cannot write %s\n", pointsName.c_str());
    return 1;
  }

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: %llu bytes, %llu sections, %llu cross-sections, %llu surface points, %llu cut "
              "points, %.2f s\n",
              outName, static_cast<unsigned long long>(out.bytes()),
              static_cast<unsigned long long>(counts.sections),
              static_cast<unsigned long long>(counts.crossSections),
              static_cast<unsigned long long>(counts.surfacePoints),
              static_cast<unsigned long long>(counts.cutPoints), seconds);
  return 0;
}
