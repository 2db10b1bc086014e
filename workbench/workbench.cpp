/*
 * Gathers the registration of the source pages' handlers in one call, each group adding its own to
 * the same program: opening and loading, pinging, menu, buttons, sorting.
 */
#include "workbench/workbench.h"

#include "workbench/list_menu.h"
#include "workbench/list_ping.h"
#include "workbench/list_sort.h"
#include "workbench/page_buttons.h"
#include "workbench/source_files.h"

namespace korvane::workbench {

void registerWorkbenchHandlers(app::Program& program) {
  registerSourceHandlers(program);
  registerListPingHandlers(program);
  registerListMenuHandlers(program);
  registerPageButtonHandlers(program);
  registerListSortHandlers(program);
}

}  // namespace korvane::workbench
