// Chunks, workers, and the in-order writing of their results.
//
// What crosses a cut. Chunks are cut after lines whose key is END. After such a line the section
// reader holds nothing, so the only state that crosses a cut is whether a section is open, and
// that changes only on a line with a ':' whose key is BEGINCROSS-SECTIONS (outside a section) or
// ENDCROSS-SECTIONS (inside). The reading thread follows those lines in the same forward pass that
// finds the last END line, so every chunk starts in its exact state and none is thinned twice.
//
// Who owns a chunk. The chunks live in a ring of 2 x workers + 1 slots, each with its input, its
// output and its messages, reused from one chunk to the next. The reading thread reads into the
// current slot; at a cut it copies the rest into the next slot and only then queues the current
// one. From then until WorkQueue::waitFor() has returned, only a worker touches it. Chunks are
// written oldest first, each taken out of the ring before it is written, and nothing after the
// writing can fail; at most 2 x workers are in flight.
//
// Why failures stop where one thread stops. A chunk notes the output offsets at which the
// one-thread run looks at the output's failure (before each line inside a section, just after
// each line outside) and the offset of the line that made each message. The chunk's output is
// passed on in pieces that end at those offsets, and LineWriter passes its buffer on after a
// number of bytes, never after a number of calls, so a failing output is seen at the same line
// and the messages after it are never written.
//
// When memory runs out. A worker ends its chunk at the start of the line it was handling, output
// and messages alike; the chunks before it and that chunk are written, and the run stops. When
// the reading thread runs out while it grows or copies its input, the chunks in flight are
// written and the complete lines it holds go through a filter here, as one thread would have
// handled them. A thread that cannot be started leaves the work to the others, or to this one.
//
// On one worker, or when no thread starts, the chunks go through a filter on the reading thread
// straight into the output, their lines never copied. A stretch without END lines longer than the
// largest chunk goes through a filter on the reading thread too, until its next END line.
//
// Who observes. With observers, each chunk handed out gets the observer of its slot, which its
// worker alone uses; the chunk's observations are taken over when it is written, whatever its
// status. Every filter on the reading thread reports to the observer of this thread, and runs only
// once the chunks before it are written, so the observations are taken over in input order. An
// observer's stop ends its chunk after the line that finished the cross-section, as one thread
// ends there; that chunk is the last written, and what the chunks after it saw is never taken.
#include "chunkedFilter.h"

#include "AppendingStream.h"
#include "GrowingBlock.h"
#include "WorkQueue.h"
#include "exhaustedMemory.h"
#include "extractKey.h"
#include "lineFilter.h"
#include "processors.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

namespace {
// Messages written while the line at `lineStart` (an offset in the chunk's output) was handled,
// ending at `end` in the chunk's messages.
struct DiagnosticMark {
  std::size_t lineStart;
  std::size_t end;
};

struct Chunk {
  GrowingBlock<char> input;
  const SectionObserver *observer = nullptr; // of its cross-sections, when the run has observers
  bool startsInSection = false;
  bool endsInput = false;  // the input ends after it
  bool readFailed = false; // ... with a read error

