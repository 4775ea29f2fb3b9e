// Chunks, workers, and the in-order writing of their results.
#include "chunkedFilter.h"

#include "driver.h"
#include "extractKey.h"
#include "platform.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {
// A diagnostic written while the line at `lineStart` (an offset in the chunk's output) was
// handled, ending at `end` in the chunk's diagnostics.
struct DiagnosticMark {
  std::size_t lineStart;
  std::size_t end;
};

struct Chunk {
  std::unique_ptr<char[]> data;
  std::size_t capacity = 0; // of data
  std::size_t size = 0;
  bool startsInSection = false;
  bool endsInput = false;  // the input ends after it
  bool readFailed = false; // ... with a read error

  // The result.
  bool done = false;
  bool endsInSection = false;
  RunStatus status = RunStatus::complete;
  std::string output;
  std::string diagnostics;
  std::vector<DiagnosticMark> marks;
  // Where the one-thread run last looks at the output's failure in this chunk; none when the
  // chunk has no line.
  bool checks = false;
  std::size_t lastCheck = 0;
};

// The line at `at` in `text`, and `at` moved past it and its newline. A last line without a
// newline is still a line.
std::string_view nextLine(std::string_view text, std::size_t &at) {
  std::size_t newline = text.find('\n', at);
  std::size_t end = newline == std::string_view::npos ? text.size() : newline;
  std::string_view line = text.substr(at, end - at);
  at = end == text.size() ? end : end + 1;
  return line;
}

// Thins the lines of a chunk into `out`, noting where the one-thread run would look at the
// output's failure and which line each message belongs to.
void thinLines(Chunk &chunk, LineWriter &out, std::ostringstream &diagnostics, VelDouble distance,
               VelDouble slope) {
  std::string_view text(chunk.data.get(), chunk.size);
  std::size_t diagnosticsEnd = 0;
  auto markDiagnostics = [&](std::size_t lineStart) {
    auto end = static_cast<std::size_t>(diagnostics.tellp());
    if (end != diagnosticsEnd)
      chunk.marks.push_back({lineStart, end});
    diagnosticsEnd = end;
  };
  LineFilter filter(out, distance, slope, diagnostics, nullptr, text, chunk.startsInSection);
  std::size_t lineStart = 0;
  for (std::size_t at = 0; chunk.status == RunStatus::complete && at < text.size();) {
    // Plain point lines write nothing; the one-thread run looks at the output before each.
    std::size_t used = filter.plainSurfaceLines(text.substr(at), chunk.status);
    if (used > 0 || chunk.status != RunStatus::complete) {
      lineStart = out.written();
      chunk.checks = true;
      chunk.lastCheck = lineStart;
    }
    at += used;
    if (chunk.status != RunStatus::complete || at == text.size())
      break;
    std::string_view line = nextLine(text, at);
    lineStart = out.written();
    bool outside = !filter.inSection();
    std::size_t finished = filter.finished();
    chunk.status = filter.line(line);
    // Outside a section the output is looked at just after the line is written, inside
    // before the line is handled.
    chunk.checks = true;
    chunk.lastCheck = outside ? out.written() : lineStart;
    if (filter.finished() != finished)
      markDiagnostics(lineStart);
  }
  if (chunk.status == RunStatus::complete && chunk.endsInput && !chunk.readFailed) {
    std::size_t finished = filter.finished();
    filter.endOfInput();
    if (filter.finished() != finished)
      markDiagnostics(lineStart);
  }
  chunk.endsInSection = filter.inSection();
}

// Thins one chunk from its start state. Memory running out ends the chunk's result there, as it
// ends the one-thread run; nothing escapes to the worker thread.
void filterChunk(Chunk &chunk, VelDouble distance, VelDouble slope) {
  chunk.output.clear();
  chunk.diagnostics.clear();
  chunk.marks.clear();
  chunk.checks = false;
  chunk.status = RunStatus::complete;
  try {
    std::ostringstream diagnostics;
    // A chunk's output is about as long as its input: a buffer of that size takes it whole.
    chunk.output.reserve(chunk.size + 1);
    LineWriter out(chunk.output, chunk.size + 1);
    try {
      thinLines(chunk, out, diagnostics, distance, slope);
    } catch (const std::bad_alloc &) {
      chunk.status = RunStatus::allocationFailure;
    }
    // What was written before memory ran out stays, as in the one-thread run.
    out.flush();
    chunk.diagnostics = diagnostics.str();
  } catch (const std::bad_alloc &) {
    chunk.status = RunStatus::allocationFailure;
  }
  if (chunk.status == RunStatus::complete && chunk.readFailed)
    chunk.status = RunStatus::readFailure;
}

