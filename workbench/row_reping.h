#pragma once

#include "app/program.h"
#include "app/source_pages.h"

namespace korvane::workbench {

// Re-pings the current row of the list that the context menu was opened for last
// (popupListId) on a worker of its own, with the page's list and buttons disabled.
// Window thread.
void repingSelectedRow(app::Program& program);

// The worker: "0" into the row's three Ping cells, then one echo into each in turn.
void repingRowWorker(app::Program& program, const app::SourcePage& page);

void registerRowRepingHandlers(app::Program& program);

}  // namespace korvane::workbench
