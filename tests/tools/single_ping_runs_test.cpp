#include <gtest/gtest.h>

#include "tests/tools/single_ping_fixture.h"

namespace korvane {
namespace {

using testing::answerEchoes;
using testing::history;
using testing::knownAddress;
using testing::ProgramHarness;
using testing::Rows;
using testing::startSinglePing;
using testing::waitForEcho;
using testing::waitIdle;

const Text kBeijingReply = R"(["中国","北京","北京","联通"])";
const Text kBeijing = "中国 北京 北京 联通";

template <typename Harness>
void setUp(Harness& h) {
  h.writeConfig({{"公共地址库主机", testing::kGeoHost}});
  h.start();
  knownAddress(h, "10.0.0.1");
  knownAddress(h, "10.0.0.2", kBeijingReply);
}

Text caption(platform::headless::HeadlessWindow& ui) { return ui.caption(app::kSinglePingButton); }

// The stopped run's last echo comes back while the next run goes: it completes its own
// row and leaves the new row, the flag and the controls to the new run.
TEST(SinglePingRuns, AStopAndAnImmediateRestartKeepTheStoppedRunOutOfTheNewRun) {
  ProgramHarness h;
  setUp(h);
  auto& ui = h.ui();
  h.ping.hold();
  ASSERT_TRUE(startSinglePing(h, "10.0.0.1"));
  ASSERT_TRUE(waitForEcho(h, 1));
  ASSERT_TRUE(ui.click(app::kSinglePingButton));  // 停止
  ASSERT_TRUE(startSinglePing(h, "10.0.0.2", "2"));
  ASSERT_TRUE(ui.waitUntil([&] { return h.ping.calls().size() == 2 && h.ping.waiting() == 2; }));

  h.ping.setReply("10.0.0.1", 30);
  h.ping.releaseCall(0);
  // Left running: the new run's loop, held on its first echo.
  ASSERT_TRUE(ui.waitUntil([&] { return h.threads.running() == 1; }));
  EXPECT_EQ(history(h), (Rows{{"10.0.0.2", kBeijing, "", "", "", ""},
                              {"10.0.0.1", testing::kShenzhen, "30", "0", "0%", "1"}}));
  EXPECT_EQ(caption(ui), "停止");
  EXPECT_FALSE(ui.isEnabled(app::kSinglePingClearButton));
  EXPECT_EQ(h.program.state.singlePingRunning, 1);
  EXPECT_EQ(h.ping.calls(), (std::vector<Text>{"10.0.0.1", "10.0.0.2"}));

  answerEchoes(h, "10.0.0.2", {20, 40}, 1);
  ASSERT_TRUE(waitIdle(h));
  EXPECT_EQ(history(h), (Rows{{"10.0.0.2", kBeijing, "30", "0", "0%", "2"},
                              {"10.0.0.1", testing::kShenzhen, "30", "0", "0%", "1"}}));
}

// A start and a stop in one go: the run still gets its row, and pings nothing.
TEST(SinglePingRuns, AStopBeforeTheFirstAttemptLeavesTheRowWithoutCounters) {
  ProgramHarness h;
  setUp(h);
  ASSERT_TRUE(h.ui().pickTab(app::kTabs, static_cast<int>(app::Page::Other)));
  ASSERT_TRUE(h.ui().type(app::kSinglePingIpEdit, "10.0.0.1"));
  h.ui().sync([&] {
    h.program.invoke("toggleSinglePing");
    h.program.invoke("toggleSinglePing");
  });
  ASSERT_TRUE(waitIdle(h));
  EXPECT_EQ(history(h), (Rows{{"10.0.0.1", testing::kShenzhen, "", "", "", ""}}));
  EXPECT_TRUE(h.ping.calls().empty());
}

// The loop starts first but its routine is held, so the location worker finishes while
// the run has no row yet, and an older run's row is at the top.
TEST(SinglePingRuns, ALocationThatComesBeforeItsRowWaitsForIt) {
  testing::ProgramHarness h;
  setUp(h);
  auto& ui = h.ui();
  ASSERT_TRUE(startSinglePing(h, "10.0.0.1", "0"));
  ASSERT_TRUE(waitIdle(h));

  h.threads.holdNextStart();
  ASSERT_TRUE(startSinglePing(h, "10.0.0.2", "0"));
  ASSERT_TRUE(ui.waitUntil([&] { return h.http.requests().size() == 2 && h.threads.running() == 1; }));
  ui.sync([] {});
  EXPECT_EQ(history(h), (Rows{{"10.0.0.1", testing::kShenzhen, "", "", "", ""}}));

  h.threads.openHeld();
  ASSERT_TRUE(waitIdle(h));
  EXPECT_EQ(history(h), (Rows{{"10.0.0.2", kBeijing, "", "", "", ""},
                              {"10.0.0.1", testing::kShenzhen, "", "", "", ""}}));
}

// A run overtaken before its loop got to its row adds none: the newest run stays on top.
TEST(SinglePingRuns, ARunOvertakenBeforeItsRowAddsNone) {
  testing::ProgramHarness h;
  setUp(h);
  auto& ui = h.ui();
  h.threads.holdNextStart();
  ASSERT_TRUE(startSinglePing(h, "10.0.0.1", "1"));
  ASSERT_TRUE(ui.click(app::kSinglePingButton));  // 停止
  h.ping.hold();
  ASSERT_TRUE(startSinglePing(h, "10.0.0.2", "1"));
  ASSERT_TRUE(waitForEcho(h, 1));

  h.threads.openHeld();
  // Left running: the new run's loop, held on its echo.
  ASSERT_TRUE(ui.waitUntil([&] { return h.threads.running() == 1; }));
  EXPECT_EQ(history(h), (Rows{{"10.0.0.2", kBeijing, "", "", "", ""}}));
  EXPECT_EQ(caption(ui), "停止");
  EXPECT_EQ(h.program.state.singlePingRunning, 1);

  h.ping.setReply("10.0.0.2", 9);
  h.ping.release();
  ASSERT_TRUE(waitIdle(h));
  EXPECT_EQ(history(h), (Rows{{"10.0.0.2", kBeijing, "9", "0", "0%", "1"}}));
  EXPECT_EQ(h.ping.calls(), std::vector<Text>{"10.0.0.2"});
}

// Slow lookups of ended runs: each lands in its own run's row wherever later runs have
// put it, and one whose row was cleared lands nowhere.
TEST(SinglePingRuns, ALateLocationFindsItsOwnRowOrNone) {
  struct Case {
    const char* name;
    bool clearBetween;
    Rows rows;
  };
  const Case cases[] = {
      {"below a newer row", false,
       {{"10.0.0.2", kBeijing, "", "", "", ""}, {"10.0.0.1", testing::kShenzhen, "", "", "", ""}}},
      {"cleared", true, {{"10.0.0.2", kBeijing, "", "", "", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    setUp(h);
    auto& ui = h.ui();
    h.http.hold();
    int lookups = 0;
    for (const Text target : {"10.0.0.1", "10.0.0.2"}) {
      ASSERT_TRUE(startSinglePing(h, target, "0"));
      ++lookups;
      ASSERT_TRUE(ui.waitUntil([&] {
        return h.http.waiting() == static_cast<std::size_t>(lookups) && caption(ui) == "Ping";
      }));
      if (c.clearBetween && lookups == 1) {
        ASSERT_TRUE(ui.click(app::kSinglePingClearButton));
      }
    }
    h.http.release();
    ASSERT_TRUE(waitIdle(h));
    EXPECT_EQ(history(h), c.rows);
  }
}

}  // namespace
}  // namespace korvane