// Worker threads taking chunks from a queue. When the system starts no thread, chunks are
// thinned as they are added.
class Workers {
public:
  Workers(unsigned count, VelDouble distance, VelDouble slope)
      : distance_(distance), slope_(slope) {
    try {
      for (unsigned i = 0; i < count; ++i)
        threads_.emplace_back([this] { work(); });
    } catch (const std::system_error &) {
      stop();
    }
  }
  Workers(const Workers &) = delete;
  Workers &operator=(const Workers &) = delete;
  ~Workers() { stop(); }

  void add(Chunk &chunk) {
    if (threads_.empty()) {
      filterChunk(chunk, distance_, slope_);
      chunk.done = true;
      return;
    }
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(&chunk);
    }
    workAvailable_.notify_one();
  }
  void waitFor(const Chunk &chunk) {
    std::unique_lock lock(mutex_);
    chunkDone_.wait(lock, [&] { return chunk.done; });
  }

private:
  // Chunks not yet started are dropped: the run has ended without them.
  void stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      queue_.clear();
    }
    workAvailable_.notify_all();
    for (std::thread &thread : threads_)
      thread.join();
    threads_.clear();
  }

  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      workAvailable_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty())
        return;
      Chunk *chunk = queue_.front();
      queue_.pop_front();
      lock.unlock();
      filterChunk(*chunk, distance_, slope_);
      lock.lock();
      chunk->done = true;
      chunkDone_.notify_all();
    }
  }

  VelDouble distance_;
  VelDouble slope_;
  std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::condition_variable chunkDone_;
  std::deque<Chunk *> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// Where the last END line among the complete lines of `text` ends (after its newline); 0 when
// there is none.
std::size_t afterLastEndLine(std::string_view text) {
  std::size_t lineEnd = text.rfind('\n');
  while (lineEnd != std::string_view::npos) {
    std::size_t colon = text.rfind(':', lineEnd);
    if (colon == std::string_view::npos)
      return 0;
    std::size_t lineStart = text.rfind('\n', colon);
    lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    std::size_t end = text.find('\n', colon);
    if (keyIs(text.substr(lineStart, end - lineStart), "END"))
      return end + 1;
    lineEnd = lineStart == 0 ? std::string_view::npos : lineStart - 1;
  }
  return 0;
}

// The run: reading, cutting, handing out, and writing in order.
class ChunkedRun {
public:
  ChunkedRun(const BlockSource &source, LineWriter &out, VelDouble distance, VelDouble slope,
             std::ostream &diagnostics, const ChunkSettings &settings)
      : source_(source), out_(out), distance_(distance), slope_(slope), diagnostics_(diagnostics),
        settings_(settings), workerCount_(workerCount(settings)), inPlace_(workerCount_ < 2),
        workers_(inPlace_ ? 0 : workerCount_, distance, slope) {}

  RunStatus run();

private:
  RunStatus readAndWrite();
  bool fill();
  std::unique_ptr<char[]> takeBuffer(std::size_t keepFrom, std::size_t capacity);
  void dropFront(std::size_t size);
  void handOut(std::size_t size, bool endsInput);
  RunStatus filterInPlace(std::size_t size, bool endsInput);
  RunStatus writeOldest();
  RunStatus writeAll();
  RunStatus emit(const Chunk &chunk);
  RunStatus filterOnThisThread();

  const BlockSource &source_;
  LineWriter &out_;
  VelDouble distance_;
  VelDouble slope_;
  std::ostream &diagnostics_;
  const ChunkSettings &settings_;

  // Input read and not yet handed out.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
  bool atEnd_ = false;
  bool readFailed_ = false;

  // Whether the next chunk to hand out starts inside a section: known, or a guess.
  bool nextStartsInSection_ = false;
  // Where the chunks written so far really end.
  bool inSection_ = false;
  std::deque<std::unique_ptr<Chunk>> inFlight_;
  // Chunks written, whose input buffers of a chunk's size serve again, and their outputs.
  std::vector<std::unique_ptr<Chunk>> spare_;
  std::vector<std::string> spareOutputs_;
  unsigned workerCount_; // asked of the system once
  bool inPlace_;
  Workers workers_;
};

