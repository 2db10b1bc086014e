/*
 * Builds a program whose worker starts pass through a gate. holdNextStart() arms it for one start,
 * and that worker then waits on a condition variable until open(). At the end the harness closes
 * the window first, then opens the gate and joins the workers.
 */
#include "tests/tools/gated_harness.h"

#include <gtest/gtest.h>

#include "main/system.h"

namespace korvane::testing {

platform::ThreadHandle GatedThreads::start(platform::ThreadRoutine routine, std::uint32_t param,
                                           std::atomic<platform::ThreadHandle>* handle) {
  {
    std::lock_guard lock(mutex_);
    if (!holdNext_) return inner_.start(std::move(routine), param, handle);
    holdNext_ = false;
    closed_ = true;
  }
  return inner_.start(
      [this, routine = std::move(routine)](std::uint32_t p) {
        {
          // The lock ends with this block, before the routine runs, so a long routine doesn't
          // block open() or further starts.
          std::unique_lock lock(mutex_);
          opened_.wait(lock, [this] { return !closed_; });
        }
        routine(p);
      },
      param, handle);
}

void GatedThreads::holdNextStart() {
  std::lock_guard lock(mutex_);
  holdNext_ = true;
}

void GatedThreads::open() {
  std::lock_guard lock(mutex_);
  closed_ = false;
  opened_.notify_all();
}

GatedHarness::GatedHarness()
    : gate(threads),
      window(failOnFault()),
      platform{window, window, window, window, files, ini, codePage, gate, ping, resolver, http, network, regex, icmp},
      program(platform, failOnFault()) {
  registerAllHandlers(program);
}

GatedHarness::~GatedHarness() {
  if (windowThread_.joinable()) {
    if (!window.ended()) window.endProgram(0);
    windowThread_.join();
  }
  // A worker still waiting at the gate would keep endWorkers() from ever finishing its join.
  gate.open();
  endWorkers();
}

platform::FaultReport GatedHarness::failOnFault() {
  return [this](const Text& fault) { ADD_FAILURE() << "wiring fault: " << codePage.toUtf8(fault); };
}

void GatedHarness::start() {
  windowThread_ = std::thread([this] { program.programEntry(); });
  window.waitLoaded();
}

}  // namespace korvane::testing
