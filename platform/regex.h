#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/text.h"

namespace korvane::platform {

struct RegexMatch {
  std::size_t begin = 0;
  std::size_t end = 0;  // one past the match

  bool operator==(const RegexMatch&) const = default;
};

// A pattern may be searched from several threads at once.
class CompiledPattern {
 public:
  virtual ~CompiledPattern() = default;
  // The first match that starts at or after `from`, as a byte range into `text`.
  virtual std::optional<RegexMatch> find(std::string_view text, std::size_t from) const = 0;
};

class RegexEngine {
 public:
  virtual ~RegexEngine() = default;
  // nullptr when the pattern does not compile.
  virtual std::unique_ptr<CompiledPattern> compile(const Text& pattern) = 0;
};

}  // namespace korvane::platform
