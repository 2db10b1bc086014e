#pragma once

#include "app/program.h"

namespace korvane::tools {

inline constexpr int kSinglePingTimeoutMs = 2000;
inline const Text kResolveFailedMessage = "IP地址转换失败！";
inline const Text kLocationFailedText = "获取失败";

// The single ping on page 其他: the Ping/停止 toggle, its target box, the history list and
// its clear button. Each run inserts one row at the top of the history, pings the target
// there and looks up its location beside it on a second worker.
void registerSinglePingHandlers(app::Program& program);

}  // namespace korvane::tools
