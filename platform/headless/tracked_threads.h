#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/threads.h"

namespace korvane::platform::headless {

// Worker threads that a test can wait for, and whose creation it can make fail.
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
  // Joins every thread started so far, and those they start meanwhile.
  void joinAll();
  int running() const;
  int started() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::thread> threads_;
  int failures_ = 0;
  int running_ = 0;
  int started_ = 0;
  ThreadHandle nextHandle_ = 0x100;
};

}  // namespace korvane::platform::headless
