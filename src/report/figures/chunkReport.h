// The report's figures of one chunk of a run in chunks: collected on the worker that thins the
// chunk, then taken into the run's figures once the chunk is written, in input order. The rows
// are numbered within the chunk until then, so a row without a name is named only when taken.
// Of the chunk's plots only those that may be among the run's worst are kept: at most as many as
// the run keeps, their storage reused from one chunk to the next.
#pragma once

#include "plotData.h"
#include "reportData.h"
#include "sectionObserver.h"

#include <optional>
#include <vector>

struct ChunkReport {
  ReportData data; // rows numbered within the chunk; a row without a name has an empty one
  // Cross-sections not worse than this are not plotted: the run's least bad when its plots were
  // full as the chunk began, which only worse ones can displace.
  std::optional<PlotStanding> bar;
  std::vector<SectionPlot> spares; // plots whose storage is used again
};

// Readies `chunk` for a chunk of the run whose figures so far are `run`. Allocates nothing.
void startChunk(ChunkReport &chunk, const ReportData &run);

// noteCrossSection for a cross-section of the chunk.
void noteChunkCrossSection(ChunkReport &chunk, const FinishedCrossSection &crossSection);

// Appends the chunk's rows to `run`'s, naming those without a name by their row number in the
// run, and offers each of its plots to `run`'s worst after its row. Memory that runs out leaves
// `run` with the rows and plots taken until then.
void takeChunk(ReportData &run, ChunkReport &chunk);
