#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "json/json_reader.h"
#include "json/json_text.h"
#include "json/json_wrapper.h"
#include "platform/code_page.h"

namespace korvane::json {
namespace {

// Answers each character from a table ("" for the rest) and keeps every question.
class TableCodePage final : public platform::CodePage {
 public:
  TableCodePage(std::initializer_list<std::pair<const Bytes, Text>> answers = {})
      : answers_(answers) {}

  Text fromUtf8(const Bytes& utf8) override {
    asked.push_back(utf8);
    const auto it = answers_.find(utf8);
    return it == answers_.end() ? Text() : it->second;
  }
  Bytes toUtf8(const Text&) override { return {}; }

  std::vector<Bytes> asked;

 private:
  std::map<Bytes, Text> answers_;
};

// Blank and invalid texts both give "<invalid>", which cannot be mistaken for the compact text of
// a document.
std::string readCompact(platform::CodePage& codePage, std::string_view text) {
  const ReadResult read = readJson(text, codePage);
  return read.outcome == ReadOutcome::Valid ? jsonText(read.value) : "<invalid>";
}

TEST(JsonCodePage, OnlyEscapesPastAsciiAskTheCodePage) {
  TableCodePage codePage{{"\xE4\xB8\xAD", "\xD6\xD0"}, {"\xF0\x9F\x98\x80", "\x94\x39\xFC\x36"}};
  std::string text = "{\"备注\":\"";
  for (int i = 0; i < 1000; ++i) text += "香港节点 乗 \\n\\u0041";
  text += "\\u4e2d\\ud83d\\ude00\\ud800\"}";
  JsonWrapper json(codePage);
  ASSERT_TRUE(json.parse(text));
  EXPECT_EQ(codePage.asked, (std::vector<Bytes>{"\xE4\xB8\xAD", "\xF0\x9F\x98\x80"}));
  EXPECT_TRUE(json.getText("备注").ends_with("香港节点 乗 \nA\xD6\xD0\x94\x39\xFC\x36?"));
}

TEST(JsonCodePage, EachEscapeIsAskedInItsUtf8Form) {
  TableCodePage codePage;
  // Both ends of each UTF-8 length past ASCII: two bytes for U+0080 and U+07FF, three for U+0800
  // and U+FFFF, four for U+10000 and U+10FFFF, which are written as surrogate pairs.
  readCompact(codePage, R"(["\u0080\u07FF\u0800\uFFFF\uD800\uDC00\uDBFF\uDFFF"])");
  EXPECT_EQ(codePage.asked, (std::vector<Bytes>{"\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80",
                                                "\xEF\xBF\xBF", "\xF0\x90\x80\x80",
                                                "\xF4\x8F\xBF\xBF"}));
}

TEST(JsonCodePage, AnAnswerThatIsNotOneCharacterBecomesAQuestionMark) {
  struct Case {
    const char* name;
    Text answer;
    std::string compact;
  };
  // Length alone does not decide. Both \x81\x30\x81\x30 and \xD6\xD0\xD6\xD0 have four bytes, but
  // the digit in second place makes the first one character, while the other is two.
  const Case cases[] = {
      {"one two-byte character", "\xD6\xD0", "\"x\xD6\xD0y\""},
      {"one four-byte character", "\x81\x30\x81\x30", "\"x\x81\x30\x81\x30y\""},
      {"nothing", "", "\"x?y\""},
      {"the converter's own question mark", "?", "\"x?y\""},
      {"two characters", "\xD6\xD0\xD6\xD0", "\"x?y\""},
      {"a lone lead byte", "\xD6", "\"x?y\""},
      {"a quote", "\"", "\"x?y\""},
      {"a zero byte", std::string("\0", 1), "\"x?y\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TableCodePage codePage{{"\xE4\xB8\xAD", c.answer}};
    EXPECT_EQ(readCompact(codePage, R"("x\u4e2dy")"), c.compact);
  }
}

TEST(JsonCodePage, CopiesAndSeparateDocumentsKeepTheCodePage) {
  TableCodePage codePage{{"\xE4\xB8\xAD", "\xD6\xD0"}};
  JsonWrapper json = setUpJsonWrapper(codePage);
  ASSERT_TRUE(json.parse(R"({"a":{"b":"\u4e2d"}})"));
  JsonWrapper separate = json.getObject("a");
  separate.setRawMember("c", R"("\u4e2d")");
  // A copy shares its document with json, so the assign through it shows in json's text below. The
  // result of getObject is a document of its own and keeps its members.
  JsonWrapper copy = json.copy();
  copy.assign(R"("\u4e2d\u4e2d")", true);
  EXPECT_EQ(separate.toJsonText(), "{\"b\":\"\xD6\xD0\",\"c\":\"\xD6\xD0\"}");
  EXPECT_EQ(json.toJsonText(), "\"\xD6\xD0\xD6\xD0\"");
}

}  // namespace
}  // namespace korvane::json
