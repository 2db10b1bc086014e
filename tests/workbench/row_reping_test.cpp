/*
 * Checks the re-ping of a single row: three echoes go to its address one after another, and each
 * result lands in the next ping column while the page is disabled. h.ping.hold keeps echoes
 * pending, releaseCall lets one through by its index in the order of calls, and release frees the
 * rest. Waiting for a given number of calls and held echoes before each step fixes the
 * interleaving of worker threads. A re-ping and a whole-list run can overlap on one page, and the
 * tests pin down which controls and flags each may give back when it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/workbench/list_fixture.h"
#include "app/echo_notice.h"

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

// As the list menu's "Ping" does once the menu was opened on `row` of the page's list
// (-1: its empty area).
void repingRow(ProgramHarness& h, const app::SourcePage& page, int row) {
  // The handler takes no arguments: it finds its row through the list's current row and its page
  // through popupListId. Both are set in the same sync as the call, so no other window work can
  // come between them.
  h.ui().sync([&] {
    h.ui().setCurrentRow(page.list, row);
    h.program.state.popupListId = page.listId;
    h.program.invoke("repingSelectedRow");
  });
}

// Not the opposite of pageEnabled: when only some of the four controls are enabled, both answer
// false. That mixed state occurs when a re-ping ends during a whole-list run.
bool pageDisabled(ProgramHarness& h, const app::SourcePage& page) {
  return !h.ui().isEnabled(page.list) && !h.ui().isEnabled(page.reloadButton) &&
         !h.ui().isEnabled(page.pingButton) && !h.ui().isEnabled(page.closeButton);
}

bool pageEnabled(ProgramHarness& h, const app::SourcePage& page) {
  return h.ui().isEnabled(page.list) && h.ui().isEnabled(page.reloadButton) &&
         h.ui().isEnabled(page.pingButton) && h.ui().isEnabled(page.closeButton);
}

// The flags are awaited together with the controls, so a caller may start the next re-ping or read
// finished without racing the end of this one.
bool waitGivenBack(ProgramHarness& h, const app::SourcePage& page) {
  return h.ui().waitUntil([&] {
    return pageEnabled(h, page) && listFlags(h, page).finished == 1 && listFlags(h, page).rowReping == 0;
  });
}

// Runs each test once per page; the parameter is the number that sourcePage takes.
class RowReping : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    h.start();
    // The last part of the address equals its reply time, so a cell tells which row was pinged. A
    // reply of 0 must show as 0ms, distinct from the plain 0 of a cell without a result.
    h.ping.setReply("10.3.0.31", 31);
    h.ping.setReply("10.3.0.0", 0);
  }
  const app::SourcePage& page() const { return sourcePage(GetParam()); }

  ProgramHarness h;
};

// GoogleTest allows only ASCII letters, digits and underscores in these names, so the Chinese key
// needs a replacement.
INSTANTIATE_TEST_SUITE_P(EveryPage, RowReping, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return sourcePage(info.param).key == "自定义"
                                                           ? std::string("custom")
                                                           : sourcePage(info.param).key; });

TEST_P(RowReping, TheRowFillsOneCellAfterAnother) {
  struct Case {
    Text address;
    // filled[k] is the row after k + 1 echoes; cells not yet reached still show 0.
    Cells filled[3];
  };
  const Case cases[] = {
      {"10.3.0.31", {{"31ms", "0", "0"}, {"31ms", "31ms", "0"}, {"31ms", "31ms", "31ms"}}},
      {"10.3.0.0", {{"0ms", "0", "0"}, {"0ms", "0ms", "0"}, {"0ms", "0ms", "0ms"}}},
      {"10.3.9.9", {{"*", "0", "0"}, {"*", "*", "0"}, {"*", "*", "*"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // The pinged row sits between two others, so a write to the row above or below would be
    // noticed.
    fillPage(h, page(), {"10.3.0.31", c.address, "10.3.0.0"}, "second");
    // Old results in every row show two things: the pinged row is reset to 0 before its first
    // reply, and its neighbours keep what they had.
    for (int row = 0; row < 3; ++row) setPingCells(h, page(), row, {"5ms", "*", "6ms"});
    // The harness is shared by the three cases and its call log keeps growing. With three echoes a
    // case, base is 0, then 3, then 6, and call indexes are counted from there.
    const std::size_t base = h.ping.calls().size();
    h.ping.hold();

    repingRow(h, page(), 1);
    EXPECT_TRUE(pageDisabled(h, page()));
    EXPECT_TRUE(h.ui().isEnabled(page().openButton));
    EXPECT_TRUE(h.ui().isEnabled(page().openFolderButton));
    EXPECT_EQ(listFlags(h, page()).finished, 0);
    ASSERT_TRUE(waitForHeldPings(h, base + 1, 1));
    EXPECT_EQ(pingCells(h, page(), 1), (Cells{"0", "0", "0"}));
    for (std::size_t k = 0; k < 3; ++k) {
      h.ping.releaseCall(base + k);
      ASSERT_TRUE(h.ui().waitUntil([&] { return pingCells(h, page(), 1) == c.filled[k]; }));
    }
    h.ping.release();
    ASSERT_TRUE(waitGivenBack(h, page()));

    const auto calls = h.ping.calls();
    // Exactly three echoes were sent, all to this row's address.
    EXPECT_EQ(std::vector<Text>(calls.begin() + base, calls.end()), std::vector<Text>(3, c.address));
    EXPECT_EQ(h.ui().cell(page().list, 1, 0), c.address);
    // Where the ping columns already start at column 1, there is no second text column to compare.
    if (page().pingColumns[0] != 1) {
      EXPECT_EQ(h.ui().cell(page().list, 1, 1), "second");
    }
    for (const int other : {0, 2}) EXPECT_EQ(pingCells(h, page(), other), (Cells{"5ms", "*", "6ms"}));
    for (const auto& p : app::sourcePages()) {
      if (p.listId != page().listId) {
        EXPECT_EQ(listFlags(h, p).finished, 0) << p.key;
      }
    }
  }
}

// The limit is inclusive: a reply after 2000 ms counts, one after 2001 ms becomes *.
TEST_P(RowReping, EchoesWaitTwoSecondsForTheirReply) {
  h.ping.setReply("10.3.0.100", 2000);
  h.ping.setReply("10.3.0.101", 2001);
  fillPage(h, page(), {"10.3.0.100", "10.3.0.101"});
  for (const int row : {0, 1}) {
    repingRow(h, page(), row);
    ASSERT_TRUE(waitGivenBack(h, page()));
  }
  EXPECT_EQ(pingCells(h, page(), 0), (Cells{"2000ms", "2000ms", "2000ms"}));
  EXPECT_EQ(pingCells(h, page(), 1), (Cells{"*", "*", "*"}));
}

TEST_P(RowReping, WithoutACurrentRowNothingIsWrittenAndThePageComesBack) {
  fillPage(h, page(), {"10.3.0.31"});
  // Even with no row to ping, the closing step has to run; otherwise the page would stay disabled
  // with finished at 0.
  repingRow(h, page(), -1);
  ASSERT_TRUE(waitGivenBack(h, page()));
  EXPECT_TRUE(h.ping.calls().empty());
  EXPECT_EQ(pingCells(h, page(), 0), (Cells{"0", "0", "0"}));
}

TEST_P(RowReping, AWorkerThatFailsToStartGivesThePageBackAtOnce) {
  fillPage(h, page(), {"10.3.0.31"});
  h.threads.failNextStarts(1);
  repingRow(h, page(), 0);
  // Checked without waiting: no worker exists to restore the page later, so the handler itself
  // must have done it before repingRow returned.
  EXPECT_TRUE(pageEnabled(h, page()));
  EXPECT_EQ(listFlags(h, page()).rowReping, 0);
  EXPECT_EQ(listFlags(h, page()).finished, 1);
  EXPECT_TRUE(h.ping.calls().empty());
}

// The whole-list run keeps 重载, 关闭 and the finished flag until its last worker ends,
// even when a row re-ping of the page ends first.
TEST_P(RowReping, ARowRepingDuringAWholeListRunLeavesTheRunItsPage) {
  fillPage(h, page(), {"10.3.0.0", "10.3.0.31"});
  h.ping.hold();
  ASSERT_TRUE(pressPing(h, page()));
  // Each of the three column workers is now held on row 0, which takes calls 0 to 2. The re-ping's
  // echoes are therefore calls 3 to 5, and the held count returns to 4 before each release.
  ASSERT_TRUE(waitForHeldPings(h, 3, 3));

  repingRow(h, page(), 1);
  EXPECT_TRUE(pageDisabled(h, page()));
  for (std::size_t call = 3; call < 6; ++call) {
    ASSERT_TRUE(waitForHeldPings(h, call + 1, 4));
    h.ping.releaseCall(call);
  }
  ASSERT_TRUE(h.ui().waitUntil([&] { return h.ui().isEnabled(page().list); }));
  EXPECT_EQ(pingCells(h, page(), 1), (Cells{"31ms", "31ms", "31ms"}));
  EXPECT_EQ(listFlags(h, page()).rowReping, 0);
  // Ending the re-ping gives back the list and the stop button, so the user can still stop the
  // run. Reload and close would disturb workers that are still alive, so they stay disabled.
  EXPECT_TRUE(h.ui().isEnabled(page().pingButton));
  EXPECT_EQ(h.ui().caption(page().pingButton), "停止");
  EXPECT_FALSE(h.ui().isEnabled(page().reloadButton));
  EXPECT_FALSE(h.ui().isEnabled(page().closeButton));
  EXPECT_EQ(listFlags(h, page()).finished, 0);
  EXPECT_EQ(liveMarkers(h, page()), 3);

  h.ping.release();
  ASSERT_TRUE(waitRestored(h, page()));
  EXPECT_TRUE(pageEnabled(h, page()));
  EXPECT_EQ(pingCells(h, page(), 0), (Cells{"0ms", "0ms", "0ms"}));
}

TEST_P(RowReping, AWholeListRunThatEndsDuringARowRepingLeavesThePageToIt) {
  fillPage(h, page(), {"10.3.0.31"});
  h.ping.hold();
  ASSERT_TRUE(pressPing(h, page()));
  ASSERT_TRUE(waitForHeldPings(h, 3, 3));
  repingRow(h, page(), 0);
  ASSERT_TRUE(waitForHeldPings(h, 4, 4));

  // Calls 0 to 2 belong to the run and call 3 to the re-ping, so these releases end the run alone.
  for (std::size_t call = 0; call < 3; ++call) h.ping.releaseCall(call);
  ASSERT_TRUE(h.ui().waitUntil([&] { return liveMarkers(h, page()) == 0; }));
  // An empty sync passes through the window thread, so window work queued by the ending workers is
  // done before the checks.
  h.ui().sync([] {});
  EXPECT_EQ(h.ui().caption(page().pingButton), "Ping");
  EXPECT_TRUE(pageDisabled(h, page()));
  EXPECT_EQ(listFlags(h, page()).finished, 0);

  h.ping.release();
  ASSERT_TRUE(waitGivenBack(h, page()));
  EXPECT_EQ(h.ui().caption(page().pingButton), "Ping");
  EXPECT_EQ(pingCells(h, page(), 0), (Cells{"31ms", "31ms", "31ms"}));
}

TEST(RowRepingPages, RepingsOnTwoPagesRunSideBySide) {
  ProgramHarness h;
  h.start();
  const auto& goagent = sourcePage(3);
  const auto& custom = sourcePage(4);
  h.ping.setReply("10.4.0.3", 3);
  h.ping.setReply("10.4.0.4", 4);
  fillPage(h, goagent, {"10.4.0.3"});
  fillPage(h, custom, {"10.4.0.4"});
  h.ping.hold();
  repingRow(h, goagent, 0);
  repingRow(h, custom, 0);
  ASSERT_TRUE(waitForHeldPings(h, 2, 2));

  // Let the GoAgent row through to its end while the custom row stays held.
  for (int echo = 0; echo < 3; ++echo) {
    const auto calls = h.ping.calls();
    h.ping.releaseCall(std::find(calls.rbegin(), calls.rend(), "10.4.0.3").base() - calls.begin() - 1);
    if (echo < 2) {
      // After the first release the log holds 3 calls, after the second 4, with 2 held each time:
      // the next GoAgent echo and the waiting custom one. The third release is followed by no
      // further echo.
      ASSERT_TRUE(waitForHeldPings(h, 3 + echo, 2));
    }
  }
  ASSERT_TRUE(waitGivenBack(h, goagent));
  EXPECT_TRUE(pageDisabled(h, custom));
  EXPECT_EQ(listFlags(h, custom).finished, 0);
  EXPECT_EQ(pingCells(h, goagent, 0), (Cells{"3ms", "3ms", "3ms"}));

  h.ping.release();
  ASSERT_TRUE(waitGivenBack(h, custom));
  EXPECT_EQ(pingCells(h, custom, 0), (Cells{"4ms", "4ms", "4ms"}));
}

TEST(RowRepingNotice, TheNoticeComesOnceForRepingsAndRunsTogether) {
  ProgramHarness h;
  h.start();
  // Two re-pings and a whole-list run all meet the block, yet one box is expected, so both kinds
  // of ping must share the memory of having shown it. A blocked echo leaves * like a missing
  // reply.
  h.ping.setEchoesAllowed(false);
  const auto& hosts = sourcePage(2);
  fillPage(h, hosts, {"127.0.0.1", "127.0.0.2"});
  repingRow(h, hosts, 0);
  ASSERT_TRUE(waitGivenBack(h, hosts));
  repingRow(h, hosts, 1);
  ASSERT_TRUE(waitGivenBack(h, hosts));
  ASSERT_TRUE(pressPing(h, hosts));
  ASSERT_TRUE(waitRestored(h, hosts));

  const auto boxes = h.ui().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, app::kEchoesBlockedNotice);
  EXPECT_EQ(boxes[0].title, "信息：");
  EXPECT_EQ(pingCells(h, hosts, 1), (Cells{"*", "*", "*"}));
}

}  // namespace
}  // namespace korvane
