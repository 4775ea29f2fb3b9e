// Observers of a run in chunks: each chunk's cross-sections are watched on the worker that thins
// it, by an observer of the chunk's slot, and what that observer found is taken over on the
// reading thread when the chunk is written, in input order. The cross-sections that the reading
// thread thins itself go to an observer of its own, in their place in that order. Together they
// see what one observer sees on one thread, provided the run's output cannot fail (a program that
// observes throws its thinned lines away). A stop ends the run with the chunk it was made in: the
// chunks after it may have been watched, but are never written.
#pragma once

#include "sectionObserver.h"

#include <cstddef>

class ChunkObservers {
public:
  virtual ~ChunkObservers() = default;

  // Before the first chunk: the run keeps its chunks in `slots` slots, numbered from 0.
  virtual void prepare(std::size_t slots) = 0;
  // On the reading thread, as the chunk in `slot` is handed to a worker: the observer of its
  // cross-sections, which that worker alone uses until the chunk has been written.
  virtual const SectionObserver &handOut(std::size_t slot) = 0;
  // On the reading thread, once the chunk in `slot` has been written, a failed or shortened one
  // included: what its observer saw comes next in input order.
  virtual void written(std::size_t slot) = 0;
  // The observer of the cross-sections the reading thread thins itself, between chunks written.
  virtual const SectionObserver &here() = 0;
};