// Reads until the buffer is full or the input ends. False on a read error.
bool ChunkedRun::fill() {
  while (!atEnd_ && size_ < capacity_) {
    std::ptrdiff_t n = source_(buffer_.get() + size_, capacity_ - size_);
    if (n > 0) {
      size_ += static_cast<std::size_t>(n);
      continue;
    }
    atEnd_ = true;
    readFailed_ = n < 0;
  }
  return !readFailed_;
}

// Gives away the buffer and starts a new one of `capacity` holding its bytes from `keepFrom`.
std::unique_ptr<char[]> ChunkedRun::takeBuffer(std::size_t keepFrom, std::size_t capacity) {
  std::unique_ptr<char[]> fresh;
  if (capacity == settings_.chunkBytes && !spare_.empty()) {
    fresh = std::move(spare_.back()->data);
    spare_.pop_back();
  } else {
    fresh.reset(new char[capacity]);
  }
  std::memcpy(fresh.get(), buffer_.get() + keepFrom, size_ - keepFrom);
  size_ -= keepFrom;
  capacity_ = capacity;
  std::swap(fresh, buffer_);
  return fresh;
}

// Forgets the first `size` bytes of the buffer, keeping it unless it grew beyond a chunk and
// what is left fits into one.
void ChunkedRun::dropFront(std::size_t size) {
  if (capacity_ > settings_.chunkBytes && size_ - size <= settings_.chunkBytes) {
    takeBuffer(size, settings_.chunkBytes);
    return;
  }
  std::memmove(buffer_.get(), buffer_.get() + size, size_ - size);
  size_ -= size;
}

void ChunkedRun::handOut(std::size_t size, bool endsInput) {
  auto chunk = std::make_unique<Chunk>();
  if (!spareOutputs_.empty()) {
    chunk->output = std::move(spareOutputs_.back());
    spareOutputs_.pop_back();
  }
  chunk->capacity = capacity_;
  chunk->size = size;
  chunk->endsInput = endsInput;
  chunk->readFailed = endsInput && readFailed_;
  chunk->startsInSection = nextStartsInSection_;
  chunk->data = takeBuffer(size, std::max(settings_.chunkBytes, size_ - size));
  // A cut after an END line leaves the state as it was at the chunk's start, whichever it was;
  // the most likely is where the last written chunk ended.
  nextStartsInSection_ = inSection_;
  workers_.add(*chunk);
  inFlight_.push_back(std::move(chunk));
}

RunStatus ChunkedRun::emit(const Chunk &chunk) {
  std::string_view output = chunk.output;
  std::size_t written = 0;
  std::size_t diagnosticsWritten = 0;
  for (const DiagnosticMark &mark : chunk.marks) {
    out_.write(output.substr(written, mark.lineStart - written));
    written = mark.lineStart;
    if (out_.failed())
      return RunStatus::writeFailure;
    diagnostics_ << std::string_view(chunk.diagnostics)
                        .substr(diagnosticsWritten, mark.end - diagnosticsWritten)
                 << std::flush;
    diagnosticsWritten = mark.end;
  }
  if (chunk.checks) {
    out_.write(output.substr(written, chunk.lastCheck - written));
    written = chunk.lastCheck;
    if (out_.failed())
      return RunStatus::writeFailure;
  }
  out_.write(output.substr(written));
  return chunk.status;
}

RunStatus ChunkedRun::writeOldest() {
  Chunk &chunk = *inFlight_.front();
  workers_.waitFor(chunk);
  if (chunk.startsInSection != inSection_) {
    chunk.startsInSection = inSection_;
    filterChunk(chunk, distance_, slope_);
  }
  RunStatus status = emit(chunk);
  inSection_ = chunk.endsInSection;
  // Its buffers serve again: fresh memory would cost a page fault per page.
  spareOutputs_.push_back(std::move(chunk.output));
  if (chunk.capacity == settings_.chunkBytes)
    spare_.push_back(std::move(inFlight_.front()));
  inFlight_.pop_front();
  return status;
}

RunStatus ChunkedRun::writeAll() {
  while (!inFlight_.empty()) {
    RunStatus status = writeOldest();
    if (status != RunStatus::complete)
      return status;
  }
  return RunStatus::complete;
}

