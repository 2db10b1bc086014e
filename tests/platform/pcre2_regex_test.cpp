/*
 * Checks the compiled patterns of Pcre2RegexEngine through their find method, which takes a text
 * and a start offset and gives the begin and end of the whole match in bytes. The first test
 * covers which match is found, the second whether one compiled pattern can serve several threads.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "platform/linux/pcre2_regex.h"

namespace korvane {
namespace {

using platform::RegexMatch;

struct FindCase {
  const char* pattern;
  Text text;
  std::size_t from;
  std::optional<RegexMatch> match;
};

// Groups that only group may be compiled not to capture; a pattern whose meaning hangs
// on a group's number must keep it.
TEST(Pcre2Regex, FindsTheFirstWholeMatchAtOrAfterTheStart) {
  // In "abbaba" the second pattern needs a, b and the first group again: offset 0 fails on the
  // second b, and offset 3 gives 3 to 6. Starting inside a number is allowed, so "12.34." from 1
  // matches "2.". A start equal to the length can still match the empty pattern, but one beyond it
  // finds nothing. The last row matches single bytes that are not valid UTF-8.
  const std::vector<FindCase> cases = {
      {"(a)\\1", "xaab", 0, RegexMatch{1, 3}},
      {"(a)(?<n>b)\\1", "abbaba", 0, RegexMatch{3, 6}},
      {"(?<n>a)(b)\\2", "abab abb", 0, RegexMatch{5, 8}},
      {"(a|ab)(c|bcd)(d*)", "abcd", 0, RegexMatch{0, 4}},
      {"(?:(x)|y)(?(1)z|w)", "xw yw xz", 0, RegexMatch{3, 5}},
      {"(\\d)+\\.", "12.34.", 1, RegexMatch{1, 3}},
      {"(\\d)+\\.", "12.34.", 3, RegexMatch{3, 6}},
      {"b", "abc", 2, std::nullopt},
      {"", "abc", 3, RegexMatch{3, 3}},
      {"a", "abc", 4, std::nullopt},
      {"\\xB1\\xB8", "x\xB1\xB8y", 0, RegexMatch{1, 3}},
  };
  platform::linux_host::Pcre2RegexEngine engine;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern + (" in " + c.text));
    const auto pattern = engine.compile(c.pattern);
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->find(c.text, c.from), c.match);
  }
  EXPECT_EQ(engine.compile("(a"), nullptr);
  // The pattern has one group, so the reference to a second one must make compile return null, as
  // the unclosed group does above.
  EXPECT_EQ(engine.compile("\\1(a)\\2"), nullptr);
}

// Each thread searches with its own scratch space: searches at once give what each
// gives alone.
TEST(Pcre2Regex, OnePatternSearchedFromSeveralThreadsAtOnce) {
  platform::linux_host::Pcre2RegexEngine engine;
  const auto pattern = engine.compile("(\\d+)\\.(\\d+)");
  ASSERT_NE(pattern, nullptr);
  Text text;
  for (int i = 0; i < 2000; ++i) text += std::to_string(i) + "." + std::to_string(i * 7) + " ";
  const auto allMatches = [&] {
    std::vector<RegexMatch> found;
    // Each search resumes where the last match ended. This moves forward because the pattern needs
    // at least three characters and so cannot match empty text.
    for (auto m = pattern->find(text, 0); m; m = pattern->find(text, m->end)) found.push_back(*m);
    return found;
  };
  const auto alone = allMatches();
  ASSERT_EQ(alone.size(), 2000u);
  // Sized before the threads start, so each thread fills a vector of its own and no element moves
  // meanwhile.
  std::vector<std::vector<RegexMatch>> together(4);
  std::vector<std::thread> threads;
  for (auto& found : together) threads.emplace_back([&] { found = allMatches(); });
  for (auto& thread : threads) thread.join();
  for (const auto& found : together) EXPECT_EQ(found, alone);
}

}  // namespace
}  // namespace korvane
