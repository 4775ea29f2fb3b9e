// Parallel construction of surface points: the helper thread takes the second half of a long
// surface line while the caller parses the first, and the caller waits for it. The records are
// allocated by the caller beforehand, so the record pool is only ever used from one thread.
#include "surfaceParser.h"

#include "lineEnd.h"

#include <system_error>

namespace {
// Below this many lines the hand-over costs more than it saves.
constexpr std::size_t parallelThreshold = 4096;
} // namespace

SurfaceParser::~SurfaceParser() {
  if (!helper_.joinable())
    return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  helper_.join();
}

void SurfaceParser::build(Job job) {
  for (std::size_t i = 0; i < job.lines.size(); ++i)
    ::new (static_cast<void *>(job.slots[i])) ptIn3space(withoutLineEnd(job.lines[i]));
}

// A helper that cannot be started leaves all the parsing to the caller.
bool SurfaceParser::startHelper() {
  if (helper_.joinable())
    return true;
  if (helperFailed_)
    return false;
  try {
    helper_ = std::thread([this] { helperLoop(); });
  } catch (const std::system_error &) {
    helperFailed_ = true;
  }
  return !helperFailed_;
}

void SurfaceParser::helperLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || stopping_; });
    if (stopping_)
      return;
    lock.unlock();
    build(job_);
    lock.lock();
    pending_ = false;
    changed_.notify_all();
  }
}

void SurfaceParser::parse(std::span<const std::string_view> lines,
                          std::span<ptIn3space *const> slots) {
  std::size_t n = lines.size();
  if (n < parallelThreshold || !startHelper()) {
    build({lines, slots});
    return;
  }
  std::size_t half = n / 2;
  {
    std::lock_guard lock(mutex_);
    job_ = {lines.subspan(half), slots.subspan(half)};
    pending_ = true;
  }
  changed_.notify_all();
  build({lines.first(half), slots.first(half)});
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !pending_; });
}
