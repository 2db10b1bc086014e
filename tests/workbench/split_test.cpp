/*
 * Checks splitText against one table of texts, separators and expected pieces. A separator closes
 * the piece before it, so empty pieces count but nothing follows a final separator. A lead byte
 * such as 0x81 takes the next byte with it, so a separator that starts on that byte does not cut.
 */
#include <gtest/gtest.h>

#include "workbench/split.h"

namespace korvane {
namespace {

using workbench::splitText;

struct SplitCase {
  const char* name;
  Text text;
  Text separator;
  std::vector<Text> pieces;
};

TEST(Split, CutsByTheLoadersRule) {
  // In "\x81||b" the first bar belongs to 0x81, so the cut falls at the second and leaves "\x81|"
  // and "b".
  const std::vector<SplitCase> cases = {
      {"empty text", "", "|", {}},
      {"no separator", "a", "|", {"a"}},
      {"two pieces", "1.1.1.1|2.2.2.2", "|", {"1.1.1.1", "2.2.2.2"}},
      {"separator at the end adds nothing", "1.1.1.1|2.2.2.2|", "|", {"1.1.1.1", "2.2.2.2"}},
      {"adjacent separators give an empty piece", "1.1.1.1||2.2.2.2", "|", {"1.1.1.1", "", "2.2.2.2"}},
      {"separator at the start", "|a", "|", {"", "a"}},
      {"separator alone", "|", "|", {""}},
      {"two separators alone", "||", "|", {"", ""}},
      {"CR LF lines", "l1\r\nl2\r\n", "\r\n", {"l1", "l2"}},
      {"LF alone is no line end", "l1\nl2", "\r\n", {"l1\nl2"}},
      {"CR alone is no line end", "l1\r", "\r\n", {"l1\r"}},
      {"empty lines", "\r\n\r\nx", "\r\n", {"", "", "x"}},
      {"blank fields", "1.2.3.4  ", " ", {"1.2.3.4", ""}},
      {"second byte 0x7C does not cut", "a\x81|b", "|", {"a\x81|b"}},
      {"cut right after a two-byte character", "\x81||b", "|", {"\x81|", "b"}},
      {"walk is by character", "\x81 a b", " ", {"\x81 a", "b"}},
      {"second byte CR does not start a line end", "\x81\r\nx", "\r\n", {"\x81\r\nx"}},
      {"lone lead byte at the end", "a|\x81", "|", {"a", "\x81"}},
      {"Chinese text", "服务器|备用", "|", {"服务器", "备用"}},
  };
  for (const auto& c : cases) {
    // All cases share the one expectation below, so the trace tells which of them failed.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(splitText(c.text, c.separator), c.pieces);
  }
}

}  // namespace
}  // namespace korvane
