#include "tools/tools.h"

namespace korvane::tools {

void registerToolsHandlers(app::Program&) {}

}  // namespace korvane::tools
