// The report's observers of a run in chunks: each slot collects its chunk's figures into a
// ChunkReport, taken into the run's figures when the chunk is written; the cross-sections that
// the reading thread thins itself are noted straight into the run's figures.
#pragma once

#include "chunkObservers.h"
#include "chunkReport.h"
#include "reportData.h"
#include "sectionObserver.h"

#include <cstddef>
#include <memory>

class ReportObservers : public ChunkObservers {
public:
  // `data`, which must outlive the observers, receives the run's figures.
  explicit ReportObservers(ReportData &data);

  void prepare(std::size_t slots) override;
  const SectionObserver &handOut(std::size_t slot) override;
  void written(std::size_t slot) override;
  const SectionObserver &here() override { return here_; }

private:
  struct Slot {
    ChunkReport report;
    SectionObserver observer;
  };

  ReportData &data_;
  std::unique_ptr<Slot[]> slots_;
  SectionObserver here_;
};
