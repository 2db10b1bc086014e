#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "app/unit_names.h"
#include "tests/support/program_harness.h"
#include "tests/workbench/source_test_support.h"

namespace korvane::testing {

inline const Text kTraceGeoHost = "geo.test";

// The whole trace list, every row's four cells: #, IP, 时间(ms), 地址.
template <typename Harness>
Rows traceRows(Harness& h) {
  return listRows(h.ui(), app::kTraceList, 4);
}

// Types the target on page 路由追踪 and presses 开始.
template <typename Harness>
bool startTrace(Harness& h, const Text& target) {
  auto& ui = h.ui();
  return ui.pickTab(app::kTabs, static_cast<int>(app::Page::RouteTrace)) && ui.type(app::kTraceEdit, target) &&
         ui.click(app::kTraceStartButton);
}

// The trace at rest: 开始, 清空 enabled, the flag clear and no worker left.
template <typename Harness>
bool waitTraceIdle(Harness& h, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  auto& ui = h.ui();
  return ui.waitUntil(
      [&] {
        return ui.caption(app::kTraceStartButton) == "开始" && ui.isEnabled(app::kTraceClearButton) &&
               h.program.state.traceRunning == 0 && h.threads.running() == 0;
      },
      timeout);
}

// The list-location service's reply for an address, as the service sends it (UTF-8).
template <typename Harness>
void traceLocation(Harness& h, const Text& address, const Text& localReply) {
  h.http.set("http://" + kTraceGeoHost + "/ip/ip.php?ip=" + address, h.codePage.toUtf8(localReply));
}

// With the echoes held: waits until `calls` echoes and closes were asked for in all and
// `held` of them wait at the gate.
inline bool waitForEchoCall(ProgramHarness& h, std::size_t calls, std::size_t held = 1) {
  return h.ui().waitUntil([&] { return h.icmp.calls().size() == calls && h.icmp.waiting() == held; });
}

}  // namespace korvane::testing
