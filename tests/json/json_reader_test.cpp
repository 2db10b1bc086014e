#include "json/json_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "json/json_text.h"
#include "json/json_wrapper.h"

namespace korvane::json {
namespace {

using namespace std::string_literals;

struct ReadCase {
  const char* name;
  std::string text;
  std::string compact;  // "" when the text is not valid JSON
};

void expectReads(std::initializer_list<ReadCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadResult read = readJson(c.text);
    if (c.compact.empty()) {
      EXPECT_EQ(read.outcome, ReadOutcome::Invalid);
    } else {
      ASSERT_EQ(read.outcome, ReadOutcome::Valid);
      EXPECT_EQ(jsonText(read.value), c.compact);
    }
  }
}

TEST(JsonReader, AcceptsOnlyStrictJson) {
  expectReads({
      {"trailing comma in an array", "[1,]", ""},
      {"trailing comma in an object", "{\"a\":1,}", ""},
      {"leading comma", "[,1]", ""},
      {"missing comma", "[1 2]", ""},
      {"missing colon", "{\"a\" 1}", ""},
      {"name that is not a string", "{a:1}", ""},
      {"number as a name", "{1:2}", ""},
      {"single quotes", "{'a':1}", ""},
      {"block comment", "/*c*/1", ""},
      {"line comment", "1 // c", ""},
      {"two values", "\"a\" \"b\"", ""},
      {"leading zero", "01", ""},
      {"bare fraction", ".5", ""},
      {"dot without digits", "1.", ""},
      {"plus sign", "+1", ""},
      {"minus alone", "-", ""},
      {"exponent without digits", "1e", ""},
      {"exponent sign without digits", "1e+", ""},
      {"hex number", "0x10", ""},
      {"NaN", "NaN", ""},
      {"Infinity", "Infinity", ""},
      {"cut literal", "tru", ""},
      {"longer literal", "nulll", ""},
      {"capital literal", "True", ""},
      {"raw tab in a string", "\"a\tb\"", ""},
      {"raw newline in a string", "\"a\nb\"", ""},
      {"raw NUL in a string", "\"a\0b\""s, ""},
      {"NUL after the value", "[1]\0"s, ""},
      {"unknown escape", "\"\\x41\"", ""},
      {"short \\u escape", "\"\\u12\"", ""},
      {"\\u escape with a non-hex digit", "\"\\u12G4\"", ""},
      {"form feed is no blank", "\f1", ""},
      {"lead byte outside a string", "[\x81\x40]", ""},
      {"byte-order mark in code page 936", "\x84\x31\x95\x33{}", ""},
      {"unclosed array", "[1", ""},
      {"unclosed string", "\"abc", ""},
      {"mismatched brackets", "[1}", ""},
      {"closing bracket alone", "]", ""},
  });
}

TEST(JsonReader, ReadsValuesIntoTheirCompactText) {
  expectReads({
      {"nested containers", " { \"a\" : [ 1 , { } , [ ] , null , true , false ] } ",
       "{\"a\":[1,{},[],null,true,false]}"},
      {"negative zero", "-0", "0"},
      {"capital exponent", "1E2", "100"},
      {"negative exponent", "25e-1", "2.5"},
      {"small number", "1e-7", "1e-7"},
      {"many digits", "123456789012345678901234", "1.2345678901234569e+23"},
      {"too large becomes an infinity", "[1e400,-1e400]", "[null,null]"},
      {"too small becomes zero", "[1e-400,-0.0000001e-400]", "[0,0]"},
      {"plain escapes", R"("\"\\\/\b\f\n\r\t")", R"("\"\\/\b\f\n\r\t")"},
      {"control characters", R"("\u0000\u0001\u001F\u007f")", "\"\\u0000\\u0001\\u001f\x7f\""},
      {"\\u escapes of code page 936 characters", R"("\u0041\u00e9\u4E2D\u5907")",
       "\"A\xA8\xA6\xD6\xD0\xB1\xB8\""},
      {"surrogate pair", R"("\ud83d\ude00")", "\"\x94\x39\xFC\x36\""},
      {"lone high surrogate", R"("\ud800x")", "\"?x\""},
      {"lone low surrogate", R"("\udc00")", "\"?\""},
      {"high surrogate then another escape", R"("\ud800\u0041")", "\"?A\""},
      {"two high surrogates", R"("\ud800\ud83d\ude00")", "\"?\x94\x39\xFC\x36\""},
      {"high surrogate at the end", R"("\ud800")", "\"?\""},
      {"escaped name", R"({"\u0061\n":1})", "{\"a\\n\":1}"},
      {"bytes 0x80 and 0xFF stand alone", "\"\x80\xFF\"", "\"\x80\xFF\""},
  });
}

TEST(JsonReader, TheSecondByteOfACharacterIsNeverSyntax) {
  expectReads({
      // 乗 is 0x81 0x5C: its second byte is no backslash, so the quote after it ends the string.
      {"乗 before the closing quote", "\"乗\"", "\"乗\""},
      {"乗 inside an array", "[\"乗\",\"乗乗\"]", "[\"乗\",\"乗乗\"]"},
      {"second bytes that look like brackets", "{\"\x81[\x81]\x81{\x81}\":\"\x81,\"}",
       "{\"\x81[\x81]\x81{\x81}\":\"\x81,\"}"},
      {"a quote as second byte stays in the string", "\"\x81\"\"", "\"\x81\"\""},
      {"a control byte as second byte", "\"\x81\x0A\"", "\"\x81\x0A\""},
      {"a lead byte swallows the closing quote", "\"\x81\"", ""},
      {"a lead byte at the very end", "\"ab\x81", ""},
      {"GB18030 four-byte character", "\"\x94\x39\xFC\x36\"", "\"\x94\x39\xFC\x36\""},
  });
  JsonWrapper json;
  ASSERT_TRUE(json.parse("{\"k\":\"乗\"}"));
  EXPECT_EQ(json.getText("k"), "\x81\x5C");
}

TEST(JsonReader, TellsBlankTextsFromInvalidOnes) {
  EXPECT_EQ(readJson("").outcome, ReadOutcome::Blank);
  EXPECT_EQ(readJson(" \r\n\t").outcome, ReadOutcome::Blank);
  EXPECT_EQ(readJson("\0"s).outcome, ReadOutcome::Invalid);
  EXPECT_EQ(readJson("\f").outcome, ReadOutcome::Invalid);
}

TEST(JsonReader, NestingUpToTheLimitIsRead) {
  const std::string deepest = std::string(kMaxNesting, '[') + std::string(kMaxNesting, ']');
  EXPECT_EQ(readJson(deepest).outcome, ReadOutcome::Valid);
  const std::string deeper = "[" + deepest + "]";
  EXPECT_EQ(readJson(deeper).outcome, ReadOutcome::Invalid);
}

}  // namespace
}  // namespace korvane::json
