#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include "platform/window_runtime.h"

namespace korvane::workbench {

// A load's rows, handed to the window a few hundred at a time. A loader on a start-up
// thread would otherwise wait for the window's thread once per cell; between the steps
// the window goes on handling its events.
class LoaderRows {
 public:
  static constexpr std::size_t kStep = 512;

  LoaderRows(platform::WindowRuntime& ui, const Text& list) : ui_(ui), list_(list) {}

  // One row; its cells fill the columns from 0 on.
  void append(std::vector<Text> cells);
  // Appends what is still held back; gives the index of the last row appended, -1 for none.
  int flush();

 private:
  platform::WindowRuntime& ui_;
  const Text& list_;
  std::vector<std::vector<Text>> pending_;
  int lastRow_ = -1;
};

// A step on the window's thread takes rows until about this long has passed, so that a
// large load crosses threads a few times and the window still answers between steps.
inline constexpr std::chrono::microseconds kStepTime{2000};
// Rows between two looks at the clock within a step.
inline constexpr std::size_t kRowsBetweenClockReads = 128;

// Runs `work(first, end)` over 0 to count - 1 in blocks of kRowsBetweenClockReads, in
// order, as many blocks to a step on the window's thread as fit in kStepTime. `work`
// gives false to stop the whole run. Stops as well when a step does not run because the
// program has ended.
template <typename Work>
void forBlocksInSteps(platform::WindowRuntime& ui, std::size_t count, Work work) {
  std::size_t next = 0;
  bool stopped = false;
  while (next < count && !stopped) {
    const std::size_t before = next;
    ui.runOnWindowThread([&] {
      const auto until = std::chrono::steady_clock::now() + kStepTime;
      do {
        const std::size_t end = std::min(count, next + kRowsBetweenClockReads);
        stopped = !work(next, end);
        next = end;
      } while (!stopped && next < count && std::chrono::steady_clock::now() < until);
    });
    if (next == before) return;
  }
}

// Runs `work(i)` for the items 0 to count - 1 in order, in steps sized as above; `work`
// gives false to stop the whole run.
template <typename Work>
void forItemsInSteps(platform::WindowRuntime& ui, std::size_t count, Work work) {
  forBlocksInSteps(ui, count, [&](std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i)
      if (!work(i)) return false;
    return true;
  });
}

// Runs `work(first, end)` for the rows first to end - 1, in steps sized as above.
template <typename Work>
void forRowsInSteps(platform::WindowRuntime& ui, int rows, Work work) {
  forBlocksInSteps(ui, static_cast<std::size_t>(std::max(rows, 0)),
                   [&](std::size_t first, std::size_t end) {
                     work(static_cast<int>(first), static_cast<int>(end));
                     return true;
                   });
}

}  // namespace korvane::workbench
