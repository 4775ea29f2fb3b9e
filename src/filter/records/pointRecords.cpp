// Parsing of point lines into records, and distances. Nearly every surface line is three plain
// decimals: those are split and converted in one walk of the line. Anything else takes the
// general path, which splits the line first and reads each field as a VelDouble; both give the
// same record.
#include "pointRecords.h"

#include "numberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
bool isSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == ',';
}

struct Split {
  bool found;
  std::string_view field;     // the text before the first separator run
  std::string_view remainder; // the text from the first character after that run
};

// Splits off the first field. Fails unless the field is followed by a separator run and then
// by a further character.
Split split(std::string_view s) {
  std::size_t run = 0;
  while (run < s.size() && !isSeparator(s[run]))
    ++run;
  std::size_t next = run + 1;
  while (next < s.size() && isSeparator(s[next]))
    ++next;
  if (next >= s.size())
    return {false, {}, {}};
  return {true, s.substr(0, run), s.substr(next)};
}

std::string_view stripBlanks(std::string_view s) {
  std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The integer at the start of the tail (after white space and a sign) is exactly 1.
bool leadingIntegerIsOne(std::string_view tail) {
  std::size_t i = tail.find_first_not_of(" \t\n\v\f\r");
  if (i == std::string_view::npos)
    return false;
  if (tail[i] == '+')
    ++i;
  else if (tail[i] == '-')
    return false;
  while (i < tail.size() && tail[i] == '0')
    ++i;
  if (i == tail.size() || tail[i] != '1')
    return false;
  ++i;
  return i == tail.size() || tail[i] < '0' || tail[i] > '9';
}

// The length of the line without the field that follows its last coordinate, which ends at
// `fieldEnd`.
std::size_t textBeforeTail(std::string_view line, std::size_t fieldEnd) {
  std::size_t lastComma = line.rfind(',');
  if (lastComma != std::string_view::npos && lastComma >= fieldEnd)
    return lastComma;
  return fieldEnd;
}

std::size_t endOf(std::string_view line, std::string_view field) {
  return static_cast<std::size_t>(field.data() + field.size() - line.data());
}

std::int16_t keptDecimals(int precision) {
  return static_cast<std::int16_t>(std::min(precision, ptIn3space::maxDecimals));
}

// Reads a field at `p` that is a plain decimal ending at a separator or at `end`, and moves `p`
// past it; its value is then what VelDouble::set gives for the field. False for any other
// field.
bool readPlainField(const char *&p, const char *end, double &value, int &decimals) {
  const char *stop = readPlainDecimalPrefix(p, end, value, decimals);
  if (stop == nullptr || (stop != end && !isSeparator(*stop)))
    return false;
  p = stop;
  return true;
}

struct PlainCoordinates {
  double x = 0;
  double y = 0;
  double z = 0;
  int xDecimals = 0;
  int yDecimals = 0;
};

// Blanks, then x, y and z as plain decimals with runs of `isSeparatorHere` between them, read
// from p; p then stands after z, whatever follows it. False when the text is anything else.
template <class Separator>
bool readPlainCoordinates(const char *&p, const char *end, Separator isSeparatorHere,
                          PlainCoordinates &found) {
  while (p != end && *p == ' ')
    ++p;
  if (!readPlainField(p, end, found.x, found.xDecimals))
    return false;
  while (p != end && isSeparatorHere(*p))
    ++p;
  if (p == end || !readPlainField(p, end, found.y, found.yDecimals))
    return false;
  while (p != end && isSeparatorHere(*p))
    ++p;
  int zDecimals = 0;
  p = p == end ? nullptr : readPlainDecimalPrefix(p, end, found.z, zDecimals);
  return p != nullptr;
}

void setPlainPoint(ptIn3space &point, const PlainCoordinates &found, std::size_t textSize) {
  point.x = found.x;
  point.y = found.y;
  point.z = found.z;
  point.xDecimals = static_cast<std::int16_t>(found.xDecimals);
  point.yDecimals = static_cast<std::int16_t>(found.yDecimals);
  point.textSize = static_cast<std::uint32_t>(textSize);
  point.valid = 1;
}

// Separators as objects, which the compiler sees through in readPlainCoordinates.
constexpr auto anySeparator = [](char c) { return isSeparator(c); };
constexpr auto separatorInLine = [](char c) { return c == ' ' || c == '\t' || c == ','; };

// The common line: blanks, then x, y and z as plain decimals, then nothing but blanks or a
// separator run and a tail. False when the line is anything else.
bool readPlainSurfacePoint(std::string_view line, ptIn3space &point) {
  const char *p = line.data();
  const char *end = p + line.size();
  PlainCoordinates found;
  if (!readPlainCoordinates(p, end, anySeparator, found) || (p != end && !isSeparator(*p)))
    return false;
  auto fieldEnd = static_cast<std::size_t>(p - line.data());
  const char *tail = p;
  while (tail != end && isSeparator(*tail))
    ++tail;
  std::size_t textSize = line.size();
  if (tail != end) {
    point.vertex = leadingIntegerIsOne({tail, static_cast<std::size_t>(end - tail)}) ? 1 : 0;
    textSize = textBeforeTail(line, fieldEnd);
  } else if (std::any_of(p, end, [](char c) { return c != ' '; })) {
    return false; // separators other than blanks after z: the general path decides
  }
  setPlainPoint(point, found, textSize);
  return true;
}

// Any line: split first, then each field read as a VelDouble.
void readSurfacePointInGeneral(std::string_view line, ptIn3space &point) {
  point.textSize = static_cast<std::uint32_t>(line.size());
  std::string_view s = stripBlanks(line);
  Split first = split(s);
  if (!first.found)
    return;
  VelDouble x(first.field);
  Split second = split(first.remainder);
  if (!second.found)
    return;
  VelDouble y(second.field);
  VelDouble z;
  Split third = split(second.remainder);
  if (third.found) {
    z.set(third.field);
    point.vertex = leadingIntegerIsOne(third.remainder) ? 1 : 0;
    point.textSize = static_cast<std::uint32_t>(textBeforeTail(line, endOf(line, third.field)));
  } else {
    z.set(second.remainder);
  }
  point.x = x;
  point.y = y;
  point.z = z;
  point.xDecimals = keptDecimals(x.precision());
  point.yDecimals = keptDecimals(y.precision());
  point.valid = x.isDefined() && y.isDefined() && z.isDefined() ? 1 : 0;
}
} // namespace

