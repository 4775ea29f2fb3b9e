// The cross-section reader: reads one cross-section section, from the line after its opening
// line through its closing line, copying most lines and collecting each cross-section's surface
// and cut-line points, which it marks, thins and writes back when the cross-section ends.
#pragma once

#include "GrowingBlock.h"
#include "LineWriter.h"
#include "TextArena.h"
#include "VelDouble.h"
#include "crossSectionRecorder.h"
#include "overLimitSections.h"
#include "pointLimitFit.h"
#include "pointOutput.h"
#include "pointRecords.h"
#include "runStatus.h"
#include "sectionObserver.h"
#include "thinningRules.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The section grammar, fed one line at a time. Surface-line points are written just before the
// END line of their cross-section (or at the section's end, when that line is missing), thinned
// by `rules` and fitted under its point limit. "Could not find vertex" reports go to
// `diagnostics`; an `observer`, when given, learns of every finished cross-section and of the
// section's end, and may stop the run at a cross-section; `overLimit`, when given, counts the
// cross-sections and notes those that keep more points than the limit.
class SectionReader {
public:
  enum class Step {
    more,              // the section goes on
    ended,             // its END CROSS-SECTIONS line was written
    allocationFailure, // memory ran out; the line was not handled
    // The observer stopped the run at the cross-section this line finished; the line was written.
    stopped,
  };

  // `stableLines`, when not empty, holds every line that will be given, which stays in place
  // while the reader lives; records then refer to their lines there instead of copying them.
  // `textLimit` (at most ptIn3space::maxTextSize) bounds a cross-section's stored surface text,
  // where a stored line may start among `stableLines`, and each surface line: beyond it the
  // reader stops with allocationFailure. A seam for the tests, which reach it without 4 GiB.
  SectionReader(LineWriter &out, const ThinningRules &rules, std::ostream &diagnostics,
                const SectionObserver *observer = nullptr, OverLimitSections *overLimit = nullptr,
                std::string_view stableLines = {}, std::size_t textLimit = ptIn3space::maxTextSize);
  SectionReader(const SectionReader &) = delete;
  SectionReader &operator=(const SectionReader &) = delete;

  Step line(std::string_view line);
  // Under SURFACE LINE, handles the lines at the start of `text` that readPlainPointLine reads
  // and the text limit allows, each with its newline, as line() would one by one, and stops at
  // the first other line.
  // Returns how many bytes it handled; sets `failed` when memory ran out at the next line.
  std::size_t plainSurfaceLines(std::string_view text, bool &failed);
  // The input ended inside the section: finishes a cross-section left open. Returns ended, or
  // stopped when the observer stopped the run at that cross-section.
  Step endOfInput();
  // How many cross-sections have been finished so far.
  std::size_t finished() const { return finished_; }

private:
  enum class Keyword { none, surfaceLine, cutLine, end, endSection };

  // Stores a line and sets where it starts among the stored lines; false when they would exceed
  // the text limit.
  bool store(std::string_view line, std::uint32_t &start);
  std::string_view storedLines() const;
  bool addSurfaceLine(std::string_view line);
  bool addCutLine(std::string_view line);
  void countCrossSection(std::size_t points, bool fitted);
  // Writes the header, then the marked and thinned surface line with its unreadable lines,
  // tells the recorder (when there is one), and forgets the cross-section. Returns the
  // observer's answer.
  Reading finishCrossSection();
  // Clears what the reader holds of the cross-section, ready for the next.
  void forgetCrossSection();
  // The section ends, after `next`, the answer for its last cross-section.
  Step endSection(Reading next);
  bool isOpen() const { return hasHeader_; }

  LineWriter &out_;
  ThinningRules rules_;
  std::ostream &diagnostics_;
  std::optional<CrossSectionRecorder> recorder_;
  OverLimitSections *overLimit_;
  PointLimitFit fit_;
  std::string_view stableLines_;
  std::size_t textLimit_;
  Keyword key_ = Keyword::none;
  std::size_t finished_ = 0;

  // The cross-section being read.
  std::string header_; // the text of its SURFACE LINE line through the first ':'
  bool hasHeader_ = false;
  bool headerCarriageReturn_ = false;
  std::string nameLine_; // its CROSS-SECTION line, kept while cross-sections are counted
  bool named_ = false;
  RWTIsvDlist<ptIn3space> surface_;
  RWTIsvDlist<ptIn2space> cut_;
  std::vector<UnreadableLine> unreadable_;
  GrowingBlock<char> copiedLines_; // surface lines, when they are not stable
  TextArena cutTexts_;             // cut-point texts, when they are not stable
};
