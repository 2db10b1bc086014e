#include "workbench/workbench.h"

#include "workbench/list_ping.h"
#include "workbench/source_files.h"

namespace korvane::workbench {

void registerWorkbenchHandlers(app::Program& program) {
  registerSourceHandlers(program);
  registerListPingHandlers(program);
}

}  // namespace korvane::workbench
