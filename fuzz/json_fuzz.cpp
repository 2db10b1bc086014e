// Feeds arbitrary bytes to the JSON document as text and as paths. Whatever is accepted
// must write back to a text that reads as the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "json/json_wrapper.h"
#include "platform/linux/iconv_code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // The first line, when there is one, doubles as a path for the queries.
  const std::size_t newline = input.find('\n');
  const std::string path = newline == std::string::npos ? "configs[0].server" : input.substr(0, newline);

  korvane::platform::linux_host::IconvCodePage codePage;
  korvane::json::JsonWrapper json(codePage);
  const bool parsed = json.parse(input);
  const std::string once = json.toJsonText();
  // A failed parse leaves null or nothing; an infinity is written as null.
  if (!parsed && !once.empty() && once != "null") std::abort();
  if (parsed && once.empty()) std::abort();

  korvane::json::JsonWrapper again(codePage);
  const bool reparsed = again.parse(once);
  if (reparsed != parsed && once != "null") std::abort();
  if (again.toJsonText() != once) std::abort();

  json.getText(path);
  json.getText(path, true);
  json.count(path);
  json.typeOf(path);
  json.memberNames(path);
  json.hasMember(path);
  json.getNumber(path);

  // Edits at the same path with the input itself as the value.
  korvane::json::JsonWrapper edited = json.copy();
  edited.setRawMember(path, input);
  edited.setMember(path, input);
  edited.push(input, path, true);
  edited.deleteMember(path);
  edited.getObject(path).toJsonText();
  edited.toJsonText();
  return 0;
}
