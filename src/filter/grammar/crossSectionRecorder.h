// What an observer learns of each cross-section, gathered while the reader works: its
// CROSS-SECTION line and its surface points before and after thinning. The reader keeps a
// recorder only while someone observes, so an unobserved run does none of this work.
#pragma once

#include "RWTIsvDlist.h"
#include "pointRecords.h"
#include "sectionObserver.h"
#include "thinCrossSection.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CrossSectionRecorder final : public ThinningWatch {
public:
  // `observer` must outlive the recorder.
  explicit CrossSectionRecorder(const SectionObserver &observer) : observer_(observer) {}

  // A CROSS-SECTION line: the first one since the previous cross-section ended names the next.
  void noteNameLine(std::string_view line);
  // The valid cut-line points, before vertex marking uses them.
  void recordCutLine(const RWTIsvDlist<ptIn2space> &cut);
  void recordPoints(const RWTIsvDlist<ptIn3space> &surface) override;
  void markSurvivors(const RWTIsvDlist<ptIn3space> &surface) override;
  // The other survivors are marked as removed to fit.
  void markFitSurvivors(const RWTIsvDlist<ptIn3space> &surface) override;
  // Tells the observer of the finished cross-section, then forgets it; returns the observer's
  // answer.
  Reading finishCrossSection(bool hasSurfaceLine, std::size_t unreadableLines);
  // Tells the observer that the section has ended.
  void endSection();

private:
  const SectionObserver &observer_;
  std::string nameLine_;
  bool named_ = false;
  std::vector<SurfaceSample> samples_;
  std::vector<std::uint32_t> sampleOrder_; // each sample's place among the surface lines
  std::vector<PlanPoint> cutLine_;
};
