#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/headless/headless_window.h"

namespace korvane::testing {

// The in-memory window, whose loop runs on a thread of its own; the test's thread drives
// it as a user would and each user action returns once its handler has returned.
class HeadlessBackend {
 public:
  static constexpr const char* kName = "Headless";

  explicit HeadlessBackend(platform::FaultReport faults) : window_(std::move(faults)) {}
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;
  ~HeadlessBackend();

  // Loads on the window's thread and returns once the window is up.
  void load(const platform::WindowDefinition& definition, platform::Dispatcher dispatcher);
  platform::WindowRuntime& ui() { return window_; }
  platform::MessageBoxes& boxes() { return window_; }
  std::thread::id windowThread() const { return windowThread_; }
  // Waits while the window goes on; `done` must be safe to call from the test's thread.
  bool waitUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));

  void userTypes(const Text& editBox, const Text& text);
  void userPicksTab(const Text& tabs, int page);
  void userResizes(int outerWidth, int outerHeight);
  void userClicks(const Text& unit);

  // The next box a worker shows stays open until it is answered here.
  void holdNextWorkerBox();
  bool waitForWorkerBox();
  void answerWorkerBox(platform::Answer answer);

  // Ends the program (the call is handed to the window's thread) and returns what the loop returned.
  int endProgram(int exitCode);

 private:
  platform::headless::HeadlessWindow window_;
  std::thread thread_;
  std::thread::id windowThread_;
  std::size_t boxesSeen_ = 0;
  int loopResult_ = -1;
};

}  // namespace korvane::testing
