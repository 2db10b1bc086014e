#include "workbench/list_sort.h"

#include "app/text_helpers.h"
#include "workbench/page_state.h"

namespace korvane::workbench {
namespace {

std::int32_t keyOf(const std::vector<std::int32_t>& keys, std::uint32_t itemValue) {
  return itemValue < keys.size() ? keys[itemValue] : 0;
}

// The sign alone: keys span the whole 32-bit range, so their difference may not fit.
std::int32_t signOf(std::int32_t a, std::int32_t b) { return (a > b) - (a < b); }

}  // namespace

std::int32_t compareByLeadingNumber(const std::vector<std::int32_t>& keys, std::uint32_t first,
                                    std::uint32_t second, std::int32_t sortDescending) {
  const std::int32_t a = keyOf(keys, first);
  const std::int32_t b = keyOf(keys, second);
  return sortDescending == 0 ? signOf(a, b) : signOf(b, a);
}

void sortListByColumn(app::Program& program, int column, app::ListId listId) {
  const auto* page = app::sourcePageById(listId);
  if (!page) return;
  auto& ui = program.ui;
  const int rows = ui.rowCount(page->list);
  // Each row's key is read once, before the sort; its item value says which key is its own.
  std::vector<std::int32_t> keys;
  keys.reserve(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    keys.push_back(app::textToInteger(ui.cell(page->list, row, column)));
    ui.setItemValue(page->list, row, static_cast<std::uint32_t>(row));
  }
  const std::int32_t& descending = program.state.sortDescending;
  ui.sortRows(
      page->list,
      [&keys, &descending](std::uint32_t first, std::uint32_t second, std::uint32_t) {
        return compareByLeadingNumber(keys, first, second, descending);
      },
      0);
}

void onHeaderClick(app::Program& program, const app::SourcePage& page, int column) {
  // Ping workers write their results by row position until the run has ended.
  if (flagsOf(program, page).finished != 1) return;
  auto& descending = program.state.sortDescending;
  descending = descending == 0 ? 1 : 0;
  sortListByColumn(program, column, page.listId);
}

void registerListSortHandlers(app::Program& program) {
  for (const auto& page : app::sourcePages()) {
    program.addHandler(page.headerClickHandler, [&program, &page](const platform::EventArgs& args) {
      onHeaderClick(program, page, args.number);
      return true;
    });
  }
}

}  // namespace korvane::workbench
