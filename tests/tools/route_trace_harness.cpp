/*
 * Builds a program on real network services, runs its entry point on a thread of its own and, on
 * destruction, ends the window, joins that thread and then ends the workers. A wiring fault fails
 * the running test.
 */
#include "tests/tools/route_trace_harness.h"

#include <gtest/gtest.h>

#include "main/system.h"

namespace korvane::testing {

RealNetworkHarness::RealNetworkHarness(platform::linux_host::EchoSockets kinds)
    : echo(kinds),
      realPing(kinds),
      web(platform::HttpLimits{2'000, 5'000, 4 * 1024 * 1024}),
      window(failOnFault()),
      platform{window, window, window, window, files, ini, codePage, threads, realPing, realResolver, web, network,
               regex, echo},
      program(platform, failOnFault()) {
  registerAllHandlers(program);
}

RealNetworkHarness::~RealNetworkHarness() {
  if (windowThread_.joinable()) {
    // The join waits for programEntry to return, so a window still open has to be ended first.
    if (!window.ended()) window.endProgram(0);
    windowThread_.join();
  }
  endWorkers();
}

platform::FaultReport RealNetworkHarness::failOnFault() {
  return [this](const Text& fault) { ADD_FAILURE() << "wiring fault: " << codePage.toUtf8(fault); };
}

void RealNetworkHarness::start() {
  windowThread_ = std::thread([this] { program.programEntry(); });
  window.waitLoaded();
}

}  // namespace korvane::testing
