#include "tests/support/program_harness.h"

#include "main/system.h"

namespace korvane::testing {

ProgramHarness::ProgramHarness() : platform(platformOn(window)), program(platform) {
  registerAllHandlers(program);
}

ProgramHarness::~ProgramHarness() { stop(); }

void ProgramHarness::start() {
  windowThread_ = std::thread([this] { program.programEntry(); });
  window.waitLoaded();
}

void ProgramHarness::stop() {
  if (windowThread_.joinable()) {
    if (!window.ended()) window.endProgram(0);
    windowThread_.join();
  }
  endWorkers();
}

}  // namespace korvane::testing
