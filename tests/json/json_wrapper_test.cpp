/*
 * Exercises JsonWrapper as a document that is parsed once and then queried or changed by path.
 * Most tests parse a text and compare getText, count and toJsonText with tables, through the
 * helpers expectTexts and expectCounts. The zero-byte tests show that input, names, values and
 * paths are cut at the first zero byte. The sharing tests show that a wrapper is a handle: copies
 * see the same document, and assignment moves one handle to another document.
 */
#include "json/json_wrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/json_type.h"
#include "tests/json/json_fixture.h"

namespace korvane::json {
namespace {

using namespace std::string_literals;

class JsonDocument : public testing::JsonTest {};
class JsonDocumentSharing : public testing::JsonTest {};

// The blanks between tokens matter: JSON read back from this document comes out compact, with the
// members still in the order server, remarks, id.
const std::string kConfigs =
    "{ \"configs\" : [ { \"server\" : \"1.2.3.4\", \"remarks\" : \"备注\", \"id\" : 7 } ] }";

struct TextCase {
  const char* path;
  // False asks for the plain text of a scalar, true for its JSON form, in which a string keeps its
  // quotes. The id 7 reads the same either way.
  bool asJson;
  std::string expected;
};

// A mismatch does not end the loop, so one run reports all failing paths, and the trace tells
// which row each belongs to.
void expectTexts(const JsonWrapper& json, std::initializer_list<TextCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("path ") + c.path + (c.asJson ? " as JSON" : ""));
    EXPECT_EQ(json.getText(c.path, c.asJson), c.expected);
  }
}

struct CountCase {
  const char* path;
  std::int32_t expected;
};

// The count is the number of members of an object or elements of an array. A scalar, a null and a
// path that leads nowhere all give 0, so 0 does not prove that a value is there.
void expectCounts(const JsonWrapper& json, std::initializer_list<CountCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("path ") + c.path);
    EXPECT_EQ(json.count(c.path), c.expected);
  }
}

// An empty path and no argument both make count look at the root. A missing value reads as an
// empty text, not as an error.
TEST_F(JsonDocument, NewInstanceIsAnEmptyObject) {
  JsonWrapper json(codePage);
  EXPECT_EQ(json.count(""), 0);
  EXPECT_EQ(json.count(), 0);
  EXPECT_EQ(json.getText("configs[0].server"), "");
  EXPECT_EQ(json.toJsonText(), "{}");
  EXPECT_EQ(setUpJsonWrapper(codePage).toJsonText(), "{}");
}

TEST_F(JsonDocument, AnswersTheLoadersQueriesOnAConfigsFile) {
  JsonWrapper json(codePage);
  ASSERT_TRUE(json.parse(kConfigs));
  expectCounts(json, {{"", 1}, {"configs", 1}, {"configs[0]", 3}, {"configs[0].server", 0},
                      {"configs[1]", 0}, {"remarks", 0}});
  // Leading zeros are accepted in an index, so [00] reads element 0. Where nothing is found the
  // JSON form is empty too, not "null", which is kept for a null that is really there.
  expectTexts(json, {
                        {"configs[0].server", false, "1.2.3.4"},
                        {"configs[0].remarks", false, "备注"},
                        {"configs[0].id", false, "7"},
                        {"configs[1].server", false, ""},
                        {"configs[5].server", false, ""},
                        {"configs[0].server.x", false, ""},
                        {"configs[00].server", false, "1.2.3.4"},
                        {"configs[0]", true,
                         "{\"server\":\"1.2.3.4\",\"remarks\":\"备注\",\"id\":7}"},
                        {"configs", true,
                         "[{\"server\":\"1.2.3.4\",\"remarks\":\"备注\",\"id\":7}]"},
                        {"configs[0].id", true, "7"},
                        {"configs[0].server", true, "\"1.2.3.4\""},
                        {"configs[0].missing", true, ""},
                    });
}

