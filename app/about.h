#pragma once

#include "app/program.h"

namespace korvane::app {

// Adds showAbout: a box with the version and what the program does.
void registerAboutHandlers(Program& program);

}  // namespace korvane::app
