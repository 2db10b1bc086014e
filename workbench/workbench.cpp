#include "workbench/workbench.h"

#include "workbench/source_files.h"

namespace korvane::workbench {

void registerWorkbenchHandlers(app::Program& program) {
  registerSourceHandlers(program);
}

}  // namespace korvane::workbench
