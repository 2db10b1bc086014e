#pragma once

#include "app/program.h"

namespace korvane::tools {

inline const Text kTraceTitle = "路由追踪";
inline const Text kTraceStartCaption = "开始";
inline const Text kTraceStopCaption = "停止";
inline const Text kTraceIpPrefix = "IP：";
inline const Text kTraceSocketsFailedMessage = "不能初始化Windows套接字";
inline const Text kTraceHandleFailedMessage = "不能打开Icmp文件句柄";
inline constexpr int kLastTraceHop = 30;
// How a row shows a hop that nobody answered, in its address and its time.
inline const Text kSilentHopText = "*";
inline const Text kTraceTimeSuffix = " ms";

// The route trace on page 路由追踪: the 开始/停止 toggle (also called by the list menu's
// 路由追踪 after it has filled the box), the box's content rule and 清空. Each run
// appends one row per hop (time-to-live 1 to 30) and, once the target has answered,
// fills in the hops' locations.
void registerRouteTraceHandlers(app::Program& program);

}  // namespace korvane::tools
