// The section grammar. The current keyword decides what becomes of a line: under SURFACE LINE
// the lines become surface points and are held back; under CUT LINE they are copied and also
// become cut points; END finishes the cross-section; END CROSS-SECTIONS ends the section. Every
// line is written back with the line end it came with.
#include "sectionReader.h"

#include "crossSectionName.h"
#include "extractKey.h"
#include "lineEnd.h"
#include "thinCrossSection.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
// Blank lines and comment lines (first character other than blank, tab or line feed is '#')
// are not points.
bool isBlankOrComment(std::string_view content) {
  // Only the first character other than blank, tab or line feed decides. An empty line, or one of
  // only those characters, counts as blank; for example "  # note" is a comment and "  1 2 3" is
  // not.
  for (char c : content) {
    if (c != ' ' && c != '\t' && c != '\n')
      return c == '#';
  }
  return true;
}
} // namespace

// A textLimit above ptIn3space::maxTextSize is lowered to it. A recorder is built only when there
// is an observer.
SectionReader::SectionReader(LineWriter &out, const ThinningRules &rules, std::ostream &diagnostics,
                             const SectionObserver *observer, OverLimitSections *overLimit,
                             std::string_view stableLines, std::size_t textLimit)
    : out_(out), rules_(rules), diagnostics_(diagnostics), overLimit_(overLimit),
      stableLines_(stableLines), textLimit_(std::min(textLimit, ptIn3space::maxTextSize)) {
  if (observer != nullptr)
    recorder_.emplace(*observer);
}

// With stable lines, the start is the line's offset in stableLines_ and only that offset is
// checked. Otherwise the line is appended to copiedLines_, and comparing the size against
// textLimit_ - at avoids overflowing at + size. For example, with a limit of 100 and 90 bytes
// stored, a 20-byte line is refused.
bool SectionReader::store(std::string_view line, std::uint32_t &start) {
  std::size_t at = 0;
  if (!stableLines_.empty()) {
    at = static_cast<std::size_t>(line.data() - stableLines_.data());
    if (at > textLimit_)
      return false;
  } else {
    at = copiedLines_.size();
    if (line.size() > textLimit_ - at)
      return false;
    copiedLines_.append(line.data(), line.size());
  }
  start = static_cast<std::uint32_t>(at);
  return true;
}

// Every record's lineStart is an offset into this view.
std::string_view SectionReader::storedLines() const {
  if (stableLines_.empty())
    return {copiedLines_.data(), copiedLines_.size()};
  return stableLines_;
}

bool SectionReader::addSurfaceLine(std::string_view line) {
  // Checked before reading: a record could not count the text of a longer line.
  if (line.size() > textLimit_)
    return false;
  ptIn3space point(withoutLineEnd(line));
  std::uint32_t start = 0;
  // A line that is no valid point is stored whole, line end included, so it can be written back
  // unchanged.
  if (point.valid != 1) {
    if (!store(line, start))
      return false;
    unreadable_.push_back({start, line.size()});
    return true;
  }
  // Only the point's first textSize bytes are stored. Its line end is kept as the carriageReturn
  // flag.
  if (!store(line.substr(0, point.textSize), start))
    return false;
  point.lineStart = start;
  point.carriageReturn = endsInCarriageReturn(line) ? 1 : 0;
  surface_.append(point);
  return true;
}

bool SectionReader::addCutLine(std::string_view line) {
  ptIn2space point(withoutLineEnd(line));
  // A cut line that is no valid point is not collected but is still written by line().
  if (point.valid != 1)
    return true;
  // With stable lines the text already stays in place. Otherwise it is copied into cutTexts_, and
  // a null result means the copy failed.
  if (stableLines_.empty()) {
    point.text = cutTexts_.store(point.text);
    if (point.text.data() == nullptr)
      return false;
  }
  cut_.append(point);
  return true;
}

void SectionReader::countCrossSection(std::size_t points, bool fitted) {
  // A cross-section that isCounted rejects is neither counted nor noted. An over-limit one without
  // a name is noted with an empty name.
  if (!isCounted(named_, points, unreadable_.size()))
    return;
  overLimit_->countCrossSection();
  if (!fitted)
    overLimit_->noteOverLimit(named_ ? crossSectionName(nameLine_) : std::string());
}

