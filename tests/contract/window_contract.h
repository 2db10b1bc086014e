#pragma once

#include <gtest/gtest.h>

#include <future>

#include "tests/contract/contract_window.h"
#include "tests/contract/headless_backend.h"
#ifdef KORVANE_CONTRACT_QT
#include "tests/contract/qt_backend.h"
#endif

namespace korvane::testing {

#ifdef KORVANE_CONTRACT_QT
using Backends = ::testing::Types<HeadlessBackend, QtBackend>;
#else
using Backends = ::testing::Types<HeadlessBackend>;
#endif

struct BackendNames {
  template <typename Backend>
  static std::string GetName(int) {
    return Backend::kName;
  }
};

// The same case on every window backend: the small window loaded, its handlers logged.
template <typename Backend>
class WindowContract : public ::testing::Test {
 protected:
  // Hooks that the load itself reaches are given before it.
  void load() {
    backend.load(contractWindow(), log.dispatcher());
    ASSERT_TRUE(backend.waitUntil([this] { return log.count("sized") > 0; }));
    log.clear();
  }

  // No case names a unit that the window lacks, unless it says so.
  void TearDown() override { EXPECT_EQ(log.faults(), std::vector<Text>{}); }

  platform::WindowRuntime& ui() { return backend.ui(); }

  // Runs `work` on a thread of its own and waits for its result while the window goes on.
  template <typename Work>
  auto onWorker(Work work) {
    auto result = std::async(std::launch::async, std::move(work));
    EXPECT_TRUE(backend.waitUntil([&] { return ready(result); }));
    return result.get();
  }

  template <typename R>
  static bool ready(const std::future<R>& result) {
    return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }

  // The log outlives the window, whose last handlers may still write to it.
  HandlerLog log;
  Backend backend{log.faultReport()};
};

}  // namespace korvane::testing
