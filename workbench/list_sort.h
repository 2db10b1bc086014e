#pragma once

#include <cstdint>
#include <vector>

#include "app/program.h"
#include "app/source_pages.h"

namespace korvane::workbench {

// The order of two rows whose item values index `keys`, each row's leading number in the
// sorted column: negative when the first goes before the second, 0 when they are equal.
// Ascending while `sortDescending` is 0, descending otherwise.
std::int32_t compareByLeadingNumber(const std::vector<std::int32_t>& keys, std::uint32_t first,
                                    std::uint32_t second, std::int32_t sortDescending);

// Sorts the list that `listId` names by the leading number of `column`'s cells, in the
// program's current direction; whole rows move, rows of equal keys keep their order. Any
// other id sorts nothing. Window thread.
void sortListByColumn(app::Program& program, int column, app::ListId listId);

// A click on a column header of the page's list: once a ping of the list has ended, flips
// the direction shared by all four lists and sorts. Window thread.
void onHeaderClick(app::Program& program, const app::SourcePage& page, int column);

// The header-click handlers of the four source lists.
void registerListSortHandlers(app::Program& program);

}  // namespace korvane::workbench
