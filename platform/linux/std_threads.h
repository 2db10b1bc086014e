#pragma once

#include <mutex>

#include "platform/threads.h"

namespace korvane::platform::linux_host {

// Detached threads: nothing ever waits for a worker, and they end with the process.
class StdThreads final : public Threads {
 public:
  ThreadHandle start(ThreadRoutine routine, std::uint32_t param,
                     std::atomic<ThreadHandle>* handle = nullptr) override;

 private:
  std::atomic<ThreadHandle> next_{0x100};
  std::mutex startMutex_;
};

}  // namespace korvane::platform::linux_host
