/*
 * Edits and queries small documents through JsonWrapper and compares their compact JSON text,
 * which shows values, types and member order at once. The tests share a few rules: raw values that
 * are not valid JSON and paths that cannot be followed leave the document as it was, and reading
 * from such paths gives an empty result or a type code. Plain values are stored as strings without
 * a look at their content.
 */
#include "json/json_wrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/json_type.h"
#include "tests/json/json_fixture.h"

namespace korvane::json {
namespace {

using Names = std::vector<std::string>;

class JsonEditing : public testing::JsonTest {
 protected:
  // a, b, c and n as the editing operations build them.
  JsonWrapper sampleDocument() {
    // Gives {"a":"x","b":{},"c":[1,2],"n":0.3333333333333}. The expected texts of several tests
    // repeat these members in this order, so a change here has to be carried over to them.
    JsonWrapper json(codePage);
    json.setMember("a", "x");
    json.setMember("b", "", true);
    json.setRawMember("c", "[1,2]");
    json.setNumberMember("n", 1.0 / 3);
    return json;
  }
};

TEST_F(JsonEditing, NewInstanceIsAnEmptyObject) {
  JsonWrapper json(codePage);
  EXPECT_EQ(json.toJsonText(), "{}");
  EXPECT_EQ(json.typeOf(""), code(JsonType::Object));
}

TEST_F(JsonEditing, SetMemberKeepsTheOrderOfAddition) {
  JsonWrapper json(codePage);
  json.setMember("a", "x");
  json.setMember("b", "", true);
  json.setRawMember("c", "[1,2]");
  EXPECT_EQ(json.toJsonText(), R"({"a":"x","b":{},"c":[1,2]})");
  // An empty text adds nothing through setRawMember, while setMember with its last argument true
  // made {} of it for b. A text of one blank is refused by both.
  json.setRawMember("d", "");
  for (const char* invalid : {"[1,", " ", "{'a':1}"}) {
    SCOPED_TRACE(invalid);
    json.setRawMember("d", invalid);
    json.setMember("d", invalid, true);
  }
  EXPECT_EQ(json.toJsonText(), R"({"a":"x","b":{},"c":[1,2]})");
  // Replacing a value keeps the member's place. Deleting it and adding it again, as below, moves
  // it to the end.
  json.setMember("a", "{\"k\":1}", true);
  EXPECT_EQ(json.toJsonText(), R"({"a":{"k":1},"b":{},"c":[1,2]})");
  json.deleteMember("a");
  json.setMember("a", "back");
  EXPECT_EQ(json.toJsonText(), R"({"b":{},"c":[1,2],"a":"back"})");
}

TEST_F(JsonEditing, PlainValuesAreTakenAsTheyAre) {
  JsonWrapper json(codePage);
  const std::string text = "it's \\\"quoted\\\" \\u0041";
  json.setMember("q", text);
  EXPECT_EQ(json.getText("q"), text);
  json.setMember("raw", "{\"a\":1}");
  EXPECT_EQ(json.typeOf("raw"), code(JsonType::String));
  EXPECT_EQ(json.memberToJsonText("raw"), R"("{\"a\":1}")");
}

TEST_F(JsonEditing, NumbersKeepThirteenSignificantDigits) {
  JsonWrapper json = sampleDocument();
  EXPECT_EQ(json.memberToJsonText("n"), "0.3333333333333");
  EXPECT_DOUBLE_EQ(json.getNumber("n"), 0.3333333333333);
  // Compared exactly, since EXPECT_DOUBLE_EQ allows a small difference: the stored number itself
  // is rounded to thirteen digits, not only its text.
  EXPECT_EQ(json.getNumber("n"), 0.3333333333333);
  EXPECT_EQ(json.getNumber("zz"), 0);
  EXPECT_EQ(json.getNumber("a"), 0);
  // The first thirteen digits, 1234567890123, are kept and the remaining five become zeros.
  json.setNumberMember("big", 123456789012345678.0);
  EXPECT_EQ(json.memberToJsonText("big"), "123456789012300000");
  // JSON can write neither infinity nor NaN, so these members are not added at all.
  json.setNumberMember("inf", 1.0 / 0.0);
  json.setNumberMember("nan", 0.0 / 0.0);
  EXPECT_EQ(json.toJsonText(),
            R"({"a":"x","b":{},"c":[1,2],"n":0.3333333333333,"big":123456789012300000})");
}

TEST_F(JsonEditing, TypeCodes) {
  JsonWrapper json = sampleDocument();
  json.setRawMember("t", "true");
  json.setRawMember("z", "null");
  struct Case {
    const char* path;
    JsonType type;
  };
  // Missing means that only the last step is absent, as in zz or c[2]. CannotFollow means that the
  // path breaks earlier, as in zz.y, where zz is absent, or z.y, where z is null.
  const Case cases[] = {
      {"", JsonType::Object},           {"a", JsonType::String},
      {"b", JsonType::Object},          {"c", JsonType::Array},
      {"n", JsonType::Number},          {"zz", JsonType::Missing},
      {"zz.y", JsonType::CannotFollow}, {"[0]", JsonType::CannotFollow},
      {"t", JsonType::Boolean},         {"z", JsonType::Null},
      {"z.y", JsonType::CannotFollow},  {"c[1]", JsonType::Number},
      {"c[2]", JsonType::Missing},      {"a.", JsonType::CannotFollow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(json.typeOf(c.path), code(c.type));
  }
}

TEST(JsonTypeCodes, AreTheNumbersCallersSee) {
  // Callers compare typeOf with these numbers, and pass reset its kinds as numbers.
  struct Case {
    JsonType type;
    std::int32_t code;
  };
  // The codes are not unique: 0 is both Null and Missing, -1 both Boolean and CannotFollow. They
  // also differ from the reset kinds below, where 4 is the empty object and 5 the empty array, so
  // a code from typeOf must not be passed to reset.
  const Case types[] = {{JsonType::Null, 0},   {JsonType::Missing, 0}, {JsonType::Number, 2},
                        {JsonType::Array, 4},  {JsonType::Object, 5},  {JsonType::String, 6},
                        {JsonType::Boolean, -1}, {JsonType::CannotFollow, -1}};
  for (const auto& c : types) EXPECT_EQ(code(c.type), c.code);
  EXPECT_EQ(code(ResetKind::Null), 0);
  EXPECT_EQ(code(ResetKind::EmptyObject), 4);
  EXPECT_EQ(code(ResetKind::EmptyArray), 5);
}

TEST_F(JsonEditing, ResetKinds) {
  struct Case {
    std::int32_t kind;
    const char* text;
    JsonType type;
  };
  // A kind outside the three known ones, here 7 and -1, leaves the document alone.
  const Case cases[] = {{code(ResetKind::EmptyArray), "[]", JsonType::Array},
                        {code(ResetKind::EmptyObject), "{}", JsonType::Object},
                        {code(ResetKind::Null), "null", JsonType::Null},
                        {7, R"({"a":"x"})", JsonType::Object},
                        {-1, R"({"a":"x"})", JsonType::Object}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    JsonWrapper json(codePage);
    json.setMember("a", "x");
    json.reset(c.kind);
    EXPECT_EQ(json.toJsonText(), c.text);
    EXPECT_EQ(json.typeOf(""), code(c.type));
  }
  // Parsing an empty text leaves a document without a value, which setMember and push cannot fill.
  // A reset gives it a value again.
  JsonWrapper blank(codePage);
  blank.parse("");
  blank.reset(code(ResetKind::EmptyObject));
  EXPECT_EQ(blank.toJsonText(), "{}");
}

TEST_F(JsonEditing, Push) {
  JsonWrapper json(codePage);
  // The document starts as an empty object, and the push puts an array in its place.
  json.push("x");
  EXPECT_EQ(json.toJsonText(), R"(["x"])");
  json.push("1", "", true);
  EXPECT_EQ(json.toJsonText(), R"(["x",1])");
  json.push("[", "", true);
  json.push("", "", true);
  EXPECT_EQ(json.toJsonText(), R"(["x",1])");

  JsonWrapper object(codePage);
  object.setMember("k", "s");
  // What stands at the path decides: a missing member is not created, the string at k gives way to
  // an array holding just the new element, and a null stays null.
  object.push("y", "list");
  EXPECT_EQ(object.toJsonText(), R"({"k":"s"})");
  object.push("y", "k");
  EXPECT_EQ(object.toJsonText(), R"({"k":["y"]})");
  object.setRawMember("z", "null");
  object.push("y", "z");
  EXPECT_EQ(object.toJsonText(), R"({"k":["y"],"z":null})");
}

TEST_F(JsonEditing, SetAndRemoveElements) {
  JsonWrapper json(codePage);
  json.assign(R"(["x",1])", true);
  // Writing past the end fills the gap with null: the list has two elements, so index 2 becomes
  // null before "z" goes to index 3.
  json.setElement(3, "z");
  EXPECT_EQ(json.toJsonText(), R"(["x",1,null,"z"])");
  json.setElement(-1, "neg");
  json.setElement(1, "[", true);
  EXPECT_EQ(json.toJsonText(), R"(["x",1,null,"z"])");
  // Filling up to this index would take about a billion nulls, so the write is dropped and the
  // four elements stay.
  json.setElement(1 << 30, "far");
  EXPECT_EQ(json.count(), 4);

  struct Case {
    std::int32_t index;
    const char* text;
  };
  // Negative indexes count from the end and stop at the start: with two elements -1 removes index
  // 1, and -5 would be -3, so it removes index 0. Indexes at or past the end remove nothing.
  const Case cases[] = {{0, "[1]"}, {-1, R"(["x"])"}, {-5, "[1]"}, {5, R"(["x",1])"}, {2, R"(["x",1])"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    JsonWrapper list(codePage);
    list.assign(R"(["x",1])", true);
    list.removeElement(c.index);
    EXPECT_EQ(list.toJsonText(), c.text);
  }

  JsonWrapper object(codePage);
  // On an object the index serves as a member name, so 2 writes the member "2". Removing by index
  // does nothing there.
  object.setElement(2, "two");
  object.removeElement(0);
  EXPECT_EQ(object.toJsonText(), R"({"2":"two"})");
}

TEST_F(JsonEditing, GetElement) {
  JsonWrapper json = sampleDocument();
  EXPECT_EQ(json.getElement(1, "c"), "2");
  EXPECT_EQ(json.getElement(2, "c"), "");
  // A negative index finds nothing here; it does not count from the end as in removeElement.
  EXPECT_EQ(json.getElement(-1, "c"), "");
  EXPECT_EQ(json.getElement(0, "a"), "");
  json.assign(R"(["s",{"k":null}])", true);
  EXPECT_EQ(json.getElement(0), "s");
  // The last argument asks for JSON text, so a string comes back with its quotes.
  EXPECT_EQ(json.getElement(0, "", true), "\"s\"");
  EXPECT_EQ(json.getElement(1, "", true), R"({"k":null})");
}

TEST_F(JsonEditing, MemberNames) {
  JsonWrapper json(codePage);
  ASSERT_TRUE(json.parse(R"({"a,b":1,"c":[true,false],"s":"t"})"));
  EXPECT_EQ(json.memberNames(), (Names{"a,b", "c", "s"}));
  // Elements of an array are named by their indexes, while a string or a missing path has no
  // names.
  EXPECT_EQ(json.memberNames("c"), (Names{"0", "1"}));
  EXPECT_EQ(json.memberNames("s"), Names{});
  EXPECT_EQ(json.memberNames("zz"), Names{});
  EXPECT_EQ(json.memberNames("zz.y"), Names{});
}

TEST_F(JsonEditing, HasMember) {
  JsonWrapper json = sampleDocument();
  json.setRawMember("null", "null");
  json.setRawMember("zero", "0");
  json.setMember("empty", "");
  struct Case {
    const char* key;
    bool has;
  };
  // A null member counts as absent, but 0 and the empty string count as present.
  const Case cases[] = {{"a", true},     {"null", false}, {"zero", true}, {"empty", true},
                        {"zz", false},   {"zz.y", false}, {"c[0]", true}, {"c[9]", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(json.hasMember(c.key), c.has);
  }
}

TEST_F(JsonEditing, DeleteMember) {
  JsonWrapper json = sampleDocument();
  json.deleteMember("a");
  EXPECT_EQ(json.toJsonText(), R"({"b":{},"c":[1,2],"n":0.3333333333333})");
  // Deleting an element leaves null in its place, so later indexes do not shift; removeElement
  // closes the gap instead.
  json.deleteMember("c[0]");
  EXPECT_EQ(json.memberToJsonText("c"), "[null,2]");
  json.deleteMember("c[5]");
  json.deleteMember("zz.y");
  json.deleteMember("zz");
  EXPECT_EQ(json.toJsonText(), R"({"b":{},"c":[null,2],"n":0.3333333333333})");
}

TEST_F(JsonEditing, GetObjectIsASeparateDocument) {
  JsonWrapper json = sampleDocument();
  JsonWrapper c = json.getObject("c");
  EXPECT_EQ(c.toJsonText(), "[1,2]");
  c.push("3", "", true);
  EXPECT_EQ(json.memberToJsonText("c"), "[1,2]");
  EXPECT_EQ(json.getObject("zz").toJsonText(), "");
  // The empty key does not stand for the whole document here, as it does for typeOf.
  EXPECT_EQ(json.getObject("").toJsonText(), "");
  json.setRawMember("z", "null");
  EXPECT_EQ(json.getObject("z").toJsonText(), "null");
}

TEST_F(JsonEditing, Assign) {
  JsonWrapper json(codePage);
  json.assign("abc");
  EXPECT_EQ(json.toJsonText(), "\"abc\"");
  json.assign("{", true);
  EXPECT_EQ(json.toJsonText(), "\"abc\"");
  json.assign("[1]", true);
  EXPECT_EQ(json.toJsonText(), "[1]");
}

TEST_F(JsonEditing, WritesAfterAFailedParseChangeNothing) {
  JsonWrapper json(codePage);
  // A failed parse leaves null and an empty text leaves no value. In both states the writes below
  // are dropped, so a caller has to reset, assign or parse again before editing.
  EXPECT_FALSE(json.parse("{"));
  json.setMember("a", "x");
  json.setRawMember("a", "1");
  json.setNumberMember("a", 1);
  json.setElement(0, "x");
  json.deleteMember("a");
  json.push("x", "a");
  EXPECT_EQ(json.toJsonText(), "null");
  EXPECT_EQ(json.typeOf(""), code(JsonType::Null));
  EXPECT_EQ(json.typeOf("a"), code(JsonType::CannotFollow));

  JsonWrapper blank(codePage);
  EXPECT_FALSE(blank.parse(""));
  blank.setMember("a", "x");
  blank.push("x");
  EXPECT_EQ(blank.toJsonText(), "");
  EXPECT_EQ(blank.typeOf(""), code(JsonType::Missing));
}

TEST_F(JsonEditing, WritesThroughPaths) {
  JsonWrapper json(codePage);
  ASSERT_TRUE(json.parse(R"({"configs":[{"server":"1.2.3.4"}],"s":"t"})"));
  json.setMember("configs[0].remarks", "备注");
  // The array has one element, so index 1 is filled with null.
  json.setMember("configs[2]", "{}", true);
  json.setMember("configs.x", "lost");  // an array shows no named members
  json.setMember("s.x", "lost");
  json.setMember("missing.x", "lost");
  // An index applied to an object becomes a member name by its number, so 07 writes "7".
  json.setMember("configs[0][07]", "seven");
  EXPECT_EQ(json.toJsonText(),
            R"({"configs":[{"server":"1.2.3.4","remarks":"备注","7":"seven"},null,{}],"s":"t"})");
}

}  // namespace
}  // namespace korvane::json
