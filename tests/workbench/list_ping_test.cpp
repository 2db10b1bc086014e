/*
 * Exercises whole-list pings from the press of a page's Ping button to the restored page. A press
 * starts three workers, one per Ping column, which go down the rows; a second press asks them to
 * stop, and the last worker to end gives the buttons back. The list's flags carry the run's state:
 * running drops at the stop, columnThreads empties as workers end, and finished becomes 1 at the
 * very end. Tests that look at the page during a run hold the echoes before the press, then
 * release them and wait for the restored page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "tests/workbench/list_fixture.h"
#include "app/echo_notice.h"
#include "tests/workbench/source_test_support.h"

namespace korvane {
namespace {

using testing::fillPage;
using testing::liveMarkers;
using testing::listFlags;
using testing::pingCells;
using testing::pressPing;
using testing::ProgramHarness;
using testing::setPingCells;
using testing::sourcePage;
using testing::waitForHeldPings;
using testing::waitRestored;

using Cells = std::vector<Text>;

// The parameter is the list id, so each TEST_P runs on all four pages.
class ListPing : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    h.start();
    h.ping.setReply("10.1.0.31", 31);
    h.ping.setReply("10.1.0.0", 0);
    h.ping.setReply("10.1.0.7", 7);
  }
  const app::SourcePage& page() const { return sourcePage(GetParam()); }
  // Starts a run or stops the one under way, as the same button does both.
  bool click() { return pressPing(h, page()); }
  Text caption() { return h.ui().caption(page().pingButton); }

  ProgramHarness h;
};

// GoogleTest accepts only ASCII letters, digits and underscores in these names, so the Chinese key
// is replaced.
INSTANTIATE_TEST_SUITE_P(EveryPage, ListPing, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return sourcePage(info.param).key == "自定义"
                                                           ? std::string("custom")
                                                           : sourcePage(info.param).key; });

TEST_P(ListPing, ARunFillsItsColumnsAndGivesThePageBack) {
  // Rows whose address answers in 31 ms, in under a millisecond, never, and an empty one.
  fillPage(h, page(), {"10.1.0.31", "10.1.0.0", "10.9.9.9", ""}, "remark");
  // Leftovers of an earlier run, which the press has to clear.
  for (int row = 0; row < 4; ++row) setPingCells(h, page(), row, {"5ms", "*", "6ms"});
  const bool custom = page().listId == app::ListId::Custom;
  // The custom list's text column has to be cleared by the press too, while the text on the other
  // lists must survive it.
  if (custom) h.ui().sync([&] { h.ui().setCell(page().list, 0, 1, "old place"); });
  h.ping.hold();

  ASSERT_TRUE(click());
  EXPECT_EQ(caption(), "停止");
  EXPECT_TRUE(h.ui().isEnabled(page().pingButton));
  EXPECT_FALSE(h.ui().isEnabled(page().reloadButton));
  EXPECT_FALSE(h.ui().isEnabled(page().closeButton));
  // The list and both open buttons stay usable during a run, unlike reload and close.
  EXPECT_TRUE(h.ui().isEnabled(page().list));
  EXPECT_TRUE(h.ui().isEnabled(page().openButton));
  EXPECT_TRUE(h.ui().isEnabled(page().openFolderButton));
  EXPECT_EQ(listFlags(h, page()).finished, 0);
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(pingCells(h, page(), row), (Cells{"0", "0", "0"})) << row;
    if (page().pingColumns[0] != 1) {
      EXPECT_EQ(h.ui().cell(page().list, row, 1), custom ? "" : "remark") << row;
    }
  }

  h.ping.release();
  ASSERT_TRUE(waitRestored(h, page()));
  // "0ms" is a reply in under a millisecond, distinct from the "0" of a cell not yet pinged. The
  // empty address is pinged like the others and gets "*".
  const std::array<Cells, 4> expected{Cells{"31ms", "31ms", "31ms"}, Cells{"0ms", "0ms", "0ms"},
                                      Cells{"*", "*", "*"}, Cells{"*", "*", "*"}};
  const std::array<Text, 4> addresses{"10.1.0.31", "10.1.0.0", "10.9.9.9", ""};
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(pingCells(h, page(), row), expected[row]) << row;
    EXPECT_EQ(h.ui().cell(page().list, row, 0), addresses[row]) << row;
  }
  EXPECT_TRUE(h.ui().isEnabled(page().pingButton));
  // The three workers interleave, so the calls are counted rather than compared in order: four
  // addresses, three times each.
  std::multiset<Text> calls;
  for (const auto& c : h.ping.calls()) calls.insert(c);
  for (const auto& address : addresses) EXPECT_EQ(calls.count(address), 3u) << address;
}

TEST_P(ListPing, ASecondRunStartsOverFromZero) {
  fillPage(h, page(), {"10.1.0.31", "10.1.0.7"});
  ASSERT_TRUE(click());
  ASSERT_TRUE(waitRestored(h, page()));
  // Held so that the second run cannot overwrite the zeros before they are read.
  h.ping.hold();
  ASSERT_TRUE(click());
  EXPECT_EQ(pingCells(h, page(), 0), (Cells{"0", "0", "0"}));
  EXPECT_EQ(pingCells(h, page(), 1), (Cells{"0", "0", "0"}));
  // The first run left this at 1. It has to drop again, because waitRestored takes 1 as a sign
  // that the run is over.
  EXPECT_EQ(listFlags(h, page()).finished, 0);
  h.ping.release();
  ASSERT_TRUE(waitRestored(h, page()));
  EXPECT_EQ(pingCells(h, page(), 1), (Cells{"7ms", "7ms", "7ms"}));
}

// Every echo waits 2000 ms: a reply within them is a time, a later one is "*".
TEST_P(ListPing, EchoesWaitTwoSecondsForTheirReply) {
  // One reply exactly on the limit and one a millisecond past it.
  h.ping.setReply("10.1.0.100", 2000);
  h.ping.setReply("10.1.0.101", 2001);
  fillPage(h, page(), {"10.1.0.100", "10.1.0.101"});
  ASSERT_TRUE(click());
  ASSERT_TRUE(waitRestored(h, page()));
  EXPECT_EQ(pingCells(h, page(), 0), (Cells{"2000ms", "2000ms", "2000ms"}));
  EXPECT_EQ(pingCells(h, page(), 1), (Cells{"*", "*", "*"}));
}

TEST_P(ListPing, AnEmptyListGivesThePageBackAtOnce) {
  fillPage(h, page(), {});
  // The workers find no row at all, and the page still has to come back.
  ASSERT_TRUE(click());
  ASSERT_TRUE(waitRestored(h, page()));
  EXPECT_TRUE(h.ping.calls().empty());
}

TEST_P(ListPing, AStopEndsTheRowsUnderWayAndLeavesTheRestAtZero) {
  fillPage(h, page(), {"10.1.0.31", "10.1.0.7", "10.1.0.7", "10.1.0.7"});
  h.ping.hold();
  ASSERT_TRUE(click());
  // One echo per column, all on row 0: no worker has reached row 1 yet.
  ASSERT_TRUE(waitForHeldPings(h, 3, 3));

  ASSERT_TRUE(click());
  // The stop shows at once in the caption and the running flag, but reload and close stay off
  // until the workers have ended, since these still write to the list.
  EXPECT_EQ(caption(), "Ping");
  EXPECT_EQ(listFlags(h, page()).running, 0);
  EXPECT_FALSE(h.ui().isEnabled(page().reloadButton));
  EXPECT_FALSE(h.ui().isEnabled(page().closeButton));
  EXPECT_EQ(listFlags(h, page()).finished, 0);

  h.ping.release();
  ASSERT_TRUE(waitRestored(h, page()));
  // The echoes held at the stop are still written to row 0, and no worker moves on to row 1.
  EXPECT_EQ(pingCells(h, page(), 0), (Cells{"31ms", "31ms", "31ms"}));
  for (int row = 1; row < 4; ++row) EXPECT_EQ(pingCells(h, page(), row), (Cells{"0", "0", "0"})) << row;
  EXPECT_EQ(h.ping.calls().size(), 3u);
}

TEST_P(ListPing, AStopBeforeTheFirstRowPingsNothing) {
  fillPage(h, page(), {"10.1.0.31", "10.1.0.7"});
  // Start and stop in one go on the window's thread: no worker has read its first row yet.
  h.ui().sync([&] {
    // The pages share one handler, so the press has to carry the button it came from.
    const platform::EventArgs press{page().pingButton, 0, {}};
    h.program.invoke("toggleListPing", press);
    // The same handler again, this time as the stop.
    h.program.invoke("toggleListPing", press);
  });
  ASSERT_TRUE(waitRestored(h, page()));
  EXPECT_TRUE(h.ping.calls().empty());
  EXPECT_EQ(pingCells(h, page(), 0), (Cells{"0", "0", "0"}));
}

// Workers end in whatever order their echoes come back; only the last one of the run may
// give the page back. Runs repeat until slot 3 has been seen ending before slot 2.
TEST_P(ListPing, OnlyTheLastWorkerToEndGivesThePageBack) {
  fillPage(h, page(), {"10.1.0.7"});
  h.ping.hold();
  bool threeBeforeTwo = false;
  for (int runNo = 0; runNo < 60 && !threeBeforeTwo; ++runNo) {
    // Calls add up over the runs, so this run's three are base to base + 2.
    const std::size_t base = h.ping.calls().size();
    ASSERT_TRUE(click());
    ASSERT_TRUE(waitForHeldPings(h, base + 3, 3));
    std::vector<int> order;
    // Lets one worker end at a time. The first run, with base 0, releases calls 2, 1, 0; the
    // second, with base 3, releases 3, 4, 5.
    for (int k = 0; k < 3; ++k) {
      // Workers mostly ask in slot order, so every other run lets the last asker go first.
      h.ping.releaseCall(runNo % 2 == 0 ? base + 2 - k : base + k);
      // With a single row a worker ends after its one echo; the falling marker count shows that it
      // has.
      ASSERT_TRUE(h.ui().waitUntil([&] { return liveMarkers(h, page()) == 2 - k; }));
      // Slots count from 1 and the marker array from 0. One slot is newly empty at this point, and
      // it goes to the end of `order`.
      for (int slot = 1; slot <= 3; ++slot)
        if (listFlags(h, page()).columnThreads[slot - 1] == 0 &&
            std::find(order.begin(), order.end(), slot) == order.end())
          order.push_back(slot);
      const int ended = order.back();
      // The result has to be in the cell by the time the worker's marker is cleared.
      EXPECT_EQ(h.ui().cell(page().list, 0, page().pingColumns[ended - 1]), "7ms");
      // While a worker is left, the page must keep its running state.
      if (k < 2) {
        EXPECT_EQ(caption(), "停止") << "after slot " << ended;
        EXPECT_FALSE(h.ui().isEnabled(page().reloadButton));
        EXPECT_EQ(listFlags(h, page()).finished, 0);
      }
    }
    ASSERT_TRUE(waitRestored(h, page()));
    // An earlier position in `order` is an earlier end: {3, 1, 2} ends the loop, {1, 2, 3} goes on
    // to another run.
    threeBeforeTwo = std::find(order.begin(), order.end(), 3) < std::find(order.begin(), order.end(), 2);
  }
  // Sixty runs without that order fail the test, because the case it is about was never seen.
  EXPECT_TRUE(threeBeforeTwo);
}

TEST_P(ListPing, AStopAndAnImmediateStartKeepTheStoppedWorkersOut) {
  fillPage(h, page(), {"10.1.0.31", "10.1.0.7"});
  h.ping.hold();
  ASSERT_TRUE(click());
  ASSERT_TRUE(waitForHeldPings(h, 3, 3));
  ASSERT_TRUE(click());  // stop
  ASSERT_TRUE(click());  // and start again while the stopped workers still ping
  EXPECT_EQ(caption(), "停止");
  // Calls 0 to 2 are the stopped run's, 3 to 5 the new one's.
  ASSERT_TRUE(waitForHeldPings(h, 6, 6));

  // The stopped run's echoes come back first.
  for (std::size_t call = 0; call < 3; ++call) h.ping.releaseCall(call);
  // Three threads and three held echoes are left, so the stopped workers have ended and the new
  // ones are still on their first row.
  ASSERT_TRUE(h.ui().waitUntil([&] { return h.threads.running() == 3 && h.ping.waiting() == 3; }));
  // Both runs ping row 0, so a stopped worker that still wrote its 31ms would show among the new
  // run's zeros.
  EXPECT_EQ(pingCells(h, page(), 0), (Cells{"0", "0", "0"}));
  EXPECT_EQ(pingCells(h, page(), 1), (Cells{"0", "0", "0"}));
  EXPECT_EQ(caption(), "停止");
  EXPECT_FALSE(h.ui().isEnabled(page().reloadButton));
  EXPECT_FALSE(h.ui().isEnabled(page().closeButton));
  EXPECT_EQ(listFlags(h, page()).finished, 0);
  // The markers belong to the new run now; a stopped worker must not clear them on its way out.
  EXPECT_EQ(liveMarkers(h, page()), 3);
  EXPECT_EQ(h.ping.calls().size(), 6u);

  h.ping.release();
  ASSERT_TRUE(waitRestored(h, page()));
  EXPECT_EQ(pingCells(h, page(), 0), (Cells{"31ms", "31ms", "31ms"}));
  EXPECT_EQ(pingCells(h, page(), 1), (Cells{"7ms", "7ms", "7ms"}));
  // Three echoes of the stopped run, plus two rows times three columns for the new one.
  EXPECT_EQ(h.ping.calls().size(), 9u);
}

TEST_P(ListPing, AWorkerThatFailsToStartLeavesItsColumnAtZero) {
  fillPage(h, page(), {"10.1.0.31", "10.1.0.7"});
  // The start that fails is that of the first column's worker. The other two have to end the run
  // without waiting for it.
  h.threads.failNextStarts(1);
  ASSERT_TRUE(click());
  ASSERT_TRUE(waitRestored(h, page()));
  EXPECT_EQ(pingCells(h, page(), 0), (Cells{"0", "31ms", "31ms"}));
  EXPECT_EQ(pingCells(h, page(), 1), (Cells{"0", "7ms", "7ms"}));
}

TEST_P(ListPing, ARunWithoutWorkersStaysUntilStoppedAndAFollowingRunEnds) {
  fillPage(h, page(), {"10.1.0.7"});
  // The custom list's location worker would end the run itself.
  h.threads.failNextStarts(page().isCustom() ? 4 : 3);
  ASSERT_TRUE(click());
  // The empty call passes through the window thread once before the caption is read.
  h.ui().sync([] {});
  // With no worker there is no last one to give the page back, so the run stays open.
  EXPECT_EQ(caption(), "停止");

  ASSERT_TRUE(click());
  EXPECT_EQ(caption(), "Ping");
  EXPECT_EQ(listFlags(h, page()).running, 0);
  EXPECT_FALSE(h.ui().isEnabled(page().reloadButton));
  EXPECT_FALSE(h.ui().isEnabled(page().closeButton));
  // No worker is left to finish the stopped run either, so reload and close stay off.
  EXPECT_EQ(listFlags(h, page()).finished, 0);

  // The scripted failures are used up, so the workers start this time and the run ends as usual.
  ASSERT_TRUE(click());
  ASSERT_TRUE(waitRestored(h, page()));
  EXPECT_EQ(pingCells(h, page(), 0), (Cells{"7ms", "7ms", "7ms"}));
}

TEST(ListPingPages, ALoadedFileIsPingedAndAPingingPageRefusesLoads) {
  ProgramHarness h;
  h.start();
  h.ping.setReply("127.0.0.1", 0);
  h.ping.setReply("127.0.0.2", 12);
  // The two addresses, separated by a bar, become the two rows of the GoAgent list.
  h.writeFile(h.file("proxy.ini"), "[iplist]\r\ngoogle_cn = 127.0.0.1|127.0.0.2\r\n");
  ASSERT_TRUE(h.ui().dropFiles({h.file("proxy.ini")}));
  const auto& goagent = sourcePage(3);
  ASSERT_EQ(h.ui().rowCount(goagent.list), 2);
  h.ping.hold();
  ASSERT_TRUE(pressPing(h, goagent));
  ASSERT_TRUE(waitForHeldPings(h, 3, 3));

  // A drop while the workers run is refused, and the run goes on undisturbed.
  ASSERT_TRUE(h.ui().dropFiles({h.file("proxy.ini")}));
  ASSERT_EQ(h.ui().boxes().size(), 1u);
  EXPECT_EQ(h.ui().boxes()[0].text, "该列表正在Ping，请先停止Ping！");
  h.ping.release();
  ASSERT_TRUE(waitRestored(h, goagent));
  EXPECT_EQ(pingCells(h, goagent, 0), (Cells{"0ms", "0ms", "0ms"}));
  EXPECT_EQ(pingCells(h, goagent, 1), (Cells{"12ms", "12ms", "12ms"}));
  // The refused drop left the loaded rows in place.
  EXPECT_EQ(h.ui().cell(goagent.list, 1, 0), "127.0.0.2");
}

// The user who stopped is not told to stop again: the run is still ending its last echoes.
TEST(ListPingPages, ADropAfterAStopSaysTheListIsStillStopping) {
  ProgramHarness h;
  h.start();
  h.writeFile(h.file("proxy.ini"), "[iplist]\r\ngoogle_cn = 127.0.0.1|127.0.0.2\r\n");
  ASSERT_TRUE(h.ui().dropFiles({h.file("proxy.ini")}));
  const auto& goagent = sourcePage(3);
  h.ping.hold();
  ASSERT_TRUE(pressPing(h, goagent));
  ASSERT_TRUE(waitForHeldPings(h, 3, 3));
  // The page is already up, so the button is clicked directly.
  ASSERT_TRUE(h.ui().click(goagent.pingButton));
  ASSERT_EQ(h.ui().caption(goagent.pingButton), "Ping");

  ASSERT_TRUE(h.ui().dropFiles({h.file("proxy.ini")}));
  EXPECT_EQ(testing::boxTexts(h.ui()), std::vector<Text>{"该列表正在停止Ping，请稍后再试！"});
  h.ping.release();
  ASSERT_TRUE(waitRestored(h, goagent));
  // With the run over, the same drop is accepted and the count of boxes stays at one.
  ASSERT_TRUE(h.ui().dropFiles({h.file("proxy.ini")}));
  EXPECT_EQ(h.ui().boxes().size(), 1u);
  EXPECT_EQ(pingCells(h, goagent, 1), (Cells{"0", "0", "0"}));
}

TEST(ListPingPages, RunsOnTwoPagesAreIndependent) {
  ProgramHarness h;
  h.start();
  const auto& ss = sourcePage(1);
  const auto& hosts = sourcePage(2);
  // Each list has its own address, which later tells whose echo a call is.
  h.ping.setReply("10.2.0.1", 1);
  h.ping.setReply("10.2.0.2", 2);
  fillPage(h, ss, {"10.2.0.1"});
  fillPage(h, hosts, {"10.2.0.2"});
  h.ping.hold();
  ASSERT_TRUE(pressPing(h, ss));
  ASSERT_TRUE(pressPing(h, hosts));
  ASSERT_TRUE(waitForHeldPings(h, 6, 6));

  ASSERT_TRUE(pressPing(h, ss));  // stop the ShadowSocks run only
  EXPECT_EQ(h.ui().caption(hosts.pingButton), "停止");
  EXPECT_EQ(listFlags(h, hosts).running, 1);
  const auto calls = h.ping.calls();
  // The calls of the two runs can come in any order, so the ShadowSocks ones are found by address
  // and released by index.
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (calls[i] == "10.2.0.1") h.ping.releaseCall(i);
  ASSERT_TRUE(waitRestored(h, ss));

  EXPECT_EQ(h.ui().caption(hosts.pingButton), "停止");
  EXPECT_FALSE(h.ui().isEnabled(hosts.reloadButton));
  EXPECT_FALSE(h.ui().isEnabled(hosts.closeButton));
  EXPECT_EQ(listFlags(h, hosts).finished, 0);
  EXPECT_EQ(liveMarkers(h, hosts), 3);
  EXPECT_EQ(pingCells(h, hosts, 0), (Cells{"0", "0", "0"}));
  // The stopped run still completed the row its echoes were on.
  EXPECT_EQ(pingCells(h, ss, 0), (Cells{"1ms", "1ms", "1ms"}));

  h.ping.release();
  ASSERT_TRUE(waitRestored(h, hosts));
  EXPECT_EQ(pingCells(h, hosts, 0), (Cells{"2ms", "2ms", "2ms"}));
}

TEST(ListPingNotice, AMachineThatSendsNoEchoesIsToldOncePerStart) {
  struct Case {
    bool allowed;
    // Boxes shown after all three runs of the case.
    std::size_t boxes;
  };
  for (const Case c : {Case{false, 1}, Case{true, 0}}) {
    SCOPED_TRACE(c.allowed);
    ProgramHarness h;
    h.start();
    h.ping.setEchoesAllowed(c.allowed);
    const auto& ss = sourcePage(1);
    const auto& custom = sourcePage(4);
    fillPage(h, ss, {"127.0.0.1"});
    fillPage(h, custom, {"127.0.0.2"});
    // Two runs on one list and one on another: the notice has to come once for the program, not
    // once per run or per page.
    ASSERT_TRUE(pressPing(h, ss));
    ASSERT_TRUE(waitRestored(h, ss));
    ASSERT_TRUE(pressPing(h, ss));
    ASSERT_TRUE(waitRestored(h, ss));
    ASSERT_TRUE(pressPing(h, custom));
    ASSERT_TRUE(waitRestored(h, custom));

    const auto boxes = h.ui().boxes();
    ASSERT_EQ(boxes.size(), c.boxes);
    if (!boxes.empty()) {
      EXPECT_EQ(boxes[0].text, app::kEchoesBlockedNotice);
      // The literal pins the wording itself, which a comparison with the constant alone would let
      // change.
      EXPECT_EQ(boxes[0].text,
                "本机不允许发送ICMP回显请求，所有结果都将显示为“*”。\r\n请以root身份运行，或执行 setcap "
                "cap_net_raw+ep 授予本程序权限，或放宽 net.ipv4.ping_group_range 设置。");
      EXPECT_EQ(boxes[0].title, "信息：");
      EXPECT_EQ(boxes[0].buttons, platform::Buttons::Ok);
    }
    EXPECT_EQ(pingCells(h, ss, 0), (Cells{"*", "*", "*"}));
  }
}

}  // namespace
}  // namespace korvane
