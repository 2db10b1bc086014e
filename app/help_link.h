#pragma once

#include "app/program.h"

namespace korvane::app {

inline const Text kHelpPath = "/korvane/";

// Adds openHelpPage: the help host's page in the default browser.
void registerHelpLinkHandlers(Program& program);

}  // namespace korvane::app
