// Collecting the report's rows and plots from the filter's observer callbacks.
#include "reportData.h"

#include <span>
#include <string>
#include <utility>

namespace {
// These characters are stripped from both ends of a name.
bool isTrimmed(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isControl(char c) {
  auto byte = static_cast<unsigned char>(c);
  // Only C0 controls and DEL match. Bytes at 0x80 and above pass, so multi-byte UTF-8 characters
  // are kept as they are.
  return byte < 0x20 || byte == 0x7f;
}

bool isContinuationByte(char c) {
  // UTF-8 continuation bytes have the bit pattern 10xxxxxx.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
} // namespace

std::string crossSectionName(std::string_view line) {
  std::size_t colon = line.find(':');
  // A line with no colon gives an empty name, and noteCrossSection then uses the row's ordinal
  // instead.
  std::string_view text =
      colon == std::string_view::npos ? std::string_view{} : line.substr(colon + 1);
  while (!text.empty() && isTrimmed(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isTrimmed(text.back()))
    text.remove_suffix(1);
  bool cut = text.size() > maxNameBytes;
  if (cut) {
    std::size_t size = maxNameBytes;
    // If the byte at the cut position continues a character, the cut moves back to that
    // character's lead byte. Example: 119 ASCII bytes followed by a 2-byte character at positions
    // 119 and 120. text[120] is a continuation byte, so size becomes 119, and the cut keeps only
    // the ASCII bytes.
    while (size > 0 && isContinuationByte(text[size]))
      --size;
    text = text.substr(0, size);
  }
  std::string name(text);
  for (char &c : name)
    if (isControl(c))
      c = '?';
  // The marker is added after control characters are replaced, so a cut name can be up to
  // maxNameBytes + 3 bytes long.
  if (cut)
    name += "...";
  return name;
}

void noteCrossSection(ReportData &data, const FinishedCrossSection &crossSection) {
  std::span<const SurfaceSample> points = crossSection.points;
  // An END line that closes nothing makes no row.
  if (!crossSection.named && points.empty() && crossSection.unreadableLines == 0)
    return;

  SectionRow row;
  row.name = crossSection.named ? crossSectionName(crossSection.nameLine) : std::string();
  // The ordinal is counted from 1: an unnamed third row is named "3".
  if (row.name.empty())
    row.name = std::to_string(data.rows.size() + 1);
  row.unreadable = crossSection.unreadableLines;
  computeStations(points, data.stations);
  row.figures = measureProfile(points, data.stations);
  std::size_t index = data.rows.size();
  data.rows.push_back(std::move(row));

  // A row with no points is kept in the table but gets no plot.
  if (points.empty())
    return;
  double severity = plotSeverity(data.rows.back().figures.maxDeviation);
  if (!isAmongWorst(data.worst, severity, index))
    return;
  // spare is reused as scratch for every candidate plot, and addToWorst takes it from here.
  SectionPlot &plot = data.spare;
  plot.row = index;
  plot.severity = severity;
  fillPlot(points, data.stations, data.rows.back().figures, plot);
  addToWorst(data.worst, plot);
}

SectionObserver observeInto(ReportData &data) {
  SectionObserver observer;
  observer.crossSection = [&data](const FinishedCrossSection &crossSection) {
    noteCrossSection(data, crossSection);
  };
  return observer;
}
