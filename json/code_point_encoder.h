#pragma once

#include <string>

#include "platform/code_page.h"

namespace korvane::json {

// Writes Unicode code points as code-page-936 text, in its GB18030 superset, for the
// \u escapes of JSON strings. Only escapes pay for the code page; plain characters of a
// string never come here.
class CodePointEncoder {
 public:
  explicit CodePointEncoder(platform::CodePage& codePage) : codePage_(codePage) {}

  // A code point that has no form in the code page (a lone surrogate, a few private-use
  // points) is written as "?".
  void append(std::string& out, char32_t codePoint);

 private:
  platform::CodePage& codePage_;
  Bytes utf8_;
};

}  // namespace korvane::json