// A malformed path yields nothing instead of the part that could be followed. The empty path names
// no value for getText, although count takes it as the root. The index of many nines exceeds 64
// bits and must not wrap round to an element that exists.
TEST_F(JsonDocument, PathsOutsideTheirFormCannotBeFollowed) {
  JsonWrapper json(codePage);
  ASSERT_TRUE(json.parse(kConfigs));
  expectTexts(json, {
                        {"", false, ""},
                        {"", true, ""},
                        {".configs[0].server", false, ""},
                        {"configs.[0].server", false, ""},
                        {"configs[0]server", false, ""},
                        {"configs[0]..server", false, ""},
                        {"configs[0].server.", false, ""},
                        {"configs[].server", false, ""},
                        {"configs[x].server", false, ""},
                        {"configs[-1].server", false, ""},
                        {"configs[0", false, ""},
                        {"configs]0[.server", false, ""},
                        {"configs[ 0].server", false, ""},
                        {"configs[99999999999999999999999].server", false, ""},
                    });
  expectCounts(json, {{"[0]", 0}, {".configs", 0}, {"configs.", 0}, {"configs[0", 0}});
}

// getText can begin at a root array, so "[0].x" finds "y". count refuses a path that begins with a
// bracket: "[0]" gives 0 although that element has one member, while "configs[0]" is counted as
// usual.
TEST_F(JsonDocument, FormAStartsWithAnIndexStepFormBDoesNot) {
  JsonWrapper json(codePage);
  ASSERT_TRUE(json.parse("[{\"x\":\"y\"}]"));
  expectTexts(json, {{"[0].x", false, "y"}, {"[0]", true, "{\"x\":\"y\"}"}, {"[1].x", false, ""}});
  expectCounts(json, {{"[0]", 0}, {"", 1}});
}

// In brackets the digits are read as a number and written back without padding before the lookup,
// so "[010]" finds the member "10". As a plain name step "010" is taken as it stands and finds
// "padded".
TEST_F(JsonDocument, IndexStepOnAnObjectNamesTheMemberWrittenInDecimal) {
  JsonWrapper json(codePage);
  ASSERT_TRUE(json.parse(R"({"0":"zero","10":"ten","010":"padded","a":{"7":"seven"}})"));
  expectTexts(json, {{"[0]", false, "zero"},
                     {"[00]", false, "zero"},
                     {"[10]", false, "ten"},
                     {"[010]", false, "ten"},
                     {"010", false, "padded"},
                     {"a[7]", false, "seven"},
                     {"a[007]", false, "seven"},
                     {"a.7", false, "seven"}});
  expectCounts(json, {{"a", 1}, {"", 4}});
}

TEST_F(JsonDocument, MemberNamesAreCodePage936Characters) {
  // The second byte of a two-byte character is never ".", "[" or "]" of the path.
  JsonWrapper json(codePage);
  ASSERT_TRUE(json.parse("{\"\x81[\":{\"\x81]\x81.\":\"v\"},\"乗\":[\"w\"]}"));
  // The first path has two steps, 81 5B and 81 5D 81 2E, parted by the one dot that is a character
  // of its own. Splitting byte by byte would tear both names.
  expectTexts(json, {{"\x81[.\x81]\x81.", false, "v"}, {"乗[0]", false, "w"}});
  expectCounts(json, {{"\x81[", 1}, {"乗", 1}});
}

// The text comes from the parsed value, not from its spelling in the source: 4.43E2 reads "443"
// and -0 reads "0". Objects and arrays have no plain text and need the JSON form.
TEST_F(JsonDocument, NumbersAsPlainText) {
  JsonWrapper json(codePage);
  ASSERT_TRUE(json.parse(R"({"port":443,"neg":-7,"big":123456789012345,"half":1.5,)"
                         R"("e":1e21,"small":1e-7,"zero":-0,"exp":4.43E2,"yes":true,"no":false,)"
                         R"("obj":{"a":1},"arr":[1]})"));
  expectTexts(json, {{"port", false, "443"},
                     {"neg", false, "-7"},
                     {"big", false, "123456789012345"},
                     {"half", false, "1.5"},
                     {"e", false, "1e+21"},
                     {"small", false, "1e-7"},
                     {"zero", false, "0"},
                     {"exp", false, "443"},
                     {"yes", false, "true"},
                     {"no", false, "false"},
                     {"obj", false, ""},
                     {"arr", false, ""},
                     {"yes", true, "true"},
                     {"obj", true, "{\"a\":1}"}});
}