  // Set by the worker that thins the chunk; the reading thread reads them once it has waited
  // for it.
  RunStatus status = RunStatus::complete;
  GrowingBlock<char> output;
  std::string messages;
  std::vector<DiagnosticMark> marks;
  // Where the one-thread run last looks at the output's failure in this chunk; none when the
  // chunk has no line.
  bool checks = false;
  std::size_t lastCheck = 0;
  bool endsInSection = false;
  OverLimitSections overLimit;
};

// Where feeding lines stopped.
struct Fed {
  std::size_t bytes = 0;
  bool afterEndLine = false;
};

// Feeds the lines of `text` to `filter`, runs of plain surface point lines at once and every
// other line on its own, until the run must end (`status`), after an END line when
// `stopAfterEndLine`, or before a last line without a newline unless `lastLineComplete`. The
// watch hears of every step. This is the one loop of every mode of the chunked run.
template <class Watch>
Fed feedLines(LineFilter &filter, std::string_view text, bool lastLineComplete,
              bool stopAfterEndLine, RunStatus &status, Watch &watch) {
  Fed fed;
  status = RunStatus::complete;
  std::size_t &at = fed.bytes;
  while (at < text.size()) {
    watch.stepStarts();
    std::size_t used = filter.plainSurfaceLines(text.substr(at), status);
    if (used > 0 || status != RunStatus::complete)
      watch.plainLinesHandled();
    at += used;
    if (status != RunStatus::complete || at == text.size())
      break;
    std::size_t newline = text.find('\n', at);
    if (newline == std::string_view::npos && !lastLineComplete)
      break;
    std::size_t end = std::min(newline, text.size());
    std::string_view line = text.substr(at, end - at);
    at = newline == std::string_view::npos ? end : end + 1;
    watch.stepStarts();
    bool outside = !filter.inSection();
    std::size_t finished = filter.finished();
    status = filter.line(line);
    watch.lineHandled(outside, filter.finished() != finished);
    if (status != RunStatus::complete)
      break;
    if (stopAfterEndLine && keyIs(line, "END")) {
      fed.afterEndLine = true;
      break;
    }
  }
  return fed;
}

// For a filter that writes straight into the run's output: nothing to note.
struct Unwatched {
  void stepStarts() {}
  void plainLinesHandled() {}
  void lineHandled(bool, bool) {}
};

// Notes, while a chunk is thinned, where the one-thread run would look at the output's failure,
// which line each message belongs to, and where the chunk ends if memory runs out.
class ChunkWatch {
public:
  ChunkWatch(Chunk &chunk, const LineWriter &out) : chunk_(chunk), out_(out) {}

  void stepStarts() { lineStart_ = failurePoint_ = out_.written(); }
  void plainLinesHandled() {
    chunk_.checks = true;
    chunk_.lastCheck = lineStart_;
  }
  void lineHandled(bool outside, bool finishedOne) {
    // Outside a section the output is looked at just after the line is written, inside before
    // the line is handled.
    chunk_.checks = true;
    chunk_.lastCheck = outside ? out_.written() : lineStart_;
    if (finishedOne)
      markMessages();
  }
  // The input ends: a cross-section left open is finished after the last line.
  void inputEnds() { failurePoint_ = out_.written(); }
  void markMessages() {
    if (chunk_.messages.size() != messagesEnd_)
      chunk_.marks.push_back({lineStart_, chunk_.messages.size()});
    messagesEnd_ = chunk_.messages.size();
  }
  // What the chunk keeps when memory runs out: the output before the step that failed.
  std::size_t failurePoint() const { return failurePoint_; }

private:
  Chunk &chunk_;
  const LineWriter &out_;
  std::size_t lineStart_ = 0;
  std::size_t failurePoint_ = 0;
  std::size_t messagesEnd_ = 0;
};

void thinLines(Chunk &chunk, LineWriter &out, ChunkWatch &watch, const ThinningRules &rules,
               bool countOverLimit) {
  std::string_view text(chunk.input.data(), chunk.input.size());
  AppendingStream messages(chunk.messages);
  LineFilter filter(out, rules, messages, chunk.observer,
                    countOverLimit ? &chunk.overLimit : nullptr, text, chunk.startsInSection);
  feedLines(filter, text, true, false, chunk.status, watch);
  if (chunk.status == RunStatus::complete && chunk.endsInput && !chunk.readFailed) {
    watch.inputEnds();
    std::size_t finished = filter.finished();
    chunk.status = filter.endOfInput();
    if (filter.finished() != finished)
      watch.markMessages();
  }
  chunk.endsInSection = filter.inSection();
}

// Thins one chunk from its start state, on a worker. Memory running out ends the chunk's result
// at the start of the step that failed, output and messages alike.
void thinChunk(Chunk &chunk, const ThinningRules &rules, bool countOverLimit) {
  chunk.output.clear();
  chunk.overLimit = {};
  chunk.messages.clear();
  chunk.marks.clear();
  chunk.checks = false;
  chunk.lastCheck = 0;
  chunk.status = RunStatus::complete;
  LineWriter out = LineWriter::into(chunk.output);
  ChunkWatch watch(chunk, out);
  if (!completesInMemory([&] { thinLines(chunk, out, watch, rules, countOverLimit); }))
    chunk.status = RunStatus::allocationFailure;
  out.flush();
  if (chunk.status == RunStatus::allocationFailure) {
    chunk.output.truncate(std::min(chunk.output.size(), watch.failurePoint()));
    chunk.lastCheck = std::min(chunk.lastCheck, chunk.output.size());
  }
  if (chunk.status == RunStatus::complete && chunk.readFailed)
    chunk.status = RunStatus::readFailure;
}

// The run: reading, cutting, handing out, and writing in order.
class ChunkedRun {
public:
  ChunkedRun(const BlockSource &source, LineWriter &out, const ThinningRules &rules,
             std::ostream &diagnostics, const ChunkSettings &settings, OverLimitSections *overLimit,
             ChunkObservers *observers);

