/*
 * Checks the rules for hosts text directly on parseHostsText, and then the loader that shows the
 * parsed entries on the hosts page with three pings of "0" each. The loader tests write a file,
 * load it on the window's thread and read back the rows, count label, buttons and saved path. A
 * failed read is reported in a box, yet the page still ends as loaded, with an empty list.
 */
#include <gtest/gtest.h>

#include "tests/workbench/source_test_support.h"
#include "workbench/hosts_loader.h"

namespace korvane {
namespace {

using namespace std::string_literals;
using testing::ProgramHarness;
using workbench::HostsEntry;
using workbench::parseHostsText;

struct HostsCase {
  const char* name;
  Text text;
  std::vector<HostsEntry> rows;
};

TEST(HostsRules, BlanksCommentsAndFields) {
  const std::vector<HostsCase> cases = {
      {"address and name", "127.0.0.1 localhost", {{"127.0.0.1", "localhost"}}},
      {"a tab is no separator", "127.0.0.1\tlocalhost", {}},
      {"two blanks", "1.2.3.4  example", {{"1.2.3.4", "example"}}},
      {"more fields: the first name counts", "1.2.3.4 a b", {{"1.2.3.4", "a"}}},
      {"one trailing blank is one field", "1.2.3.4 ", {}},
      {"two trailing blanks give an empty name", "1.2.3.4  ", {{"1.2.3.4", ""}}},
      {"three trailing blanks give no name", "1.2.3.4   ", {}},
      {"comment", "# 1.2.3.4 commented", {}},
      {"a blank before # is no comment", " #x", {{"", "#x"}}},
      {"leading blank, empty address", " 1.2.3.4 name", {{"", "1.2.3.4"}}},
      {"empty lines are skipped", "\r\n\r\n1.1.1.1 a\r\n\r\n", {{"1.1.1.1", "a"}}},
      {"LF alone keeps one line", "1.1.1.1 a\n2.2.2.2 b", {{"1.1.1.1", "a\n2.2.2.2"}}},
      {"a lone field", "localhost", {}},
      {"a trailing comment is a field", "1.1.1.1 host # note", {{"1.1.1.1", "host"}}},
      {"order is kept", "2.2.2.2 b\r\n1.1.1.1 a", {{"2.2.2.2", "b"}, {"1.1.1.1", "a"}}},
      {"two-byte names", "10.0.0.1 测试", {{"10.0.0.1", "测试"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parseHostsText(c.text), c.rows);
  }
}

TEST(HostsLoader, LoadsAWindowsHostsFileAndEndsWithTheTail) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  const Text path = h.file("hosts");
  h.writeFile(path, testing::testData("etc/hosts"));
  const auto& page = testing::hostsPage();
  testing::loadOnWindowThread(h, page, path);

  const testing::Rows expected = {
      {"127.0.0.1", "localhost", "0", "0", "0"},
      {"::1", "localhost", "0", "0", "0"},
      {"1.2.3.4", "two-blanks", "0", "0", "0"},
      {"1.2.3.4", "a", "0", "0", "0"},
      {"1.2.3.4", "", "0", "0", "0"},
      {"", "#not-a-comment", "0", "0", "0"},
      {"203.0.113.5", "www.example.com", "0", "0", "0"},
      {"198.51.100.9", "测试.example", "0", "0", "0"},
  };
  EXPECT_EQ(testing::listRows(ui, page.list, 5), expected);
  // After a load the last of the eight rows, counted from 0, is the current one.
  EXPECT_EQ(ui.currentRow(page.list), 7);
  EXPECT_EQ(ui.caption(page.countLabel), "共8个IP");
  EXPECT_TRUE(testing::pageButtonsEnabled(ui, page));
  EXPECT_EQ(h.config("Host文件名"), path);
  EXPECT_TRUE(ui.boxes().empty());
}

struct FailedReadCase {
  const char* name;
  std::optional<Bytes> content;  // nullopt: no file
};

TEST(HostsLoader, AnUnreadableOrEmptyFileIsReportedAndThePageStillEndsLoaded) {
  // The NUL is a literal of its own because "\0127" would be read as the octal escape \012 and a
  // 7. Text that ends at its first byte is empty, so this case ends like the empty file.
  const std::vector<FailedReadCase> cases = {
      {"missing file", std::nullopt},
      {"empty file", Bytes()},
      {"starts with a NUL byte", "\0"s + "127.0.0.1 x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    h.start();
    auto& ui = h.ui();
    const auto& page = testing::hostsPage();
    const Text path = h.file("hosts");
    if (c.content) h.writeFile(path, *c.content);
    // Leftovers of an earlier load. Unlike on the custom page, a failed read also sets the count
    // to 0, enables the buttons and saves the path.
    ui.sync([&] {
      ui.appendRow(page.list);
      ui.setCaption(page.countLabel, "共1个IP");
    });
    testing::loadOnWindowThread(h, page, path);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "读入文件失败！");
    EXPECT_EQ(ui.boxes()[0].title, "信息：");
    EXPECT_EQ(ui.boxes()[0].buttons, platform::Buttons::Ok);
    EXPECT_EQ(ui.rowCount(page.list), 0);
    EXPECT_EQ(ui.caption(page.countLabel), "共0个IP");
    EXPECT_TRUE(testing::pageButtonsEnabled(ui, page));
    EXPECT_EQ(h.config("Host文件名"), path);
  }
}

TEST(HostsLoader, TextEndsAtTheFirstNulByte) {
  ProgramHarness h;
  h.start();
  const auto& page = testing::hostsPage();
  const Text path = h.file("hosts");
  // The s suffix keeps the bytes behind the NUL in the literal. The second line is cut before its
  // CR LF and still gives a row.
  h.writeFile(path, "1.1.1.1 a\r\n2.2.2.2 b\0\r\n3.3.3.3 c\r\n"s);
  testing::loadOnWindowThread(h, page, path);
  EXPECT_EQ(testing::listRows(h.ui(), page.list, 2), (testing::Rows{{"1.1.1.1", "a"}, {"2.2.2.2", "b"}}));
}

}  // namespace
}  // namespace korvane
