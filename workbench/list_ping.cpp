#include "workbench/list_ping.h"

#include <string>
#include <vector>

#include "app/echo_notice.h"
#include "app/handler_names.h"
#include "workbench/location_lookup.h"
#include "workbench/page_state.h"
#include "workbench/row_reping.h"

namespace korvane::workbench {
namespace {

// The stop test before every row: a stop request, or a later run that took the list over.
bool runGoesOn(const app::ListFlags& flags, std::uint32_t run) {
  return flags.running != 0 && flags.pingRun == run;
}

// Window thread. A row re-ping of the page that is still under way keeps 重载, 关闭 and the
// finished flag: its own end gives them back.
void restorePage(app::Program& program, const app::SourcePage& page) {
  program.ui.setCaption(page.pingButton, kPingCaption);
  givePageBackWhenIdle(program, page);
}

// One column worker's results on their way to the window's thread. The worker queues a
// write step only when none is waiting yet, so a window thread that is slow to wake writes
// every result that came meanwhile in one step, each as soon as it gets there. Lives on the
// worker's stack: the worker's last step waits behind every write step it queued.
class CellFeed {
 public:
  CellFeed(app::Program& program, const app::SourcePage& page, std::uint32_t run, int column,
           int rows)
      : program_(program), page_(page), run_(run), column_(column), texts_(rows) {}

  // Worker thread; rows come in order from row 0.
  void add(int row, Text text) {
    texts_[row] = std::move(text);
    produced_ = row + 1;
    if (!queued_.exchange(true)) program_.ui.postToWindowThread([this] { write(); });
  }

 private:
  // Window thread, where every start runs: a run started since has the results dropped,
  // and the worker's stop test then ends it.
  void write() {
    queued_ = false;
    const int upTo = produced_;
    const bool current = flagsOf(program_, page_).pingRun == run_;
    for (; written_ < upTo; ++written_)
      if (current) program_.ui.setCell(page_.list, written_, column_, texts_[written_]);
  }

  app::Program& program_;
  const app::SourcePage& page_;
  const std::uint32_t run_;
  const int column_;
  std::vector<Text> texts_;
  std::atomic<int> produced_{0};
  std::atomic<bool> queued_{false};
  int written_ = 0;  // window thread only
};

}  // namespace

Text pingCellText(int ms) { return ms == -1 ? Text("*") : std::to_string(ms) + "ms"; }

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
    if (page.isCustom()) ui.setCell(page.list, row, 1, "");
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
  if (page.isCustom()) {
    program.platform.threads.start(
        [&program, &page, run](std::uint32_t) { locateCustomListIps(program, page, run); }, 0,
        &program.state.customLocationThread);
  }
  app::noticeIfEchoesBlocked(program);
}

void listPingColumnWorker(app::Program& program, const app::SourcePage& page,
                          std::uint32_t run, int slot) {
  auto& ui = program.ui;
  auto& flags = flagsOf(program, page);
  const int column = page.pingColumns[slot - 1];
  // Column 0 stays as it is while the run's markers are set (no load, close or sort comes
  // near the list meanwhile), so every address is read in this first step.
  std::vector<Text> addresses;
  ui.runOnWindowThread([&] {
    const int rows = ui.rowCount(page.list);
    for (int row = 0; row < rows; ++row) addresses.push_back(ui.cell(page.list, row, 0));
  });
  const int rows = static_cast<int>(addresses.size());
  CellFeed feed(program, page, run, column, rows);
  for (int row = 0; row < rows && runGoesOn(flags, run); ++row)
    feed.add(row, pingCellText(program.platform.ping.core_ping(addresses[row], kPingTimeoutMs)));
  // Queued behind this worker's writes, so the page is given back after its last cell.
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
  program.addHandler(app::handler::toggleListPing, [&program](const platform::EventArgs& args) {
    for (const auto& page : app::sourcePages())
      if (page.pingButton == args.unit) toggleListPing(program, page);
    return true;
  });
  registerRowRepingHandlers(program);
}

}  // namespace korvane::workbench
