#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/threads.h"

namespace korvane::platform::headless {

// Worker threads that a test can wait for, whose creation it can make fail, and one of
// which it can keep from running its routine for a while.
class TrackedThreads final : public Threads {
 public:
  TrackedThreads() = default;
  TrackedThreads(const TrackedThreads&) = delete;
  TrackedThreads& operator=(const TrackedThreads&) = delete;
  ~TrackedThreads() override;

  ThreadHandle start(ThreadRoutine routine, std::uint32_t param,
                     std::atomic<ThreadHandle>* handle = nullptr) override;

  // The next `count` starts create no thread and give the handle 0.
  void failNextStarts(int count);
  // The next start's thread exists (and counts as running) but runs its routine only
  // once openHeld() is called.
  void holdNextStart();
  void openHeld();
  // Joins every thread started so far, and those they start meanwhile; a held thread is
  // let go first.
  void joinAll();
  int running() const;
  int started() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::thread> threads_;
  int failures_ = 0;
  bool holdNext_ = false;
  bool held_ = false;
  int running_ = 0;
  int started_ = 0;
  ThreadHandle nextHandle_ = 0x100;
};

}  // namespace korvane::platform::headless
