#include "workbench/list_menu.h"

#include <utility>
#include <vector>

#include "app/handler_names.h"
#include "app/shell.h"
#include "app/unit_names.h"
#include "workbench/clipboard_texts.h"
#include "workbench/list_ping.h"

namespace korvane::workbench {
namespace {

// The route trace's start caption: the tools build on the workbench, so it is not taken
// from there.
const Text kTraceIdleCaption = "开始";
constexpr int kMenuOffset = 3;
// The column that decides whether a row has results to copy: the first Ping column of
// three lists, the second of the GoAgent list.
constexpr int kResultsShownColumn = 2;

// The list of the current page of 选择夹1; the menu only opens on the four source pages.
const app::SourcePage* currentSourcePage(app::Program& program) {
  const int tab = program.ui.currentPage(app::kTabs);
  for (const auto& page : app::sourcePages())
    if (page.tabIndex() == tab) return &page;
  return nullptr;
}

// Cells of the current row; with none selected every cell reads as empty.
Text currentCell(app::Program& program, const app::SourcePage& page, int column) {
  return program.ui.cell(page.list, program.ui.currentRow(page.list), column);
}

void copy(app::Program& program, const Text& text) {
  // A clipboard that cannot be opened leaves the copy undone, unreported.
  program.platform.clipboard.setText(text);
}

bool askToCancel(app::Program& program, const Text& question) {
  return program.platform.boxes.show(question, platform::kDefaultBoxTitle, platform::Buttons::YesNo) ==
         platform::Answer::Yes;
}

// Selecting a page from code raises no page-changed event, so the tab rule runs here.
void showPage(app::Program& program, app::Page page) {
  program.ui.setCurrentPage(app::kTabs, static_cast<int>(page));
  app::onTabChanged(program);
}

// A trace runs from its start until its caption is back at 开始 and its flag is clear.
bool traceRuns(app::Program& program) {
  return program.state.traceRunning != 0 || program.ui.caption(app::kTraceStartButton) != kTraceIdleCaption;
}

void startTrace(app::Program& program, const Text& address) {
  program.ui.setCaption(app::kTraceEdit, address);
  showPage(program, app::Page::RouteTrace);
  program.invoke(app::handler::toggleRouteTrace);
}

}  // namespace

platform::MenuShowing listMenuShowing(app::ListId list, const Text& column2) {
  const bool goAgent = list == app::ListId::GoAgent;
  platform::MenuShowing showing;
  showing.hidden.insert(kApplyUsableIpsItem);
  if (!goAgent) showing.hidden.insert(kCopyAllIpsItem);
  if (column2 == kUnpingedCell) {
    showing.disabled.insert(kCopyPingResultItem);
    if (goAgent) showing.disabled.insert(kCopyAllIpsItem);
  }
  return showing;
}

void showListMenu(app::Program& program, const app::SourcePage& page) {
  auto& ui = program.ui;
  if (!ui.isEnabled(page.pingButton)) return;
  const auto showing = listMenuShowing(page.listId, currentCell(program, page, kResultsShownColumn));
  program.state.popupListId = page.listId;
  const auto cursor = ui.cursorPosition();
  ui.popupMenu(app::kListMenu, {cursor.x + kMenuOffset, cursor.y + kMenuOffset},
               platform::MenuAnchor::TopLeft, showing);
}

void copyCurrentIp(app::Program& program) {
  if (const auto* page = currentSourcePage(program)) copy(program, currentCell(program, *page, 0));
}

void copyPingResult(app::Program& program) {
  const auto* page = app::sourcePageById(program.state.popupListId);
  if (!page) return;
  std::vector<Text> cells;
  for (int column = 0; column <= page->pingColumns[2]; ++column)
    cells.push_back(currentCell(program, *page, column));
  copy(program, pingResultText(page->listId, cells));
}

void collectUsableIps(app::Program& program) {
  const auto& page = app::sourcePage(app::ListId::GoAgent);
  auto& ui = program.ui;
  std::vector<AddressAndPing> rows;
  const int count = ui.rowCount(page.list);
  for (int row = 0; row < count; ++row)
    rows.push_back({ui.cell(page.list, row, 0), ui.cell(page.list, row, page.pingColumns[0])});
  program.state.usableGoAgentIps = usableIps(rows);
}

void copyAllIps(app::Program& program) {
  collectUsableIps(program);
  copy(program, usableIpsForClipboard(program.state.usableGoAgentIps));
}

void pingSelectedIp(app::Program& program) {
  const auto* page = currentSourcePage(program);
  if (!page) return;
  const Text address = currentCell(program, *page, 0);
  if (program.ui.caption(app::kSinglePingButton) == kStopCaption) {
    if (!askToCancel(program, kSinglePingBusyQuestion)) return;
    // The stopped run keeps its own row and never writes into the new one.
    program.invoke(app::handler::toggleSinglePing);
  }
  program.ui.setCaption(app::kSinglePingIpEdit, address);
  showPage(program, app::Page::Other);
  program.invoke(app::handler::toggleSinglePing);
}

void traceSelectedIp(app::Program& program) {
  const auto* page = currentSourcePage(program);
  if (!page) return;
  const Text address = currentCell(program, *page, 0);
  if (!traceRuns(program)) {
    startTrace(program, address);
    return;
  }
  if (!askToCancel(program, kTraceBusyQuestion)) return;
  // The stop request ends the old trace for good; only where it did not take would a start
  // now make a second trace beside it, or toggle the old one again.
  program.invoke(app::handler::toggleRouteTrace);
  if (traceRuns(program)) {
    program.platform.boxes.show(kTraceNotCancelledMessage);
    showPage(program, app::Page::RouteTrace);
    return;
  }
  startTrace(program, address);
}

void registerListMenuHandlers(app::Program& program) {
  for (const auto& page : app::sourcePages()) {
    program.addAction(page.menuHandler, [&program, &page] { showListMenu(program, page); });
  }
  namespace h = app::handler;
  const std::pair<const Text*, void (*)(app::Program&)> items[] = {
      {&h::pingSelectedIp, pingSelectedIp}, {&h::copyCurrentIp, copyCurrentIp},
      {&h::copyPingResult, copyPingResult}, {&h::copyAllIps, copyAllIps},
      {&h::traceSelectedIp, traceSelectedIp}};
  for (const auto& [name, item] : items) {
    program.addAction(*name, [&program, item = item] { item(program); });
  }
}

}  // namespace korvane::workbench
