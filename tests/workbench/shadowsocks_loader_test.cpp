/*
 * Checks how the configs array of a JSON file becomes list rows of server and remarks. A test
 * writes the file, then either sets the path label and runs the loader on the window's thread, or
 * stores the path in the config and lets start-up load it on a worker. Whatever the file holds,
 * the load must finish by setting the count, enabling the buttons and storing the path.
 */
#include <gtest/gtest.h>

#include "tests/workbench/source_test_support.h"

namespace korvane {
namespace {

using namespace std::string_literals;
using testing::ProgramHarness;

TEST(ShadowSocksLoader, LoadsServerAndRemarksOfEveryConfig) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  const auto& page = testing::ssPage();
  const Text path = h.file("gui-config.json");
  h.writeFile(path, testing::testData("gui-config.json"));
  testing::loadOnWindowThread(h, page, path);
  // The last three columns are the ping columns, which start at 0 in a new row.
  const testing::Rows expected = {
      {"203.0.113.10", "香港 01", "0", "0", "0"},
      {"hk2.example.net", "香港 02 (备用)", "0", "0", "0"},
      {"198.51.100.7", "日本 东京", "0", "0", "0"},
      {"2001:db8::1", "台湾 — IPv6", "0", "0", "0"},
      {"192.0.2.44", "美国 洛杉矶 ★ Fast", "0", "0", "0"},
  };
  EXPECT_EQ(testing::listRows(ui, page.list, 5), expected);
  EXPECT_EQ(ui.caption(page.countLabel), "共5个IP");
  EXPECT_TRUE(testing::pageButtonsEnabled(ui, page));
  EXPECT_EQ(h.config("SS文件名"), path);
  EXPECT_TRUE(ui.boxes().empty());
}

// No value in file means that nothing is written, which differs from an empty file. rows lists
// just the first two cells of each row.
struct SsCase {
  const char* name;
  std::optional<Bytes> file;
  bool reported;
  testing::Rows rows;  // server and remarks
};

TEST(ShadowSocksLoader, EveryOtherFileEndsWithTheTail) {
  // Only a file that is missing, empty or starts with a NUL byte is reported; unusable JSON
  // quietly gives 0 rows, and a truncated text loses even its complete first entry. Absent or null
  // members become empty cells, so {} still counts as a row, while the number 443 is taken as
  // text. The s suffix keeps the leading NUL, at which a plain literal would end.
  const std::vector<SsCase> cases = {
      {"missing file", std::nullopt, true, {}},
      {"empty file", ""s, true, {}},
      {"starts with a NUL byte", "\0{}"s, true, {}},
      {"not JSON", "server=1.1.1.1\r\n"s, false, {}},
      {"truncated JSON", R"({"configs":[{"server":"1.1.1.1","remarks":"a"},)"s, false, {}},
      {"no configs", R"({"servers":[{"server":"1.1.1.1"}]})"s, false, {}},
      {"configs is a text", R"({"configs":"1.1.1.1"})"s, false, {}},
      {"members missing", R"({"configs":[{"server":"1.1.1.1"},{"remarks":"r"},{}]})"s, false,
       {{"1.1.1.1", ""}, {"", "r"}, {"", ""}}},
      {"a number as server", R"({"configs":[{"server":443,"remarks":null}]})"s, false, {{"443", ""}}},
      // The file's bytes are UTF-8 (备注), the list's text is code page 936.
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF{\"configs\":[{\"server\":\"s\",\"remarks\":\"\xE5\xA4\x87\xE6\xB3\xA8\"}]}"s,
       false, {{"s", "备注"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    h.start();
    auto& ui = h.ui();
    const auto& page = testing::ssPage();
    const Text path = h.file("gui-config.json");
    if (c.file) h.writeFile(path, *c.file);
    // A leftover row shows that the loader clears the list even when it finds nothing: the cases
    // without rows expect 0 here, not 1.
    ui.sync([&] { ui.appendRow(page.list); });
    testing::loadOnWindowThread(h, page, path);
    EXPECT_EQ(testing::boxTexts(ui), c.reported ? std::vector<Text>{"读入文件失败！"} : std::vector<Text>{});
    EXPECT_EQ(testing::listRows(ui, page.list, 2), c.rows);
    EXPECT_EQ(ui.caption(page.countLabel), "共" + std::to_string(c.rows.size()) + "个IP");
    EXPECT_TRUE(testing::pageButtonsEnabled(ui, page));
    // The path is stored even when the read failed.
    EXPECT_EQ(h.config("SS文件名"), path);
  }
}

TEST(ShadowSocksLoader, ReopenedAtStartUpOffTheWindowThread) {
  ProgramHarness h;
  const Text path = h.file("gui-config.json");
  h.writeFile(path, testing::testData("gui-config.json"));
  h.writeConfig({{"SS文件名", path}});
  h.start();
  // The load runs on a worker, so label, rows and count are settled only after this join.
  h.joinWorkers();
  auto& ui = h.ui();
  EXPECT_EQ(ui.caption(testing::ssPage().pathLabel), path);
  EXPECT_EQ(ui.rowCount(testing::ssPage().list), 5);
  EXPECT_EQ(ui.caption(testing::ssPage().countLabel), "共5个IP");
}

}  // namespace
}  // namespace korvane
