#pragma once

#include "platform/window_definition.h"

namespace korvane::app {

// The main window with every unit, the two popup menus and every event binding.
const platform::WindowDefinition& mainWindowDefinition();

}  // namespace korvane::app
