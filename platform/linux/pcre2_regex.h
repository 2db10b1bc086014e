#pragma once

#include "platform/regex.h"

namespace korvane::platform::linux_host {

// Perl-compatible patterns on bytes: no UTF mode, so a code-page-936 text is searched
// byte for byte, and the backtracking order of alternatives decides every match. Patterns
// are JIT-compiled where the machine allows it.
class Pcre2RegexEngine final : public RegexEngine {
 public:
  std::unique_ptr<CompiledPattern> compile(const Text& pattern) override;
};

}  // namespace korvane::platform::linux_host
