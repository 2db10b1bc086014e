#pragma once

#include "app/program.h"
#include "app/source_pages.h"

namespace korvane::workbench {

app::ListFlags& flagsOf(app::Program& program, const app::SourcePage& page);

// True while a worker of the page's current whole-list run has not ended: a column
// worker, or the custom list's location worker. Window thread.
bool listPingWorkersRunning(app::Program& program, const app::SourcePage& page);

// True when a whole-list ping or a row re-ping of the page is under way.
bool listWorkersRunning(app::Program& program, const app::SourcePage& page);

// Window thread, at the end of any of the page's workers: gives 重载 and 关闭 back and marks
// the list finished, once no worker of the page is left to hold them.
void givePageBackWhenIdle(app::Program& program, const app::SourcePage& page);

}  // namespace korvane::workbench
