/*
 * Writes seeded random bytes to the source files, loads them on each page and checks that the page
 * still agrees with itself. Garbage picks one of seven kinds of content, from plain noise to
 * damaged copies of real files. The test loads each file directly, or in every tenth round by a
 * drop, then compares the count label, the ping cells and the custom addresses with the rows
 * shown. All draws come from one generator with a fixed seed, so adding or moving a draw changes
 * everything generated after it.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/workbench/source_test_support.h"
#include "workbench/load_tail.h"

namespace korvane {
namespace {

using testing::ProgramHarness;

class Garbage {
 public:
  explicit Garbage(std::uint32_t seed) : random_(seed) {}

  // Gives 0 to n - 1. n must be at least 1, because the distribution needs a range that is not
  // empty; callers check for empty input first.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  char byte(int from = 0, int to = 255) {
    return static_cast<char>(std::uniform_int_distribution<int>(from, to)(random_));
  }

  Bytes next() {
    switch (below(7)) {
      case 0: return bytes(below(4096), 0, 255);
      case 1: return bytes(below(4096), 0x80, 0xFF);  // lead bytes, invalid UTF-8
      case 2: return hugeLine();
      case 3: return withNuls(mutated(testing::testData("gui-config.json")));
      case 4: return mutated(testing::testData("etc/hosts"));
      case 5: return separatorsAndLeadBytes();
      default: return nested();
    }
  }

 private:
  Bytes bytes(int n, int from, int to) {
    Bytes b;
    for (int i = 0; i < n; ++i) b += byte(from, to);
    return b;
  }
  Bytes hugeLine() {
    Bytes b = "[iplist]\r\ngoogle_cn=";
    // One line of half a megabyte, with an address here and there.
    const Bytes piece[] = {"1.2.3.4|", "|", "256.1.1.", "\x81|", " ", "9", "abcdefgh", "\xB2\xE2", "\t"};
    while (b.size() < (1u << 19)) {
      const int pick = below(64);
      // Index 0, the whole address, comes up once in 64 draws. Other picks map to 1 to 8: 8 gives
      // 1 and 63 gives 8.
      b += piece[pick == 0 ? 0 : 1 + pick % 8];
    }
    return b;
  }
  Bytes withNuls(Bytes b) {
    // The emptiness check is needed because mutated can cut its text down to nothing.
    for (int i = below(4); i > 0 && !b.empty(); --i) b[below(static_cast<int>(b.size()))] = '\0';
    return b;
  }
  Bytes mutated(Bytes b) {
    if (b.empty()) return b;
    for (int i = below(16); i > 0; --i) b[below(static_cast<int>(b.size()))] = byte();
    // Half of the time the text is also cut, to a length from 0 to one less than it had.
    if (below(2)) b.resize(below(static_cast<int>(b.size())));
    return b;
  }
  Bytes separatorsAndLeadBytes() {
    const Bytes piece[] = {"\r\n", "\r", "\n", " ", "|", "#", "\x81", "\xFE", "1.1.1.1", "\x81\\", "\""};
    Bytes b;
    // The bound must equal the number of pieces above.
    for (int i = below(2000); i > 0; --i) b += piece[below(11)];
    return b;
  }
  Bytes nested() {
    // Up to 200000 levels, to strain a reader that recurses once per bracket. The outer brace
    // stays open, so the text is malformed even when the inner brackets are closed.
    const int depth = 1 + below(200000);
    Bytes b = R"({"configs":)";
    b.append(depth, below(2) ? '[' : '{');
    if (below(2)) b.append(depth, ']');
    return b;
  }

  std::mt19937 random_;
};

// An address as the pattern defines it: four numbers 0 to 255 without leading zeros.
bool isDottedQuad(const Text& text) {
  int numbers = 0;
  std::size_t i = 0;
  // The bound includes the end of the text, so that a trailing dot leads to one more, empty
  // number: "1.2.3." is rejected there.
  while (i <= text.size()) {
    std::size_t j = i;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    const Text number = text.substr(i, j - i);
    // The length is tested before the conversion, so std::stoi sees one to three digits and cannot
    // throw.
    if (number.empty() || number.size() > 3 || (number.size() > 1 && number[0] == '0') ||
        std::stoi(number) > 255)
      return false;
    ++numbers;
    if (j == text.size()) break;
    if (text[j] != '.') return false;
    i = j + 1;
  }
  return numbers == 4;
}

TEST(LoadersOnRandomInput, NeverCrashAndKeepTheirPagesConsistent) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  Garbage garbage(20240611);
  const std::array<Text, 4> paths = {h.file("gui-config.json"), h.file("hosts"), h.file("proxy.ini"),
                                     h.file("list.txt")};
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    for (const auto& page : app::sourcePages()) {
      // The position in paths has to match listIndex, and the file names matter too, since a drop
      // chooses its page by the name.
      const Text& path = paths[app::listIndex(page.listId)];
      h.writeFile(path, garbage.next());
      if (round % 10 == 9) {
        ASSERT_TRUE(ui.dropFiles({path}));
      } else {
        testing::loadOnWindowThread(h, page, path);
      }
      ui.sync([&] {
        const int rows = ui.rowCount(page.list);
        const Text count = ui.caption(page.countLabel);
        const bool loaded = ui.isEnabled(page.pingButton);
        // A failed custom read leaves the earlier count standing over an empty list.
        if (loaded && (page.listId != app::ListId::Custom || rows > 0)) {
          EXPECT_EQ(count, workbench::countLabelText(rows)) << page.key;
        }
        for (int r = 0; r < rows; ++r) {
          // A load starts each row with "0" in its ping cells, whatever the file held.
          for (const int column : page.pingColumns) ASSERT_EQ(ui.cell(page.list, r, column), "0");
          if (page.listId == app::ListId::Custom) {
            ASSERT_TRUE(isDottedQuad(ui.cell(page.list, r, 0))) << ui.cell(page.list, r, 0);
          }
        }
      });
    }
  }
}

}  // namespace
}  // namespace korvane
