#pragma once

#include "app/program.h"

namespace korvane::workbench {

// The file opener, the four open buttons and the four loaders, by their handler names.
void registerSourceHandlers(app::Program& program);

}  // namespace korvane::workbench
