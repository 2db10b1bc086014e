#include "tools/tools.h"

#include "tools/batch_ping.h"
#include "tools/single_ping.h"

namespace korvane::tools {

void registerToolsHandlers(app::Program& program) {
  registerSinglePingHandlers(program);
  registerBatchPingHandlers(program);
}

}  // namespace korvane::tools
