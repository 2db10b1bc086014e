#pragma once

#include <string>

namespace korvane::json {

// Writes Unicode code points as code-page-936 text, in its GB18030 superset, for the
// \u escapes of JSON strings. The converter is opened on first use and kept for the
// life of the encoder, so one parse opens it at most once.
class CodePointEncoder {
 public:
  CodePointEncoder() = default;
  CodePointEncoder(const CodePointEncoder&) = delete;
  CodePointEncoder& operator=(const CodePointEncoder&) = delete;
  ~CodePointEncoder();

  // A code point that has no form in the code page (a lone surrogate, a few private-use
  // points) is written as "?".
  void append(std::string& out, char32_t codePoint);

 private:
  void* converter_ = nullptr;
  bool openFailed_ = false;
};

}  // namespace korvane::json
