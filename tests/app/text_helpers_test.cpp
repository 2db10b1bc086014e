/*
 * Table tests for four helpers that handle text as bytes of the local code page: cutting between
 * delimiters, finding a needle, converting from UTF-8 and reading a leading integer. Rows run in a
 * loop under a SCOPED_TRACE, so a failure names its row and the later rows still run. The rows
 * share some rules: positions are one-based, a zero byte ends the text, and a match may not begin
 * inside a multi-byte character.
 */
#include "app/text_helpers.h"

#include <gtest/gtest.h>

#include "platform/linux/iconv_code_page.h"

namespace korvane::app {
namespace {

struct BetweenCase {
  const char* name;
  Text text;
  Text left;
  Text right;
  // One-based byte position, where 0 also means the beginning. In the reply below, the quote that
  // closes 中国 is byte 7: starting at 7 takes that quote as the left delimiter and yields the
  // comma, while starting at 8 finds the next quote at byte 9 and yields 广东.
  std::int32_t start;
  bool ignoreCase;
  Text expected;
};

TEST(TextBetween, CutsBetweenTheDelimiters) {
  const Text reply = R"(["中国","广东"])";
  const BetweenCase cases[] = {
      {"first string of an array", reply, "\"", "\"", 0, false, "中国"},
      {"from the first string's closing quote", reply, "\"", "\"", 7, false, ","},
      {"from just after that quote", reply, "\"", "\"", 8, false, "广东"},
      {"the placeholder stands for a quote", reply, "#引号", "#引号", 0, false, "中国"},
      {"placeholder on one side", "a\"b\"c", "#引号", "\"", 1, false, "b"},
      {"no left delimiter", "abc", "[", "]", 0, false, ""},
      {"left without right after it", "a[bc", "[", "]", 0, false, ""},
      {"right only before left", "]a[", "[", "]", 0, false, ""},
      {"adjacent quotes", "x\"\"y", "\"", "\"", 0, false, ""},
      {"start beyond the end", "\"a\"", "\"", "\"", 9, false, ""},
      {"case-sensitive", "<B>x</b>", "<b>", "</b>", 0, false, ""},
      {"ignoring ASCII case", "<B>x</b>", "<b>", "</B>", 0, true, "x"},
      {"multi-byte delimiters", "k=:值:;", "=:", ":;", 1, false, "值"},
      // 乗 is 0x81 0x5C: its second byte is never the start of a match.
      {"no match inside a two-byte character", "乗\\x\\", "\\", "\\", 0, false, "x"},
      {"a lead byte at the end stops the search", "\"ab\x81", "\"", "\"", 0, false, ""},
      {"an empty left delimiter", "ab\"c\"", "", "\"", 3, false, ""},
      {"an empty right delimiter", "\"abc", "\"", "", 0, false, ""},
      {"a text ends at its zero byte", std::string("\"a\0\"b\"", 6), "\"", "\"", 0, false, ""},
      {"a delimiter before the zero byte", std::string("\"a\"\0\"b\"", 7), "\"", "\"", 0, false, "a"},
      // 81 30 84 32 is one character: its last byte is no "2".
      {"no match inside a four-byte character", "\x81\x30\x84\x32" "x2y2", "2", "2", 0, false, "y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(textBetween(c.text, c.left, c.right, c.start, c.ignoreCase), c.expected);
  }
}

TEST(FindText, WalksByCharacters) {
  struct Case {
    Text text;
    Text needle;
    std::int32_t start;
    std::int32_t expected;
  };
  // Results count bytes from 1, and 0 means not found. 乗 takes two bytes, so the backslash after
  // it is at 3, while "a乗" holds no backslash although its last byte has that value. An empty
  // needle is found at 1 even with start 2, but an empty text gives 0.
  const Case cases[] = {
      {"abcabc", "c", 0, 3}, {"abcabc", "c", 4, 6}, {"abcabc", "c", 7, 0}, {"abc", "", 2, 1},
      {"", "", 0, 0},        {"乗\\", "\\", 1, 3},  {"a乗", "\\", 0, 0},
      {"\x81\x30\x84\x32" "2", "2", 0, 5}, {"\x81\x30\x84\x32", "0", 1, 0},
      {std::string("a\0b", 3), "b", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.needle);
    EXPECT_EQ(findText(c.text, c.needle, c.start, false), c.expected);
  }
}

TEST(Utf8ToLocalText, ConvertsAndEndsAtTheFirstZeroByte) {
  platform::linux_host::IconvCodePage cp;
  struct Case {
    const char* name;
    Bytes utf8;
    Text expected;
  };
  // The explicit length of 5 keeps the bytes after the zero in the input; built from the bare
  // literal, the block would already end at "ab" and prove nothing.
  const Case cases[] = {
      {"empty block", "", ""},
      {"two Chinese characters", "\xE4\xB8\xAD\xE5\x9B\xBD", "中国"},
      {"plain ASCII", "1.2.3.4", "1.2.3.4"},
      {"zero byte in the middle", Bytes("ab\0cd", 5), "ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8ToLocalText(cp, c.utf8), c.expected);
  }
  // Six UTF-8 bytes must become four, two for each character. Equality with a literal alone would
  // also hold for a conversion that changes nothing, if the literals themselves were compiled as
  // UTF-8.
  EXPECT_EQ(utf8ToLocalText(cp, "\xE4\xB8\xAD\xE5\x9B\xBD").size(), 4u);
}

TEST(TextToInteger, ReadsTheLeadingDecimalNumber) {
  struct Case {
    Text text;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"392", 392},       {"  600", 600},      {"+12", 12},           {"-7", -7},
      {"31ms", 31},       {"*", 0},            {"0", 0},              {"", 0},
      {"abc", 0},         {"1.2.3.4", 1},      {"12备注", 12},        {"备注12", 0},
      {"１２３", 123},    {"　４５", 45},      {"－８", -8},          {"\t\n9", 9},
      {"- 5", 0},         {"99999999999", 2147483647},              {"-99999999999", -2147483647 - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(textToInteger(c.text), c.expected);
  }
}

}  // namespace
}  // namespace korvane::app
