/*
 * Runs a whole program for a test: start() puts its entry on a window thread and returns once the
 * window has loaded; stop() ends the window, joins that thread and then the workers.
 */
#include "tests/support/program_harness.h"

#include <gtest/gtest.h>

#include "main/system.h"

namespace korvane::testing {

ProgramHarness::ProgramHarness() : ProgramHarness(RealServices{}) {}

ProgramHarness::ProgramHarness(platform::HttpClient& web) : ProgramHarness(RealServices{&web}) {}

ProgramHarness::ProgramHarness(const RealServices& real)
    : window(failOnFault()), platform(platformOn(window, real)), program(platform, failOnFault()) {
  registerAllHandlers(program);
}

platform::FaultReport ProgramHarness::failOnFault() {
  return [this](const Text& fault) { ADD_FAILURE() << "wiring fault: " << codePage.toUtf8(fault); };
}

ProgramHarness::~ProgramHarness() { stop(); }

void ProgramHarness::start() {
  windowThread_ = std::thread([this] { program.programEntry(); });
  window.waitLoaded();
}

void ProgramHarness::stop() {
  // After the join the thread is no longer joinable, so the destructor can call stop() again after
  // a test did.
  if (windowThread_.joinable()) {
    if (!window.ended()) window.endProgram(0);
    windowThread_.join();
  }
  endWorkers();
}

}  // namespace korvane::testing
