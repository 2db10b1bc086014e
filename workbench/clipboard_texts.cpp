/*
 * Builds clipboard strings from cell texts alone; reading the list and copying are left to the
 * callers. One path lays out a single row as labelled lines. The other ends every address with "|"
 * and trims the last one in a separate step, so the caller can keep the untrimmed string.
 */
#include "workbench/clipboard_texts.h"

#include "workbench/list_ping.h"

namespace korvane::workbench {
namespace {

const Text kLineBreak = "\r\n";

Text cellAt(const std::vector<Text>& cells, std::size_t column) {
  return column < cells.size() ? cells[column] : Text();
}

Text pingLine(const std::vector<Text>& cells, std::size_t firstPing) {
  return "Ping：" + cellAt(cells, firstPing) + "/" + cellAt(cells, firstPing + 1) + "/" +
         cellAt(cells, firstPing + 2);
}

// The label of column 1 on the lists that keep a text there.
Text secondLabel(app::ListId list) {
  switch (list) {
    case app::ListId::ShadowSocks:
      return "备注：";
    case app::ListId::Hosts:
      return "域名：";
    case app::ListId::Custom:
      return "地址：";
    case app::ListId::GoAgent:
    case app::ListId::None:
      break;
  }
  return {};
}

}  // namespace

Text pingResultText(app::ListId list, const std::vector<Text>& cells) {
  if (list == app::ListId::None) return {};
  const Text address = "IP：" + cellAt(cells, 0);
  // GoAgent rows have no second text, so their Ping cells start at column 1 instead of 2.
  if (list == app::ListId::GoAgent) return address + kLineBreak + pingLine(cells, 1);
  return address + kLineBreak + secondLabel(list) + cellAt(cells, 1) + kLineBreak + pingLine(cells, 2);
}

Text usableIps(const std::vector<AddressAndPing>& rows) {
  Text collected;
  for (const auto& row : rows)
    if (row.firstPing != kUnpingedCell) collected += row.address + "|";
  return collected;
}

Text usableIpsForClipboard(const Text& collected) {
  return collected.empty() ? collected : collected.substr(0, collected.size() - 1);
}

}  // namespace korvane::workbench
