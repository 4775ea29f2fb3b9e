// The filter on several cores. The input is read in chunks cut after END lines, where a
// cross-section never continues; worker threads thin the chunks, and the reading thread writes
// their results in input order. A chunk is thinned from a guessed start state (inside a
// section or not); when its turn comes to be written, the guess is checked against where the
// previous chunk really ended, and a wrong guess is redone on the reading thread. A stretch
// without END lines longer than the largest chunk is filtered on the reading thread itself.
//
// Output, "Could not find vertex" messages and every failure are exactly those of filterLines
// on the same input: a chunk's result says at which output offsets the one-thread run would
// have looked at the output's failure, and the messages are written only where that run would
// have reached them.
#pragma once

#include "LineReader.h"
#include "LineWriter.h"
#include "VelDouble.h"
#include "runStatus.h"

#include <cstddef>
#include <iosfwd>

struct ChunkSettings {
  std::size_t chunkBytes = std::size_t{1} << 20;
  // A chunk without an END line grows to this before its lines go through the reading thread.
  std::size_t largestChunkBytes = std::size_t{4} << 20;
  // Worker threads; 0 for one per usable processor (at most 4). With fewer than 2 the chunks
  // are thinned on the reading thread, one after the other.
  unsigned workers = 0;
};

// What the filter program uses. Tests set tiny chunks here, so that every run they make has
// chunk boundaries everywhere.
inline ChunkSettings chunkSettings;

// The worker threads `settings` asks for on this machine.
unsigned workerCount(const ChunkSettings &settings);

// filterLines over `source` with the chunks and workers of `settings`.
RunStatus filterInChunks(const BlockSource &source, LineWriter &out, VelDouble distance,
                         VelDouble slope, std::ostream &diagnostics, const ChunkSettings &settings);
