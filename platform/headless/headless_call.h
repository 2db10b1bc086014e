#pragma once

// The handover of the headless window: a worker's call waits on a promise for the window's
// thread to run it, and reads as `fallback` once the program has ended.
#include <future>
#include <memory>

#include "platform/headless/headless_window.h"

namespace korvane::platform::headless {

template <typename R>
R HeadlessWindow::call(std::function<R()> work, R fallback) {
  if (onWindowThread() || windowThread_ == std::thread::id{}) {
    if (ended()) return fallback;
    return work();
  }
  auto promise = std::make_shared<std::promise<R>>();
  auto result = promise->get_future();
  {
    std::lock_guard lock(mutex_);
    if (ended_) return fallback;
    ++marshalled_;
    queue_.push_back(Task{[promise, work] { promise->set_value(work()); },
                          [promise, fallback] { promise->set_value(fallback); }});
    changed_.notify_all();
  }
  return result.get();
}

}  // namespace korvane::platform::headless
