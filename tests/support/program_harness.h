#pragma once

#include <thread>

#include "app/program.h"
#include "platform/headless/headless_window.h"
#include "tests/support/program_services.h"

namespace korvane::testing {

// A whole program on the headless window. start() runs the program's entry on a window
// thread of its own; the destructor ends the program and joins every thread.
class ProgramHarness : public ProgramServices {
 public:
  ProgramHarness();
  // A program whose web requests go to `web` instead of the scripted replies.
  explicit ProgramHarness(platform::HttpClient& web);
  explicit ProgramHarness(const RealServices& real);
  ~ProgramHarness();

  // Every wiring fault (an unknown unit, handler or a handler registered twice) fails the
  // test that made it.
  platform::FaultReport failOnFault();

  void start();
  // Ends the program, as a test would by other means than the tray menu, and waits.
  void stop();

  platform::headless::HeadlessWindow& ui() { return window; }
  // Joins every worker the program started so far.
  void joinWorkers() { threads.joinAll(); }

  platform::headless::HeadlessWindow window;
  platform::Platform platform;
  app::Program program;

 private:
  std::thread windowThread_;
};

}  // namespace korvane::testing
