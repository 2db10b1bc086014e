#include "json/json_wrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane::json {
namespace {

using Names = std::vector<std::string>;

// a, b, c and n as the editing operations build them.
JsonWrapper sampleDocument() {
  JsonWrapper json;
  json.setMember("a", "x");
  json.setMember("b", "", true);
  json.setRawMember("c", "[1,2]");
  json.setNumberMember("n", 1.0 / 3);
  return json;
}

TEST(JsonEditing, NewInstanceIsAnEmptyObject) {
  JsonWrapper json;
  EXPECT_EQ(json.toJsonText(), "{}");
  EXPECT_EQ(json.typeOf(""), 5);
}

TEST(JsonEditing, SetMemberKeepsTheOrderOfAddition) {
  JsonWrapper json;
  json.setMember("a", "x");
  json.setMember("b", "", true);
  json.setRawMember("c", "[1,2]");
  EXPECT_EQ(json.toJsonText(), R"({"a":"x","b":{},"c":[1,2]})");
  json.setRawMember("d", "");
  for (const char* invalid : {"[1,", " ", "{'a':1}"}) {
    SCOPED_TRACE(invalid);
    json.setRawMember("d", invalid);
    json.setMember("d", invalid, true);
  }
  EXPECT_EQ(json.toJsonText(), R"({"a":"x","b":{},"c":[1,2]})");
  json.setMember("a", "{\"k\":1}", true);
  EXPECT_EQ(json.toJsonText(), R"({"a":{"k":1},"b":{},"c":[1,2]})");
  json.deleteMember("a");
  json.setMember("a", "back");
  EXPECT_EQ(json.toJsonText(), R"({"b":{},"c":[1,2],"a":"back"})");
}

TEST(JsonEditing, PlainValuesAreTakenAsTheyAre) {
  JsonWrapper json;
  const std::string text = "it's \\\"quoted\\\" \\u0041";
  json.setMember("q", text);
  EXPECT_EQ(json.getText("q"), text);
  json.setMember("raw", "{\"a\":1}");
  EXPECT_EQ(json.typeOf("raw"), 6);
  EXPECT_EQ(json.memberToJsonText("raw"), R"("{\"a\":1}")");
}

TEST(JsonEditing, NumbersKeepThirteenSignificantDigits) {
  JsonWrapper json = sampleDocument();
  EXPECT_EQ(json.memberToJsonText("n"), "0.3333333333333");
  EXPECT_DOUBLE_EQ(json.getNumber("n"), 0.3333333333333);
  EXPECT_EQ(json.getNumber("n"), 0.3333333333333);
  EXPECT_EQ(json.getNumber("zz"), 0);
  EXPECT_EQ(json.getNumber("a"), 0);
  json.setNumberMember("big", 123456789012345678.0);
  EXPECT_EQ(json.memberToJsonText("big"), "123456789012300000");
  json.setNumberMember("inf", 1.0 / 0.0);
  json.setNumberMember("nan", 0.0 / 0.0);
  EXPECT_EQ(json.toJsonText(),
            R"({"a":"x","b":{},"c":[1,2],"n":0.3333333333333,"big":123456789012300000})");
}

TEST(JsonEditing, TypeCodes) {
  JsonWrapper json = sampleDocument();
  json.setRawMember("t", "true");
  json.setRawMember("z", "null");
  struct Case {
    const char* path;
    std::int32_t code;
  };
  const Case cases[] = {{"", 5},      {"a", 6},     {"b", 5},  {"c", 4},  {"n", 2},
                        {"zz", 0},    {"zz.y", -1}, {"[0]", -1}, {"t", -1}, {"z", 0},
                        {"z.y", -1},  {"c[1]", 2},  {"c[2]", 0}, {"a.", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(json.typeOf(c.path), c.code);
  }
}

TEST(JsonEditing, ResetKinds) {
  struct Case {
    std::int32_t kind;
    const char* text;
    std::int32_t type;
  };
  const Case cases[] = {{5, "[]", 4}, {4, "{}", 5}, {0, "null", 0}, {7, R"({"a":"x"})", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    JsonWrapper json;
    json.setMember("a", "x");
    json.reset(c.kind);
    EXPECT_EQ(json.toJsonText(), c.text);
    EXPECT_EQ(json.typeOf(""), c.type);
  }
  JsonWrapper blank;
  blank.parse("");
  blank.reset(4);
  EXPECT_EQ(blank.toJsonText(), "{}");
}

TEST(JsonEditing, Push) {
  JsonWrapper json;
  json.push("x");
  EXPECT_EQ(json.toJsonText(), R"(["x"])");
  json.push("1", "", true);
  EXPECT_EQ(json.toJsonText(), R"(["x",1])");
  json.push("[", "", true);
  json.push("", "", true);
  EXPECT_EQ(json.toJsonText(), R"(["x",1])");

  JsonWrapper object;
  object.setMember("k", "s");
  object.push("y", "list");
  EXPECT_EQ(object.toJsonText(), R"({"k":"s"})");
  object.push("y", "k");
  EXPECT_EQ(object.toJsonText(), R"({"k":["y"]})");
  object.setRawMember("z", "null");
  object.push("y", "z");
  EXPECT_EQ(object.toJsonText(), R"({"k":["y"],"z":null})");
}

TEST(JsonEditing, SetAndRemoveElements) {
  JsonWrapper json;
  json.assign(R"(["x",1])", true);
  json.setElement(3, "z");
  EXPECT_EQ(json.toJsonText(), R"(["x",1,null,"z"])");
  json.setElement(-1, "neg");
  json.setElement(1, "[", true);
  EXPECT_EQ(json.toJsonText(), R"(["x",1,null,"z"])");
  json.setElement(1 << 30, "far");
  EXPECT_EQ(json.count(), 4);

  struct Case {
    std::int32_t index;
    const char* text;
  };
  const Case cases[] = {{0, "[1]"}, {-1, R"(["x"])"}, {-5, "[1]"}, {5, R"(["x",1])"}, {2, R"(["x",1])"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    JsonWrapper list;
    list.assign(R"(["x",1])", true);
    list.removeElement(c.index);
    EXPECT_EQ(list.toJsonText(), c.text);
  }

  JsonWrapper object;
  object.setElement(2, "two");
  object.removeElement(0);
  EXPECT_EQ(object.toJsonText(), R"({"2":"two"})");
}

TEST(JsonEditing, GetElement) {
  JsonWrapper json = sampleDocument();
  EXPECT_EQ(json.getElement(1, "c"), "2");
  EXPECT_EQ(json.getElement(2, "c"), "");
  EXPECT_EQ(json.getElement(-1, "c"), "");
  EXPECT_EQ(json.getElement(0, "a"), "");
  json.assign(R"(["s",{"k":null}])", true);
  EXPECT_EQ(json.getElement(0), "s");
  EXPECT_EQ(json.getElement(0, "", true), "\"s\"");
  EXPECT_EQ(json.getElement(1, "", true), R"({"k":null})");
}

TEST(JsonEditing, MemberNames) {
  JsonWrapper json;
  ASSERT_TRUE(json.parse(R"({"a,b":1,"c":[true,false],"s":"t"})"));
  EXPECT_EQ(json.memberNames(), (Names{"a,b", "c", "s"}));
  EXPECT_EQ(json.memberNames("c"), (Names{"0", "1"}));
  EXPECT_EQ(json.memberNames("s"), Names{});
  EXPECT_EQ(json.memberNames("zz"), Names{});
  EXPECT_EQ(json.memberNames("zz.y"), Names{});
}

TEST(JsonEditing, HasMember) {
  JsonWrapper json = sampleDocument();
  json.setRawMember("null", "null");
  json.setRawMember("zero", "0");
  json.setMember("empty", "");
  struct Case {
    const char* key;
    bool has;
  };
  const Case cases[] = {{"a", true},     {"null", false}, {"zero", true}, {"empty", true},
                        {"zz", false},   {"zz.y", false}, {"c[0]", true}, {"c[9]", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(json.hasMember(c.key), c.has);
  }
}

TEST(JsonEditing, DeleteMember) {
  JsonWrapper json = sampleDocument();
  json.deleteMember("a");
  EXPECT_EQ(json.toJsonText(), R"({"b":{},"c":[1,2],"n":0.3333333333333})");
  json.deleteMember("c[0]");
  EXPECT_EQ(json.memberToJsonText("c"), "[null,2]");
  json.deleteMember("c[5]");
  json.deleteMember("zz.y");
  json.deleteMember("zz");
  EXPECT_EQ(json.toJsonText(), R"({"b":{},"c":[null,2],"n":0.3333333333333})");
}

TEST(JsonEditing, GetObjectIsASeparateDocument) {
  JsonWrapper json = sampleDocument();
  JsonWrapper c = json.getObject("c");
  EXPECT_EQ(c.toJsonText(), "[1,2]");
  c.push("3", "", true);
  EXPECT_EQ(json.memberToJsonText("c"), "[1,2]");
  EXPECT_EQ(json.getObject("zz").toJsonText(), "");
  EXPECT_EQ(json.getObject("").toJsonText(), "");
  json.setRawMember("z", "null");
  EXPECT_EQ(json.getObject("z").toJsonText(), "null");
}

TEST(JsonEditing, Assign) {
  JsonWrapper json;
  json.assign("abc");
  EXPECT_EQ(json.toJsonText(), "\"abc\"");
  json.assign("{", true);
  EXPECT_EQ(json.toJsonText(), "\"abc\"");
  json.assign("[1]", true);
  EXPECT_EQ(json.toJsonText(), "[1]");
}

TEST(JsonEditing, WritesAfterAFailedParseChangeNothing) {
  JsonWrapper json;
  EXPECT_FALSE(json.parse("{"));
  json.setMember("a", "x");
  json.setRawMember("a", "1");
  json.setNumberMember("a", 1);
  json.setElement(0, "x");
  json.deleteMember("a");
  json.push("x", "a");
  EXPECT_EQ(json.toJsonText(), "null");
  EXPECT_EQ(json.typeOf(""), 0);
  EXPECT_EQ(json.typeOf("a"), -1);

  JsonWrapper blank;
  EXPECT_FALSE(blank.parse(""));
  blank.setMember("a", "x");
  blank.push("x");
  EXPECT_EQ(blank.toJsonText(), "");
  EXPECT_EQ(blank.typeOf(""), 0);
}

TEST(JsonEditing, WritesThroughPaths) {
  JsonWrapper json;
  ASSERT_TRUE(json.parse(R"({"configs":[{"server":"1.2.3.4"}],"s":"t"})"));
  json.setMember("configs[0].remarks", "备注");
  json.setMember("configs[2]", "{}", true);
  json.setMember("configs.x", "lost");  // an array shows no named members
  json.setMember("s.x", "lost");
  json.setMember("missing.x", "lost");
  json.setMember("configs[0][07]", "seven");
  EXPECT_EQ(json.toJsonText(),
            R"({"configs":[{"server":"1.2.3.4","remarks":"备注","7":"seven"},null,{}],"s":"t"})");
}

}  // namespace
}  // namespace korvane::json
