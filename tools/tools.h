#pragma once

#include "app/program.h"

namespace korvane::tools {

// Adds the handlers of the single ping, the batch ping and the route trace.
void registerToolsHandlers(app::Program& program);

}  // namespace korvane::tools
