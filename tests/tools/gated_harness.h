#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/program.h"
#include "platform/headless/headless_window.h"
#include "tests/support/program_services.h"

namespace korvane::testing {

// Worker threads of which one can be kept from running its routine for a while: the
// worker exists (and counts as running) but does nothing until opened.
class GatedThreads final : public platform::Threads {
 public:
  explicit GatedThreads(platform::Threads& inner) : inner_(inner) {}

  platform::ThreadHandle start(platform::ThreadRoutine routine, std::uint32_t param,
                               std::atomic<platform::ThreadHandle>* handle = nullptr) override;
  // The next start's routine waits until open().
  void holdNextStart();
  void open();

 private:
  platform::Threads& inner_;
  std::mutex mutex_;
  std::condition_variable opened_;
  bool holdNext_ = false;
  bool closed_ = false;
};

// A whole program on the headless window, as ProgramHarness, with gated worker threads.
class GatedHarness : public ProgramServices {
 public:
  GatedHarness();
  ~GatedHarness();

  void start();
  platform::headless::HeadlessWindow& ui() { return window; }

  GatedThreads gate;
  platform::headless::HeadlessWindow window;
  platform::Platform platform;
  app::Program program;

 private:
  platform::FaultReport failOnFault();
  std::thread windowThread_;
};

}  // namespace korvane::testing
