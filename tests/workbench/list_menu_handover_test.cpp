#include <gtest/gtest.h>

#include <optional>

#include "app/handler_names.h"
#include "tests/tools/route_trace_fixture.h"
#include "tests/tools/single_ping_fixture.h"
#include "tests/workbench/list_menu_fixture.h"

namespace korvane {
namespace {

using platform::Answer;
using platform::Buttons;
using testing::fillPage;
using testing::ProgramHarness;
using testing::rightClickList;
using testing::sourcePage;

const app::SourcePage& ssPage() { return sourcePage(1); }
const app::SourcePage& hostsPage() { return sourcePage(2); }

const Text kTraceQuestion = "路由追踪执行中，是否取消并路由追踪当前IP ？";

// True when the tab is on `page` and the update and about buttons match it: both shown on the
// source pages, both hidden on Other and RouteTrace. For Page::Hosts the local flag is true, so a
// hidden button makes the result false. The flag hides the function of the same name inside this
// body.
bool onPage(ProgramHarness& h, app::Page page) {
  const bool sourcePage = page != app::Page::Other && page != app::Page::RouteTrace;
  return h.ui().currentPage(app::kTabs) == static_cast<int>(page) &&
         h.ui().isVisible(app::kUpdateButton) == sourcePage &&
         h.ui().isVisible(app::kAboutButton) == sourcePage;
}

class SinglePingFromTheList : public ::testing::Test {
 protected:
  void SetUp() override {
    h.writeConfig({{"公共地址库主机", testing::kGeoHost}});
    h.start();
    for (const Text address : {"10.1.0.1", "10.1.0.2"}) testing::knownAddress(h, address);
    fillPage(h, ssPage(), {"10.1.0.1", "10.1.0.2"});
  }
  // A single ping of the first row's address, held on its first echo, the SS page up again.
  void startFirstRun() {
    // The hold comes first, so the first echo cannot be answered before the test acts. The run is
    // set to two echoes, which leaves one unsent for as long as the hold lasts.
    h.ping.hold();
    ASSERT_TRUE(testing::startSinglePing(h, "10.1.0.1", "2"));
    ASSERT_TRUE(testing::waitForEcho(h, 1));
    ASSERT_TRUE(h.ui().pickTab(app::kTabs, 0));
  }
  ProgramHarness h;
};

TEST_F(SinglePingFromTheList, StartsOnPageOtherWithTheRowsAddress) {
  ASSERT_TRUE(rightClickList(h, ssPage(), 1, Text("单独Ping")));
  EXPECT_TRUE(onPage(h, app::Page::Other));
  EXPECT_EQ(h.ui().caption(app::kSinglePingIpEdit), "10.1.0.2");
  ASSERT_TRUE(testing::waitIdle(h));
  // No count was entered here, so the run sends its default of ten; the tests that use
  // startFirstRun enter two.
  EXPECT_EQ(h.ping.calls(), (std::vector<Text>(10, "10.1.0.2")));
  EXPECT_TRUE(h.ui().boxes().empty());

  // An empty address: the box is emptied, its button disabled, and nothing starts.
  ASSERT_TRUE(rightClickList(h, ssPage(), -1, Text("单独Ping")));
  EXPECT_TRUE(onPage(h, app::Page::Other));
  EXPECT_EQ(h.ui().caption(app::kSinglePingIpEdit), "");
  EXPECT_FALSE(h.ui().isEnabled(app::kSinglePingButton));
  EXPECT_EQ(h.ui().caption(app::kSinglePingButton), "Ping");
  // The one row is from the run above; the empty address adds none.
  EXPECT_EQ(testing::history(h).size(), 1u);
}

TEST_F(SinglePingFromTheList, NoLeavesTheRunningPingAndThePageAlone) {
  startFirstRun();
  h.ui().scriptBoxAnswers({{Answer::No}});
  ASSERT_TRUE(rightClickList(h, ssPage(), 1, Text("单独Ping")));
  ASSERT_EQ(h.ui().boxes().size(), 1u);
  EXPECT_EQ(h.ui().boxes()[0].text, "单独Ping执行中，是否取消并单独Ping当前IP ？");
  EXPECT_EQ(h.ui().boxes()[0].title, "信息：");
  EXPECT_EQ(h.ui().boxes()[0].buttons, Buttons::YesNo);
  EXPECT_TRUE(onPage(h, app::Page::ShadowSocks));
  EXPECT_EQ(h.ui().caption(app::kSinglePingIpEdit), "10.1.0.1");
  EXPECT_EQ(h.ui().caption(app::kSinglePingButton), "停止");
  EXPECT_EQ(testing::history(h).size(), 1u);
  EXPECT_EQ(h.ping.calls().size(), 1u);
}

TEST_F(SinglePingFromTheList, YesRestartsOnTheRowsAddressAndOnlyTheNewRunGoesOn) {
  startFirstRun();
  h.ui().scriptBoxAnswers({{Answer::Yes}});
  ASSERT_TRUE(rightClickList(h, ssPage(), 1, Text("单独Ping")));
  EXPECT_EQ(h.ui().boxes().size(), 1u);
  EXPECT_TRUE(onPage(h, app::Page::Other));
  EXPECT_EQ(h.ui().caption(app::kSinglePingIpEdit), "10.1.0.2");
  // Two calls wait now: call 0 from the stopped run and call 1 from the new one.
  ASSERT_TRUE(h.ui().waitUntil([&] { return h.ping.calls().size() == 2 && h.ping.waiting() == 2; }));

  // The stopped run's echo comes back: it completes its own row and pings no more.
  h.ping.setReply("10.1.0.1", 30);
  h.ping.releaseCall(0);
  // One worker left means the stopped run has ended. Its end must not reset the caption or the
  // flag, which now belong to the new run.
  ASSERT_TRUE(h.ui().waitUntil([&] { return h.threads.running() == 1; }));
  EXPECT_EQ(h.ui().caption(app::kSinglePingButton), "停止");
  EXPECT_EQ(h.program.state.singlePingRunning, 1);
  // Calls 1 and 2 are the new run's; 20 and 40 ms give the average of 30 in its row.
  testing::answerEchoes(h, "10.1.0.2", {20, 40}, 1);
  ASSERT_TRUE(testing::waitIdle(h));
  // The stopped run was set to two echoes but sent one.
  EXPECT_EQ(h.ping.calls(), (std::vector<Text>{"10.1.0.1", "10.1.0.2", "10.1.0.2"}));
  // The newer run stands first. The last column counts the echoes: two for the new run, one for
  // the stopped one.
  EXPECT_EQ(testing::history(h), (testing::Rows{{"10.1.0.2", testing::kShenzhen, "30", "0", "0%", "2"},
                                                {"10.1.0.1", testing::kShenzhen, "30", "0", "0%", "1"}}));
}

// Stands in for the route trace's toggle by the contract the menu relies on: at "开始" it
// starts a trace of the box's text, else it asks the running one to stop, which sets the
// caption back and clears traceRunning at once unless `stopTakes` says otherwise.
struct TraceStandIn {
  // The handler keeps `this`, so the object must stay where it is while the program can call it.
  explicit TraceStandIn(ProgramHarness& harness) : h(harness) {
    h.program.replaceHandler(app::handler::toggleRouteTrace, [this](const platform::EventArgs&) {
      toggle();
      return true;
    });
  }
  void toggle() {
    auto& ui = h.program.ui;
    if (ui.caption(app::kTraceStartButton) == "开始") {
      // The text is recorded at the moment of the call, so a menu that toggled before writing the
      // address would log the old one.
      calls.push_back("start " + ui.caption(app::kTraceEdit));
      ui.setCaption(app::kTraceStartButton, "停止");
      h.program.state.traceRunning = 1;
      return;
    }
    calls.push_back("stop");
    // Caption and traceRunning stay as they were, as if the trace were still running.
    if (!stopTakes) return;
    ui.setCaption(app::kTraceStartButton, "开始");
    h.program.state.traceRunning = 0;
  }
  ProgramHarness& h;
  std::vector<Text> calls;  // window thread
  bool stopTakes = true;
};

TEST(TraceFromTheList, StartsOrRestartsTheTraceOnTheRowsAddress) {
  struct Case {
    const char* name;
    bool running;
    std::optional<Answer> answer;  // to the question, when one comes
    bool stopTakes;
    std::vector<Text> calls;
    std::vector<Text> boxes;
    Text box;
    bool onTracePage;
  };
  const Text& question = kTraceQuestion;
  const Case cases[] = {
      {"idle", false, std::nullopt, true, {"start 10.2.0.2"}, {}, "10.2.0.2", true},
      {"running, No", true, Answer::No, true, {"start 10.9.9.9"}, {question}, "10.9.9.9", false},
      {"running, Yes", true, Answer::Yes, true, {"start 10.9.9.9", "stop", "start 10.2.0.2"}, {question},
       "10.2.0.2", true},
      // Only a stop that did not take asks the user to stop the old trace by hand.
      {"running, Yes, the stop fails", true, Answer::Yes, false, {"start 10.9.9.9", "stop"},
       {question, "取消路由追踪失败，请手动取消！"}, "10.9.9.9", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh program per case, since boxes and recorded calls add up.
    ProgramHarness h;
    TraceStandIn trace(h);
    h.start();
    trace.stopTakes = c.stopTakes;
    fillPage(h, hostsPage(), {"10.2.0.1", "10.2.0.2"});
    if (c.running) {
      h.ui().sync([&] {
        h.ui().setCaption(app::kTraceEdit, "10.9.9.9");
        h.program.invoke(app::handler::toggleRouteTrace);
      });
    }
    if (c.answer) h.ui().scriptBoxAnswers({{*c.answer}});
    ASSERT_TRUE(rightClickList(h, hostsPage(), 1, Text("路由追踪")));
    std::vector<Text> calls;
    // The vector belongs to the window thread, so it is copied there.
    h.ui().sync([&] { calls = trace.calls; });
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(testing::boxTexts(h.ui()), c.boxes);
    for (const auto& box : h.ui().boxes()) {
      EXPECT_EQ(box.title, "信息：");
      EXPECT_EQ(box.buttons, box.text == question ? Buttons::YesNo : Buttons::Ok);
    }
    EXPECT_EQ(h.ui().caption(app::kTraceEdit), c.box);
    // A failed stop still brings up the trace page, where the old trace can be stopped by hand; No
    // stays on the hosts page.
    EXPECT_TRUE(onPage(h, c.onTracePage ? app::Page::RouteTrace : app::Page::Hosts));
  }
}

// With the trace itself: the stopped trace sends no further echo and adds no row, and
// only the trace of the row's address fills the list.
TEST(TraceFromTheList, YesRestartsTheTraceAndOnlyTheNewOneFillsTheList) {
  ProgramHarness h;
  h.writeConfig({{"地址库主机", testing::kTraceGeoHost}});
  h.start();
  // The old route has three hops, so one echo is still unsent while its second hop is held.
  h.icmp.setRoute("10.0.0.9", {{"10.0.0.1", 11}, {"10.0.0.2", 12}, {"10.0.0.9", 13}});
  h.icmp.setRoute("10.2.0.2", {{"10.0.0.5", 21}, {"10.2.0.2", 22}});
  for (const Text address : {"10.0.0.1", "10.0.0.2", "10.0.0.5", "10.2.0.2"})
    testing::traceLocation(h, address, testing::kShenzhenReply);
  fillPage(h, hostsPage(), {"10.2.0.1", "10.2.0.2"});
  h.icmp.hold();
  ASSERT_TRUE(testing::startTrace(h, "10.0.0.9"));
  ASSERT_TRUE(testing::waitForEchoCall(h, 1));
  h.icmp.releaseCall(0);
  ASSERT_TRUE(testing::waitForEchoCall(h, 2));  // the old trace's second hop is out

  h.ui().scriptBoxAnswers({{Answer::Yes}});
  ASSERT_TRUE(rightClickList(h, hostsPage(), 1, Text("路由追踪")));
  EXPECT_TRUE(onPage(h, app::Page::RouteTrace));
  EXPECT_EQ(h.ui().caption(app::kTraceEdit), "10.2.0.2");
  EXPECT_EQ(h.ui().caption(app::kTraceStartButton), "停止");
  // Frees the old trace's held second hop along with the new trace's echoes.
  h.icmp.release();
  ASSERT_TRUE(testing::waitTraceIdle(h));
  EXPECT_EQ(testing::traceRows(h), (testing::Rows{{"1", "10.0.0.5", "21 ms", testing::kShenzhen},
                                                 {"2", "10.2.0.2", "22 ms", testing::kShenzhen}}));
  EXPECT_EQ(testing::boxTexts(h.ui()), std::vector<Text>{kTraceQuestion});
  // The third hop is what the old trace would have asked for next.
  for (const auto& call : h.icmp.calls()) EXPECT_NE(call, "echo 10.0.0.9 3");
}

}  // namespace
}  // namespace korvane
