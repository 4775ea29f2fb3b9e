// The section grammar. The current keyword decides what becomes of a line: under SURFACE LINE
// the lines become surface points and are held back; under CUT LINE they are copied and also
// become cut points; END finishes the cross-section; END CROSS-SECTIONS ends the section. Every
// line is written back with the line end it came with.
#include "procXsects.h"

#include "RWCRegexp.h"
#include "TextArena.h"
#include "coLocationFilter.h"
#include "crossSectionRecorder.h"
#include "extractKey.h"
#include "lineEnd.h"
#include "pointOutput.h"
#include "pointRecords.h"
#include "setVertices.h"
#include "slopeFilter.h"

#include <new>
#include <optional>
#include <string_view>
#include <vector>

namespace {
// The keywords that mean something inside a section; any other keyword line ends a list.
enum class Keyword { none, surfaceLine, cutLine, end, endSection };

Keyword classify(const RWCString &key) {
  if (key == "SURFACELINE")
    return Keyword::surfaceLine;
  if (key == "CUTLINE")
    return Keyword::cutLine;
  if (key == "END")
    return Keyword::end;
  if (key == "ENDCROSS-SECTIONS")
    return Keyword::endSection;
  return Keyword::none;
}

const RWCRegexp nonBlank("[^ \t\n]");

// Blank lines and comment lines (first non-blank character '#') are not points.
bool isBlankOrComment(std::string_view content) {
  RWCMatch first = nonBlank.find(content);
  return first.position == RW_NPOS || content[first.position] == '#';
}

// What is collected for the cross-section being read.
class CrossSection {
public:
  // The text of a SURFACE LINE line through its first ':'.
  void holdHeader(std::string_view header, bool carriageReturn) {
    header_ = header;
    headerCarriageReturn_ = carriageReturn;
  }
  bool isOpen() const { return !header_.empty(); }

  // False when memory ran out.
  bool addSurfaceLine(std::string_view line);
  bool addCutLine(std::string_view line);

  // Writes the header, then the marked and thinned surface line with its unreadable lines,
  // tells the recorder (when there is one), and forgets the cross-section.
  void finish(LineWriter &out, VelDouble distance, VelDouble slope, std::ostream &diagnostics,
              CrossSectionRecorder *recorder);

private:
  void forget();

  std::string header_;
  bool headerCarriageReturn_ = false;
  RWTIsvDlist<ptIn3space> surface_;
  RWTIsvDlist<ptIn2space> cut_;
  std::vector<UnreadableLine> unreadable_;
  std::size_t surfaceLines_ = 0;
  TextArena texts_;
};

bool CrossSection::addSurfaceLine(std::string_view line) {
  std::string_view stored = texts_.store(line);
  if (stored.data() == nullptr)
    return false;
  auto *point = new (std::nothrow) ptIn3space(withoutLineEnd(stored));
  if (point == nullptr)
    return false;
  point->order = surfaceLines_++;
  point->carriageReturn = endsInCarriageReturn(stored);
  if (point->valid == 1) {
    surface_.append(point);
    return true;
  }
  unreadable_.push_back({point->order, stored});
  delete point;
  return true;
}

bool CrossSection::addCutLine(std::string_view line) {
  std::string_view stored = texts_.store(withoutLineEnd(line));
  if (stored.data() == nullptr)
    return false;
  auto *point = new (std::nothrow) ptIn2space(stored);
  if (point == nullptr)
    return false;
  if (point->valid == 1)
    cut_.append(point);
  else
    delete point;
  return true;
}

void CrossSection::finish(LineWriter &out, VelDouble distance, VelDouble slope,
                          std::ostream &diagnostics, CrossSectionRecorder *recorder) {
  if (!header_.empty()) {
    out.write(header_);
    out.write(headerCarriageReturn_ ? "\r\n" : "\n");
  }
  if (!surface_.isEmpty()) {
    if (!cut_.isEmpty())
      setVertices(surface_, cut_, diagnostics);
    if (recorder != nullptr)
      recorder->recordPoints(surface_);
    coLocationFilter(surface_, distance);
    slopeFilter(surface_, slope);
    if (recorder != nullptr)
      recorder->markSurvivors(surface_);
  }
  if (recorder != nullptr)
    recorder->finishCrossSection(!header_.empty(), unreadable_.size());
  writeSurfaceLine(out, surface_, unreadable_);
  forget();
}

void CrossSection::forget() {
  header_.clear();
  surface_.clearAndDestroy();
  cut_.clearAndDestroy();
  unreadable_.clear();
  surfaceLines_ = 0;
  texts_.clear();
}
} // namespace

RunStatus procXsects(LineReader &in, LineWriter &out, VelDouble distance, VelDouble slope,
                     std::ostream &diagnostics, const SectionObserver *observer) {
  CrossSection section;
  std::optional<CrossSectionRecorder> recording;
  if (observer != nullptr)
    recording.emplace(*observer);
  CrossSectionRecorder *recorder = recording ? &*recording : nullptr;
  Keyword key = Keyword::none;
  std::string_view line;
  while (in.readLine(line)) {
    if (out.failed())
      return RunStatus::writeFailure;
    std::string_view surfaceText = line;
    if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
      RWCString keyText = extractKey(line);
      if (recorder != nullptr && keyText == "CROSS-SECTION")
        recorder->noteNameLine(line);
      key = classify(keyText);
      if (key == Keyword::surfaceLine) {
        section.holdHeader(line.substr(0, colon + 1), endsInCarriageReturn(line));
        surfaceText = line.substr(colon + 1);
      }
    }
    if (key == Keyword::end) {
      key = Keyword::none;
      section.finish(out, distance, slope, diagnostics, recorder);
    } else if (key == Keyword::cutLine) {
      if (isBlankOrComment(withoutLineEnd(line)))
        continue;
      if (!section.addCutLine(line))
        return RunStatus::allocationFailure;
    } else if (key == Keyword::surfaceLine) {
      if (isBlankOrComment(withoutLineEnd(surfaceText)))
        continue;
      if (!section.addSurfaceLine(surfaceText))
        return RunStatus::allocationFailure;
      continue;
    } else if (key == Keyword::endSection) {
      // A cross-section left open by a missing END line is finished before the section ends.
      if (section.isOpen())
        section.finish(out, distance, slope, diagnostics, recorder);
      out.writeLine(line);
      if (recorder != nullptr)
        recorder->endSection();
      return RunStatus::complete;
    }
    out.writeLine(line);
  }
  if (in.failed())
    return RunStatus::readFailure;
  if (section.isOpen())
    section.finish(out, distance, slope, diagnostics, recorder);
  if (recorder != nullptr)
    recorder->endSection();
  return RunStatus::complete;
}
