/*
 * Holds each backend's list view to the same rules for rows, columns, selection and sorting. Each
 * test starts with the window loaded and builds its own rows in kList, then reads them back
 * through the same ui() interface. Writes outside the list must be ignored, and reads there give
 * an empty cell or 0. Both sorting tests use byKey and pack a sort key and the row's origin into
 * one item value, so the result shows where each row came from.
 */
#include <string>

#include "tests/contract/window_contract.h"

namespace korvane::testing {
namespace {

using namespace contract;

template <typename Backend>
class ListsContract : public WindowContract<Backend> {
 protected:
  // No test here needs a handler in place first, so loading can happen before the body. The this->
  // is required because the base class depends on the template parameter.
  void SetUp() override { this->load(); }
};
TYPED_TEST_SUITE(ListsContract, Backends, BackendNames);

TYPED_TEST(ListsContract, RowsHoldCellsAndItemValuesAndReadEmptyOutsideTheList) {
  auto& ui = this->ui();
  EXPECT_EQ(ui.appendRow(kList), 0);
  EXPECT_EQ(ui.appendRow(kList), 1);
  ui.setCell(kList, 0, 0, "a0");
  ui.setCell(kList, 1, 2, "b2");
  // Pushes a0 down to row 1 and b2 to row 2, where the cases below look for them; the new row 0
  // must read blank.
  ui.insertRow(kList, 0);  // before both
  ui.setItemValue(kList, 1, 7);
  ui.setCell(kList, 3, 0, "x");   // below the last row: ignored
  ui.setCell(kList, 1, 3, "x");   // beside the last column: ignored
  ui.setItemValue(kList, 5, 9);   // ignored
  struct Case {
    int row, column;
    Text cell;
  } cells[] = {{0, 0, ""},  {1, 0, "a0"}, {2, 2, "b2"}, {2, 0, ""},  {3, 0, ""},
               {-1, 0, ""}, {1, 3, ""},   {1, -1, ""},  {99, 99, ""}};
  for (const auto& c : cells)
    EXPECT_EQ(ui.cell(kList, c.row, c.column), c.cell) << c.row << "," << c.column;
  // Still 3, so the write to row 3 did not grow the list.
  EXPECT_EQ(ui.rowCount(kList), 3);
  struct Value {
    int row;
    std::uint32_t value;
  } values[] = {{0, 0}, {1, 7}, {2, 0}, {5, 0}, {-1, 0}};
  for (const auto& v : values) EXPECT_EQ(ui.itemValue(kList, v.row), v.value) << v.row;
}

TYPED_TEST(ListsContract, TheCurrentRowAndDeletingAllRows) {
  auto& ui = this->ui();
  for (int i = 0; i < 3; ++i) ui.setCell(kList, ui.appendRow(kList), 0, "r" + std::to_string(i));
  EXPECT_EQ(ui.currentRow(kList), -1);
  ui.setCurrentRow(kList, 2);
  EXPECT_EQ(ui.currentRow(kList), 2);
  ui.setCurrentRow(kList, -1);
  EXPECT_EQ(ui.currentRow(kList), -1);
  ui.setCurrentRow(kList, 1);
  // Leaves an item value on row 0, as well as a selection, so that anything surviving
  // deleteAllRows would show after the next append.
  ui.setItemValue(kList, 0, 5);

  ui.deleteAllRows(kList);
  EXPECT_EQ(ui.rowCount(kList), 0);
  EXPECT_EQ(ui.currentRow(kList), -1);
  EXPECT_EQ(ui.cell(kList, 0, 0), "");
  // A row added afterwards starts empty.
  EXPECT_EQ(ui.appendRow(kList), 0);
  EXPECT_EQ(ui.cell(kList, 0, 0), "");
  EXPECT_EQ(ui.itemValue(kList, 0), 0u);
  EXPECT_EQ(ui.currentRow(kList), -1);
}

TYPED_TEST(ListsContract, ColumnsStartAtTheirDesignWidths) {
  auto& ui = this->ui();
  for (int c = 0; c < 3; ++c) EXPECT_EQ(ui.columnWidth(kList, c), kColumnWidths[c]) << c;
  ui.setColumnWidth(kList, 1, 77);
  ui.setColumnWidth(kList, 3, 88);  // no such column: ignored
  struct Case {
    int column, width;
  } cases[] = {{0, 30}, {1, 77}, {2, 50}, {3, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(ui.columnWidth(kList, c.column), c.width) << c.column;
}

// The key is the item value's hundreds; the rest tells rows with equal keys apart.
int byKey(std::uint32_t first, std::uint32_t second, std::uint32_t descending) {
  // Converted to int before subtracting, since unsigned values would wrap: 101 and 203 give 1 - 2
  // = -1, or 1 when descending. Equal keys give 0 either way.
  const int a = static_cast<int>(first / 100), b = static_cast<int>(second / 100);
  return descending ? b - a : a - b;
}

TYPED_TEST(ListsContract, SortingMovesWholeRowsStablyWithTheSelection) {
  auto& ui = this->ui();
  const std::uint32_t keys[] = {3, 1, 3, 2, 1};
  // Descending is not the ascending result read backwards: r0 stays above r2 and r1 above r4 in
  // both, because equal keys keep their order. The selection follows r2, to row 4 and then to row
  // 1.
  struct Case {
    std::uint32_t param;
    std::vector<Text> rows;  // name/cell/item value, top to bottom
    int selected;            // r2 was selected before
  } cases[] = {
      {0, {"r1/k1/101", "r4/k1/104", "r3/k2/203", "r0/k3/300", "r2/k3/302"}, 4},
      {1, {"r0/k3/300", "r2/k3/302", "r3/k2/203", "r1/k1/101", "r4/k1/104"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.param);
    ui.deleteAllRows(kList);
    for (std::uint32_t i = 0; i < 5; ++i) {
      const int row = ui.appendRow(kList);
      ui.setCell(kList, row, 0, "r" + std::to_string(i));
      ui.setCell(kList, row, 2, "k" + std::to_string(keys[i]));
      ui.setItemValue(kList, row, keys[i] * 100 + i);
    }
    ui.setCurrentRow(kList, 2);
    ui.sortRows(kList, byKey, c.param);
    std::vector<Text> rows;
    for (int r = 0; r < ui.rowCount(kList); ++r)
      rows.push_back(ui.cell(kList, r, 0) + "/" + ui.cell(kList, r, 2) + "/" +
                     std::to_string(ui.itemValue(kList, r)));
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(ui.currentRow(kList), c.selected);
  }
}

// Enough rows that a sort which is not stable shows it.
TYPED_TEST(ListsContract, RowsWithEqualKeysKeepTheirOrderInALongList) {
  auto& ui = this->ui();
  constexpr std::uint32_t kRows = 60;
  for (std::uint32_t i = 0; i < kRows; ++i) {
    const int row = ui.appendRow(kList);
    ui.setCell(kList, row, 0, std::to_string(i));
    // Keys cycle through 0, 1, 2, and i stays below 100, so it can be recovered: i = 4 gives 28 %
    // 3 = 1 and the value 104.
    ui.setItemValue(kList, row, (i * 7 % 3) * 100 + i);
  }
  ui.sortRows(kList, byKey, 0);
  ASSERT_EQ(ui.rowCount(kList), static_cast<int>(kRows));
  for (int r = 1; r < static_cast<int>(kRows); ++r) {
    const std::uint32_t before = ui.itemValue(kList, r - 1), now = ui.itemValue(kList, r);
    // Strictly rising by key first and original position second: 157 becomes 1057 and must come
    // before 202, which becomes 2002.
    EXPECT_LT(before / 100 * 1000 + before % 100, now / 100 * 1000 + now % 100) << r;
    EXPECT_EQ(ui.cell(kList, r, 0), std::to_string(now % 100)) << r;
  }
}

}  // namespace
}  // namespace korvane::testing
