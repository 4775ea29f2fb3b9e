// The report's figures collected on the chunks of the filter's run.
#include "reportObservers.h"

#include "exhaustedMemory.h"

#include <new>

namespace {
// An observer that notes into `note`'s figures; memory running out in it is std::bad_alloc, which
// every reader's guard turns into the run's end.
template <class Note> SectionObserver noting(Note note) {
  SectionObserver observer;
  observer.crossSection = [note](const FinishedCrossSection &crossSection) {
    if (!completesInMemory([&] { note(crossSection); }))
      throw std::bad_alloc();
    return Reading::goOn;
  };
  return observer;
}
} // namespace

ReportObservers::ReportObservers(ReportData &data)
    : data_(data), here_(noting([&data](const FinishedCrossSection &crossSection) {
        noteCrossSection(data, crossSection);
      })) {}

void ReportObservers::prepare(std::size_t slots) {
  slots_ = std::make_unique<Slot[]>(slots);
  for (std::size_t slot = 0; slot < slots; ++slot) {
    ChunkReport &report = slots_[slot].report;
    slots_[slot].observer = noting([&report](const FinishedCrossSection &crossSection) {
      noteChunkCrossSection(report, crossSection);
    });
  }
}

const SectionObserver &ReportObservers::handOut(std::size_t slot) {
  startChunk(slots_[slot].report, data_);
  return slots_[slot].observer;
}

void ReportObservers::written(std::size_t slot) {
  takeChunk(data_, slots_[slot].report);
}
