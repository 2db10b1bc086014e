/*
 * Runs each routine on its own thread and keeps the thread object until joinAll() collects it.
 * Failures and holds are armed beforehand and used up by later starts. One mutex guards all this
 * state but is released while a routine runs, so a routine may itself call start().
 */
#include "platform/headless/tracked_threads.h"

#include <utility>

namespace korvane::platform::headless {

TrackedThreads::~TrackedThreads() { joinAll(); }

ThreadHandle TrackedThreads::start(ThreadRoutine routine, std::uint32_t param,
                                   std::atomic<ThreadHandle>* handle) {
  std::unique_lock lock(mutex_);
  // A failed start leaves a pending hold armed: after failNextStarts(1) and holdNextStart(), the
  // second start is the one held.
  if (failures_ > 0) {
    --failures_;
    if (handle) handle->store(0);
    return 0;
  }
  const ThreadHandle id = nextHandle_++;
  // Stored before the thread exists, so the routine already finds its own handle there.
  if (handle) handle->store(id);
  ++running_;
  ++started_;
  const bool gated = std::exchange(holdNext_, false);
  if (gated) held_ = true;
  threads_.emplace_back([this, gated, routine = std::move(routine), param] {
    if (gated) {
      std::unique_lock wait(mutex_);
      changed_.wait(wait, [this] { return !held_; });
    }
    routine(param);
    std::lock_guard done(mutex_);
    --running_;
    changed_.notify_all();
  });
  return id;
}

void TrackedThreads::failNextStarts(int count) {
  std::lock_guard lock(mutex_);
  failures_ = count;
}

void TrackedThreads::holdNextStart() {
  std::lock_guard lock(mutex_);
  holdNext_ = true;
}

void TrackedThreads::openHeld() {
  std::lock_guard lock(mutex_);
  held_ = false;
  changed_.notify_all();
}

void TrackedThreads::joinAll() {
  openHeld();
  for (;;) {
    std::vector<std::thread> batch;
    {
      std::lock_guard lock(mutex_);
      // Joined outside the lock, because a finishing thread needs it to lower running_; the next
      // pass collects threads started meanwhile.
      batch.swap(threads_);
    }
    if (batch.empty()) return;
    for (auto& t : batch) t.join();
  }
}

int TrackedThreads::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

int TrackedThreads::started() const {
  std::lock_guard lock(mutex_);
  return started_;
}

}  // namespace korvane::platform::headless
