#pragma once

#include "app/program.h"

namespace korvane::workbench {

// Adds the handlers of the four source pages to the program.
void registerWorkbenchHandlers(app::Program& program);

}  // namespace korvane::workbench
