#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/code_page.h"

namespace korvane::json {

struct Document;

// One JSON document in memory, queried and edited by path texts such as
// configs[0].server. All texts are code-page-936 bytes, and each ends at its first zero
// byte, whatever follows it: a text to parse, a path, a value. Queries never fail: what
// cannot be found gives "" or 0. Copies hold the same document; it goes with its last
// holder. An instance is used by one thread at a time; the code page, which turns \u
// escapes into characters, must outlive every holder.
class JsonWrapper {
 public:
  explicit JsonWrapper(platform::CodePage& codePage);
  ~JsonWrapper();
  // Copying shares the document: an edit through either holder is seen through both.
  JsonWrapper(const JsonWrapper& other);
  JsonWrapper& operator=(const JsonWrapper& other);
  JsonWrapper copy() const;
  void init();
  bool parse(const std::string& text);
  std::string toJsonText() const;
  void clear();
  void setMember(const std::string& key, const std::string& value, bool asJson = false);
  void setRawMember(const std::string& key, const std::string& json);
  void setNumberMember(const std::string& key, double number);
  double getNumber(const std::string& key) const;
  std::string memberToJsonText(const std::string& key) const;
  std::string getText(const std::string& path, bool asJson = false) const;
  // A separate document: edits to it are not seen here, nor the other way round.
  JsonWrapper getObject(const std::string& path) const;
  void deleteMember(const std::string& key);
  std::int32_t count(const std::string& path = "") const;
  void push(const std::string& value, const std::string& path = "", bool asJson = false);
  std::string getElement(std::int32_t index, const std::string& path = "",
                         bool asJson = false) const;
  void setElement(std::int32_t index, const std::string& value, bool asJson = false);
  void removeElement(std::int32_t index);
  // kind is a ResetKind (json/json_type.h).
  void reset(std::int32_t kind);
  void assign(const std::string& value, bool asJson = false);
  bool hasMember(const std::string& key) const;
  std::vector<std::string> memberNames(const std::string& path = "") const;
  // A JsonType (json/json_type.h).
  std::int32_t typeOf(const std::string& path = "") const;

 private:
  platform::CodePage* codePage_;
  std::shared_ptr<Document> document_;
};

// A new instance whose document is an empty object.
JsonWrapper setUpJsonWrapper(platform::CodePage& codePage);

}  // namespace korvane::json
