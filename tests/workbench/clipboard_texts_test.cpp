#include <gtest/gtest.h>

#include "workbench/clipboard_texts.h"

namespace korvane {
namespace {

using app::ListId;
using Cells = std::vector<Text>;

TEST(ClipboardTexts, PingResultLinesPerList) {
  struct Case {
    ListId list;
    Cells cells;
    Text copied;
  };
  const Case cases[] = {
      {ListId::ShadowSocks, {"203.0.113.10", "香港 01", "12ms", "*", "0"},
       "IP：203.0.113.10\r\n备注：香港 01\r\nPing：12ms/*/0"},
      {ListId::Hosts, {"10.0.0.2", "example.org", "1ms", "2ms", "3ms"},
       "IP：10.0.0.2\r\n域名：example.org\r\nPing：1ms/2ms/3ms"},
      {ListId::GoAgent, {"74.125.0.1", "5ms", "*", "7ms"}, "IP：74.125.0.1\r\nPing：5ms/*/7ms"},
      {ListId::Custom, {"1.2.3.4", "中国 广东 深圳 电信", "*", "*", "*"},
       "IP：1.2.3.4\r\n地址：中国 广东 深圳 电信\r\nPing：*/*/*"},
      // No current row: every cell reads as empty, the labels stay.
      {ListId::ShadowSocks, {}, "IP：\r\n备注：\r\nPing：//"},
      {ListId::Hosts, {}, "IP：\r\n域名：\r\nPing：//"},
      {ListId::GoAgent, {}, "IP：\r\nPing：//"},
      {ListId::Custom, {"", "", "", "", ""}, "IP：\r\n地址：\r\nPing：//"},
      // A GoAgent row has four columns; anything beyond is not its own.
      {ListId::GoAgent, {"a", "1ms", "2ms", "3ms", "stray"}, "IP：a\r\nPing：1ms/2ms/3ms"},
      {ListId::None, {"a", "b", "c", "d", "e"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.list));
    EXPECT_EQ(workbench::pingResultText(c.list, c.cells), c.copied);
  }
}

// The labels' colon is the full-width one, two bytes, and the lines end in CR LF.
TEST(ClipboardTexts, PingResultBytes) {
  EXPECT_EQ(workbench::pingResultText(ListId::Hosts, {"h", "n", "1ms", "*", "0"}),
            "IP\xA3\xBAh\x0D\x0A\xD3\xF2\xC3\xFB\xA3\xBAn\x0D\x0APing\xA3\xBA"
            "1ms/*/0");
}

TEST(ClipboardTexts, UsableIpsAreRowsWhoseFirstPingIsNotZero) {
  struct Case {
    const char* name;
    std::vector<workbench::AddressAndPing> rows;
    Text collected;
    Text copied;
  };
  const Case cases[] = {
      {"a time, not yet and no reply", {{"A", "12ms"}, {"B", "0"}, {"C", "*"}}, "A|C|", "A|C"},
      {"none usable", {{"A", "0"}, {"B", "0"}}, "", ""},
      {"no rows", {}, "", ""},
      {"one", {{"74.125.0.1", "*"}}, "74.125.0.1|", "74.125.0.1"},
      // Only the exact text "0" means not yet pinged.
      {"near zeros", {{"A", ""}, {"B", "0ms"}, {"C", " 0"}, {"D", "0"}}, "A|B|C|", "A|B|C"},
      // Only the separator goes, never a byte of the address before it.
      {"wide address", {{"\x81\x30\x81\x30", "3ms"}}, "\x81\x30\x81\x30|", "\x81\x30\x81\x30"},
      {"empty address", {{"", "3ms"}}, "|", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Text collected = workbench::usableIps(c.rows);
    EXPECT_EQ(collected, c.collected);
    EXPECT_EQ(workbench::usableIpsForClipboard(collected), c.copied);
  }
}

}  // namespace
}  // namespace korvane