  RunStatus run();

private:
  std::string_view buffered() const { return {buffer_->data(), buffer_->size()}; }
  const SectionObserver *observerHere() const {
    return observers_ != nullptr ? &observers_->here() : nullptr;
  }
  RunStatus readAndWrite();
  void fill();
  void scan();
  RunStatus passOn(std::size_t size, bool endsInput);
  void cutMade(std::size_t size);
  RunStatus handOut(std::size_t size, bool endsInput);
  RunStatus filterHere(std::size_t size, bool endsInput);
  RunStatus filterOnThisThread();
  RunStatus finishInput();
  void startWorkers();
  RunStatus goOnAlone();
  RunStatus afterMemoryRanOut();
  void dropFront(std::size_t size);
  RunStatus writeOldest();
  RunStatus writeAll();
  RunStatus emit(const Chunk &chunk);

  const BlockSource &source_;
  LineWriter &out_;
  ThinningRules rules_;
  std::ostream &diagnostics_;
  const ChunkSettings &settings_;
  OverLimitSections *overLimit_;
  ChunkObservers *observers_;
  unsigned workers_;

  // The ring of chunks, or one slot, the reading buffer, when the chunks are filtered here.
  std::unique_ptr<Chunk[]> slots_;
  std::size_t slotCount_ = 1;
  std::size_t current_ = 0; // the slot being read into
  std::size_t oldest_ = 0;  // the oldest chunk in flight
  std::size_t inFlight_ = 0;
  // Declared after the slots, so that its threads have stopped before the slots go.
  std::unique_ptr<WorkQueue> queue_;

  // The input read and not yet passed on: the current slot's input, read up to limit_ bytes.
  GrowingBlock<char> *buffer_ = nullptr;
  std::size_t limit_ = 0;
  bool atEnd_ = false;
  bool readFailed_ = false;

