#include "platform/linux/pcre2_regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdint>

namespace korvane::platform::linux_host {
namespace {

// The JIT's own stack grows up to this; the machine stack alone allows far less.
constexpr PCRE2_SIZE kJitStackStart = 32 * 1024;
constexpr PCRE2_SIZE kJitStackMost = 1024 * 1024;

// One match block and one JIT stack per thread, shared by every pattern: a search
// reads only the whole match's pair, which a block of one pair always holds. Should the
// JIT stack or the match context not be made, a search runs on the machine stack.
class ThreadScratch {
 public:
  ThreadScratch()
      : data_(pcre2_match_data_create(1, nullptr)),
        context_(pcre2_match_context_create(nullptr)),
        stack_(pcre2_jit_stack_create(kJitStackStart, kJitStackMost, nullptr)) {
    if (context_ && stack_) pcre2_jit_stack_assign(context_, nullptr, stack_);
  }
  ~ThreadScratch() {
    pcre2_jit_stack_free(stack_);
    pcre2_match_context_free(context_);
    pcre2_match_data_free(data_);
  }
  ThreadScratch(const ThreadScratch&) = delete;
  ThreadScratch& operator=(const ThreadScratch&) = delete;

  pcre2_match_data* data() const { return data_; }
  pcre2_match_context* context() const { return context_; }

 private:
  pcre2_match_data* data_;
  pcre2_match_context* context_;
  pcre2_jit_stack* stack_;
};

ThreadScratch& threadScratch() {
  thread_local ThreadScratch scratch;
  return scratch;
}

class Pcre2Pattern final : public CompiledPattern {
 public:
  // Without JIT support the interpreter gives the same matches, only slower.
  explicit Pcre2Pattern(pcre2_code* code)
      : code_(code), jit_(pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE) == 0) {}
  ~Pcre2Pattern() override { pcre2_code_free(code_); }
  Pcre2Pattern(const Pcre2Pattern&) = delete;
  Pcre2Pattern& operator=(const Pcre2Pattern&) = delete;

  std::optional<RegexMatch> find(std::string_view text, std::size_t from) const override {
    if (from > text.size()) return std::nullopt;
    const auto& scratch = threadScratch();
    if (!scratch.data()) return std::nullopt;
    const auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    // The JIT's entry skips the checks of a subject and offset already checked above.
    const int rc = jit_ ? pcre2_jit_match(code_, subject, text.size(), from, 0, scratch.data(),
                                          scratch.context())
                        : pcre2_match(code_, subject, text.size(), from, 0, scratch.data(),
                                      scratch.context());
    // 0: the block has too few pairs for the captures, yet the whole match's pair is set.
    if (rc < 0) return std::nullopt;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(scratch.data());
    // \K or a lookbehind could put the end before the start; this engine's callers
    // need a span that moves forward.
    if (ovector[1] < ovector[0]) return std::nullopt;
    return RegexMatch{ovector[0], ovector[1]};
  }

 private:
  pcre2_code* code_;
  bool jit_;
};

pcre2_code* compileWith(const Text& pattern, std::uint32_t options) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  return pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                       &offset, nullptr);
}

// Callers read only the whole match, so groups need not capture; saving them is a fifth
// of the search's time. That holds only for a pattern without names: with one, a number
// would come to mean a named group. Without names, a pattern that refers to a group by
// number no longer compiles and keeps its capturing form.
pcre2_code* compileForWholeMatches(const Text& pattern) {
  pcre2_code* code = compileWith(pattern, 0);
  if (!code) return nullptr;
  std::uint32_t names = 0;
  if (pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &names) != 0 || names != 0) return code;
  if (pcre2_code* lean = compileWith(pattern, PCRE2_NO_AUTO_CAPTURE)) {
    pcre2_code_free(code);
    return lean;
  }
  return code;
}

}  // namespace

std::unique_ptr<CompiledPattern> Pcre2RegexEngine::compile(const Text& pattern) {
  pcre2_code* code = compileForWholeMatches(pattern);
  if (!code) return nullptr;
  return std::make_unique<Pcre2Pattern>(code);
}

}  // namespace korvane::platform::linux_host
