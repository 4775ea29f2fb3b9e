// A way to watch the cross-section reader at work without changing what it writes: tools that
// report on a thinning run the filter's own code with an observer attached. The reader tells
// the observer what each finished cross-section was and when a section ends, so that a tool
// needs no grammar of its own, and the observer answers whether the run goes on.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

// One valid surface point of a finished cross-section.
struct SurfaceSample {
  double x;
  double y;
  double z;
  bool vertex; // marked as a vertex when the filters ran
  bool kept;   // survived both filters, and the fit under the point limit when there is one
  bool removedToFit = false; // survived both filters, removed to fit under the point limit
};

// A point of a cross-section's plan: its x and y, as the file gives them.
struct PlanPoint {
  double x;
  double y;
};

// What the reader knows of a cross-section when it has finished it: at its END line, or at the
// end of the section or of the input when that line is missing.
struct FinishedCrossSection {
  // Its CROSS-SECTION line (the first one since the previous cross-section ended), as read.
  std::string_view nameLine;
  bool named = false; // whether it had such a line
  // Whether it had a SURFACE LINE line, whose header is then written before its points.
  bool hasSurfaceLine = false;
  // Its valid surface points in input order, each marked as vertex and as kept or removed.
  std::span<const SurfaceSample> points;
  // Lines of its surface line that are no valid point, written back unchanged.
  std::size_t unreadableLines = 0;
  // Its valid cut-line points in input order: where it lies on the map.
  std::span<const PlanPoint> cutLine;
};

// An observer's answer to a finished cross-section.
enum class Reading {
  goOn, // the run goes on to the next cross-section
  stop, // the run ends after the line that finished this one (RunStatus::stopped)
};

struct SectionObserver {
  // Each finished cross-section; its texts and points are valid only during the call. Memory
  // that runs out in it is std::bad_alloc, which ends the run as it does in the reader.
  std::function<Reading(const FinishedCrossSection &crossSection)> crossSection;
  // The end of each section: its END CROSS-SECTIONS line, or the end of the input inside it;
  // not told after a stop. Published for the library's callers; the programs do not use it.
  std::function<void()> sectionEnd;
};
