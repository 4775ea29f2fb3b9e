// Collecting one chunk's rows and plots, and taking them into the run's.
#include "chunkReport.h"

#include <algorithm>
#include <utility>

void startChunk(ChunkReport &chunk, const ReportData &run) {
  chunk.data.limits = run.limits;
  chunk.data.rows.clear();
  chunk.data.worst.capacity = run.worst.capacity;
  chunk.data.worst.heap.clear();
  chunk.bar = leastBadWhenFull(run.worst);
}

void noteChunkCrossSection(ChunkReport &chunk, const FinishedCrossSection &crossSection) {
  ReportData &data = chunk.data;
  if (!makesRow(crossSection) || !addRow(data, crossSection, true))
    return;
  const SectionRow &row = data.rows.back();
  bool beyond = row.beyond != 0;
  double severity = plotSeverity(row.figures.maxDeviation);
  if (chunk.bar && !beats(beyond, severity, *chunk.bar))
    return;
  if (!isAmongWorst(data.worst, beyond, severity, data.rows.size() - 1))
    return;
  // A full heap hands back the plot it displaces; otherwise a spare's storage is used again.
  if (data.spare.markers.capacity() == 0 && !chunk.spares.empty()) {
    std::swap(data.spare, chunk.spares.back());
    chunk.spares.pop_back();
  }
  plotLastRow(data, crossSection.points);
}

void takeChunk(ReportData &run, ChunkReport &chunk) {
  std::vector<SectionRow> &rows = chunk.data.rows;
  std::vector<SectionPlot> &plots = chunk.data.worst.heap;
  // In row order, so that memory running out leaves no plot without its row.
  std::sort(plots.begin(), plots.end(),
            [](const SectionPlot &a, const SectionPlot &b) { return a.row < b.row; });
  std::size_t first = run.rows.size();
  auto plot = plots.begin();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SectionRow &row = rows[i];
    if (row.name.empty())
      row.name = ordinalName(run.rows.size());
    run.rows.push_back(std::move(row));
    if (plot != plots.end() && plot->row == i) {
      plot->row = first + i;
      if (isAmongWorst(run.worst, plot->beyond, plot->severity, plot->row))
        addToWorst(run.worst, *plot);
      ++plot;
    }
  }
  rows.clear();
  // What the run did not take, and what it gave back, is storage for the next chunk's plots.
  chunk.spares.reserve(chunk.spares.size() + plots.size());
  for (SectionPlot &spare : plots) {
    if (spare.markers.capacity() > 0)
      chunk.spares.push_back(std::move(spare));
  }
  plots.clear();
}
