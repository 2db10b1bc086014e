/*
 * Answers from the page's shared flags whether workers still use its list, and hands the page back
 * after the last one. Nonzero thread markers and the re-ping count stand for running workers.
 */
#include "workbench/page_state.h"

namespace korvane::workbench {

app::ListFlags& flagsOf(app::Program& program, const app::SourcePage& page) {
  return program.state.list(page);
}

bool listPingWorkersRunning(app::Program& program, const app::SourcePage& page) {
  for (const auto& marker : flagsOf(program, page).columnThreads)
    if (marker != 0) return true;
  return page.isCustom() && program.state.customLocationThread != 0;
}

bool listWorkersRunning(app::Program& program, const app::SourcePage& page) {
  return listPingWorkersRunning(program, page) || flagsOf(program, page).rowReping != 0;
}

void givePageBackWhenIdle(app::Program& program, const app::SourcePage& page) {
  // A worker must clear its own marker or count before calling this, as endRowReping does, or it
  // would count itself as still running and the buttons would stay disabled.
  if (listWorkersRunning(program, page)) return;
  program.ui.setEnabled(page.reloadButton, true);
  program.ui.setEnabled(page.closeButton, true);
  flagsOf(program, page).finished = 1;
}

}  // namespace korvane::workbench
