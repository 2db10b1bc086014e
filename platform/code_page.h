#pragma once

#include "platform/text.h"

namespace korvane::platform {

class CodePage {
 public:
  virtual ~CodePage() = default;
  // Invalid UTF-8 becomes replacement characters; nothing is reported.
  virtual Text fromUtf8(const Bytes& utf8) = 0;
  virtual Bytes toUtf8(const Text& text) = 0;
};

}  // namespace korvane::platform
