/*
 * Checks the address pattern on its own and then the loader of the custom page, which reads a file
 * up to its first NUL byte, finds the addresses in it and fills the list and the count label. The
 * loader takes its path from the page's label, so a test sets that label before it runs the
 * loader. A load that succeeds ends by enabling the page's buttons and saving the path; the
 * failure tests pin what is left untouched when it stops earlier.
 */
#include <gtest/gtest.h>

#include "platform/linux/pcre2_regex.h"
#include "tests/workbench/source_test_support.h"
#include "workbench/custom_loader.h"
#include "workbench/loader_rows.h"

namespace korvane {
namespace {

using namespace std::string_literals;
using testing::ProgramHarness;

struct MatchCase {
  Text text;
  std::vector<Text> matches;
};

TEST(AddressPattern, MatchesByTheOrderOfItsAlternatives) {
  EXPECT_EQ(workbench::kAddressPattern.size(), 95u);
  platform::linux_host::Pcre2RegexEngine engine;
  const auto pattern = engine.compile(workbench::kAddressPattern);
  ASSERT_NE(pattern, nullptr);
  const std::vector<MatchCase> cases = {
      {"1234.5.6.7", {"234.5.6.7"}},
      {"1.2.3.256", {"1.2.3.25"}},
      {"1.2.3.456", {"1.2.3.45"}},
      {"300.1.1.1", {"0.1.1.1"}},
      {"10.0.0.1:8080", {"10.0.0.1"}},
      {"1.2.3.4.5.6.7.8", {"1.2.3.4", "5.6.7.8"}},
      {"1.1.1.1.1", {"1.1.1.1"}},
      {"01.02.03.04", {}},
      {"192.168.001.1", {}},
      {"999.999.999.999", {}},
      {"1.2.3.04", {"1.2.3.0"}},
      {"12.34.56.789", {"12.34.56.78"}},
      {"255.255.255.2555", {"255.255.255.255"}},
      {"0.0.0.0 249.250.199.100", {"0.0.0.0", "249.250.199.100"}},
      {"8.8.8.8,8.8.8.8", {"8.8.8.8", "8.8.8.8"}},
      {"x1.2.3.4y", {"1.2.3.4"}},
      {"1.2.3", {}},
      {"1.2.3.\r\n4", {}},
      {"服务器8.8.8.8。", {"8.8.8.8"}},
      // GB18030's four-byte form holds digits: 81 30 84 32 ends with "2", which starts no
      // address, nor does any digit inside such a character.
      {"服务器\x81\x30\x84\x32" "8.8.4.4", {"8.8.4.4"}},
      {"\x81\x31\x81\x31" ".1.1.1 \x81\x39\xFE\x39" "1.2.3.4", {"1.2.3.4"}},
      {"\x81\x30\x84" "1.2.3.4", {}},  // 81 30 84 31 is one character, the rest no address
      {"\x81\x30" "1.2.3.4", {"1.2.3.4"}},
      {"１.２.３.４", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(workbench::findAddresses(*pattern, c.text), c.matches);
    std::vector<Text> ranged;
    // Ranges are byte offsets with an exclusive end, and must cut out the same texts that
    // findAddresses returns.
    for (const auto& match : workbench::findAddressRanges(*pattern, c.text))
      ranged.push_back(c.text.substr(match.begin, match.end - match.begin));
    EXPECT_EQ(ranged, c.matches);
  }
}

// Far more rows than one step on the window's thread takes, so that a block lost, doubled
// or cut short between steps shows as a wrong row.
Bytes manyAddresses(int count) {
  Bytes text;
  // Row 300 has 300 / 256 = 1 and 300 % 256 = 44, so it is 1.44.0.1. Addresses repeat only after
  // 65,536 rows, and every third line is longer, so that line lengths vary.
  for (int i = 0; i < count; ++i)
    text += std::to_string(i / 256 % 256) + "." + std::to_string(i % 256) + ".0.1" +
            (i % 3 ? "\r\n" : " 备用\r\n");
  return text;
}

TEST(CustomLoader, ALargeLoadFromAStartUpThreadKeepsEveryRowInOrder) {
  constexpr int kAddresses = 60'000;
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  const auto& page = testing::customPage();
  const Text path = h.file("servers.txt");
  h.writeFile(path, manyAddresses(kAddresses));
  ui.sync([&] { ui.setCaption(page.pathLabel, path); });
  h.program.startWorker(page.loader);
  h.joinWorkers();
  ASSERT_EQ(ui.rowCount(page.list), kAddresses);
  const auto rows = testing::listRows(ui, page.list, 5);
  for (int i = 0; i < kAddresses; ++i) {
    const Text address = std::to_string(i / 256 % 256) + "." + std::to_string(i % 256) + ".0.1";
    ASSERT_EQ(rows[i], (std::vector<Text>{address, "", "0", "0", "0"})) << "row " << i;
  }
  EXPECT_EQ(ui.caption(page.countLabel), "共60000个IP");
}

// The custom rows go to the window in steps; once the program has ended a step does not
// run, and a loader that asked for it again would never return.
TEST(CustomLoader, StepsAskedOfAnEndedWindowNeitherRunNorRepeat) {
  ProgramHarness h;
  h.start();
  h.stop();
  int items = 0;
  workbench::forItemsInSteps(h.ui(), 1000, [&](std::size_t) { return ++items > 0; });
  int rows = 0;
  workbench::forRowsInSteps(h.ui(), 1000, [&](int first, int end) { rows += end - first; });
  EXPECT_EQ(items, 0);
  EXPECT_EQ(rows, 0);
}

// file is nullopt when no file is to exist; reported tells whether the failure box is expected.
struct CustomReadCase {
  const char* name;
  std::optional<Bytes> file;
  bool reported;
  int rows;
};

TEST(CustomLoader, ReadFailuresStopBeforeTheTail) {
  // Big-endian text starts with a NUL, so it reads as empty and is reported like the empty file.
  // Little-endian text reads as "1", which is not empty and loads as no rows. The literals are
  // split because "\01" would be one octal escape.
  const std::vector<CustomReadCase> cases = {
      {"missing file", std::nullopt, true, 0},
      {"empty file", ""s, true, 0},
      {"UTF-16 big-endian starts with NUL", "\0"s "1\0.\0"s "1\0.\0"s "1\0.\0"s "1"s, true, 0},
      {"UTF-16 little-endian ends at its first NUL", "1\0.\0"s "1\0.\0"s "1\0.\0"s "1\0"s, false, 0},
      {"text without any address", "no servers here\r\n"s, false, 0},
      {"text up to the NUL byte", "1.1.1.1\r\n\0"s "2.2.2.2"s, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    h.start();
    auto& ui = h.ui();
    const auto& page = testing::customPage();
    h.writeConfig({{"自定义文件名", "earlier"}});
    // The old row, count and path differ from what a load leaves, so it shows which of them
    // changed. A failed read empties the list but keeps the label at 5 and the saved path.
    ui.sync([&] {
      ui.appendRow(page.list);
      ui.setCaption(page.countLabel, "共5个IP");
    });
    const Text path = h.file("list.txt");
    if (c.file) h.writeFile(path, *c.file);
    testing::loadOnWindowThread(h, page, path);
    EXPECT_EQ(ui.rowCount(page.list), c.rows);
    if (c.reported) {
      EXPECT_EQ(testing::boxTexts(ui), std::vector<Text>{"读入文件失败！"});
      EXPECT_EQ(ui.boxes()[0].title, "信息：");
      EXPECT_EQ(ui.caption(page.countLabel), "共5个IP");
      EXPECT_FALSE(ui.isEnabled(page.pingButton));
      EXPECT_FALSE(ui.isEnabled(page.reloadButton));
      EXPECT_FALSE(ui.isEnabled(page.closeButton));
      EXPECT_FALSE(ui.isEnabled(page.openFolderButton));
      EXPECT_EQ(h.config("自定义文件名"), "earlier");
    } else {
      EXPECT_TRUE(ui.boxes().empty());
      EXPECT_EQ(ui.caption(page.countLabel), "共" + std::to_string(c.rows) + "个IP");
      EXPECT_TRUE(testing::pageButtonsEnabled(ui, page));
      EXPECT_EQ(h.config("自定义文件名"), path);
    }
  }
}

TEST(CustomLoader, AnEmptyPathLabelChangesNothing) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  const auto& page = testing::customPage();
  ui.sync([&] {
    const int row = ui.appendRow(page.list);
    ui.setCell(page.list, row, 0, "9.9.9.9");
  });
  // An empty path stops earlier than a failed read: even the old row stays, and there is no box.
  testing::loadOnWindowThread(h, page, "");
  EXPECT_EQ(testing::listRows(ui, page.list, 1), (testing::Rows{{"9.9.9.9"}}));
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_EQ(ui.caption(page.countLabel), "共0个IP");
  EXPECT_FALSE(ui.isEnabled(page.pingButton));
  EXPECT_EQ(h.config("自定义文件名"), "<missing>");
}

}  // namespace
}  // namespace korvane
