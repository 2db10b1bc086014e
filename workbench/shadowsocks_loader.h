#pragma once

#include "app/program.h"

namespace korvane::workbench {

// `loadShadowSocksList`: server and remarks of every element of the array configs in the
// file named by the ShadowSocks page's path label, read as UTF-8 JSON.
void loadShadowSocksList(app::Program& program);

}  // namespace korvane::workbench