// Only the JSON form tells a null from a missing member: "n" gives "null" and "gone" gives "". A
// step below a null finds nothing.
TEST_F(JsonDocument, NullGivesNothingAsTextAndNullAsJson) {
  JsonWrapper json(codePage);
  ASSERT_TRUE(json.parse(R"({"n":null,"a":[null]})"));
  expectTexts(json, {{"n", false, ""},
                     {"n", true, "null"},
                     {"a[0]", false, ""},
                     {"a[0]", true, "null"},
                     {"n.x", true, ""},
                     {"gone", true, ""}});
  expectCounts(json, {{"n", 0}, {"n.x", 0}, {"a", 1}});
}

// The result is not a matter of truthiness: 0, false and "" parse with success, whereas a valid
// null gives false, just as a broken text does. What stays behind differs as well. Broken text
// leaves a null document, while an empty or blank text leaves no value at all, whose JSON text is
// empty.
TEST_F(JsonDocument, ParseResultAndTheDocumentLeftBehind) {
  struct Case {
    const char* name;
    std::string text;
    bool result;
    std::string document;  // its JSON text; "" for no value
  };
  const Case cases[] = {
      {"null", "null", false, "null"},
      {"a lone opening brace", "{", false, "null"},
      {"empty text", "", false, ""},
      {"blanks only", " \t\r\n", false, ""},
      {"zero", "0", true, "0"},
      {"false", "false", true, "false"},
      {"empty object", "{}", true, "{}"},
      {"empty array", "[]", true, "[]"},
      {"empty string", "\"\"", true, "\"\""},
      {"blanks around", " \r\n[ 1 , 2 ]\t", true, "[1,2]"},
      {"valid without configs", R"({"other":1})", true, R"({"other":1})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JsonWrapper json(codePage);
    EXPECT_EQ(json.parse(c.text), c.result);
    EXPECT_EQ(json.toJsonText(), c.document);
    EXPECT_EQ(json.count("configs"), 0);
    EXPECT_EQ(json.getText("configs[0].server"), "");
  }
}

TEST_F(JsonDocument, EachParseReplacesTheWholeDocument) {
  JsonWrapper json(codePage);
  ASSERT_TRUE(json.parse(kConfigs));
  // The text lacks its closing bracket and brace. A failed parse keeps neither the old configs nor
  // the part it had read, so callers cannot fall back on the earlier document.
  EXPECT_FALSE(json.parse("{\"configs\":[{\"server\":\"9.9.9.9\"}"));
  EXPECT_EQ(json.count("configs"), 0);
  EXPECT_EQ(json.count(""), 0);
  EXPECT_EQ(json.getText("configs[0].server"), "");
  ASSERT_TRUE(json.parse(kConfigs));
  EXPECT_FALSE(json.parse(""));
  EXPECT_EQ(json.count("configs"), 0);
  // After the empty text the document holds no value; init brings back the empty object.
  json.init();
  EXPECT_EQ(json.toJsonText(), "{}");
}

TEST_F(JsonDocument, RepeatedMemberTakesTheLaterValueInTheFirstPlace) {
  JsonWrapper json(codePage);
  ASSERT_TRUE(json.parse(R"({"a":1,"a":2})"));
  EXPECT_EQ(json.getText("a"), "2");
  EXPECT_EQ(json.count(""), 1);
  // Both "a" and "b" are repeated here. They keep places one and two with their later values, so
  // "c" stays last although the second "b" follows it in the text.
  ASSERT_TRUE(json.parse(R"({"a":1,"b":{"x":1},"a":{"y":2},"c":3,"b":4})"));
  EXPECT_EQ(json.toJsonText(), R"({"a":{"y":2},"b":4,"c":3})");
}

TEST_F(JsonDocument, NamesCompareByteForByteAfterDecodingEscapes) {
  JsonWrapper json(codePage);
  ASSERT_TRUE(json.parse(R"({"Server":"upper","server":"lower","s\u0065rver":"escaped"})"));
  EXPECT_EQ(json.count(""), 2);
  EXPECT_EQ(json.getText("server"), "escaped");
  EXPECT_EQ(json.getText("Server"), "upper");
  EXPECT_EQ(json.getText("SERVER"), "");
}

TEST_F(JsonDocument, WideObjectsAndLongArraysAnswerEveryPath) {
  // Past a handful of members an object keeps a name index; it must agree with the order.
  std::string text = "{";
  for (int i = 0; i < 40; ++i) text += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i);
  // "m3" comes back when the object is already wide, so it has to be found among the stored names.
  // Appending it would give 42 members instead of 41 and leave the old value in the fourth place.
  text += ",\"m3\":\"again\",\"list\":[";
  for (int i = 0; i < 1000; ++i) text += (i ? "," : "") + std::to_string(i * 2);
  text += "]}";
  JsonWrapper json(codePage);
  ASSERT_TRUE(json.parse(text));
  EXPECT_EQ(json.count(""), 41);
  EXPECT_EQ(json.getText("m0"), "0");
  EXPECT_EQ(json.getText("m39"), "39");
  EXPECT_EQ(json.getText("m3"), "again");
  EXPECT_EQ(json.count("list"), 1000);
  EXPECT_EQ(json.getText("list[999]"), "1998");
  EXPECT_EQ(json.getText("list[1000]"), "");
  EXPECT_EQ(json.memberNames()[3], "m3");
}

