/*
 * Hands the same program to each tool's own registration in turn and keeps nothing itself between
 * calls.
 */
#include "tools/tools.h"

#include "tools/batch_ping.h"
#include "tools/route_trace.h"
#include "tools/single_ping.h"

namespace korvane::tools {

void registerToolsHandlers(app::Program& program) {
  registerSinglePingHandlers(program);
  registerBatchPingHandlers(program);
  registerRouteTraceHandlers(program);
}

}  // namespace korvane::tools