// A stretch without END lines that outgrew the largest chunk: its lines go through a filter on
// this thread, from the state the chunks before it really ended in, until an END line (after
// which chunks start again in a known state) or the end of the input.
RunStatus ChunkedRun::filterOnThisThread() {
  if (RunStatus status = writeAll(); status != RunStatus::complete)
    return status;
  LineFilter filter(out_, distance_, slope_, diagnostics_, nullptr, {}, inSection_);
  for (;;) {
    std::string_view pending(buffer_.get(), size_);
    std::size_t consumed = 0;
    for (;;) {
      RunStatus status = RunStatus::complete;
      consumed += filter.plainSurfaceLines(pending.substr(consumed), status);
      if (status != RunStatus::complete)
        return status;
      std::size_t newline = pending.find('\n', consumed);
      if (newline == std::string_view::npos)
        break;
      std::string_view line = pending.substr(consumed, newline - consumed);
      consumed = newline + 1;
      if (status = filter.line(line); status != RunStatus::complete)
        return status;
      if (keyIs(line, "END")) {
        dropFront(consumed);
        inSection_ = filter.inSection();
        nextStartsInSection_ = inSection_;
        return RunStatus::complete;
      }
    }
    if (atEnd_) {
      if (readFailed_)
        return RunStatus::readFailure;
      if (consumed < size_) {
        if (RunStatus status = filter.line(pending.substr(consumed)); status != RunStatus::complete)
          return status;
      }
      filter.endOfInput();
      size_ = 0;
      return RunStatus::complete;
    }
    // Keep the unfinished line, in a larger buffer when it fills this one.
    if (consumed == 0)
      takeBuffer(0, capacity_ * 2);
    else
      dropFront(consumed);
    fill();
  }
}

RunStatus ChunkedRun::run() {
  try {
    return readAndWrite();
  } catch (const std::bad_alloc &) {
    // Out of memory for a buffer or a chunk: what has been thinned is still written.
    RunStatus status = writeAll();
    return status == RunStatus::complete ? RunStatus::allocationFailure : status;
  }
}

// With one worker there is nothing to run beside the reading: each chunk goes through a filter
// here, in its known state, straight into the output, and its lines are never copied.
RunStatus ChunkedRun::filterInPlace(std::size_t size, bool endsInput) {
  std::string_view text(buffer_.get(), size);
  LineFilter filter(out_, distance_, slope_, diagnostics_, nullptr, text, inSection_);
  for (std::size_t at = 0; at < text.size();) {
    RunStatus status = RunStatus::complete;
    at += filter.plainSurfaceLines(text.substr(at), status);
    if (status == RunStatus::complete && at < text.size())
      status = filter.line(nextLine(text, at));
    if (status != RunStatus::complete)
      return status;
  }
  if (endsInput) {
    if (readFailed_)
      return RunStatus::readFailure;
    filter.endOfInput();
  }
  inSection_ = filter.inSection();
  nextStartsInSection_ = inSection_;
  dropFront(size);
  return RunStatus::complete;
}

RunStatus ChunkedRun::readAndWrite() {
  capacity_ = settings_.chunkBytes;
  buffer_.reset(new char[capacity_]);
  RunStatus status = RunStatus::complete;
  bool inputDone = false;
  while (status == RunStatus::complete && !inputDone) {
    fill();
    std::string_view text(buffer_.get(), size_);
    if (atEnd_) {
      // On a read error only the complete lines before it count.
      std::size_t size = readFailed_ ? text.rfind('\n') + 1 : size_;
      if (inPlace_)
        status = filterInPlace(size, true);
      else if (size > 0 || readFailed_)
        handOut(size, true);
      inputDone = true;
    } else if (std::size_t cut = afterLastEndLine(text); cut != 0) {
      if (inPlace_)
        status = filterInPlace(cut, false);
      else
        handOut(cut, false);
    } else if (capacity_ < settings_.largestChunkBytes) {
      takeBuffer(0, capacity_ * 2);
    } else {
      status = filterOnThisThread();
      inputDone = atEnd_ && size_ == 0 && !readFailed_;
    }
    while (status == RunStatus::complete && inFlight_.size() > 2 * std::size_t{workerCount_})
      status = writeOldest();
  }
  if (status == RunStatus::complete)
    status = writeAll();
  return status;
}
} // namespace

unsigned workerCount(const ChunkSettings &settings) {
  if (settings.workers != 0)
    return settings.workers;
  return std::min(usableProcessors(), 4U);
}

RunStatus filterInChunks(const BlockSource &source, LineWriter &out, VelDouble distance,
                         VelDouble slope, std::ostream &diagnostics,
                         const ChunkSettings &settings) {
  try {
    ChunkedRun run(source, out, distance, slope, diagnostics, settings);
    return run.run();
  } catch (const std::bad_alloc &) {
    return RunStatus::allocationFailure;
  }
}
