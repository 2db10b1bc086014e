#pragma once

#include "app/program.h"

namespace korvane::tools {

// Made anew by every batch in the program's folder; nothing else deletes it.
inline const Text kBatchFileName = "ping.txt";
inline const Text kStopCustomPingFirstMessage = "请先停止自定义Ping模式";

// The batch ping on page 其他: the text is written to the batch file, loaded as the custom
// page's source and pinged there as a whole list.
void startBatchPing(app::Program& program);

void registerBatchPingHandlers(app::Program& program);

}  // namespace korvane::tools
