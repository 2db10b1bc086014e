#pragma once

#include <vector>

#include "app/source_pages.h"
#include "platform/text.h"

namespace korvane::workbench {

// What 复制Ping结果 puts on the clipboard for one row of `list`: the address, the row's
// second text where the list has one, and its three Ping cells, as lines joined by CR LF
// with none after the last. `cells` are the row's texts from column 0 on; a cell that is
// missing reads as empty. Empty for ListId::None.
Text pingResultText(app::ListId list, const std::vector<Text>& cells);

// One GoAgent row as 复制全部IP reads it.
struct AddressAndPing {
  Text address;
  Text firstPing;
};

// The address of every row whose first Ping cell holds anything but "0" (a time or "*"
// alike), in row order, each followed by "|".
Text usableIps(const std::vector<AddressAndPing>& rows);

// The collected addresses as they go to the clipboard: without the "|" after the last.
Text usableIpsForClipboard(const Text& collected);

}  // namespace korvane::workbench
