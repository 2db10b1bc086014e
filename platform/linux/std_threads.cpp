#include "platform/linux/std_threads.h"

#include <system_error>
#include <thread>

namespace korvane::platform::linux_host {

ThreadHandle StdThreads::start(ThreadRoutine routine, std::uint32_t param,
                               std::atomic<ThreadHandle>* handle) {
  const ThreadHandle id = next_.fetch_add(1);
  // The routine waits for the handle to be stored, so a worker that ends at once can
  // never clear its marker before its starter has set it.
  std::unique_lock lock(startMutex_);
  try {
    std::thread([this, routine = std::move(routine), param] {
      { std::lock_guard ready(startMutex_); }
      routine(param);
    }).detach();
  } catch (const std::system_error&) {
    if (handle) handle->store(0);
    return 0;
  }
  if (handle) handle->store(id);
  return id;
}

}  // namespace korvane::platform::linux_host