TEST_F(JsonDocument, AZeroEscapeEndsTheValueAndTheName) {
  JsonWrapper json(codePage);
  ASSERT_TRUE(json.parse(R"({"configs":[{"server":"1.2.3.4\u0000junk","remarks":"备注\u0000x",)"
                         R"("port\u0000s":443}],"k\u0000ey":"\u0000"})"));
  EXPECT_EQ(json.getText("configs[0].server"), "1.2.3.4");
  EXPECT_EQ(json.getText("configs[0].remarks"), "备注");
  EXPECT_EQ(json.getText("configs[0].port"), "443");
  EXPECT_EQ(json.memberNames(), (std::vector<std::string>{"configs", "k"}));
  EXPECT_EQ(json.memberNames("configs[0]"),
            (std::vector<std::string>{"server", "remarks", "port"}));
  const std::string compact =
      R"({"configs":[{"server":"1.2.3.4","remarks":"备注","port":443}],"k":""})";
  EXPECT_EQ(json.toJsonText(), compact);
  // Parsing the written text again must give the same text, which shows that nothing behind a zero
  // was stored.
  JsonWrapper again(codePage);
  ASSERT_TRUE(again.parse(json.toJsonText()));
  EXPECT_EQ(again.toJsonText(), compact);
}

// Raw zero bytes end the input before it is parsed. Junk behind a complete value therefore does no
// harm, while a string still open at the cut makes the text malformed and leaves null.
TEST_F(JsonDocument, ATextToParseEndsAtItsFirstZeroByte) {
  struct Case {
    const char* name;
    std::string text;
    bool result;
    std::string document;  // its JSON text; "" for no value
  };
  // The s suffix gives the literal its full length; as a plain C string it would already end at
  // the zero and the case would test nothing.
  const Case cases[] = {
      {"a zero byte alone is an empty text", "\0"s, false, ""},
      {"blanks and then a zero byte", " \0{}"s, false, ""},
      {"junk after the zero byte", "{\"configs\":[]}\0junk"s, true, "{\"configs\":[]}"},
      {"a second value after it", "[1]\0[2]"s, true, "[1]"},
      {"a zero byte inside a string leaves it unclosed", "{\"a\0\":1}"s, false, "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JsonWrapper json(codePage);
    EXPECT_EQ(json.parse(c.text), c.result);
    EXPECT_EQ(json.toJsonText(), c.document);
  }
}

TEST_F(JsonDocument, EveryTextArgumentEndsAtItsFirstZeroByte) {
  JsonWrapper json(codePage);
  json.setMember("s\0junk"s, "v\0w"s);
  // The flag true has the value parsed as JSON. Cut at its leading zero it is an empty text, for
  // which an empty object is stored.
  json.setMember("o", "\0[1]"s, true);
  json.setRawMember("r", "[1]\0,"s);
  json.setNumberMember("n\0x"s, 2);
  EXPECT_EQ(json.toJsonText(), R"({"s":"v","o":{},"r":[1],"n":2})");
  json.setMember("list", "[]", true);
  // push takes the value first and the path of the array second.
  json.push("p\0q"s, "list\0x"s);
  EXPECT_EQ(json.getText("list[0]\0.x"s), "p");
  EXPECT_EQ(json.count("list\0.x"s), 1);
  EXPECT_EQ(json.typeOf("r\0x"s), code(JsonType::Array));
  EXPECT_TRUE(json.hasMember("s\0x"s));
  EXPECT_EQ(json.getNumber("n\0x"s), 2);
  json.deleteMember("s\0x"s);
  EXPECT_FALSE(json.hasMember("s"));
  // assign replaces the whole root, so the document is now just the string "a", without the
  // members set above.
  json.assign("a\0b"s);
  EXPECT_EQ(json.toJsonText(), "\"a\"");
}

// The copy constructor, copy and assignment all share one document. A change through any holder
// shows in the others, and so do parse and init, which replace the content in place instead of
// giving their holder a document of its own.
TEST_F(JsonDocumentSharing, CopiesHoldTheSameDocument) {
  JsonWrapper first(codePage);
  ASSERT_TRUE(first.parse(kConfigs));
  JsonWrapper second(first);
  JsonWrapper third = first.copy();
  JsonWrapper fourth(codePage);
  fourth = third;

  second.setMember("configs[0].server", "5.6.7.8");
  for (const JsonWrapper* holder : {&first, &second, &third, &fourth})
    EXPECT_EQ(holder->getText("configs[0].server"), "5.6.7.8");

  fourth.parse("[1,2,3]");
  EXPECT_EQ(first.count(""), 3);
  third.init();
  EXPECT_EQ(second.toJsonText(), "{}");
}

TEST_F(JsonDocumentSharing, TheDocumentLivesOnWithItsLastHolder) {
  JsonWrapper survivor(codePage);
  {
    JsonWrapper original(codePage);
    ASSERT_TRUE(original.parse(kConfigs));
    // The survivor gives up its own empty document here and joins the parsed one, which must
    // outlast both holders that end with this block.
    survivor = original;
    JsonWrapper another = original.copy();
  }
  EXPECT_EQ(survivor.getText("configs[0].remarks"), "备注");
}

TEST_F(JsonDocumentSharing, AssigningToAHolderLeavesTheOldDocumentToItsOtherHolders) {
  JsonWrapper a(codePage);
  ASSERT_TRUE(a.parse("[\"a\"]"));
  JsonWrapper keep = a;
  JsonWrapper b(codePage);
  ASSERT_TRUE(b.parse("[\"b\"]"));
  // Unlike parse, assignment changes which document "a" points to, so "keep" still reads the old
  // one.
  a = b;
  EXPECT_EQ(keep.getText("[0]"), "a");
  EXPECT_EQ(a.getText("[0]"), "b");
  // Assigning a holder to itself through a reference must not release the document before it is
  // taken again.
  const JsonWrapper& same = a;
  a = same;
  EXPECT_EQ(a.getText("[0]"), "b");
}

}  // namespace
}  // namespace korvane::json
