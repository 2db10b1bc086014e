/*
 * Drives the single-ping page of a complete program through its headless window and compares the
 * history list, captions, message boxes, pings and web requests with exact expectations. Most
 * tests share a fixture with a started program, a test host for locations and one known address. A
 * run has a ping loop and a location worker, so a test waits for idle before it reads a finished
 * row. To look inside a run, a test holds the pings before the start, waits until an echo is under
 * way and then lets replies through.
 */
#include <gtest/gtest.h>

#include "app/echo_notice.h"
#include "tests/tools/single_ping_fixture.h"
#include "tests/workbench/list_fixture.h"

namespace korvane {
namespace {

using testing::answerEchoes;
using testing::Cells;
using testing::counters;
using testing::history;
using testing::knownAddress;
using testing::kShenzhen;
using testing::ProgramHarness;
using testing::Rows;
using testing::startSinglePing;
using testing::waitForEcho;
using testing::waitIdle;

class SinglePing : public ::testing::Test {
 protected:
  void SetUp() override {
    // The host setting is written before the start, and the address is made known before a run can
    // ask for it. A test that needs another host setting builds its own harness, as
    // AnEndpointThatIsOffIsNeverAsked does.
    h.writeConfig({{"公共地址库主机", testing::kGeoHost}});
    h.start();
    knownAddress(h, "10.0.0.1");
  }
  Text caption() { return h.ui().caption(app::kSinglePingButton); }
  bool clearEnabled() { return h.ui().isEnabled(app::kSinglePingClearButton); }

