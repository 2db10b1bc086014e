/*
 * Checks single trace runs from start to rest against scripted echoes, name lookups and web
 * replies. A test scripts the hops for a target, starts the trace through the window, waits until
 * it is idle and then compares the rows, controls, requests and calls. Where the moment within a
 * run matters, the echoes are held at a gate and released by call number, so that the state
 * between two steps can be read. Echoes and closes share that numbering.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/route_trace_fixture.h"

namespace korvane {
namespace {

using testing::ProgramHarness;
using testing::Rows;
using testing::ScriptedIcmpEcho;
using testing::startTrace;
using testing::traceLocation;
using testing::traceRows;
using testing::waitForEchoCall;
using testing::waitTraceIdle;

using Hops = std::vector<ScriptedIcmpEcho::Hop>;

const Text kTarget = "10.0.0.9";
const Text kShenzhenReply = R"(["中国","广东","深圳","电信"])";
const Text kShenzhen = "中国 广东 深圳 电信";
const Text kBeijingReply = R"(["中国","北京","北京","联通"])";
const Text kBeijing = "中国 北京 北京 联通";

void setUp(ProgramHarness& h) {
  h.writeConfig({{"地址库主机", testing::kTraceGeoHost}});
  h.start();
}

// `count` hops that stay silent, then whatever follows.
Hops silentHops(int count, Hops then = {}) {
  // A default Hop is a silent one, so silentHops(29, {{kTarget, 40}}) puts the target's answer at
  // hop 30.
  Hops hops(count);
  hops.insert(hops.end(), then.begin(), then.end());
  return hops;
}

std::vector<Text> boxTexts(ProgramHarness& h) { return testing::boxTexts(h.ui()); }

// Silent hops and the three kinds of location reply: the target answers at hop 5, then
// each row with an address is looked up once, top to bottom.
TEST(RouteTrace, TheTargetAnsweringEndsTheHopsAndStartsTheLocationPass) {
  ProgramHarness h;
  setUp(h);
  // Hop 2 is silent. Hop 4 answers in 0 ms, which has to read as "0 ms" and not as silence.
  h.icmp.setRoute(kTarget, {{"10.0.0.1", 12}, {}, {"10.0.0.3", 1500}, {"10.0.0.4", 0}, {kTarget, 7}});
  traceLocation(h, "10.0.0.1", kShenzhenReply);
  traceLocation(h, "10.0.0.3", R"(["A","B","C"])");  // fewer than four pieces: no location
  traceLocation(h, "10.0.0.4", R"(["","","",""])");  // a location that is ""
  traceLocation(h, kTarget, kBeijingReply);
  ASSERT_TRUE(startTrace(h, kTarget));
  ASSERT_TRUE(waitTraceIdle(h));

  EXPECT_EQ(traceRows(h), (Rows{{"1", "10.0.0.1", "12 ms", kShenzhen},
                                {"2", "*", "*", ""},
                                {"3", "10.0.0.3", "1500 ms", ""},
                                {"4", "10.0.0.4", "0 ms", ""},
                                {"5", kTarget, "7 ms", kBeijing}}));
  const Text url = "http://geo.test/ip/ip.php?ip=";
  // Five rows give four requests: row 2 has no address and is passed over, and the order is that
  // of the rows.
  EXPECT_EQ(h.http.requests(),
            (std::vector<Text>{url + "10.0.0.1", url + "10.0.0.3", url + "10.0.0.4", url + kTarget}));
  EXPECT_EQ(h.ui().caption(app::kTraceIpLabel), "IP：10.0.0.9");
  const auto echoes = h.icmp.echoes();
  ASSERT_EQ(echoes.size(), 5u);
  for (std::size_t i = 0; i < echoes.size(); ++i) {
    EXPECT_EQ(echoes[i].destination, kTarget) << i;
    EXPECT_EQ(echoes[i].options.ttl, i + 1) << "each hop number is sent once, in order";
  }
  // The run has to give back what it took: no library start is left without its cleanup and no
  // handle stays open.
  EXPECT_EQ(h.icmp.startsOwed(), 0);
  EXPECT_EQ(h.icmp.handlesOpen(), 0);
  EXPECT_TRUE(h.ui().boxes().empty());
}

// Hop 30 is the last: the controls go back to rest while its row is written, before the
// worker closes its handle.
TEST(RouteTrace, ATargetThatNeverAnswersGivesThirtyRowsAndTheLastOneEndsTheRun) {
  // No route is scripted for the target, so its echoes all stay unanswered.
  ProgramHarness h;
  setUp(h);
  auto& ui = h.ui();
  h.icmp.hold();
  ASSERT_TRUE(startTrace(h, kTarget));
  for (std::size_t k = 0; k < 30; ++k) {
    ASSERT_TRUE(waitForEchoCall(h, k + 1)) << "echo " << k;
    // The 30th echo is still held here, yet the list already has 30 rows: a hop's row is added
    // before its echo returns. The run still counts as going, so the button reads 停止.
    if (k == 29) {
      EXPECT_EQ(ui.caption(app::kTraceStartButton), "停止");
      EXPECT_EQ(ui.rowCount(app::kTraceList), 30);
    }
    h.icmp.releaseCall(k);
  }
  // Call 31 is the close, held at the gate like the echoes. The worker can't have ended yet, so
  // the controls checked here were reset before its end.
  ASSERT_TRUE(waitForEchoCall(h, 31));
  EXPECT_EQ(h.icmp.calls().back(), "close");
  EXPECT_EQ(ui.caption(app::kTraceStartButton), "开始");
  EXPECT_TRUE(ui.isEnabled(app::kTraceClearButton));
  EXPECT_EQ(h.program.state.traceRunning, 0);
  EXPECT_EQ(traceRows(h).back(), (std::vector<Text>{"30", "*", "*", ""}));

  h.icmp.release();
  ASSERT_TRUE(waitTraceIdle(h));
  const Rows rows = traceRows(h);
  ASSERT_EQ(rows.size(), 30u);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(rows[i], (std::vector<Text>{std::to_string(i + 1), "*", "*", ""}));
  EXPECT_EQ(h.icmp.echoes().size(), 30u);
  EXPECT_TRUE(h.http.requests().empty());
}

TEST(RouteTrace, AnAnswerAtHopThirtyGetsNoLocationPass) {
  ProgramHarness h;
  setUp(h);
  // The target does answer, but on the last hop allowed. Its location is scripted all the same, so
  // a lookup would show up both in the row and in the requests.
  h.icmp.setRoute(kTarget, silentHops(29, {{kTarget, 40}}));
  traceLocation(h, kTarget, kBeijingReply);
  ASSERT_TRUE(startTrace(h, kTarget));
  ASSERT_TRUE(waitTraceIdle(h));
  const Rows rows = traceRows(h);
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_EQ(rows.back(), (std::vector<Text>{"30", kTarget, "40 ms", ""}));
  EXPECT_TRUE(h.http.requests().empty());
}

// The IP label and the end test use the name's address.
TEST(RouteTrace, ANamedTargetIsTracedByItsFirstAddress) {
  ProgramHarness h;
  setUp(h);
  h.icmp.setHost("trace.test", kTarget);
  // The route belongs to the address, not the name. No location replies are scripted, so the last
  // cells stay empty.
  h.icmp.setRoute(kTarget, {{"10.0.0.1", 3}, {kTarget, 5}});
  ASSERT_TRUE(startTrace(h, "trace.test"));
  ASSERT_TRUE(waitTraceIdle(h));
  EXPECT_EQ(traceRows(h), (Rows{{"1", "10.0.0.1", "3 ms", ""}, {"2", kTarget, "5 ms", ""}}));
  EXPECT_EQ(h.ui().caption(app::kTraceIpLabel), "IP：10.0.0.9");
  EXPECT_EQ(h.icmp.lookups(), (std::vector<Text>{"trace.test"}));
}

// Each failure ends the run with an empty list, one box and nothing owed to the library;
// the IP label keeps the last run's target.
TEST(RouteTrace, FailuresShowOneBoxAndLeaveAnEmptyList) {
  struct Case {
    const char* name;
    Text target;
    bool startFails;
    bool openFails;
    Text text;
    Text title;
  };
  const std::vector<Case> cases = {
      {"no host", "nowhere.test", false, false, "Kein Host gefunden.", "信息："},
      {"no socket library", kTarget, true, false, "不能初始化Windows套接字", "路由追踪"},
      {"no handle", kTarget, false, true, "不能打开Icmp文件句柄", "路由追踪"},
  };
  for (const Case& c : cases) {
    ProgramHarness h;
    setUp(h);
    h.icmp.setRoute(kTarget, {{kTarget, 1}});
    // A good run comes first and leaves one row and a label. Only then can the failing run show
    // that it empties the list but keeps the label.
    ASSERT_TRUE(startTrace(h, kTarget));
    ASSERT_TRUE(waitTraceIdle(h)) << c.name;
    h.icmp.setStartFails(c.startFails);
    h.icmp.setOpenFails(c.openFails);
    ASSERT_TRUE(startTrace(h, c.target)) << c.name;
    ASSERT_TRUE(waitTraceIdle(h)) << c.name;
    const auto boxes = h.ui().boxes();
    ASSERT_EQ(boxes.size(), 1u) << c.name;
    EXPECT_EQ(boxes[0].text, c.text) << c.name;
    EXPECT_EQ(boxes[0].title, c.title) << c.name;
    // The box comes from the worker, as the failure is found after the window thread has handed
    // the run over.
    EXPECT_FALSE(boxes[0].fromWindowThread) << c.name;
    EXPECT_TRUE(traceRows(h).empty()) << c.name;
    EXPECT_EQ(h.ui().caption(app::kTraceIpLabel), "IP：10.0.0.9") << c.name;
    EXPECT_EQ(h.icmp.startsOwed(), 0) << c.name;
    EXPECT_EQ(h.icmp.handlesOpen(), 0) << c.name;
    // The one echo is the first run's; the failing run has to stop before it sends any.
    EXPECT_EQ(h.icmp.echoes().size(), 1u) << c.name;
  }
}

// The list menu hands on whatever its row holds, "" too, and presses 开始 from code.
TEST(RouteTrace, AnEmptyTargetFromCodeEndsAfterOneBox) {
  ProgramHarness h;
  setUp(h);
  // With an empty box the button is disabled and a click would be refused, so the handler is
  // invoked directly. The empty text still goes to the name lookup, whose failure ends the run.
  h.ui().sync([&] { h.program.invoke("toggleRouteTrace"); });
  ASSERT_TRUE(waitTraceIdle(h));
  EXPECT_EQ(boxTexts(h), (std::vector<Text>{"Kein Host gefunden."}));
  EXPECT_EQ(h.icmp.lookups(), (std::vector<Text>{""}));
}

// 开始 follows the box, during a run too; 清空 is for a list at rest.
TEST(RouteTrace, TheButtonsFollowTheBoxAndTheRun) {
  ProgramHarness h;
  setUp(h);
  auto& ui = h.ui();
  ASSERT_TRUE(ui.pickTab(app::kTabs, static_cast<int>(app::Page::RouteTrace)));
  EXPECT_EQ(ui.caption(app::kTraceStartButton), "开始");
  EXPECT_FALSE(ui.isEnabled(app::kTraceStartButton));
  EXPECT_FALSE(ui.isEnabled(app::kTraceClearButton));
  EXPECT_EQ(ui.caption(app::kTraceIpLabel), "IP：");
  ASSERT_TRUE(ui.type(app::kTraceEdit, kTarget));
  EXPECT_TRUE(ui.isEnabled(app::kTraceStartButton));
  EXPECT_FALSE(ui.isEnabled(app::kTraceClearButton)) << "清空 waits for the first run's end";

  h.icmp.setRoute(kTarget, {{"10.0.0.1", 3}, {kTarget, 5}});
  h.icmp.hold();
  ASSERT_TRUE(ui.click(app::kTraceStartButton));
  ASSERT_TRUE(waitForEchoCall(h, 1));
  EXPECT_EQ(ui.caption(app::kTraceStartButton), "停止");
  // A click on a disabled button returns false, which is how these checks see that 清空 is locked
  // during the run.
  EXPECT_FALSE(ui.click(app::kTraceClearButton));
  ASSERT_TRUE(ui.type(app::kTraceEdit, ""));
  EXPECT_FALSE(ui.click(app::kTraceStartButton)) << "an empty box takes 停止 away";
  h.icmp.release();
  ASSERT_TRUE(waitTraceIdle(h)) << "the run still ends by itself";
  // The box is still empty, so the end of the run must not enable 开始 again.
  EXPECT_FALSE(ui.isEnabled(app::kTraceStartButton));
  EXPECT_EQ(traceRows(h).size(), 2u);

  ASSERT_TRUE(ui.click(app::kTraceClearButton));
  EXPECT_TRUE(traceRows(h).empty());
}

// A new run begins with an empty list.
TEST(RouteTrace, EachRunStartsWithAnEmptyList) {
  ProgramHarness h;
  setUp(h);
  // The first run leaves three rows and the second needs only one, so anything left over would
  // show as extra rows.
  h.icmp.setRoute(kTarget, {{"10.0.0.1", 3}, {"10.0.0.2", 4}, {kTarget, 5}});
  h.icmp.setRoute("10.0.0.8", {{"10.0.0.8", 1}});
  ASSERT_TRUE(startTrace(h, kTarget));
  ASSERT_TRUE(waitTraceIdle(h));
  ASSERT_EQ(traceRows(h).size(), 3u);
  ASSERT_TRUE(startTrace(h, "10.0.0.8"));
  ASSERT_TRUE(waitTraceIdle(h));
  EXPECT_EQ(traceRows(h), (Rows{{"1", "10.0.0.8", "1 ms", ""}}));
}

}  // namespace
}  // namespace korvane
