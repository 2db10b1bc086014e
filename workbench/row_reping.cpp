#include "workbench/row_reping.h"

#include "app/echo_notice.h"
#include "app/handler_names.h"
#include "workbench/list_ping.h"
#include "workbench/page_state.h"

namespace korvane::workbench {
namespace {

// Window thread. While a whole-list run of the page goes on, 重载, 关闭 and the finished
// flag stay with it: its last worker gives them back.
void endRowReping(app::Program& program, const app::SourcePage& page) {
  program.ui.runOnWindowThread([&] {
    flagsOf(program, page).rowReping.fetch_sub(1);
    program.ui.setEnabled(page.pingButton, true);
    program.ui.setEnabled(page.list, true);
    givePageBackWhenIdle(program, page);
  });
}

}  // namespace

void repingSelectedRow(app::Program& program) {
  const auto* page = app::sourcePageById(program.state.popupListId);
  if (!page) return;
  auto& ui = program.ui;
  auto& flags = flagsOf(program, *page);
  flags.finished = 0;
  ui.setEnabled(page->list, false);
  ui.setEnabled(page->reloadButton, false);
  ui.setEnabled(page->pingButton, false);
  ui.setEnabled(page->closeButton, false);
  flags.rowReping.fetch_add(1);
  const auto started = program.platform.threads.start(
      [&program, page](std::uint32_t) { repingRowWorker(program, *page); }, 0);
  // Without its worker nothing would give the page back, and its loads stay refused.
  if (started == 0) endRowReping(program, *page);
  app::noticeIfEchoesBlocked(program);
}

void repingRowWorker(app::Program& program, const app::SourcePage& page) {
  auto& ui = program.ui;
  int row = -1;
  Text address;
  ui.runOnWindowThread([&] {
    row = ui.currentRow(page.list);
    if (row < 0) return;
    for (const int column : page.pingColumns) ui.setCell(page.list, row, column, kUnpingedCell);
    address = ui.cell(page.list, row, 0);
  });
  if (row >= 0) {
    for (const int column : page.pingColumns)
      ui.setCell(page.list, row, column,
                 pingCellText(program.platform.ping.core_ping(address, kPingTimeoutMs)));
  }
  endRowReping(program, page);
}

void registerRowRepingHandlers(app::Program& program) {
  program.addAction(app::handler::repingSelectedRow, [&program] { repingSelectedRow(program); });
}

}  // namespace korvane::workbench
