/*
 * Adds the workbench handlers and then the tools handlers to the same program.
 */
#include "main/system.h"

#include "tools/tools.h"
#include "workbench/workbench.h"

namespace korvane {

void registerAllHandlers(app::Program& program) {
  workbench::registerWorkbenchHandlers(program);
  tools::registerToolsHandlers(program);
}

}  // namespace korvane
