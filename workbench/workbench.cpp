#include "workbench/workbench.h"

namespace korvane::workbench {

void registerWorkbenchHandlers(app::Program&) {}

}  // namespace korvane::workbench
