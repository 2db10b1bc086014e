/*
 * Pins down, byte for byte, how values become JSON text. Number spelling is checked on numberText
 * directly, while jsonText is run on whole values. String cases go through jsonText and again
 * through JsonWrapper as member names, so both must escape alike. Expected strings are code page
 * 936 bytes, where a byte that looks like a quote or backslash may be the second half of a
 * character.
 */
#include "json/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "json/json_wrapper.h"
#include "tests/json/json_fixture.h"

namespace korvane::json {
namespace {

class JsonText : public testing::JsonTest {};

// Plain digits serve from 1e-6 up to just below 1e21: 1e20 is written with 21 digits but 1e21 as
// "1e+21", and 0.000001 stays plain while 1e-7 takes an exponent. Negative zero loses its sign.
TEST(NumberText, WritesNumbersAsECMAScriptDoes) {
  struct Case {
    double number;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-7, "-7"},
      {443, "443"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {-2.5, "-2.5"},
      {12345.678, "12345.678"},
      {123456789012345, "123456789012345"},
      {9007199254740992, "9007199254740992"},
      {1e20, "100000000000000000000"},
      {123456789012345680000.0, "123456789012345680000"},
      {1e21, "1e+21"},
      {1.5e21, "1.5e+21"},
      {-1e21, "-1e+21"},
      {1e-6, "0.000001"},
      {1.2e-6, "0.0000012"},
      {0.000001234, "0.000001234"},
      {1e-7, "1e-7"},
      {-1.5e-7, "-1.5e-7"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {std::nan(""), "NaN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(numberText(c.number), c.text);
  }
}

// numberText spells these "Infinity" and "NaN", which JSON lacks, so jsonText has to replace them.
TEST_F(JsonText, NumbersThatAreNotFiniteAreWrittenAsNull) {
  EXPECT_EQ(jsonText(Value::number(std::numeric_limits<double>::infinity())), "null");
  EXPECT_EQ(jsonText(Value::number(std::nan(""))), "null");
}

TEST_F(JsonText, EscapesStringsAsJsonStringifyDoes) {
  struct Case {
    const char* name;
    std::string text;
    std::string json;
  };
  // Only a lead byte that ends the text becomes "?": 81 30 81 keeps 81 30 and loses its last byte.
  const Case cases[] = {
      {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
      {"slash stays", "a/b", "\"a/b\""},
      {"short escapes", "\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
      {"other control characters in lowercase hex", "\x01\x1b\x1f", "\"\\u0001\\u001b\\u001f\""},
      {"DEL stays", "\x7f", "\"\x7f\""},
      {"single quote stays", "it's", "\"it's\""},
      {"Chinese stays", "备注", "\"备注\""},
      {"second byte 0x5C is no backslash", "乗", "\"乗\""},
      {"second byte 0x22 is no quote", "\x81\"", "\"\x81\"\""},
      {"a lead byte with nothing after it", "ab\x81", "\"ab?\""},
      {"a four-byte character beside a quote", "\x81\x30\x81\x30\"",
       "\"\x81\x30\x81\x30\\\"\""},
      {"a four-byte character cut by the end", "ab\x81\x30\x81", "\"ab\x81\x30?\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(jsonText(Value::string(c.text)), c.json);
    JsonWrapper json(codePage);
    // setMember takes a path, so the texts hold no dot or bracket that would split the name.
    json.setMember(c.text, "v");
    EXPECT_EQ(json.toJsonText(), "{" + c.json + ":\"v\"}");
  }
}

TEST_F(JsonText, AZeroByteIsWrittenAsAnEscape) {
  // No document holds a zero byte, since every text ends there; the writer still never
  // puts one raw into a JSON text.
  EXPECT_EQ(jsonText(Value::string(std::string("a\0b", 3))), "\"a\\u0000b\"");
}

}  // namespace
}  // namespace korvane::json