ptIn2space::ptIn2space(std::string_view line) : text(line) {
  std::string_view s = stripBlanks(line);
  Split first = split(s);
  if (!first.found)
    return;
  x.set(first.field);
  Split second = split(first.remainder);
  if (second.found) {
    y.set(second.field);
    text = line.substr(0, textBeforeTail(line, endOf(line, second.field)));
  } else {
    y.set(first.remainder);
  }
  valid = x.isDefined() && y.isDefined() ? 1 : 0;
}

ptIn3space::ptIn3space(std::string_view line) {
  if (!readPlainSurfacePoint(line, *this))
    readSurfacePointInGeneral(line, *this);
}

std::size_t readPlainPointLine(std::string_view text, ptIn3space &point) {
  const char *p = text.data();
  const char *end = p + text.size();
  PlainCoordinates found;
  if (!readPlainCoordinates(p, end, separatorInLine, found) || p == end)
    return 0;
  bool carriageReturn = *p == '\r';
  const char *newline = carriageReturn ? p + 1 : p;
  auto length = static_cast<std::size_t>(newline - text.data());
  if (newline == end || *newline != '\n' || length > ptIn3space::maxTextSize)
    return 0;
  setPlainPoint(point, found, static_cast<std::size_t>(p - text.data()));
  point.carriageReturn = carriageReturn ? 1 : 0;
  return length;
}

double pt2ptDist3D(const ptIn3space &a, const ptIn3space &b) {
  double dx = a.x - b.x;
  double dy = a.y - b.y;
  double dz = a.z - b.z;
  return std::sqrt((dx * dx + dy * dy) + dz * dz);
}

double pt2ptDist2D(const ptIn3space &a, const ptIn3space &b) {
  double dx = a.x - b.x;
  double dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}
