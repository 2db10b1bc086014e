#pragma once

#include "app/program.h"

namespace korvane {

// Adds every subsystem's handlers to a program built on some platform.
void registerAllHandlers(app::Program& program);

}  // namespace korvane
