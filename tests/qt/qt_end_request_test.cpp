#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "app/main_window.h"
#include "app/unit_names.h"
#include "tests/qt/qt_fixtures.h"

namespace korvane::testing {
namespace {

using platform::Event;

// The main window with the end request bound to `handler`, or to nothing when empty.
platform::WindowDefinition endBoundTo(const Text& handler) {
  auto definition = app::mainWindowDefinition();
  auto& bindings = definition.bindings;
  bindings.erase(std::remove_if(bindings.begin(), bindings.end(),
                                [](const platform::Binding& b) { return b.event == Event::EndRequested; }),
                 bindings.end());
  if (!handler.empty()) bindings.push_back({app::kMainWindow, Event::EndRequested, handler});
  return definition;
}

// Sends the signal to the whole process from a thread of its own, as another process's
// kill would: any thread may take it.
void signalFromAnotherThread(int signal) {
  std::thread([signal] { ::kill(::getpid(), signal); }).join();
}

TEST(QtEndRequests, ASignalReachesTheBoundHandlerOnTheWindowsThread) {
  RecordedQtWindow w(endBoundTo("onEnd"));
  auto& ui = w.ui();
  std::thread::id handlerThread;
  w.onHandler("onEnd", [&](const platform::EventArgs&) {
    handlerThread = std::this_thread::get_id();
    return true;
  });
  signalFromAnotherThread(SIGTERM);
  ASSERT_TRUE(pumpUntil([&] { return !w.deliveries().empty(); }));
  EXPECT_EQ(w.bindings(), std::vector<Text>{"主窗口:onEnd"});
  EXPECT_EQ(handlerThread, std::this_thread::get_id());
  // The handler ended nothing; the window ends all the same.
  EXPECT_TRUE(ui.ended());
  EXPECT_EQ(ui.exitCode(), 0);
}

TEST(QtEndRequests, WithNothingBoundEachSignalEndsTheProgramWithCodeZero) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    struct sigaction before {};
    ::sigaction(signal, nullptr, &before);
    if (before.sa_handler == SIG_IGN) {
      // Left ignored on purpose, as nohup leaves SIGHUP; the window keeps it so.
      std::printf("signal %d is ignored by this process's starter: not sent\n", signal);
      continue;
    }
    RecordedQtWindow w(endBoundTo(""));
    auto& ui = w.ui();
    bool exitCallbackRan = false;
    ui.setExitCallback([&] { exitCallbackRan = true; });
    signalFromAnotherThread(signal);
    ASSERT_TRUE(pumpUntil([&] { return ui.ended(); }));
    EXPECT_EQ(ui.exitCode(), 0);
    EXPECT_TRUE(exitCallbackRan);
    EXPECT_TRUE(w.deliveries().empty());
  }
}

TEST(QtEndRequests, ASecondSignalWhileEndingChangesNothing) {
  RecordedQtWindow w(endBoundTo("onEnd"));
  auto& ui = w.ui();
  int runs = 0;
  w.onHandler("onEnd", [&](const platform::EventArgs&) {
    ++runs;
    // Events go on inside the handler, as under a message box of its own.
    signalFromAnotherThread(SIGTERM);
    pumpFor(std::chrono::milliseconds(50));
    ui.endProgram(5);
    return true;
  });
  signalFromAnotherThread(SIGTERM);
  ASSERT_TRUE(pumpUntil([&] { return ui.ended(); }));
  signalFromAnotherThread(SIGTERM);
  pumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ui.exitCode(), 5);
}

}  // namespace
}  // namespace korvane::testing