  ProgramHarness h;
};

TEST_F(SinglePing, AnEmptyAttemptsBoxMeansTenAttempts) {
  h.ping.setReply("10.0.0.1", 12);
  ASSERT_TRUE(startSinglePing(h, "10.0.0.1"));
  ASSERT_TRUE(waitIdle(h));
  EXPECT_EQ(history(h), (Rows{{"10.0.0.1", kShenzhen, "12", "0", "0%", "10"}}));
  EXPECT_EQ(h.ping.calls(), std::vector<Text>(10, "10.0.0.1"));
  EXPECT_EQ(h.http.requests(), std::vector<Text>{"http://geo.test/10.0.0.1"});
  EXPECT_EQ(h.program.state.singlePingRunning, 0);
  EXPECT_TRUE(h.ui().boxes().empty());
}

// During the run column 2 shows the last attempt; at its end the average of the replies,
// unless no attempt was answered or the average is 0.
TEST_F(SinglePing, TheCountersFollowEveryAttemptAndEndWithTheAverage) {
  // The cells of end are the last reply or the average, the lost attempts, their percentage and
  // the attempts made.
  struct Case {
    const char* name;
    Text attempts;
    std::vector<int> replies;
    Cells end;
  };
  // -1 is an echo without a reply, shown as "*" in the row.
  const int x = -1;
  // The percentage and the average are cut, not rounded: 2 lost of 3 is 66%, and 1, 2, 2, 2 sum to
  // 7, which over 4 gives 1. Lost echoes stay out of the average, so 20, 30 and 40 among ten
  // attempts give 90 / 3 = 30. A case with an empty attempts text needs ten replies.
  const Case cases[] = {
      {"7 of 10 lost", "", {x, 20, x, x, 30, x, x, 40, x, x}, {"30", "7", "70%", "10"}},
      {"2 of 3 lost", "3", {x, 25, x}, {"25", "2", "66%", "3"}},
      {"1 of 3 lost", "3", {10, x, 20}, {"15", "1", "33%", "3"}},
      {"every one lost", "2", {x, x}, {"*", "2", "100%", "2"}},
      {"a truncated average", "4", {1, 2, 2, 2}, {"1", "0", "0%", "4"}},
      {"an average of 0 keeps the last text", "2", {0, x}, {"*", "1", "50%", "2"}},
      {"all under a millisecond", "3", {0, 0, 0}, {"0", "0", "0%", "3"}},
  };
  int runs = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one harness and its call list keeps growing, so echo numbers count from
    // here.
    const std::size_t first = h.ping.calls().size();
    h.ping.hold();
    ASSERT_TRUE(startSinglePing(h, "10.0.0.1", c.attempts));
    EXPECT_EQ(caption(), "停止");
    EXPECT_FALSE(clearEnabled());
    ASSERT_TRUE(waitForEcho(h, first + 1));
    EXPECT_EQ(counters(h, 0), (Cells{"", "", "", ""}));
    answerEchoes(h, "10.0.0.1", {c.replies.front()}, first);
    // The first reply goes alone. Once the second echo is under way the row must show just that
    // attempt: a reply of 10 as 10, 0, 0%, 1 and a lost one as *, 1, 100%, 1.
    if (c.replies.size() > 1) {
      ASSERT_TRUE(waitForEcho(h, first + 2));
      const Text lost = c.replies.front() == x ? "1" : "0";
      EXPECT_EQ(counters(h, 0), (Cells{c.replies.front() == x ? "*" : std::to_string(c.replies.front()), lost,
                                      lost == "1" ? "100%" : "0%", "1"}));
      answerEchoes(h, "10.0.0.1", std::vector<int>(c.replies.begin() + 1, c.replies.end()), first + 1);
    }
    ASSERT_TRUE(waitIdle(h));
    ++runs;
    ASSERT_EQ(h.ui().rowCount(app::kSinglePingList), runs);
    EXPECT_EQ(history(h)[0][0], "10.0.0.1");
    EXPECT_EQ(counters(h, 0), c.end);
    EXPECT_EQ(h.ping.calls().size(), first + c.replies.size());
  }
}

TEST_F(SinglePing, AStopAfterThreeRepliesShowsTheirAverage) {
  h.ping.hold();
  ASSERT_TRUE(startSinglePing(h, "10.0.0.1"));
  answerEchoes(h, "10.0.0.1", {30, 40});
  ASSERT_TRUE(waitForEcho(h, 3));

  // The controls return at once although the third echo is still out, and the row keeps the last
  // reply, 40, rather than the average of 30 and 40, which is 35.
  ASSERT_TRUE(h.ui().click(app::kSinglePingButton));
  EXPECT_EQ(caption(), "Ping");
  EXPECT_TRUE(clearEnabled());
  EXPECT_EQ(h.program.state.singlePingRunning, 0);
  EXPECT_EQ(counters(h, 0), (Cells{"40", "0", "0%", "2"}));

  // The echo under way runs to its end and counts; no other follows.
  h.ping.setReply("10.0.0.1", 50);
  h.ping.releaseCall(2);
  ASSERT_TRUE(waitIdle(h));
  // (30 + 40 + 50) / 3 is 40, the same text as before the release; the attempts, 3 instead of 2,
  // show that the row was updated.
  EXPECT_EQ(counters(h, 0), (Cells{"40", "0", "0%", "3"}));
  EXPECT_EQ(h.ping.calls().size(), 3u);
}

// A lone minus sign counts as no attempts, unlike an empty box, which means ten. The location is
// still looked up, once for each run even though the address is the same.
TEST_F(SinglePing, ZeroOrANegativeCountAddsTheRowWithoutAnAttempt) {
  for (const Text attempts : {"0", "-3", "-"}) {
    SCOPED_TRACE(attempts);
    ASSERT_TRUE(startSinglePing(h, "10.0.0.1", attempts));
    ASSERT_TRUE(waitIdle(h));
    EXPECT_EQ(history(h)[0], (Cells{"10.0.0.1", kShenzhen, "", "", "", ""}));
  }
  EXPECT_EQ(h.ui().rowCount(app::kSinglePingList), 3);
  EXPECT_TRUE(h.ping.calls().empty());
  EXPECT_EQ(h.http.requests().size(), 3u);
}

// The name is resolved first: the row, the pings and the location request carry the address, while
// the edit box keeps what was typed.
TEST_F(SinglePing, AHostNameShowsItsFirstAddress) {
  h.resolver.set("srv.example.test", "10.0.0.9");
  knownAddress(h, "10.0.0.9");
  h.ping.setReply("10.0.0.9", 8);
  ASSERT_TRUE(startSinglePing(h, "srv.example.test", "2"));
  ASSERT_TRUE(waitIdle(h));
  EXPECT_EQ(history(h), (Rows{{"10.0.0.9", kShenzhen, "8", "0", "0%", "2"}}));
  EXPECT_EQ(h.ping.calls(), (std::vector<Text>{"10.0.0.9", "10.0.0.9"}));
  EXPECT_EQ(h.http.requests(), std::vector<Text>{"http://geo.test/10.0.0.9"});
  EXPECT_EQ(h.ui().caption(app::kSinglePingIpEdit), "srv.example.test");
}

// Both workers resolve the target; the run says so once.
TEST_F(SinglePing, ATargetWithoutAnAddressIsReportedOnceAndAddsNoRow) {
  ASSERT_TRUE(startSinglePing(h, "nowhere.test"));
  ASSERT_TRUE(waitIdle(h));
  ASSERT_EQ(h.ui().boxes().size(), 1u);
  EXPECT_EQ(h.ui().boxes()[0].text, "IP地址转换失败！");
  EXPECT_EQ(h.ui().boxes()[0].title, "信息：");
  EXPECT_FALSE(h.ui().boxes()[0].fromWindowThread);
  EXPECT_EQ(h.ui().rowCount(app::kSinglePingList), 0);
  EXPECT_TRUE(h.ping.calls().empty());
  EXPECT_TRUE(h.http.requests().empty());
  EXPECT_EQ(h.program.state.singlePingRunning, 0);

  // The next run of an answering target goes as usual.
  ASSERT_TRUE(startSinglePing(h, "10.0.0.1", "1"));
  ASSERT_TRUE(waitIdle(h));
  EXPECT_EQ(h.ui().rowCount(app::kSinglePingList), 1);
  EXPECT_EQ(h.ui().boxes().size(), 1u);
}

TEST_F(SinglePing, ALocationThatCannotBeReadShowsGetFailed) {
  struct Case {
    const char* name;
    Text reply;
    Text cell;
  };
  // A reply must hold four strings. The empty ones are dropped and the others joined with a blank;
  // when nothing remains, the cell reads as it does for a bad reply.
  const Case cases[] = {
      {"four strings", R"(["中国","广东","深圳","电信"])", "中国 广东 深圳 电信"},
      {"empty ones first", R"(["","","深圳","电信"])", "深圳 电信"},
      {"no reply", "", "获取失败"},
      {"three strings", R"(["中国","广东","深圳"])", "获取失败"},
      {"only empty strings", R"(["","","",""])", "获取失败"},
      {"an error page", "<html>502 Bad Gateway</html>", "获取失败"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    knownAddress(h, "10.0.0.2", c.reply);
    ASSERT_TRUE(startSinglePing(h, "10.0.0.2", "0"));
    ASSERT_TRUE(waitIdle(h));
    EXPECT_EQ(history(h)[0][1], c.cell);
  }
  EXPECT_TRUE(h.ui().boxes().empty());
}

TEST(SinglePingEndpoint, AnEndpointThatIsOffIsNeverAsked) {
  ProgramHarness h;
  h.writeConfig({{"公共地址库主机", ""}});
  h.start();
  h.resolver.set("10.0.0.1", "10.0.0.1");
  ASSERT_TRUE(startSinglePing(h, "10.0.0.1", "0"));
  ASSERT_TRUE(waitIdle(h));
  EXPECT_EQ(history(h), (Rows{{"10.0.0.1", "获取失败", "", "", "", ""}}));
  EXPECT_TRUE(h.http.requests().empty());
}

TEST_F(SinglePing, PingIsEnabledExactlyWhileTheTargetHasText) {
  auto& ui = h.ui();
  ASSERT_TRUE(ui.pickTab(app::kTabs, static_cast<int>(app::Page::Other)));
  EXPECT_FALSE(ui.isEnabled(app::kSinglePingButton));
  ASSERT_TRUE(ui.type(app::kSinglePingIpEdit, "10.0.0.1"));
  EXPECT_TRUE(ui.isEnabled(app::kSinglePingButton));

  // Emptied during a run: the run cannot be stopped from the button, and still ends.
  h.ping.hold();
  ASSERT_TRUE(ui.type(app::kSinglePingCountEdit, "2"));
  ASSERT_TRUE(ui.click(app::kSinglePingButton));
  ASSERT_TRUE(ui.type(app::kSinglePingIpEdit, ""));
  EXPECT_FALSE(ui.isEnabled(app::kSinglePingButton));
  EXPECT_FALSE(ui.click(app::kSinglePingButton));
  EXPECT_EQ(caption(), "停止");
  h.ping.release();
  ASSERT_TRUE(waitIdle(h));
  EXPECT_FALSE(ui.isEnabled(app::kSinglePingButton));
  // The last counter is the attempts: both were made although the target was emptied.
  EXPECT_EQ(counters(h, 0)[3], "2");
}

TEST_F(SinglePing, AClickOnAHistoryRowTakesItsAddressAsTheTarget) {
  knownAddress(h, "10.0.0.2");
  for (const Text target : {"10.0.0.1", "10.0.0.2"}) {
    ASSERT_TRUE(startSinglePing(h, target, "0"));
    ASSERT_TRUE(waitIdle(h));
  }
  auto& ui = h.ui();
  ASSERT_EQ(history(h)[1][0], "10.0.0.1");
  // Emptied first, so that the address can only come from the clicked row, the older run below the
  // newest.
  ASSERT_TRUE(ui.type(app::kSinglePingIpEdit, ""));
  ASSERT_TRUE(ui.clickRow(app::kSinglePingList, 1));
  EXPECT_EQ(ui.caption(app::kSinglePingIpEdit), "10.0.0.1");
  EXPECT_TRUE(ui.isEnabled(app::kSinglePingButton));

  ASSERT_TRUE(ui.type(app::kSinglePingIpEdit, "typed"));
  // Row -1 is no row, and such a click must leave the typed text alone.
  ASSERT_TRUE(ui.clickRow(app::kSinglePingList, -1));
  EXPECT_EQ(ui.caption(app::kSinglePingIpEdit), "typed");
}

TEST_F(SinglePing, TheHistoryKeepsTheNewestRunOnTopUntilItIsCleared) {
  knownAddress(h, "10.0.0.2");
  h.ping.setReply("10.0.0.1", 11);
  h.ping.setReply("10.0.0.2", 22);
  ASSERT_TRUE(startSinglePing(h, "10.0.0.1", "1"));
  ASSERT_TRUE(waitIdle(h));
  h.ping.hold();
  ASSERT_TRUE(startSinglePing(h, "10.0.0.2", "1"));
  EXPECT_FALSE(h.ui().click(app::kSinglePingClearButton));
  h.ping.release();
  ASSERT_TRUE(waitIdle(h));
  EXPECT_EQ(history(h), (Rows{{"10.0.0.2", kShenzhen, "22", "0", "0%", "1"},
                              {"10.0.0.1", kShenzhen, "11", "0", "0%", "1"}}));

  ASSERT_TRUE(h.ui().click(app::kSinglePingClearButton));
  EXPECT_EQ(h.ui().rowCount(app::kSinglePingList), 0);
}

TEST_F(SinglePing, TheFirstRunOnAMachineWithoutEchoesSaysWhy) {
  h.ping.setEchoesAllowed(false);
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(startSinglePing(h, "10.0.0.1", "1"));
    ASSERT_TRUE(waitIdle(h));
  }
  // Two runs give one box; the second run still goes through and counts its attempt as lost.
  ASSERT_EQ(h.ui().boxes().size(), 1u);
  EXPECT_EQ(h.ui().boxes()[0].text, app::kEchoesBlockedNotice);
  EXPECT_EQ(counters(h, 0), (Cells{"*", "1", "100%", "1"}));
}

TEST_F(SinglePing, AnEmptyTargetStartsNothing) {
  const int started = h.threads.started();
  // With an empty target the button is disabled, so the command is invoked directly to reach its
  // own check. Threads are compared with the count taken before, since starting the program may
  // have started some.
  h.ui().sync([&] { h.program.invoke("toggleSinglePing"); });
  EXPECT_EQ(caption(), "Ping");
  EXPECT_EQ(h.threads.started(), started);
}

TEST_F(SinglePing, ALoopThatCannotStartGivesTheControlsBack) {
  // Only the next thread start fails. The click itself still succeeds, the controls return as
  // after a finished run, and the later run's row is the only one, so the failed run leaves none.
  h.threads.failNextStarts(1);
  ASSERT_TRUE(startSinglePing(h, "10.0.0.1"));
  EXPECT_EQ(caption(), "Ping");
  EXPECT_TRUE(clearEnabled());
  EXPECT_EQ(h.program.state.singlePingRunning, 0);
  ASSERT_TRUE(startSinglePing(h, "10.0.0.1", "1"));
  ASSERT_TRUE(waitIdle(h));
  EXPECT_EQ(h.ui().rowCount(app::kSinglePingList), 1);
}

}  // namespace
}  // namespace korvane
