// The filter on several cores: the input is cut into chunks after END lines, worker threads thin
// the chunks, and the reading thread writes their results in input order. Output, "Could not
// find vertex" messages and every failure are exactly those of filterLines on the same input; when
// memory runs out, the output is what one thread would have written up to a line end.
#pragma once

#include "LineReader.h"
#include "LineWriter.h"
#include "chunkObservers.h"
#include "overLimitSections.h"
#include "runStatus.h"
#include "thinningRules.h"

#include <cstddef>
#include <iosfwd>

// The programs keep the defaults; a seam for the tests, which cut small inputs into many chunks.
struct ChunkSettings {
  std::size_t chunkBytes = std::size_t{1} << 20;
  // A chunk without an END line grows to this before its lines go through the reading thread.
  std::size_t largestChunkBytes = std::size_t{4} << 20;
  // Worker threads; 0 for one per usable processor (at most 4). With fewer than 2 the chunks
  // are thinned on the reading thread, one after the other.
  unsigned workers = 0;
};

// The worker threads `settings` asks for on this machine.
unsigned workerCount(const ChunkSettings &settings);

// filterLines over `source` with the chunks and workers of `settings`; `overLimit`, when given,
// learns of the cross-sections in input order, as one thread would tell it, and `observers`, when
// given, watch them as one observer would on one thread.
RunStatus filterInChunks(const BlockSource &source, LineWriter &out, const ThinningRules &rules,
                         std::ostream &diagnostics, const ChunkSettings &settings,
                         OverLimitSections *overLimit = nullptr,
                         ChunkObservers *observers = nullptr);
