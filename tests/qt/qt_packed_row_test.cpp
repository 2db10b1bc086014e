/*
 * Checks that a packed row gives back the exact bytes it was given, whichever way it stores them.
 * The same set of texts is written to single cells and then cycled through all five columns, with
 * neighbours compared after each write. The last test fixes which rows need heap storage and moves
 * rows of both kinds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/packed_row.h"

namespace korvane::platform::qt {
namespace {

// Texts that look like what the row packs short, and texts next to them that must come
// back exactly as written.
const std::vector<Text> kCells = {
    "", "0", "7", "125", "126", "255", "999", "1000", "00", "01", "-1", "0ms", " 5",
    "1.2.3.4", "255.255.255.255", "0.0.0.0", "10.0.0.1", "256.1.1.1", "01.2.3.4", "1.2.3",
    "1.2.3.4.5", "1.2.3.4 ", "1..3.4", ".1.2.3", "1.2.3.", "a.b.c.d", "1.2.3.04",
    "超时", "备注", std::string("a\0b", 3), std::string(1, '\0'), std::string(127, 'x'),
    std::string(128, 'y'), std::string(70000, 'z'), "\x81\x30\x81\x30", "\x80\x81\x82\xFF",
};

TEST(PackedRow, EveryCellReadsBackAsWrittenInAnyColumn) {
  for (const int column : {0, 1, 4}) {
    for (const auto& text : kCells) {
      // Cut to 20 bytes because one of the texts is 70000 long.
      SCOPED_TRACE(::testing::Message() << "column " << column << ", " << text.size() << " bytes: " << text.substr(0, 20));
      PackedRow row;
      row.setCell(column, text);
      EXPECT_EQ(row.cell(column), text);
      for (int other = 0; other < 6; ++other) {
        if (other == column) continue;
        EXPECT_EQ(row.cell(other), "") << other;
      }
    }
  }
}

TEST(PackedRow, ChangingOneCellLeavesItsNeighboursAlone) {
  PackedRow row;
  row.setValue(42);
  std::vector<Text> expected(5);
  // Every cell goes through every text, its neighbours holding what they were last given.
  for (std::size_t step = 0; step < kCells.size() * 5; ++step) {
    const int column = static_cast<int>(step % 5);
    // The 36 texts share no factor with 7 or with the 5 columns, so the 180 steps give each column
    // each text exactly once. A text count divisible by 5 or 7 would lose that.
    const Text& text = kCells[(step * 7) % kCells.size()];
    const bool changed = expected[static_cast<std::size_t>(column)] != text;
    // The result tells whether the text differed from what the cell held, so rewriting the same
    // text must give false.
    EXPECT_EQ(row.setCell(column, text), changed) << step;
    expected[static_cast<std::size_t>(column)] = text;
    for (int c = 0; c < 5; ++c) ASSERT_EQ(row.cell(c), expected[static_cast<std::size_t>(c)]) << step << ", " << c;
  }
  EXPECT_EQ(row.value(), 42u);
  // Emptying the cells must also give up the heap storage that the long texts needed.
  for (int c = 0; c < 5; ++c) row.setCell(c, "");
  EXPECT_FALSE(row.onHeap());
  EXPECT_FALSE(row.setCell(3, ""));
}

TEST(PackedRow, ASourceRowStaysInsideTheRowAndMovesWhole) {
  struct Case {
    std::vector<Text> cells;
    // True as soon as one cell has no short form: a word among the numbers, a first part written
    // 01 whose zero would be lost, or text in the second column.
    bool onHeap;
  } cases[] = {
      {{"255.255.255.255", "", "0", "0", "0"}, false},
      {{"1.2.3.4", "", "125", "99", "0"}, false},
      {{"1.2.3.4", "", "超时", "超时", "超时"}, true},
      {{"01.2.3.4", "", "0", "0", "0"}, true},
      {{"1.2.3.4", "备注", "0", "0", "0"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cells[0] + " " + c.cells[1] + " " + c.cells[2]);
    PackedRow row;
    for (int i = 0; i < 5; ++i) row.setCell(i, c.cells[static_cast<std::size_t>(i)]);
    EXPECT_EQ(row.onHeap(), c.onHeap);
    row.setValue(9);
    PackedRow moved(std::move(row));
    PackedRow assigned;
    // Gives the target contents of its own, so the move assignment has to replace them and not
    // just fill a blank row.
    assigned.setCell(0, std::string(200, 'q'));
    assigned = std::move(moved);
    EXPECT_EQ(assigned.value(), 9u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(assigned.cell(i), c.cells[static_cast<std::size_t>(i)]);
  }
}

}  // namespace
}  // namespace korvane::platform::qt
