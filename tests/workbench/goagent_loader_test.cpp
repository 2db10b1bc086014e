/*
 * Checks how a proxy settings file becomes rows: the value of google_cn in section iplist is cut
 * at each "|", and a piece gives a row with its text and three pings of "0". Each test writes its
 * file, runs the page's loader on the window's thread and reads back the list and the count label.
 * A file without addresses, or no file at all, still ends as a finished load with the buttons
 * enabled, the path saved and no box.
 */
#include <gtest/gtest.h>

#include "tests/workbench/source_test_support.h"

namespace korvane {
namespace {

using testing::ProgramHarness;

TEST(GoAgentLoader, ReadsGoogleCnOfSectionIplist) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  const auto& page = testing::goAgentPage();
  const Text path = h.file("proxy.ini");
  h.writeFile(path, testing::testData("proxy.ini"));
  testing::loadOnWindowThread(h, page, path);
  // The row without an address counts toward the 4 as well.
  const testing::Rows expected = {
      {"203.208.46.131", "0", "0", "0"},
      {"203.208.46.132", "0", "0", "0"},
      {"", "0", "0", "0"},
      {"203.208.46.133", "0", "0", "0"},
  };
  EXPECT_EQ(testing::listRows(ui, page.list, 4), expected);
  EXPECT_EQ(ui.caption(page.countLabel), "共4个IP");
  EXPECT_TRUE(testing::pageButtonsEnabled(ui, page));
  EXPECT_EQ(h.config("Goagent文件名"), path);
  EXPECT_TRUE(ui.boxes().empty());
}

struct GoAgentCase {
  const char* name;
  std::optional<Bytes> file;  // nullopt: no file at the path
  std::vector<Text> addresses;
};

TEST(GoAgentLoader, SplitsTheValueAndReportsNothing) {
  // A separator at the end adds no row, while two in a row enclose an empty piece that does. An
  // empty value gives no rows, not one empty row.
  const std::vector<GoAgentCase> cases = {
      {"trailing separator", "[iplist]\r\ngoogle_cn=1.1.1.1|2.2.2.2|\r\n", {"1.1.1.1", "2.2.2.2"}},
      {"empty piece", "[iplist]\r\ngoogle_cn=1.1.1.1||2.2.2.2\r\n", {"1.1.1.1", "", "2.2.2.2"}},
      {"pieces are not trimmed or checked", "[iplist]\r\ngoogle_cn=a b| x |1.1.1.1\r\n", {"a b", " x ", "1.1.1.1"}},
      {"no section iplist", "[gae]\r\ngoogle_cn=1.1.1.1\r\n", {}},
      {"no key google_cn", "[iplist]\r\ngoogle_hk=1.1.1.1\r\n", {}},
      {"empty value", "[iplist]\r\ngoogle_cn=\r\n", {}},
      {"empty file", "", {}},
      {"missing file", std::nullopt, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    h.start();
    auto& ui = h.ui();
    const auto& page = testing::goAgentPage();
    const Text path = h.file("proxy.ini");
    if (c.file) h.writeFile(path, *c.file);
    testing::loadOnWindowThread(h, page, path);
    std::vector<Text> addresses;
    for (const auto& row : testing::listRows(ui, page.list, 1)) addresses.push_back(row[0]);
    EXPECT_EQ(addresses, c.addresses);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(ui.caption(page.countLabel), "共" + std::to_string(c.addresses.size()) + "个IP");
    EXPECT_TRUE(testing::pageButtonsEnabled(ui, page));
    EXPECT_EQ(h.config("Goagent文件名"), path);
  }
}

// A value far beyond the settings' 10,239-byte cut loads whole: a cut would end the list
// with a shortened address that looks real.
TEST(GoAgentLoader, TheWholeValueCountsHoweverLong) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  const auto& page = testing::goAgentPage();
  std::vector<Text> addresses;
  Text value;
  // Entry 300 is 10.0.1.44. The addresses are all different, so a dropped or swapped piece shows
  // at its index.
  for (int i = 0; i < 5000; ++i) {
    addresses.push_back("10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256));
    value += (i ? "|" : "") + addresses.back();
  }
  // Guards the test itself: the value must be longer than 51,195 bytes, five times the cut, or a
  // shortened load might go unnoticed.
  ASSERT_GT(value.size(), 10239u * 5);
  const Text path = h.file("proxy.ini");
  h.writeFile(path, "[iplist]\r\ngoogle_cn=" + value + "\r\n");
  testing::loadOnWindowThread(h, page, path);
  const auto rows = testing::listRows(ui, page.list, 1);
  ASSERT_EQ(rows.size(), 5000u);
  for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i][0], addresses[i]) << i;
  EXPECT_EQ(ui.caption(page.countLabel), "共5000个IP");
}

TEST(GoAgentLoader, AReloadReplacesTheRows) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  const auto& page = testing::goAgentPage();
  const Text path = h.file("proxy.ini");
  h.writeFile(path, "[iplist]\r\ngoogle_cn=1.1.1.1|2.2.2.2|3.3.3.3\r\n");
  testing::loadOnWindowThread(h, page, path);
  // Stands for a finished ping in the first row; the reload must bring "0" back rather than keep a
  // result of the old address.
  ui.sync([&] { ui.setCell(page.list, 0, 1, "31ms"); });
  h.writeFile(path, "[iplist]\r\ngoogle_cn=4.4.4.4\r\n");
  testing::loadOnWindowThread(h, page, path);
  EXPECT_EQ(testing::listRows(ui, page.list, 4), (testing::Rows{{"4.4.4.4", "0", "0", "0"}}));
  EXPECT_EQ(ui.caption(page.countLabel), "共1个IP");
}

}  // namespace
}  // namespace korvane