  // The section state where the buffer starts, where its scan has got to (scanned_, at a line
  // start), and after its last END line so far (cut_, 0 for none).
  bool startsInSection_ = false;
  std::size_t scanned_ = 0;
  bool scanInSection_ = false;
  std::size_t cut_ = 0;
  bool cutInSection_ = false;
  // Where the chunks written so far end, to check the start state of the next.
  bool writtenEndInSection_ = false;
};

ChunkedRun::ChunkedRun(const BlockSource &source, LineWriter &out, const ThinningRules &rules,
                       std::ostream &diagnostics, const ChunkSettings &settings,
                       OverLimitSections *overLimit, ChunkObservers *observers)
    : source_(source), out_(out), rules_(rules), diagnostics_(diagnostics), settings_(settings),
      overLimit_(overLimit), observers_(observers), workers_(workerCount(settings)) {
  if (workers_ >= 2)
    slotCount_ = 2 * std::size_t{workers_} + 1;
  slots_ = std::make_unique<Chunk[]>(slotCount_);
  if (observers_ != nullptr)
    observers_->prepare(slotCount_);
  // The first input before the threads, whose stacks take address space: short of it, the run
  // goes on without them rather than failing before it has read a line.
  slots_[0].input.reserve(settings.chunkBytes);
  buffer_ = &slots_[0].input;
  startWorkers();
}

// Starts the workers, when the run is to have any; while none runs, chunks are filtered here.
void ChunkedRun::startWorkers() {
  if (workers_ < 2)
    return;
  try {
    queue_ = std::make_unique<WorkQueue>(workers_, slotCount_, [this](std::size_t slot, unsigned) {
      thinChunk(slots_[slot], rules_, overLimit_ != nullptr);
    });
  } catch (const std::bad_alloc &) {
    return;
  }
  if (queue_->workers() == 0)
    queue_.reset();
}

// Reads until the buffer holds limit_ bytes or the input ends.
void ChunkedRun::fill() {
  buffer_->reserve(limit_);
  while (!atEnd_ && buffer_->size() < limit_) {
    std::size_t size = buffer_->size();
    std::ptrdiff_t n = source_(buffer_->data() + size, limit_ - size);
    if (n > 0) {
      buffer_->setSize(size + static_cast<std::size_t>(n));
      continue;
    }
    atEnd_ = true;
    readFailed_ = n < 0;
  }
}

// Follows the complete lines from scanned_ on that hold a ':', with the section state they
// leave, and notes the end of the last END line as the next cut.
void ChunkedRun::scan() {
  std::string_view text = buffered();
  for (;;) {
    std::size_t colon = text.find(':', scanned_);
    if (colon == std::string_view::npos) {
      std::size_t lastNewline = text.rfind('\n');
      if (lastNewline != std::string_view::npos && lastNewline >= scanned_)
        scanned_ = lastNewline + 1;
      return;
    }
    std::size_t lineStart = text.rfind('\n', colon);
    lineStart =
        lineStart == std::string_view::npos || lineStart < scanned_ ? scanned_ : lineStart + 1;
    std::size_t newline = text.find('\n', colon);
    if (newline == std::string_view::npos) {
      scanned_ = lineStart;
      return;
    }
    std::string_view line = text.substr(lineStart, newline - lineStart);
    if (!scanInSection_)
      scanInSection_ = keyIs(line, "BEGINCROSS-SECTIONS");
    else if (keyIs(line, "ENDCROSS-SECTIONS"))
      scanInSection_ = false;
    if (keyIs(line, "END")) {
      cut_ = newline + 1;
      cutInSection_ = scanInSection_;
    }
    scanned_ = newline + 1;
  }
}

// The buffer's first `size` bytes have gone: the rest starts in the state at the cut.
void ChunkedRun::cutMade(std::size_t size) {
  startsInSection_ = cutInSection_;
  scanned_ -= size;
  cut_ = 0;
  limit_ = std::max(settings_.chunkBytes, buffer_->size());
}

void ChunkedRun::dropFront(std::size_t size) {
  std::size_t rest = buffer_->size() - size;
  std::memmove(buffer_->data(), buffer_->data() + size, rest);
  buffer_->truncate(rest);
}

// The buffer's first `size` bytes, up to a cut or the end of the input, go to a worker or
// through a filter here.
RunStatus ChunkedRun::passOn(std::size_t size, bool endsInput) {
  if (queue_)
    return handOut(size, endsInput);
  RunStatus status = filterHere(size, endsInput);
  if (status == RunStatus::complete)
    dropFront(size);
  return status;
}

RunStatus ChunkedRun::handOut(std::size_t size, bool endsInput) {
  std::size_t next = (current_ + 1) % slotCount_;
  if (inFlight_ == slotCount_ - 1) {
    if (RunStatus status = writeOldest(); status != RunStatus::complete)
      return status;
  }
  Chunk &chunk = slots_[current_];
  if (observers_ != nullptr)
    chunk.observer = &observers_->handOut(current_);
  GrowingBlock<char> &following = slots_[next].input;
  std::size_t rest = chunk.input.size() - size;
  following.clear();
  following.reserve(std::max(settings_.chunkBytes, rest));
  following.append(chunk.input.data() + size, rest);
  chunk.input.truncate(size);
  chunk.startsInSection = startsInSection_;
  chunk.endsInput = endsInput;
  chunk.readFailed = endsInput && readFailed_;
  // From here on the chunk is the workers' until it has been waited for.
  queue_->push(current_);
  ++inFlight_;
  current_ = next;
  buffer_ = &following;
  return RunStatus::complete;
}

RunStatus ChunkedRun::filterHere(std::size_t size, bool endsInput) {
  std::string_view text(buffer_->data(), size);
  LineFilter filter(out_, rules_, diagnostics_, observerHere(), overLimit_, text, startsInSection_);
  Unwatched watch;
  RunStatus status = RunStatus::complete;
  feedLines(filter, text, true, false, status, watch);
  if (status != RunStatus::complete)
    return status;
  if (endsInput)
    return readFailed_ ? RunStatus::readFailure : filter.endOfInput();
  assert(filter.inSection() == cutInSection_);
  return RunStatus::complete;
}

// A stretch without END lines that outgrew the largest chunk: its lines go through a filter on
// this thread, from the state the chunks before it ended in, until an END line (after which
// chunks start again) or the end of the input.
RunStatus ChunkedRun::filterOnThisThread() {
  // The workers stop meanwhile: their stacks and chunks would only take memory the cross-section
  // may need.
  if (RunStatus status = goOnAlone(); status != RunStatus::complete)
    return status;
  LineFilter filter(out_, rules_, diagnostics_, observerHere(), overLimit_, {}, startsInSection_);
  Unwatched watch;
  for (;;) {
    RunStatus status = RunStatus::complete;
    Fed fed = feedLines(filter, buffered(), atEnd_ && !readFailed_, true, status, watch);
    if (status != RunStatus::complete)
      return status;
    dropFront(fed.bytes);
    if (fed.afterEndLine) {
      startsInSection_ = scanInSection_ = writtenEndInSection_ = filter.inSection();
      scanned_ = 0;
      cut_ = 0;
      limit_ = std::max(settings_.chunkBytes, buffer_->size());
      startWorkers();
      return RunStatus::complete;
    }
    if (atEnd_)
      return readFailed_ ? RunStatus::readFailure : filter.endOfInput();
    // An unfinished line that fills the buffer gets a larger one; otherwise the buffer is a
    // chunk's size, as the one-thread reader's is, the memory the stretch needs left to it.
    if (buffer_->size() == limit_) {
      limit_ *= 2;
    } else if (limit_ > settings_.chunkBytes && buffer_->size() < settings_.chunkBytes) {
      limit_ = settings_.chunkBytes;
      buffer_->shrink(limit_);
    }
    fill();
  }
}

RunStatus ChunkedRun::finishInput() {
  // On a read error only the complete lines before it count.
  std::string_view text = buffered();
  std::size_t size = readFailed_ ? text.rfind('\n') + 1 : text.size();
  RunStatus status = size > 0 ? passOn(size, true) : RunStatus::complete;
  if (status == RunStatus::complete)
    status = writeAll();
  if (status == RunStatus::complete && readFailed_)
    status = RunStatus::readFailure;
  return status;
}

RunStatus ChunkedRun::readAndWrite() {
  limit_ = settings_.chunkBytes;
  for (;;) {
    try {
      fill();
    } catch (const std::bad_alloc &) {
      if (!queue_)
        return afterMemoryRanOut();
      if (RunStatus status = goOnAlone(); status != RunStatus::complete)
        return status;
      continue;
    }
    if (atEnd_)
      return finishInput();
    scan();
    RunStatus status = RunStatus::complete;
    if (cut_ != 0) {
      std::size_t cut = cut_;
      try {
        status = passOn(cut, false);
      } catch (const std::bad_alloc &) {
        if (!queue_)
          throw;
        if (status = goOnAlone(); status != RunStatus::complete)
          return status;
        continue;
      }
      if (status == RunStatus::complete)
        cutMade(cut);
    } else if (limit_ < settings_.largestChunkBytes) {
      limit_ *= 2;
    } else {
      status = filterOnThisThread();
    }
    if (status != RunStatus::complete)
      return status;
  }
}

// The reading thread could not grow or copy its input while workers run: what they have
// thinned is written, and the run goes on without them, whose stacks and chunks give their
// memory back, as one thread would have run from the start.
RunStatus ChunkedRun::goOnAlone() {
  if (!queue_)
    return RunStatus::complete;
  RunStatus status = writeAll();
  queue_.reset();
  for (std::size_t slot = 0; slot < slotCount_; ++slot) {
    slots_[slot].output.release();
    if (slot != current_)
      slots_[slot].input.release();
  }
  return status;
}

// The reading thread could not grow its input: the complete lines read so far go out as one
// thread would have written them.
RunStatus ChunkedRun::afterMemoryRanOut() {
  RunStatus status = RunStatus::complete;
  completesInMemory([&] {
    std::string_view text = buffered();
    LineFilter filter(out_, rules_, diagnostics_, observerHere(), overLimit_, text,
                      startsInSection_);
    Unwatched watch;
    feedLines(filter, text, false, false, status, watch);
  });
  return status == RunStatus::complete ? RunStatus::allocationFailure : status;
}

RunStatus ChunkedRun::emit(const Chunk &chunk) {
  std::string_view output(chunk.output.data(), chunk.output.size());
  std::size_t written = 0;
  std::size_t messagesWritten = 0;
  for (const DiagnosticMark &mark : chunk.marks) {
    out_.write(output.substr(written, mark.lineStart - written));
    written = mark.lineStart;
    if (out_.failed())
      return RunStatus::writeFailure;
    diagnostics_
        << std::string_view(chunk.messages).substr(messagesWritten, mark.end - messagesWritten)
        << std::flush;
    messagesWritten = mark.end;
  }
  if (chunk.checks) {
    out_.write(output.substr(written, chunk.lastCheck - written));
    written = chunk.lastCheck;
    if (out_.failed())
      return RunStatus::writeFailure;
  }
  out_.write(output.substr(written));
  if (overLimit_ != nullptr)
    overLimit_->append(chunk.overLimit);
  return chunk.status;
}

RunStatus ChunkedRun::writeOldest() {
  // The chunk leaves the ring before anything else: whatever happens, it is not written twice.
  std::size_t slot = oldest_;
  oldest_ = (oldest_ + 1) % slotCount_;
  --inFlight_;
  queue_->waitFor(slot);
  Chunk &chunk = slots_[slot];
  assert(chunk.startsInSection == writtenEndInSection_);
  RunStatus status = RunStatus::allocationFailure;
  // An output in memory may fail to grow, and the observers may fail to take in the chunk's
  // findings: the run then ends on what was taken.
  try {
    RunStatus emitted = emit(chunk);
    if (observers_ != nullptr)
      observers_->written(slot);
    status = emitted;
  } catch (...) {
    if (!isMemoryFailure(std::current_exception()))
      throw;
  }
  writtenEndInSection_ = chunk.endsInSection;
  // A chunk grown past the usual size gives its memory back.
  if (chunk.input.capacity() > 2 * settings_.chunkBytes)
    chunk.input.release();
  if (chunk.output.capacity() > 2 * settings_.chunkBytes)
    chunk.output.release();
  return status;
}

RunStatus ChunkedRun::writeAll() {
  while (inFlight_ > 0) {
    if (RunStatus status = writeOldest(); status != RunStatus::complete)
      return status;
  }
  return RunStatus::complete;
}

RunStatus ChunkedRun::run() {
  try {
    return readAndWrite();
  } catch (...) {
    if (!isMemoryFailure(std::current_exception()))
      throw;
  }
  // Memory ran out on this thread while a filter here was writing, with no chunk in flight, or
  // before anything was read.
  RunStatus status = writeAll();
  return status == RunStatus::complete ? RunStatus::allocationFailure : status;
}
} // namespace

unsigned workerCount(const ChunkSettings &settings) {
  if (settings.workers != 0)
    return settings.workers;
  return std::min(usableProcessors(), 4U);
}

RunStatus filterInChunks(const BlockSource &source, LineWriter &out, const ThinningRules &rules,
                         std::ostream &diagnostics, const ChunkSettings &settings,
                         OverLimitSections *overLimit, ChunkObservers *observers) {
  try {
    ChunkedRun run(source, out, rules, diagnostics, settings, overLimit, observers);
    return run.run();
  } catch (...) {
    if (!isMemoryFailure(std::current_exception()))
      throw;
    return RunStatus::allocationFailure;
  }
}