Reading SectionReader::finishCrossSection() {
  if (hasHeader_) {
    out_.write(header_);
    out_.write(headerCarriageReturn_ ? "\r\n" : "\n");
  }
  // The cut line is recorded before thinCrossSection, so the observer sees it as read.
  CrossSectionRecorder *recorder = recorder_ ? &*recorder_ : nullptr;
  if (recorder != nullptr)
    recorder->recordCutLine(cut_);
  // Counted before thinning, so isCounted sees the points as read.
  std::size_t points = surface_.entries();
  bool fitted = thinCrossSection(surface_, cut_, rules_, fit_, diagnostics_, recorder);
  if (overLimit_ != nullptr)
    countCrossSection(points, fitted);
  Reading next = Reading::goOn;
  if (recorder != nullptr)
    next = recorder->finishCrossSection(hasHeader_, unreadable_.size());
  writeSurfaceLine(out_, surface_, unreadable_, storedLines());
  ++finished_;
  forgetCrossSection();
  return next;
}

void SectionReader::forgetCrossSection() {
  hasHeader_ = false;
  named_ = false;
  nameLine_.clear();
  header_.clear();
  surface_.clear();
  cut_.clear();
  unreadable_.clear();
  // Cleared together with the records, whose lineStart offsets point into it.
  copiedLines_.clear();
  cutTexts_.clear();
}

std::size_t SectionReader::plainSurfaceLines(std::string_view text, bool &failed) {
  failed = false;
  // Outside SURFACE LINE nothing is taken, and line() handles the text.
  if (key_ != Keyword::surfaceLine)
    return 0;
  std::size_t used = 0;
  while (used < text.size()) {
    std::string_view rest = text.substr(used);
    ptIn3space point;
    std::size_t length = readPlainPointLine(rest, point);
    if (length == 0 || length > textLimit_)
      break; // line() takes the next line, and refuses one beyond the limit
    std::string_view line = rest.substr(0, length);
    std::uint32_t start = 0;
    if (!store(line.substr(0, point.textSize), start)) {
      failed = true;
      break;
    }
    point.lineStart = start;
    surface_.append(point);
    // The newline after each line counts toward the bytes used but is not stored.
    used += length + 1;
  }
  return used;
}

SectionReader::Step SectionReader::endSection(Reading next) {
  // After a stop the observer is not told of the section's end.
  if (next == Reading::stop)
    return Step::stopped;
  if (recorder_)
    recorder_->endSection();
  return Step::ended;
}

SectionReader::Step SectionReader::line(std::string_view line) {
  std::string_view surfaceText = line;
  // Only a line with a ':' can change the keyword. Lines without one stay under the current
  // keyword, so point lines after SURFACE LINE keep becoming points.
  if (const void *found = std::memchr(line.data(), ':', line.size())) {
    auto colon = static_cast<std::size_t>(static_cast<const char *>(found) - line.data());
    RWCString keyText = extractKey(line);
    // A CROSS-SECTION line names the cross-section and also resets the keyword to none in the
    // chain below.
    if (keyText == "CROSS-SECTION") {
      if (recorder_)
        recorder_->noteNameLine(line);
      if (overLimit_ != nullptr && !named_) {
        nameLine_ = line;
        named_ = true;
      }
    }
    if (keyText == "SURFACELINE") {
      key_ = Keyword::surfaceLine;
      // The header keeps the text through the ':'. Whatever follows on the same line is handled as
      // a surface line.
      header_ = line.substr(0, colon + 1);
      hasHeader_ = true;
      headerCarriageReturn_ = endsInCarriageReturn(line);
      surfaceText = line.substr(colon + 1);
    } else if (keyText == "CUTLINE") {
      key_ = Keyword::cutLine;
    } else if (keyText == "END") {
      key_ = Keyword::end;
    } else if (keyText == "ENDCROSS-SECTIONS") {
      key_ = Keyword::endSection;
    } else {
      key_ = Keyword::none;
    }
  }
  Reading next = Reading::goOn;
  switch (key_) {
  case Keyword::surfaceLine:
    // Surface lines are held back, not written; they return before writeLine is reached.
    if (!isBlankOrComment(withoutLineEnd(surfaceText)) && !addSurfaceLine(surfaceText))
      return Step::allocationFailure;
    return Step::more;
  case Keyword::cutLine:
    if (isBlankOrComment(withoutLineEnd(line)))
      return Step::more;
    if (!addCutLine(line))
      return Step::allocationFailure;
    break;
  case Keyword::end:
    // Lines after END are copied until a new keyword appears.
    key_ = Keyword::none;
    next = finishCrossSection();
    break;
  case Keyword::endSection:
    // A cross-section left open by a missing END line is finished before the section ends.
    if (isOpen())
      next = finishCrossSection();
    out_.writeLine(line);
    return endSection(next);
  case Keyword::none:
    break;
  }
  // The line that finished a cross-section is written before a stop is reported.
  out_.writeLine(line);
  return next == Reading::stop ? Step::stopped : Step::more;
}

SectionReader::Step SectionReader::endOfInput() {
  // The end of input closes the section like END CROSS-SECTIONS but writes no line.
  return endSection(isOpen() ? finishCrossSection() : Reading::goOn);
}
