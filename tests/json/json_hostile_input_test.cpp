/*
 * Feeds malformed, cut, random and very deep texts to JsonWrapper and checks that each leaves a
 * document that can still be read and written. Apart from the tests of depth and truncation, which
 * state exact results, the check is expectStableRoundTrip: write the document, read that text,
 * write again and compare. The random tests use fixed seeds, so a failing round comes back on the
 * next run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "json/json_reader.h"
#include "json/json_type.h"
#include "json/json_wrapper.h"
#include "tests/json/json_fixture.h"

namespace korvane::json {
namespace {

using namespace std::string_literals;

// Covers every kind of value, every short escape, a surrogate pair and a two-byte character whose
// second byte is a closing bracket.
const std::string kRichText =
    "{\"configs\":[{\"server\":\"1.2.3.4\",\"server_port\":8388,\"remarks\":\"备注乗\","
    "\"esc\":\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u4e2d\\ud83d\\ude00\",\"n\":-1.5e-3,"
    "\"t\":true,\"f\":false,\"z\":null,\"e\":{},\"a\":[]}],\"x\":[[1,[2,{\"y\":\"\x81]\"}]]]}";

class JsonHostileInput : public testing::JsonTest {
 protected:
  // Whatever was read must write back to a text that reads as the same document.
  void expectStableRoundTrip(const JsonWrapper& json) {
    const std::string once = json.toJsonText();
    // A parse answers false for an empty text and also for "null", although null is valid JSON.
    // Those two texts must still come back unchanged.
    const bool holdsValue = !once.empty() && once != "null";
    JsonWrapper again(codePage);
    ASSERT_EQ(again.parse(once), holdsValue) << once;
    EXPECT_EQ(again.toJsonText(), once);
  }
};

TEST_F(JsonHostileInput, DeepNestingFailsCleanly) {
  const std::size_t tenMegabytes = 10u << 20;
  struct Case {
    const char* name;
    std::string text;
  };
  // The balanced brackets are well formed, so only the nesting limit can refuse them. A reader
  // that recursed for each level could run out of stack on these texts.
  const Case cases[] = {
      {"opening brackets", std::string(tenMegabytes, '[')},
      {"balanced brackets", std::string(tenMegabytes / 2, '[') + std::string(tenMegabytes / 2, ']')},
      {"opening braces", std::string(tenMegabytes, '{')},
      {"nested members", [] {
         // Each round adds five bytes and one level, about two million levels in all.
         std::string s;
         while (s.size() < (10u << 20)) s += "{\"a\":";
         return s;
       }()},
      {"closing brackets", std::string(tenMegabytes, ']')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JsonWrapper json(codePage);
    EXPECT_FALSE(json.parse(c.text));
    EXPECT_EQ(json.toJsonText(), "null");
    EXPECT_EQ(json.count(""), 0);
  }
}

TEST_F(JsonHostileInput, EveryTruncationOfAValidTextIsRejected) {
  JsonWrapper json(codePage);
  ASSERT_TRUE(json.parse(kRichText));
  expectStableRoundTrip(json);
  // The first brace closes with the last byte, so no shorter piece is a complete text.
  for (std::size_t length = 0; length < kRichText.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_FALSE(json.parse(kRichText.substr(0, length)));
    // The document held this server before the loop, so an empty answer also shows that a failed
    // parse keeps nothing of the old content.
    EXPECT_EQ(json.getText("configs[0].server"), "");
  }
}

TEST_F(JsonHostileInput, LoneLeadBytesEscapesAndNulBytesAreSafe) {
  // The s suffix keeps the zero bytes, at which a plain literal would end. The numbers overflow or
  // vanish in a double. Some texts may be valid, so the result of parse is not checked.
  const std::string cases[] = {
      "\x81",         "\"\x81",         "[\"\x81\"]",      "{\"\x81\":1}",   "\"\\u",
      "\"\\ud800",    "\"\\ud800\\",    "\"\\ud800\\u",    "\"\\ud800\\udc", "\"\\",
      "\0"s,          "[\0]"s,          "{\"a\0\":1}"s,    "\"\xFE",         "1e99999999999999999999",
      "-1e-99999999999999999999999", "0." + std::string(100000, '0') + "1",
      std::string(100000, '9'),
  };
  for (const auto& text : cases) {
    JsonWrapper json(codePage);
    json.parse(text);
    expectStableRoundTrip(json);
  }
}

std::string randomText(std::mt19937& random, std::size_t maxLength) {
  static const char kAlphabet[] = "{}[]\",:\\ u0123456789abcdefE.-+tnrl \x81\x5C\xFE\x80\xFF";
  std::uniform_int_distribution<std::size_t> length(0, maxLength);
  // The array's size counts its closing zero, and that last index is the sign to draw any byte at
  // all instead of one from the alphabet.
  std::uniform_int_distribution<int> pick(0, sizeof kAlphabet - 1);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::string text(length(random), '\0');
  for (char& c : text) {
    const int i = pick(random);
    c = i == static_cast<int>(sizeof kAlphabet - 1) ? static_cast<char>(anyByte(random))
                                                     : kAlphabet[i];
  }
  return text;
}

TEST_F(JsonHostileInput, RandomTextsAndPathsNeverBreakTheDocument) {
  std::mt19937 random(20240611);
  int valid = 0;
  for (int round = 0; round < 20000; ++round) {
    JsonWrapper json(codePage);
    if (json.parse(randomText(random, 48))) ++valid;
    expectStableRoundTrip(json);
    // The results are ignored: these calls only have to return, whatever the path holds.
    const std::string path = randomText(random, 12);
    json.getText(path);
    json.getText(path, true);
    json.count(path);
    json.typeOf(path);
  }
  // The alphabet is meant to reach the reader's inner states, not to fail at the first byte.
  EXPECT_GT(valid, 100);
}

TEST_F(JsonHostileInput, MutatedValidTextsNeverBreakTheDocument) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> at(0, kRichText.size() - 1);
  std::uniform_int_distribution<int> anyByte(0, 255);
  for (int round = 0; round < 5000; ++round) {
    std::string text = kRichText;
    // One to four bytes change per round. A byte may be replaced by itself, so the text can stay
    // valid.
    for (int flips = 1 + round % 4; flips > 0; --flips)
      text[at(random)] = static_cast<char>(anyByte(random));
    JsonWrapper json(codePage);
    json.parse(text);
    expectStableRoundTrip(json);
    json.getText("configs[0].server");
    json.count("configs");
  }
}

TEST_F(JsonHostileInput, DocumentsNestedDeeperThanTheReaderAllowsAreWrittenAndReleased) {
  // Edits can nest beyond what one text may hold; writing and releasing such a document
  // must not recurse on the stack.
  const std::size_t step = kMaxNesting;
  const std::string chunk = std::string(step, '[') + std::string(step, ']');
  std::string key = "a";
  JsonWrapper json(codePage);
  for (int round = 0; round < 16; ++round) {
    // Each round writes kMaxNesting more levels into the innermost array. If the limit were 3, a
    // would be [[[]]], a[0][0] its innermost array and a[0][0][0] the absent first element that
    // the next round fills.
    json.setRawMember(key, chunk);
    for (std::size_t i = 0; i + 1 < step; ++i) key += "[0]";
    key += "[0]";
  }
  EXPECT_EQ(json.typeOf("a"), code(JsonType::Array));
  const std::string text = json.toJsonText();
  EXPECT_EQ(text, "{\"a\":" + std::string(16 * step, '[') + std::string(16 * step, ']') + "}");
  // A copy goes through the JSON text, which is too deep to read back.
  EXPECT_EQ(json.getObject("a").toJsonText(), "null");
  JsonWrapper reread(codePage);
  EXPECT_FALSE(reread.parse(text));
}

}  // namespace
}  // namespace korvane::json
