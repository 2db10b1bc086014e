/*
 * Runs the in-memory window on a second thread while the test's thread plays its user. load starts
 * that thread and blocks until the window is up, after which the user actions call straight into
 * the window. endProgram ends the loop and joins, and that join is what makes loopResult_ readable
 * on the test's thread.
 */
#include "tests/contract/headless_backend.h"

#include <gtest/gtest.h>

namespace korvane::testing {

HeadlessBackend::~HeadlessBackend() {
  // Not joinable when load never ran or endProgram has already joined. A std::thread destroyed
  // while still joinable would terminate the process.
  if (!thread_.joinable()) return;
  window_.endProgram(0);
  thread_.join();
}

void HeadlessBackend::load(const platform::WindowDefinition& definition,
                           platform::Dispatcher dispatcher) {
  thread_ = std::thread([this, definition, dispatcher = std::move(dispatcher)]() mutable {
    window_.load(definition, std::move(dispatcher));
    loopResult_ = window_.runMessageLoop();
  });
  // Kept apart from thread_, which reports no id once it has been joined.
  windowThread_ = thread_.get_id();
  ASSERT_TRUE(window_.waitLoaded());
}

bool HeadlessBackend::waitUntil(const std::function<bool()>& done,
                                std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void HeadlessBackend::userTypes(const Text& editBox, const Text& text) {
  EXPECT_TRUE(window_.type(editBox, text)) << editBox;
}

void HeadlessBackend::userPicksTab(const Text& tabs, int page) {
  EXPECT_TRUE(window_.pickTab(tabs, page)) << tabs;
}

void HeadlessBackend::userResizes(int outerWidth, int outerHeight) {
  window_.resize(outerWidth, outerHeight);
}

void HeadlessBackend::userClicks(const Text& unit) { EXPECT_TRUE(window_.click(unit)) << unit; }

void HeadlessBackend::holdNextWorkerBox() {
  window_.scriptBoxAnswers({{platform::Answer::Ok, true}});
}

// The count runs over the backend's whole life: the first call asks for 1 box, the second for 2.
bool HeadlessBackend::waitForWorkerBox() { return window_.waitForBoxes(++boxesSeen_); }

void HeadlessBackend::answerWorkerBox(platform::Answer answer) { window_.release(answer); }

int HeadlessBackend::endProgram(int exitCode) {
  window_.endProgram(exitCode);
  if (thread_.joinable()) thread_.join();
  return loopResult_;
}

}  // namespace korvane::testing
