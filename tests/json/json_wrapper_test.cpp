#include "json/json_wrapper.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane::json {
namespace {

const std::string kConfigs =
    "{ \"configs\" : [ { \"server\" : \"1.2.3.4\", \"remarks\" : \"备注\", \"id\" : 7 } ] }";

struct TextCase {
  const char* path;
  bool asJson;
  std::string expected;
};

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

void expectCounts(const JsonWrapper& json, std::initializer_list<CountCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("path ") + c.path);
    EXPECT_EQ(json.count(c.path), c.expected);
  }
}

TEST(JsonWrapper, NewInstanceIsAnEmptyObject) {
  JsonWrapper json;
  EXPECT_EQ(json.count(""), 0);
  EXPECT_EQ(json.count(), 0);
  EXPECT_EQ(json.getText("configs[0].server"), "");
  EXPECT_EQ(json.toJsonText(), "{}");
  EXPECT_EQ(setUpJsonWrapper().toJsonText(), "{}");
}

TEST(JsonWrapper, AnswersTheLoadersQueriesOnAConfigsFile) {
  JsonWrapper json;
  ASSERT_TRUE(json.parse(kConfigs));
  expectCounts(json, {{"", 1}, {"configs", 1}, {"configs[0]", 3}, {"configs[0].server", 0},
                      {"configs[1]", 0}, {"remarks", 0}});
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

TEST(JsonWrapper, PathsOutsideTheirFormCannotBeFollowed) {
  JsonWrapper json;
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

TEST(JsonWrapper, FormAStartsWithAnIndexStepFormBDoesNot) {
  JsonWrapper json;
  ASSERT_TRUE(json.parse("[{\"x\":\"y\"}]"));
  expectTexts(json, {{"[0].x", false, "y"}, {"[0]", true, "{\"x\":\"y\"}"}, {"[1].x", false, ""}});
  expectCounts(json, {{"[0]", 0}, {"", 1}});
}

TEST(JsonWrapper, IndexStepOnAnObjectNamesTheMemberWrittenInDecimal) {
  JsonWrapper json;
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

TEST(JsonWrapper, MemberNamesAreCodePage936Characters) {
  // The second byte of a two-byte character is never ".", "[" or "]" of the path.
  JsonWrapper json;
  ASSERT_TRUE(json.parse("{\"\x81[\":{\"\x81]\x81.\":\"v\"},\"乗\":[\"w\"]}"));
  expectTexts(json, {{"\x81[.\x81]\x81.", false, "v"}, {"乗[0]", false, "w"}});
  expectCounts(json, {{"\x81[", 1}, {"乗", 1}});
}

TEST(JsonWrapper, NumbersAsPlainText) {
  JsonWrapper json;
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

TEST(JsonWrapper, NullGivesNothingAsTextAndNullAsJson) {
  JsonWrapper json;
  ASSERT_TRUE(json.parse(R"({"n":null,"a":[null]})"));
  expectTexts(json, {{"n", false, ""},
                     {"n", true, "null"},
                     {"a[0]", false, ""},
                     {"a[0]", true, "null"},
                     {"n.x", true, ""},
                     {"gone", true, ""}});
  expectCounts(json, {{"n", 0}, {"n.x", 0}, {"a", 1}});
}

TEST(JsonWrapper, ParseResultAndTheDocumentLeftBehind) {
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
    JsonWrapper json;
    EXPECT_EQ(json.parse(c.text), c.result);
    EXPECT_EQ(json.toJsonText(), c.document);
    EXPECT_EQ(json.count("configs"), 0);
    EXPECT_EQ(json.getText("configs[0].server"), "");
  }
}

TEST(JsonWrapper, EachParseReplacesTheWholeDocument) {
  JsonWrapper json;
  ASSERT_TRUE(json.parse(kConfigs));
  EXPECT_FALSE(json.parse("{\"configs\":[{\"server\":\"9.9.9.9\"}"));
  EXPECT_EQ(json.count("configs"), 0);
  EXPECT_EQ(json.count(""), 0);
  EXPECT_EQ(json.getText("configs[0].server"), "");
  ASSERT_TRUE(json.parse(kConfigs));
  EXPECT_FALSE(json.parse(""));
  EXPECT_EQ(json.count("configs"), 0);
  json.init();
  EXPECT_EQ(json.toJsonText(), "{}");
}

TEST(JsonWrapper, RepeatedMemberTakesTheLaterValueInTheFirstPlace) {
  JsonWrapper json;
  ASSERT_TRUE(json.parse(R"({"a":1,"a":2})"));
  EXPECT_EQ(json.getText("a"), "2");
  EXPECT_EQ(json.count(""), 1);
  ASSERT_TRUE(json.parse(R"({"a":1,"b":{"x":1},"a":{"y":2},"c":3,"b":4})"));
  EXPECT_EQ(json.toJsonText(), R"({"a":{"y":2},"b":4,"c":3})");
}

TEST(JsonWrapper, NamesCompareByteForByteAfterDecodingEscapes) {
  JsonWrapper json;
  ASSERT_TRUE(json.parse(R"({"Server":"upper","server":"lower","s\u0065rver":"escaped"})"));
  EXPECT_EQ(json.count(""), 2);
  EXPECT_EQ(json.getText("server"), "escaped");
  EXPECT_EQ(json.getText("Server"), "upper");
  EXPECT_EQ(json.getText("SERVER"), "");
}

TEST(JsonWrapper, WideObjectsAndLongArraysAnswerEveryPath) {
  // Past a handful of members an object keeps a name index; it must agree with the order.
  std::string text = "{";
  for (int i = 0; i < 40; ++i) text += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i);
  text += ",\"m3\":\"again\",\"list\":[";
  for (int i = 0; i < 1000; ++i) text += (i ? "," : "") + std::to_string(i * 2);
  text += "]}";
  JsonWrapper json;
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

TEST(JsonWrapperSharing, CopiesHoldTheSameDocument) {
  JsonWrapper first;
  ASSERT_TRUE(first.parse(kConfigs));
  JsonWrapper second(first);
  JsonWrapper third = first.copy();
  JsonWrapper fourth;
  fourth = third;

  second.setMember("configs[0].server", "5.6.7.8");
  for (const JsonWrapper* holder : {&first, &second, &third, &fourth})
    EXPECT_EQ(holder->getText("configs[0].server"), "5.6.7.8");

  fourth.parse("[1,2,3]");
  EXPECT_EQ(first.count(""), 3);
  third.init();
  EXPECT_EQ(second.toJsonText(), "{}");
}

TEST(JsonWrapperSharing, TheDocumentLivesOnWithItsLastHolder) {
  JsonWrapper survivor;
  {
    JsonWrapper original;
    ASSERT_TRUE(original.parse(kConfigs));
    survivor = original;
    JsonWrapper another = original.copy();
  }
  EXPECT_EQ(survivor.getText("configs[0].remarks"), "备注");
}

TEST(JsonWrapperSharing, AssigningToAHolderLeavesTheOldDocumentToItsOtherHolders) {
  JsonWrapper a;
  ASSERT_TRUE(a.parse("[\"a\"]"));
  JsonWrapper keep = a;
  JsonWrapper b;
  ASSERT_TRUE(b.parse("[\"b\"]"));
  a = b;
  EXPECT_EQ(keep.getText("[0]"), "a");
  EXPECT_EQ(a.getText("[0]"), "b");
  const JsonWrapper& same = a;
  a = same;
  EXPECT_EQ(a.getText("[0]"), "b");
}

}  // namespace
}  // namespace korvane::json
