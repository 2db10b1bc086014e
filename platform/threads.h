#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace korvane::platform {

using ThreadHandle = std::uint32_t;
using ThreadRoutine = std::function<void(std::uint32_t param)>;

class Threads {
 public:
  virtual ~Threads() = default;
  // Runs `routine(param)` on a new thread. The handle (0 when no thread could be
  // created) is stored in `*handle` before the routine can run, and returned.
  virtual ThreadHandle start(ThreadRoutine routine, std::uint32_t param,
                             std::atomic<ThreadHandle>* handle = nullptr) = 0;
};

}  // namespace korvane::platform
