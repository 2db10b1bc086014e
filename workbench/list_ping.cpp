#include "workbench/list_ping.h"

#include <string>

#include "workbench/echo_notice.h"
#include "workbench/row_reping.h"

namespace korvane::workbench {
namespace {

app::ListFlags& flagsOf(app::Program& program, const app::SourcePage& page) {
  return program.state.lists[page.listId - 1];
}

bool isCustomPage(const app::SourcePage& page) { return page.listId == 4; }

// The stop test before every row: a stop request, or a later run that took the list over.
bool runGoesOn(const app::ListFlags& flags, std::uint32_t run) {
  return flags.running != 0 && flags.pingRun == run;
}

// Window thread. A row re-ping of the page that is still under way keeps 重载, 关闭 and the
// finished flag: its own end gives them back.
void restorePage(app::Program& program, const app::SourcePage& page) {
  auto& ui = program.ui;
  ui.setCaption(page.pingButton, kPingCaption);
  auto& flags = flagsOf(program, page);
  if (flags.rowReping != 0) return;
  ui.setEnabled(page.reloadButton, true);
  ui.setEnabled(page.closeButton, true);
  flags.finished = 1;
}

}  // namespace

Text pingCellText(int ms) { return ms == -1 ? Text("*") : std::to_string(ms) + "ms"; }

bool listPingWorkersRunning(app::Program& program, const app::SourcePage& page) {
  for (const auto& marker : flagsOf(program, page).columnThreads)
    if (marker != 0) return true;
  return isCustomPage(page) && program.state.customLocationThread != 0;
}

void toggleListPing(app::Program& program, const app::SourcePage& page) {
  auto& ui = program.ui;
  auto& flags = flagsOf(program, page);
  if (ui.caption(page.pingButton) != kPingCaption) {
    ui.setCaption(page.pingButton, kPingCaption);
    flags.running = 0;
    return;
  }
  flags.finished = 0;
  ui.setCaption(page.pingButton, kStopCaption);
  ui.setEnabled(page.reloadButton, false);
  ui.setEnabled(page.closeButton, false);
  const int rows = ui.rowCount(page.list);
  for (int row = 0; row < rows; ++row) {
    if (isCustomPage(page)) ui.setCell(page.list, row, 1, "");
    for (const int column : page.pingColumns) ui.setCell(page.list, row, column, kUnpingedCell);
  }
  // A new number first, so that a stopped run's worker never finds the running flag set
  // again for itself.
  const std::uint32_t run = flags.pingRun.fetch_add(1) + 1;
  flags.running = 1;
  for (std::uint32_t slot = 1; slot <= 3; ++slot) {
    program.platform.threads.start(
        [&program, &page, run](std::uint32_t s) {
          listPingColumnWorker(program, page, run, static_cast<int>(s));
        },
        slot, &flags.columnThreads[slot - 1]);
  }
  noticeIfEchoesBlocked(program);
}

void listPingColumnWorker(app::Program& program, const app::SourcePage& page,
                          std::uint32_t run, int slot) {
  auto& ui = program.ui;
  auto& flags = flagsOf(program, page);
  const int column = page.pingColumns[slot - 1];
  int rows = 0;
  Text address;
  ui.runOnWindowThread([&] {
    rows = ui.rowCount(page.list);
    if (rows > 0) address = ui.cell(page.list, 0, 0);
  });
  for (int row = 0; row < rows && runGoesOn(flags, run); ++row) {
    const Text text = pingCellText(program.platform.ping.core_ping(address, kPingTimeoutMs));
    // The run test and the write are one step on the window's thread, where every start
    // runs, so no later run can begin between them. The next address comes along: one
    // round trip per row.
    bool current = false;
    ui.runOnWindowThread([&] {
      if (flags.pingRun != run) return;
      current = true;
      ui.setCell(page.list, row, column, text);
      if (row + 1 < rows) address = ui.cell(page.list, row + 1, 0);
    });
    if (!current) break;
  }
  endListPingWorker(program, page, run, flags.columnThreads[slot - 1]);
}

void endListPingWorker(app::Program& program, const app::SourcePage& page, std::uint32_t run,
                       std::atomic<app::ThreadHandle>& ownMarker) {
  program.ui.runOnWindowThread([&] {
    if (flagsOf(program, page).pingRun != run) return;
    ownMarker = 0;
    if (listPingWorkersRunning(program, page)) return;
    restorePage(program, page);
  });
}

void registerListPingHandlers(app::Program& program) {
  program.addHandler("toggleListPing", [&program](const platform::EventArgs& args) {
    for (const auto& page : app::sourcePages())
      if (page.pingButton == args.unit) toggleListPing(program, page);
    return true;
  });
  registerRowRepingHandlers(program);
}

}  // namespace korvane::workbench
