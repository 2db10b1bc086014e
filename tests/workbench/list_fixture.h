#pragma once

#include <vector>

#include "app/source_pages.h"
#include "app/unit_names.h"
#include "tests/support/program_harness.h"

namespace korvane::testing {

inline const app::SourcePage& sourcePage(int listId) { return app::sourcePage(static_cast<app::ListId>(listId)); }

// A page as a load leaves it: one row per address, `second` in column 1 of the lists that
// have a text column there, "0" in the Ping cells, and 关闭, Ping, 重载 and 打开目录 enabled.
inline void fillPage(ProgramHarness& h, const app::SourcePage& page,
                     const std::vector<Text>& addresses, const Text& second = "remark") {
  auto& ui = h.ui();
  ui.sync([&] {
    ui.deleteAllRows(page.list);
    for (const auto& address : addresses) {
      const int row = ui.appendRow(page.list);
      ui.setCell(page.list, row, 0, address);
      if (page.pingColumns[0] != 1) ui.setCell(page.list, row, 1, second);
      for (const int column : page.pingColumns) ui.setCell(page.list, row, column, "0");
    }
    for (const auto& button : {page.closeButton, page.pingButton, page.reloadButton, page.openFolderButton})
      ui.setEnabled(button, true);
  });
}

// A press on the page's Ping button, with its page brought up first as the user would.
inline bool pressPing(ProgramHarness& h, const app::SourcePage& page) {
  return h.ui().pickTab(app::kTabs, page.tabIndex()) && h.ui().click(page.pingButton);
}

// The row's three Ping cells, first to third.
inline std::vector<Text> pingCells(ProgramHarness& h, const app::SourcePage& page, int row) {
  std::vector<Text> cells;
  h.ui().sync([&] {
    for (const int column : page.pingColumns) cells.push_back(h.ui().cell(page.list, row, column));
  });
  return cells;
}

inline void setPingCells(ProgramHarness& h, const app::SourcePage& page, int row,
                         const std::vector<Text>& cells) {
  h.ui().sync([&] {
    for (std::size_t i = 0; i < 3; ++i) h.ui().setCell(page.list, row, page.pingColumns[i], cells[i]);
  });
}

inline app::ListFlags& listFlags(ProgramHarness& h, const app::SourcePage& page) {
  return h.program.state.list(page.listId);
}

inline int liveMarkers(ProgramHarness& h, const app::SourcePage& page) {
  int live = 0;
  for (const auto& marker : listFlags(h, page).columnThreads) live += marker != 0;
  return live;
}

// Waits until `count` pings have been made in all and that many are held.
inline bool waitForHeldPings(ProgramHarness& h, std::size_t calls, std::size_t held) {
  return h.ui().waitUntil([&] { return h.ping.calls().size() == calls && h.ping.waiting() == held; });
}

// The page as every whole-list run leaves it at its end.
inline bool waitRestored(ProgramHarness& h, const app::SourcePage& page) {
  return h.ui().waitUntil([&] {
    return h.ui().caption(page.pingButton) == "Ping" && h.ui().isEnabled(page.reloadButton) &&
           h.ui().isEnabled(page.closeButton) && listFlags(h, page).finished == 1 &&
           liveMarkers(h, page) == 0;
  });
}

}  // namespace korvane::testing
