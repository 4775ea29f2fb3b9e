// Writing the GeoJSON layer: JSON strings from any bytes, numbers, and the features.
#include "geoJson.h"

#include "doubleText.h"
#include "reportColumns.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {
// The prefix writeGeoJson strips from `crs` before writing the code into the OGC URN.
constexpr std::string_view epsgPrefix = "EPSG:";
// U+FFFD as its three UTF-8 bytes.
constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// False on empty text, so isJsonNumber rejects "", ".5" and "1." alike.
bool isDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

unsigned char byteAt(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]);
}

// The length of the valid UTF-8 sequence at `i`, or 0 with `prefix` set to the number of bytes
// that begin one (at least 1), which together get one replacement character.
std::size_t validSequence(std::string_view text, std::size_t i, std::size_t &prefix) {
  unsigned char lead = byteAt(text, i);
  prefix = 1;
  if (lead < 0x80)
    return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte, which excludes overlong forms,
  unsigned char high = 0xBF; // surrogates and code points beyond U+10FFFF
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // After E0 the second byte must be A0 to BF, since lower would be overlong, and after ED it
    // must be 80 to 9F, since higher would encode surrogates.
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // After F0 the second byte must be 90 to BF, since lower would be overlong, and after F4 it
    // must be 80 to 8F, since higher lies beyond U+10FFFF.
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    // C0, C1, F5 to FF and a lone continuation byte start no sequence, so that one byte gets one
    // replacement.
    return 0;
  }
  for (std::size_t k = 1; k < length; ++k) {
    // A sequence cut off by the end of the text is invalid, and the bytes read so far stay counted
    // in `prefix`.
    if (i + k >= text.size())
      return 0;
    unsigned char next = byteAt(text, i + k);
    bool fits = k == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
    if (!fits)
      return 0;
    // For E2 82 41, E2 wants three bytes and 82 fits, so prefix becomes 2. Then 41 does not fit,
    // so the two bytes become one U+FFFD and 41 is read next.
    prefix = k + 1;
  }
  return length;
}

void appendEscapedControl(std::string &out, unsigned char c) {
  switch (c) {
  case '\b':
    out += "\\b";
    return;
  case '\f':
    out += "\\f";
    return;
  case '\n':
    out += "\\n";
    return;
  case '\r':
    out += "\\r";
    return;
  case '\t':
    out += "\\t";
    return;
  default:
    break;
  }
  constexpr std::string_view hex = "0123456789abcdef";
  out += "\\u00";
  out += hex[c >> 4];
  out += hex[c & 0xF];
}

// Whether a cell's text is a JSON number: the CSV writes figures as plain decimals, and "nan",
// "inf" or "-inf" for what is not finite.
bool isJsonNumber(std::string_view text) {
  if (text.starts_with('-'))
    text.remove_prefix(1);
  std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  // Rejects "nan", "inf", "-inf", a leading zero as in "01", and exponents, which appendShortest
  // never writes.
  if (!isDigits(whole) || (whole.size() > 1 && whole.front() == '0'))
    return false;
  return point == std::string_view::npos || isDigits(text.substr(point + 1));
}

// The plan line as coordinates, or null when it makes no line.
void appendGeometry(std::string &out, const PlanLine &plan) {
  // One coordinate that is not finite turns the whole geometry into null rather than a partial
  // line.
  bool finite = std::all_of(plan.points.begin(), plan.points.end(), [](const PlanPoint &point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
  });
  if (plan.points.size() < 2 || !finite) {
    out += "null";
    return;
  }
  out += R"({"type": "LineString", "coordinates": [)";
  for (std::size_t i = 0; i < plan.points.size(); ++i) {
    out += i == 0 ? "[" : ", [";
    appendJsonNumber(out, plan.points[i].x);
    out += ", ";
    appendJsonNumber(out, plan.points[i].y);
    out += ']';
  }
  out += "]}";
}

void appendPlanFrom(std::string &out, const PlanLine &plan) {
  // Tests only the point count, not whether the coordinates are finite.
  if (plan.points.size() < 2)
    out += "null";
  else
    appendJsonString(out, plan.fromCutLine ? "cut line" : "surface line ends");
}

void appendProperties(std::string &out, const SectionRow &row, std::string &cell) {
  out += '{';
  for (const ReportColumn &column : reportColumns()) {
    appendJsonString(out, column.header);
    out += ": ";
    // `cell` is the caller's buffer, cleared for each column so its capacity is reused across
    // columns and rows.
    cell.clear();
    column.append(cell, row, CellStyle::csv);
    // Text columns become JSON strings. A figure cell is copied as it stands when it reads as a
    // JSON number, and becomes null otherwise, as for "nan" or "inf".
    if (column.text)
      appendJsonString(out, cell);
    else
      out += isJsonNumber(cell) ? std::string_view(cell) : std::string_view("null");
    // Every column is followed by ", " because planFromProperty always comes last.
    out += ", ";
  }
  appendJsonString(out, planFromProperty);
  out += ": ";
  appendPlanFrom(out, row.plan);
  out += '}';
}
} // namespace

void appendJsonString(std::string &out, std::string_view text) {
  out += '"';
  // `i` advances by one for an escaped byte, by the sequence length for valid UTF-8 and by
  // `prefix` for an invalid start, so each byte is consumed once.
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = byteAt(text, i);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // Only bytes below 0x20 are escaped; DEL and the rest of ASCII pass through as they are.
    if (c < 0x20) {
      appendEscapedControl(out, c);
      ++i;
      continue;
    }
    std::size_t prefix = 0;
    std::size_t length = validSequence(text, i, prefix);
    if (length == 0) {
      out += replacementCharacter;
      i += prefix;
      continue;
    }
    out += text.substr(i, length);
    i += length;
  }
  out += '"';
}

void appendJsonNumber(std::string &out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  appendShortestPlain(out, value);
}

void writeGeoJson(std::span<const SectionRow> rows, std::string_view crs, LineWriter &out) {
  std::string line = R"({"type": "FeatureCollection",)";
  line += '\n';
  if (!crs.empty()) {
    line += R"("crs": {"type": "name", "properties": {"name": "urn:ogc:def:crs:EPSG::)";
    // Drops the leading "EPSG:", so "EPSG:4326" is written as "...EPSG::4326". This needs `crs` to
    // begin with that prefix.
    line += crs.substr(epsgPrefix.size());
    line += "\"}},\n";
  }
  line += "\"features\": [\n";
  out.write(line);
  std::string cell;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    line.clear();
    line += R"({"type": "Feature", "geometry": )";
    appendGeometry(line, rows[i].plan);
    line += R"(, "properties": )";
    appendProperties(line, rows[i], cell);
    // A comma follows every feature but the last, because JSON allows no trailing comma.
    line += i + 1 < rows.size() ? "},\n" : "}\n";
    out.write(line);
  }
  out.write("]}\n");
}
