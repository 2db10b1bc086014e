/*
 * Clicks list headers in a running test program and checks the resulting row order, the selected
 * row and the one direction flag in program.state.sortDescending. Most cases first build a page
 * through pingedPage, because a click does not sort a list until a ping of it has finished. They
 * then press a header through clickHeader and read the cells back with column. In a fresh program
 * the first click that takes effect sorts from the largest key down and sets the flag to 1, and
 * the next one flips it, whichever list it lands on. The last two tests skip the header and call
 * the comparison and the sort directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/unit_names.h"
#include "tests/workbench/list_fixture.h"
#include "tests/workbench/source_test_support.h"
#include "workbench/list_sort.h"

namespace korvane {
namespace {

using testing::fillPage;
using testing::ProgramHarness;
using testing::sourcePage;
using testing::waitRestored;

// Reply times of the scripted echoes; an address missing here never answers ("*").
void scriptReplies(ProgramHarness& h) {
  h.ping.setReply("10.0.0.1", 12);
  h.ping.setReply("10.0.0.3", 300);
  h.ping.setReply("10.0.0.4", 7);
  h.ping.setReply("10.0.0.6", 0);
}

// The page after a finished whole-list ping of `addresses`, on its own page.
void pingedPage(ProgramHarness& h, const app::SourcePage& page, const std::vector<Text>& addresses) {
  // The function returns void because the fatal assertions below need that. A failure leaves only
  // this helper, and the calling test goes on.
  fillPage(h, page, addresses);
  ASSERT_TRUE(testing::pressPing(h, page));
  ASSERT_TRUE(waitRestored(h, page));
}

// The page's tab is brought up first, and the header is not clicked if that fails. True means only
// that the click was delivered: a click that the program ignores returns true as well.
bool clickHeader(ProgramHarness& h, const app::SourcePage& page, int column) {
  return h.ui().pickTab(app::kTabs, page.tabIndex()) && h.ui().clickHeader(page.list, column);
}

// Asks for c + 1 columns because each returned row is then indexed with c; column 2, for example,
// needs rows of three cells.
std::vector<Text> column(ProgramHarness& h, const app::SourcePage& page, int c) {
  std::vector<Text> cells;
  for (const auto& row : testing::listRows(h.ui(), page.list, c + 1)) cells.push_back(row[c]);
  return cells;
}

// GoogleTest wants parameter names that are unique and made of letters, digits and underscores, so
// the custom page gets a fixed word in place of its key.
std::string pageName(const ::testing::TestParamInfo<int>& info) {
  return sourcePage(info.param).isCustom() ? std::string("custom") : sourcePage(info.param).key;
}

// The parameter is the page number that sourcePage takes. Each test starts its own program, so the
// shared direction begins at 0 and no click carries over from another test.
class ListSort : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    h.start();
    scriptReplies(h);
  }
  const app::SourcePage& page() const { return sourcePage(GetParam()); }

  ProgramHarness h;
};

INSTANTIATE_TEST_SUITE_P(EveryPage, ListSort, ::testing::Values(1, 2, 3, 4), pageName);

// The keys are 12, 0, 300, 7 and 0, since "*" has no leading number. Descending order therefore
// takes the original rows 2, 0, 3, 1, 4, and the marks must arrive in that same order.
TEST_P(ListSort, FirstClickPutsTheLongestFirstAndNoReplyLastTheSecondTurnsItRound) {
  pingedPage(h, page(), {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.5"});
  // Each row carries its own mark in another column, so that a row that came apart shows.
  auto& ui = h.ui();
  // The marks go into a ping column, so they have to be written after the ping has finished, or
  // the run would overwrite them.
  const int mark = page().pingColumns[2];
  ui.sync([&] {
    for (int row = 0; row < 5; ++row) ui.setCell(page().list, row, mark, "r" + std::to_string(row));
    ui.setCurrentRow(page().list, 1);  // 10.0.0.2
  });
  const int ping = page().pingColumns[0];

  ASSERT_TRUE(clickHeader(h, page(), ping));
  EXPECT_EQ(column(h, page(), 0),
            (std::vector<Text>{"10.0.0.3", "10.0.0.1", "10.0.0.4", "10.0.0.2", "10.0.0.5"}));
  EXPECT_EQ(column(h, page(), ping), (std::vector<Text>{"300ms", "12ms", "7ms", "*", "*"}));
  EXPECT_EQ(column(h, page(), mark), (std::vector<Text>{"r2", "r0", "r3", "r1", "r4"}));
  EXPECT_EQ(ui.currentRow(page().list), 3);
  EXPECT_EQ(h.program.state.sortDescending, 1);

  // This sort starts from the order the first click left, r2 r0 r3 r1 r4, not from the order of
  // loading.
  ASSERT_TRUE(clickHeader(h, page(), ping));
  // The two "*" rows are equal and keep the order that they had.
  EXPECT_EQ(column(h, page(), 0),
            (std::vector<Text>{"10.0.0.2", "10.0.0.5", "10.0.0.4", "10.0.0.1", "10.0.0.3"}));
  EXPECT_EQ(column(h, page(), mark), (std::vector<Text>{"r1", "r4", "r3", "r0", "r2"}));
  EXPECT_EQ(ui.currentRow(page().list), 0);
  EXPECT_EQ(h.program.state.sortDescending, 0);
}

TEST_P(ListSort, AClickDuringAPingDoesNothingAndKeepsTheDirection) {
  // Before the first ping a click neither sorts nor flips.
  fillPage(h, page(), {"1.0.0.1", "3.0.0.1", "2.0.0.1"});
  ASSERT_TRUE(clickHeader(h, page(), 0));
  EXPECT_EQ(column(h, page(), 0), (std::vector<Text>{"1.0.0.1", "3.0.0.1", "2.0.0.1"}));
  EXPECT_EQ(h.program.state.sortDescending, 0);

  ASSERT_TRUE(testing::pressPing(h, page()));
  ASSERT_TRUE(waitRestored(h, page()));
  // With the echoes held back the second run cannot end, so the clicks that follow surely fall
  // inside it.
  h.ping.hold();
  ASSERT_TRUE(testing::pressPing(h, page()));
  // An odd number of clicks matters: had they counted, the flag would go 1, 0, 1 and be caught
  // below, while two clicks would cancel out.
  ASSERT_TRUE(clickHeader(h, page(), 0));
  ASSERT_TRUE(clickHeader(h, page(), 0));
  ASSERT_TRUE(clickHeader(h, page(), 0));
  EXPECT_EQ(column(h, page(), 0), (std::vector<Text>{"1.0.0.1", "3.0.0.1", "2.0.0.1"}));
  EXPECT_EQ(h.program.state.sortDescending, 0);

  // Stopped, the run holds the list until its last worker has ended.
  ASSERT_TRUE(testing::pressPing(h, page()));
  ASSERT_TRUE(clickHeader(h, page(), 0));
  EXPECT_EQ(h.program.state.sortDescending, 0);
  h.ping.release();
  ASSERT_TRUE(waitRestored(h, page()));
  // The first click that counts sorts descending, which shows that none of the five ignored ones
  // moved the direction.
  ASSERT_TRUE(clickHeader(h, page(), 0));
  EXPECT_EQ(column(h, page(), 0), (std::vector<Text>{"3.0.0.1", "2.0.0.1", "1.0.0.1"}));
}

TEST_P(ListSort, AClosedListStillSortsAndFlipsTheDirection) {
  // The finished ping is what lets the list be sorted, and closing the page does not take that
  // away.
  pingedPage(h, page(), {"10.0.0.1", "10.0.0.3"});
  ASSERT_TRUE(clickHeader(h, page(), 0));
  ASSERT_EQ(h.program.state.sortDescending, 1);
  ASSERT_TRUE(h.ui().click(page().closeButton));
  ASSERT_EQ(h.ui().rowCount(page().list), 0);

  // There are no rows to move, yet the click counts: the flag goes from 1 back to 0 and no message
  // box appears.
  ASSERT_TRUE(clickHeader(h, page(), page().pingColumns[0]));
  EXPECT_EQ(h.program.state.sortDescending, 0);
  EXPECT_EQ(h.ui().rowCount(page().list), 0);
  EXPECT_TRUE(h.ui().boxes().empty());
}

// Three lists are clicked once each and the flag goes 1, 0, 1. With a direction per list, the
// hosts page would show 300ms first instead of 7ms.
TEST(ListSortDirection, IsSharedByAllFourLists) {
  ProgramHarness h;
  h.start();
  scriptReplies(h);
  const auto& ss = testing::ssPage();
  const auto& hosts = testing::hostsPage();
  const auto& goAgent = testing::goAgentPage();
  pingedPage(h, ss, {"10.0.0.1", "10.0.0.3", "10.0.0.4"});
  pingedPage(h, hosts, {"10.0.0.1", "10.0.0.3", "10.0.0.4"});
  pingedPage(h, goAgent, {"10.0.0.1", "10.0.0.3", "10.0.0.4"});

  ASSERT_TRUE(clickHeader(h, ss, 2));
  EXPECT_EQ(column(h, ss, 2), (std::vector<Text>{"300ms", "12ms", "7ms"}));
  ASSERT_TRUE(clickHeader(h, hosts, 2));
  EXPECT_EQ(column(h, hosts, 2), (std::vector<Text>{"7ms", "12ms", "300ms"}));
  ASSERT_TRUE(clickHeader(h, goAgent, 1));
  EXPECT_EQ(column(h, goAgent, 1), (std::vector<Text>{"300ms", "12ms", "7ms"}));
}

// The key is the text-to-integer reading: full-width digits and the ideographic space
// count, a sign counts, and a text without a leading number is 0.
TEST(ListSortKeys, ReadTheLeadingNumberOfAnyColumn) {
  ProgramHarness h;
  h.start();
  const auto& ss = testing::ssPage();
  pingedPage(h, ss, {"9.1.1.1", "10.2.2.2", "10.1.1.1", "100.0.0.1", "", "1.1.1.1", "0.1.1.1"});
  auto& ui = h.ui();
  // As keys these read 12, 0, 30, 5, -3, 0 and 0.
  const std::vector<Text> remarks{"12备注", "备注", "３０ms", "　５", "-3x", "", "0ms"};
  ui.sync([&] {
    for (int row = 0; row < 7; ++row) ui.setCell(ss.list, row, 1, remarks[row]);
  });

  // Addresses by their first number only: 10.2.2.2 and 10.1.1.1 are equal and keep their
  // order, and so do "" and 0.1.1.1.
  ASSERT_TRUE(clickHeader(h, ss, 0));
  EXPECT_EQ(column(h, ss, 0), (std::vector<Text>{"100.0.0.1", "10.2.2.2", "10.1.1.1", "9.1.1.1",
                                                  "1.1.1.1", "", "0.1.1.1"}));
  // The second click sorts ascending. The three zero keys keep the order that the address sort
  // gave their rows, which is why "备注" precedes the empty text and "0ms".
  ASSERT_TRUE(clickHeader(h, ss, 1));
  EXPECT_EQ(column(h, ss, 1), (std::vector<Text>{"-3x", "备注", "", "0ms", "　５", "12备注", "３０ms"}));
}

// Keys are looked up by index, and only the sign of the result is checked. The first cases compare
// the two extremes, whose difference does not fit in 32 bits, so subtracting the keys would give a
// wrong sign.
TEST(CompareByLeadingNumber, GivesTheSignOfTheOrderOverTheWholeRange) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::vector<std::int32_t> keys{kMax, kMin, 5, 5, -1};
  struct Case {
    std::uint32_t first;
    std::uint32_t second;
    std::int32_t descending;
    int sign;
  };
  // Each row holds first, second, descending and the expected sign. A descending value other than
  // 0 reverses the order, 7 as well as 1. In the last row index 9 reads as 0, which is below 5,
  // and descending turns that -1 into 1.
  const Case cases[] = {
      {0, 1, 0, 1},  {1, 0, 0, -1}, {0, 1, 1, -1}, {1, 0, 7, 1},  {2, 3, 0, 0},
      {2, 3, 1, 0},  {4, 2, 0, -1}, {4, 2, 1, 1},
      // An item value that names no key reads as 0.
      {9, 4, 0, 1},  {9, 2, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second) + " " + std::to_string(c.descending));
    const std::int32_t r = workbench::compareByLeadingNumber(keys, c.first, c.second, c.descending);
    EXPECT_EQ((r > 0) - (r < 0), c.sign);
  }
}

TEST(SortListByColumn, AnIdThatNamesNoListSortsNothing) {
  ProgramHarness h;
  h.start();
  // The rows stand in ascending order, so a first sort, which would be descending, would swap them
  // on whichever list it hit.
  for (const auto& page : app::sourcePages()) fillPage(h, page, {"1.0.0.1", "3.0.0.1"});
  h.ui().sync([&] {
    for (const auto id : {app::ListId::None, static_cast<app::ListId>(5), static_cast<app::ListId>(-1)})
      workbench::sortListByColumn(h.program, 0, id);
  });
  for (const auto& page : app::sourcePages())
    EXPECT_EQ(column(h, page, 0), (std::vector<Text>{"1.0.0.1", "3.0.0.1"})) << static_cast<int>(page.listId);
}

}  // namespace
}  // namespace korvane
