#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/linux/iconv_code_page.h"
#include "platform/qt/qt_window.h"

namespace korvane::testing {

// The Qt window on the test's own thread, which made the QApplication: the test runs the
// window's events itself whenever it waits, and user actions are real input events.
class QtBackend {
 public:
  static constexpr const char* kName = "Qt";

  explicit QtBackend(platform::FaultReport faults);
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;
  ~QtBackend();

  void load(const platform::WindowDefinition& definition, platform::Dispatcher dispatcher);
  platform::WindowRuntime& ui() { return window_; }
  platform::MessageBoxes& boxes() { return window_; }
  std::thread::id windowThread() const { return windowThread_; }
  // Runs the window's events until `done` holds.
  bool waitUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));

  void userTypes(const Text& editBox, const Text& text);
  void userPicksTab(const Text& tabs, int page);
  void userResizes(int outerWidth, int outerHeight);
  void userClicks(const Text& unit);

  // A worker's box stays open until it is answered anyway.
  void holdNextWorkerBox() {}
  bool waitForWorkerBox();
  void answerWorkerBox(platform::Answer answer);

  int endProgram(int exitCode);

 private:
  platform::linux_host::IconvCodePage codePage_;
  platform::qt::QtWindow window_;
  std::thread::id windowThread_;
};

}  // namespace korvane::testing
