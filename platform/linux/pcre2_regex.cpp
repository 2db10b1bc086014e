#include "platform/linux/pcre2_regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace korvane::platform::linux_host {
namespace {

class Pcre2Pattern final : public CompiledPattern {
 public:
  explicit Pcre2Pattern(pcre2_code* code) : code_(code) {
    // Without JIT support the interpreter gives the same matches, only slower.
    pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);
  }
  ~Pcre2Pattern() override { pcre2_code_free(code_); }
  Pcre2Pattern(const Pcre2Pattern&) = delete;
  Pcre2Pattern& operator=(const Pcre2Pattern&) = delete;

  std::optional<RegexMatch> find(const Text& text, std::size_t from) const override {
    if (from > text.size()) return std::nullopt;
    // One match block per search keeps a pattern usable from several threads at once.
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_, nullptr);
    if (!data) return std::nullopt;
    const int rc = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), from,
                               0, data, nullptr);
    std::optional<RegexMatch> match;
    if (rc >= 0) {
      const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
      // \K or a lookbehind could put the end before the start; this engine's callers
      // need a span that moves forward.
      if (ovector[1] >= ovector[0]) match = RegexMatch{ovector[0], ovector[1]};
    }
    pcre2_match_data_free(data);
    return match;
  }

 private:
  pcre2_code* code_;
};

}  // namespace

std::unique_ptr<CompiledPattern> Pcre2RegexEngine::compile(const Text& pattern) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), 0,
                                   &error, &offset, nullptr);
  if (!code) return nullptr;
  return std::make_unique<Pcre2Pattern>(code);
}

}  // namespace korvane::platform::linux_host
