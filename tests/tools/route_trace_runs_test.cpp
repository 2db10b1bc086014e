#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/route_trace_fixture.h"

namespace korvane {
namespace {

using testing::ProgramHarness;
using testing::Rows;
using testing::startTrace;
using testing::traceLocation;
using testing::traceRows;
using testing::waitForEchoCall;
using testing::waitTraceIdle;

const Text kTarget = "10.0.0.9";
const Text kOtherTarget = "10.0.0.8";
const Text kShenzhenReply = R"(["中国","广东","深圳","电信"])";
const Text kShenzhen = "中国 广东 深圳 电信";

void setUp(ProgramHarness& h) {
  h.writeConfig({{"地址库主机", testing::kTraceGeoHost}});
  h.start();
  h.icmp.setRoute(kTarget, {{"10.0.0.1", 11}, {"10.0.0.2", 12}, {kTarget, 13}});
  h.icmp.setRoute(kOtherTarget, {{"10.0.0.5", 21}, {kOtherTarget, 22}});
  for (const Text address : {"10.0.0.1", "10.0.0.2", "10.0.0.5", "10.0.0.8", "10.0.0.9"})
    traceLocation(h, address, kShenzhenReply);
}

Text caption(ProgramHarness& h) { return h.ui().caption(app::kTraceStartButton); }

// The lookup under way when 停止 comes still fills its row; no later row is looked up.
TEST(RouteTraceRuns, AStopDuringTheLocationPassEndsItAfterTheLookupUnderWay) {
  ProgramHarness h;
  setUp(h);
  h.http.hold();
  ASSERT_TRUE(startTrace(h, kTarget));
  ASSERT_TRUE(h.ui().waitUntil([&] { return h.http.waiting() == 1; }));
  ASSERT_TRUE(h.ui().click(app::kTraceStartButton));
  EXPECT_EQ(caption(h), "开始");
  EXPECT_TRUE(h.ui().isEnabled(app::kTraceClearButton));
  EXPECT_EQ(h.program.state.traceRunning, 0);

  h.http.release();
  ASSERT_TRUE(waitTraceIdle(h));
  EXPECT_EQ(traceRows(h), (Rows{{"1", "10.0.0.1", "11 ms", kShenzhen},
                                {"2", "10.0.0.2", "12 ms", ""},
                                {"3", kTarget, "13 ms", ""}}));
  EXPECT_EQ(h.http.requests().size(), 1u);
}

// 停止, then 清空 while the echo is out: the late echo finds no row and writes nothing.
TEST(RouteTraceRuns, AStopAndAClearWhileTheLastEchoIsOutLeaveTheListEmpty) {
  ProgramHarness h;
  setUp(h);
  auto& ui = h.ui();
  h.icmp.hold();
  ASSERT_TRUE(startTrace(h, kTarget));
  ASSERT_TRUE(waitForEchoCall(h, 1));
  h.icmp.releaseCall(0);
  ASSERT_TRUE(waitForEchoCall(h, 2));
  ASSERT_TRUE(ui.click(app::kTraceStartButton));
  ASSERT_TRUE(ui.click(app::kTraceClearButton));
  ASSERT_TRUE(traceRows(h).empty());

  h.icmp.release();
  ASSERT_TRUE(waitTraceIdle(h));
  EXPECT_TRUE(traceRows(h).empty());
  EXPECT_EQ(h.icmp.echoes().size(), 2u) << "no hop after the stop";
  EXPECT_TRUE(h.http.requests().empty());
  EXPECT_EQ(h.icmp.startsOwed(), 0);
}

// The stopped run's echo comes back while the next run goes: it appends no row, writes
// nothing into the new run's rows and leaves the controls and the flag to the new run.
TEST(RouteTraceRuns, AStopAndAnImmediateRestartLeaveOnlyTheNewRunsRows) {
  ProgramHarness h;
  setUp(h);
  auto& ui = h.ui();
  h.icmp.hold();
  ASSERT_TRUE(startTrace(h, kTarget));
  ASSERT_TRUE(waitForEchoCall(h, 1));
  h.icmp.releaseCall(0);
  ASSERT_TRUE(waitForEchoCall(h, 2));
  ASSERT_TRUE(ui.click(app::kTraceStartButton));  // 停止
  ASSERT_TRUE(startTrace(h, kOtherTarget));
  ASSERT_TRUE(waitForEchoCall(h, 3, 2));
  EXPECT_EQ(h.icmp.calls(), (std::vector<Text>{"echo 10.0.0.9 1", "echo 10.0.0.9 2", "echo 10.0.0.8 1"}));

  h.icmp.releaseCall(1);  // the stopped run's second echo, then its close
  ASSERT_TRUE(waitForEchoCall(h, 4, 2));
  h.icmp.releaseCall(3);
  // Left running: the new run's worker, held on its first echo.
  ASSERT_TRUE(ui.waitUntil([&] { return h.threads.running() == 1 && h.icmp.handlesOpen() == 1; }));
  ui.sync([] {});
  EXPECT_EQ(traceRows(h), (Rows{{"", "", "", ""}}));
  EXPECT_EQ(caption(h), "停止");
  EXPECT_FALSE(ui.isEnabled(app::kTraceClearButton));
  EXPECT_EQ(h.program.state.traceRunning, 1);
  EXPECT_EQ(ui.caption(app::kTraceIpLabel), "IP：10.0.0.8");

  h.icmp.release();
  ASSERT_TRUE(waitTraceIdle(h));
  EXPECT_EQ(traceRows(h), (Rows{{"1", "10.0.0.5", "21 ms", kShenzhen}, {"2", kOtherTarget, "22 ms", kShenzhen}}));
  EXPECT_EQ(h.icmp.startsOwed(), 0);
}

// 开始 right after hop 30: the ended run's worker is still closing its handle when the
// next run has the page; its own end must not set the new run's controls to rest.
TEST(RouteTraceRuns, AStartRightAfterHopThirtyKeepsTheEndedRunOffTheNewRun) {
  ProgramHarness h;
  setUp(h);
  auto& ui = h.ui();
  const Text silent = "10.0.0.7";
  h.icmp.hold();
  ASSERT_TRUE(startTrace(h, silent));
  for (std::size_t k = 0; k < 30; ++k) {
    ASSERT_TRUE(waitForEchoCall(h, k + 1)) << "echo " << k;
    h.icmp.releaseCall(k);
  }
  ASSERT_TRUE(waitForEchoCall(h, 31));  // its close, held
  ASSERT_EQ(caption(h), "开始");
  ASSERT_TRUE(startTrace(h, kOtherTarget));
  ASSERT_TRUE(waitForEchoCall(h, 32, 2));

  h.icmp.releaseCall(30);
  ASSERT_TRUE(ui.waitUntil([&] { return h.threads.running() == 1; }));
  ui.sync([] {});
  EXPECT_EQ(caption(h), "停止");
  EXPECT_FALSE(ui.isEnabled(app::kTraceClearButton));
  EXPECT_EQ(h.program.state.traceRunning, 1);
  EXPECT_EQ(traceRows(h), (Rows{{"", "", "", ""}}));

  h.icmp.release();
  ASSERT_TRUE(waitTraceIdle(h));
  EXPECT_EQ(traceRows(h).size(), 2u);
}

// The list menu's 路由追踪 stops a run and starts the next in one go; a lookup of the
// stopped run that comes back late writes nothing into the new rows.
TEST(RouteTraceRuns, AStopAndStartInOneGoDuringALookupKeepTheLateLocationOut) {
  ProgramHarness h;
  setUp(h);
  auto& ui = h.ui();
  h.http.hold();
  ASSERT_TRUE(startTrace(h, kTarget));
  ASSERT_TRUE(ui.waitUntil([&] { return h.http.waiting() == 1; }));
  h.icmp.hold();
  ui.sync([&] {
    h.program.invoke("toggleRouteTrace");
    ui.setCaption(app::kTraceEdit, kOtherTarget);
    h.program.invoke("toggleRouteTrace");
  });
  ASSERT_TRUE(waitForEchoCall(h, 4));  // the new run's first echo
  h.http.release(1);                    // the stopped run's lookup of row 1
  ASSERT_TRUE(waitForEchoCall(h, 5, 2));  // then the stopped run closes its handle
  EXPECT_EQ(h.icmp.calls().back(), "close");
  EXPECT_EQ(traceRows(h), (Rows{{"", "", "", ""}}));

  h.icmp.release();
  h.http.release();
  ASSERT_TRUE(waitTraceIdle(h));
  EXPECT_EQ(traceRows(h), (Rows{{"1", "10.0.0.5", "21 ms", kShenzhen}, {"2", kOtherTarget, "22 ms", kShenzhen}}));
  EXPECT_EQ(h.http.requests().size(), 3u);
}

}  // namespace
}  // namespace korvane
