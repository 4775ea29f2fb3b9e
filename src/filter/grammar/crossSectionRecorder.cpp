// Recording a cross-section for an observer.
#include "crossSectionRecorder.h"

#include <span>

// Only the first CROSS-SECTION line is kept. Later ones are ignored until finishCrossSection
// clears named_.
void CrossSectionRecorder::noteNameLine(std::string_view line) {
  if (named_)
    return;
  nameLine_ = line;
  named_ = true;
}

// Replaces any cut line recorded before, converting each point's x and y to double for PlanPoint.
void CrossSectionRecorder::recordCutLine(const RWTIsvDlist<ptIn2space> &cut) {
  cutLine_.clear();
  cut.forEach([&](const ptIn2space &p) {
    cutLine_.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
  });
}

// Every sample starts as not kept. sampleOrder_ holds each point's lineStart, the key by which
// markSurvivors and markFitSurvivors find a point's sample again.
void CrossSectionRecorder::recordPoints(const RWTIsvDlist<ptIn3space> &surface) {
  samples_.clear();
  sampleOrder_.clear();
  for (const ptIn3space &p : surface.elements()) {
    samples_.push_back({p.x, p.y, p.z, p.vertex == 1, false, false});
    sampleOrder_.push_back(p.lineStart);
  }
}

void CrossSectionRecorder::markSurvivors(const RWTIsvDlist<ptIn3space> &surface) {
  // Survivors are in input order, like the samples: one forward walk finds them all.
  std::size_t next = 0;
  for (const ptIn3space &p : surface.elements()) {
    // Steps past samples that the filters removed until it reaches the one at this survivor's
    // place.
    while (sampleOrder_[next] != p.lineStart)
      ++next;
    samples_[next].kept = true;
  }
}

void CrossSectionRecorder::markFitSurvivors(const RWTIsvDlist<ptIn3space> &surface) {
  std::span<const ptIn3space> fitted = surface.elements();
  std::size_t next = 0;
  // Walks the kept samples and the fitted points together. A kept sample that matches the next
  // fitted point stays kept; any other was dropped by the fit. For example, with kept A, B, C and
  // fitted A, C, B becomes removedToFit.
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    if (!samples_[i].kept)
      continue;
    if (next < fitted.size() && fitted[next].lineStart == sampleOrder_[i]) {
      ++next;
      continue;
    }
    samples_[i].kept = false;
    samples_[i].removedToFit = true;
  }
}

Reading CrossSectionRecorder::finishCrossSection(bool hasSurfaceLine, std::size_t unreadableLines) {
  Reading next = Reading::goOn;
  if (observer_.crossSection)
    next = observer_.crossSection(
        {nameLine_, named_, hasSurfaceLine, samples_, unreadableLines, cutLine_});
  // The observer saw spans into samples_ and cutLine_, so these are cleared only after its call
  // returns.
  nameLine_.clear();
  named_ = false;
  samples_.clear();
  sampleOrder_.clear();
  cutLine_.clear();
  return next;
}

void CrossSectionRecorder::endSection() {
  if (observer_.sectionEnd)
    observer_.sectionEnd();
}
