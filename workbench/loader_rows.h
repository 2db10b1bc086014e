#pragma once

#include <algorithm>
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

// Runs `work(first, end)` for the rows first to end - 1, a step of rows at a time, each
// step on the window's thread.
template <typename Work>
void forRowsInSteps(platform::WindowRuntime& ui, int rows, Work work) {
  for (int first = 0; first < rows; first += static_cast<int>(LoaderRows::kStep)) {
    const int end = std::min(rows, first + static_cast<int>(LoaderRows::kStep));
    ui.runOnWindowThread([&] { work(first, end); });
  }
}

}  // namespace korvane::workbench
