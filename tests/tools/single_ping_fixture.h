#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/unit_names.h"
#include "tests/support/program_harness.h"
#include "tests/workbench/source_test_support.h"

namespace korvane::testing {

using Cells = std::vector<Text>;

inline const Text kGeoHost = "geo.test";
// The public endpoint's reply, as the service sends it (UTF-8), and as the row shows it.
inline const Text kShenzhenReply = R"(["中国","广东","深圳","电信"])";
inline const Text kShenzhen = "中国 广东 深圳 电信";

// The whole history list, every row's six cells.
template <typename Harness>
Rows history(Harness& h) {
  return listRows(h.ui(), app::kSinglePingList, 6);
}

// Columns 2 to 5 of a history row: 延迟, 丢包, 丢包率, 总次数.
template <typename Harness>
Cells counters(Harness& h, int row) {
  const auto rows = history(h);
  if (row >= static_cast<int>(rows.size())) return {};
  return Cells(rows[row].begin() + 2, rows[row].end());
}

// A target that resolves to itself, with a known location at the public endpoint.
template <typename Harness>
void knownAddress(Harness& h, const Text& address, const Text& localReply = kShenzhenReply) {
  h.resolver.set(address, address);
  h.http.set("http://" + kGeoHost + "/" + address, h.codePage.toUtf8(localReply));
}

// The single ping with nothing running: Ping and 清空记录 as at rest, both workers ended.
template <typename Harness>
bool waitIdle(Harness& h) {
  auto& ui = h.ui();
  return ui.waitUntil([&] {
    return ui.caption(app::kSinglePingButton) == "Ping" && ui.isEnabled(app::kSinglePingClearButton) &&
           h.threads.running() == 0;
  });
}

// Waits until `calls` echoes were asked for in all and the last of them is held.
template <typename Harness>
bool waitForEcho(Harness& h, std::size_t calls) {
  return h.ui().waitUntil([&] { return h.ping.calls().size() == calls && h.ping.waiting() == 1; });
}

// With the pings held: answers the echoes from call `first` on, one at a time, the k-th
// with `replies[k]` (-1: no reply).
template <typename Harness>
void answerEchoes(Harness& h, const Text& address, const std::vector<int>& replies, std::size_t first = 0) {
  for (std::size_t k = 0; k < replies.size(); ++k) {
    ASSERT_TRUE(waitForEcho(h, first + k + 1)) << "echo " << k;
    h.ping.setReply(address, replies[k]);
    h.ping.releaseCall(first + k);
  }
}

// Types the target and the attempts and presses Ping, on page 其他.
template <typename Harness>
bool startSinglePing(Harness& h, const Text& target, const Text& attempts = "") {
  auto& ui = h.ui();
  return ui.pickTab(app::kTabs, static_cast<int>(app::Page::Other)) && ui.type(app::kSinglePingIpEdit, target) &&
         ui.type(app::kSinglePingCountEdit, attempts) && ui.click(app::kSinglePingButton);
}

}  // namespace korvane::testing
