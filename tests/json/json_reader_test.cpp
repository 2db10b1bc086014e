/*
 * Checks which texts readJson accepts and what it makes of them, by writing each value back with
 * jsonText and comparing the compact text. Tables of ReadCase run through expectReads; outcomeOf
 * serves where only the outcome matters. Strings hold bytes of code page 936 and its four-byte
 * GB18030 characters, so a byte that looks like a quote, backslash or bracket may be part of a
 * character, and many cases turn on that.
 */
#include "json/json_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "json/json_text.h"
#include "json/json_wrapper.h"
#include "tests/json/json_fixture.h"

namespace korvane::json {
namespace {

using namespace std::string_literals;

struct ReadCase {
  const char* name;
  // A std::string rather than a pointer, so that a text can hold zero bytes.
  std::string text;
  std::string compact;  // "" when the text is not valid JSON
};

class JsonReader : public testing::JsonTest {
 protected:
  ReadOutcome outcomeOf(std::string_view text) { return readJson(text, codePage).outcome; }

  void expectReads(std::initializer_list<ReadCase> cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const ReadResult read = readJson(c.text, codePage);
      if (c.compact.empty()) {
        // A blank text has an outcome of its own and would fail here.
        EXPECT_EQ(read.outcome, ReadOutcome::Invalid);
      } else {
        // A failed ASSERT leaves expectReads, so the remaining cases of that table do not run. It
        // also keeps the value of a refused text from being written.
        ASSERT_EQ(read.outcome, ReadOutcome::Valid);
        EXPECT_EQ(jsonText(read.value), c.compact);
      }
    }
  }
};

TEST_F(JsonReader, AcceptsOnlyStrictJson) {
  // Most of these are one small step away from valid JSON. The cases with a zero byte need the s
  // suffix: without it "[1]\0" would end after the bracket and be valid. The form feed is refused
  // because JSON's blanks are only space, tab, carriage return and line feed.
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

TEST_F(JsonReader, ReadsValuesIntoTheirCompactText) {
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
      {"control characters", R"("\u0001\u001F\u007f")", "\"\\u0001\\u001f\x7f\""},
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

TEST_F(JsonReader, TheSecondByteOfACharacterIsNeverSyntax) {
  // With "\x81" the lead byte takes the closing quote as its second byte, so the string never
  // ends; one more quote makes the text valid. A line feed is likewise accepted as a second byte,
  // though it is refused on its own.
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
  JsonWrapper json(codePage);
  ASSERT_TRUE(json.parse("{\"k\":\"乗\"}"));
  // Checks the stored bytes directly, since a fault shared by reader and writer could cancel out
  // in the compact text.
  EXPECT_EQ(json.getText("k"), "\x81\x5C");
}

TEST_F(JsonReader, FourByteCharactersAreTakenWhole) {
  // 0x81 0x30 0x81 0x30 is U+0080, the first four-byte character; its second and fourth
  // bytes are digits and no byte of it is syntax.
  expectReads({
      {"before the closing quote", "\"\x81\x30\x81\x30\"", "\"\x81\x30\x81\x30\""},
      {"before an escape", "\"\x81\x30\x81\x30\\n\x81\x30\x81\x30\"",
       "\"\x81\x30\x81\x30\\n\x81\x30\x81\x30\""},
      {"beside a two-byte character", "[\"\x81\x30\x81\x30乗\x81\x30\"]",
       "[\"\x81\x30\x81\x30乗\x81\x30\"]"},
      {"in a member name", "{\"\x81\x30\x81\x30\":1}", "{\"\x81\x30\x81\x30\":1}"},
      {"cut off by the text's end", "\"\x81\x30\x81", ""},
      {"outside a string", "[\x81\x30\x81\x30]", ""},
  });
  JsonWrapper json(codePage);
  ASSERT_TRUE(json.parse("{\"\x81\x30\x81\x30\":{\"x\":\"\x81\x30\x81\x30\"}}"));
  // The path has to take the four-byte name whole and split only at the dot.
  EXPECT_EQ(json.getText("\x81\x30\x81\x30.x"), "\x81\x30\x81\x30");
}

TEST_F(JsonReader, EveryByteThatEndsAnAsciiRunIsSeenWhereverItFalls) {
  // Strings are scanned a word at a time: each piece must be found at every offset in a
  // word, and what follows it read as before.
  struct Piece {
    const char* name;
    std::string raw;
    std::string compact;  // "" when a string holding it is not valid JSON
  };
  const Piece pieces[] = {
      {"乗, ending in 0x5C", "乗", "乗"},
      {"a quote as second byte", "\x81\"", "\x81\""},
      {"a four-byte character", "\x81\x30\x81\x30", "\x81\x30\x81\x30"},
      {"bytes 0x80 and 0xFF", "\x80\xFF", "\x80\xFF"},
      {"an escape", "\\n", "\\n"},
      {"a \\u escape", "\\u4E2D", "\xD6\xD0"},
      {"a raw control byte", "\x1F", ""},
      {"a raw DEL", "\x7F", "\x7F"},
  };
  for (const Piece& piece : pieces) {
    // Lengths 0 to 17 put the piece at each offset of an eight-byte word at least twice, with and
    // without full words before it.
    for (std::size_t before = 0; before < 18; ++before) {
      SCOPED_TRACE(std::string(piece.name) + " after " + std::to_string(before) + " bytes");
      const std::string head(before, 'a');
      // The second string has escaped quotes of its own, so a scan that lost its place in the
      // first one would show here.
      const std::string tail = R"(b\"\"c)";
      const std::string text = "[\"" + head + piece.raw + "z\",\"" + tail + "\"]";
      const ReadResult read = readJson(text, codePage);
      if (piece.compact.empty()) {
        EXPECT_EQ(read.outcome, ReadOutcome::Invalid);
        continue;
      }
      ASSERT_EQ(read.outcome, ReadOutcome::Valid);
      EXPECT_EQ(jsonText(read.value), "[\"" + head + piece.compact + "z\",\"" + tail + "\"]");
    }
  }
}

TEST_F(JsonReader, ARepeatedNameKeepsItsFirstPlaceInObjectsOfEveryWidth) {
  // Sibling objects of growing and shrinking widths, each repeating one of its names last:
  // the reader's room for members and the name index past eight members must both agree.
  std::string text = "[";
  std::string compact = "[";
  // The widths 8 and 9 lie on both sides of the name index's limit, and the drops from 12 to 3 and
  // from 40 to 1 follow wide objects with narrow ones. For width 3 the repeated name is m1: the
  // object lists m0, m1, m2 and m1 again, and must read as m0, m1 with "again", m2.
  for (const int width : {1, 2, 6, 8, 9, 12, 3, 40, 1}) {
    const int repeated = width / 2;
    std::string object = "{";
    std::string expected = "{";
    for (int i = 0; i < width; ++i) {
      const std::string member = "\"m" + std::to_string(i) + "\":";
      object += (i ? "," : "") + member + "{\"v\":" + std::to_string(i) + "}";
      expected += (i ? "," : "") + member +
                  (i == repeated ? "\"again\"" : "{\"v\":" + std::to_string(i) + "}");
    }
    object += ",\"m" + std::to_string(repeated) + "\":\"again\"}";
    text += (text.size() > 1 ? "," : "") + object;
    compact += (compact.size() > 1 ? "," : "") + expected + "}";
  }
  text += "]";
  compact += "]";
  const ReadResult read = readJson(text, codePage);
  ASSERT_EQ(read.outcome, ReadOutcome::Valid);
  EXPECT_EQ(jsonText(read.value), compact);
}

TEST_F(JsonReader, AZeroEscapeEndsTheTextOfItsString) {
  expectReads({
      {"a server with junk after the zero", R"("1.2.3.4\u0000junk")", "\"1.2.3.4\""},
      {"a zero alone", R"("\u0000")", "\"\""},
      {"later escapes are not kept", R"("a\u0000\u4e2d\n\ud83d\ude00\"")", "\"a\""},
      {"a character ending in 0x5C after the zero", "\"a\\u0000乗\"", "\"a\""},
      {"the next string is whole again", R"(["x\u0000y","z"])", "[\"x\",\"z\"]"},
      {"a member name", R"({"a\u0000b":1})", "{\"a\":1}"},
      {"names equal after the zero are one member", R"({"a\u0000b":1,"c":3,"a":2})",
       "{\"a\":2,\"c\":3}"},
      {"an unknown escape after the zero", R"("a\u0000\x")", ""},
      {"a short \\u escape after the zero", R"("a\u0000\u12")", ""},
      {"a raw control byte after the zero", "\"a\\u0000\x01\"", ""},
      {"no closing quote after the zero", R"("a\u0000)", ""},
  });
}

TEST_F(JsonReader, TellsBlankTextsFromInvalidOnes) {
  // The difference reaches JsonWrapper's callers: after a blank text the document writes as "",
  // after an invalid one as null.
  EXPECT_EQ(outcomeOf(""), ReadOutcome::Blank);
  EXPECT_EQ(outcomeOf(" \r\n\t"), ReadOutcome::Blank);
  // The reader takes no zero byte at all; cutting a text there is the document's part.
  EXPECT_EQ(outcomeOf("\0"s), ReadOutcome::Invalid);
  EXPECT_EQ(outcomeOf("\f"), ReadOutcome::Invalid);
}

TEST_F(JsonReader, NestingUpToTheLimitIsRead) {
  // The limit itself is still allowed: if it were 3, [[[]]] would be read and [[[[]]]] refused. A
  // text that is too deep counts as Invalid even when well formed, so the outcome does not tell it
  // from a malformed one.
  const std::string deepest = std::string(kMaxNesting, '[') + std::string(kMaxNesting, ']');
  EXPECT_EQ(outcomeOf(deepest), ReadOutcome::Valid);
  const std::string deeper = "[" + deepest + "]";
  EXPECT_EQ(outcomeOf(deeper), ReadOutcome::Invalid);
}

}  // namespace
}  // namespace korvane::json
