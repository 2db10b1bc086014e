#pragma once

#include "app/program.h"
#include "app/source_pages.h"
#include "platform/window_runtime.h"

namespace korvane::workbench {

// The items of 列表框右键 that a showing hides or disables, by caption.
inline const Text kCopyPingResultItem = "复制Ping结果";
inline const Text kCopyAllIpsItem = "复制全部IP";
inline const Text kApplyUsableIpsItem = "应用可用IP";

inline const Text kSinglePingBusyQuestion = "单独Ping执行中，是否取消并单独Ping当前IP ？";
inline const Text kTraceBusyQuestion = "路由追踪执行中，是否取消并路由追踪当前IP ？";
inline const Text kTraceNotCancelledMessage = "取消路由追踪失败，请手动取消！";

// The items hidden and disabled when the menu opens on `list`, whose current row reads
// `column2` in column 2 ("" without a current row).
platform::MenuShowing listMenuShowing(app::ListId list, const Text& column2);

// The right click on a source list: opens the menu beside the cursor, unless the page's
// Ping button is disabled (nothing loaded, or a row re-ping under way). Window thread.
void showListMenu(app::Program& program, const app::SourcePage& page);

// The menu's items. Window thread.
void copyCurrentIp(app::Program& program);
void copyPingResult(app::Program& program);
// Rebuilds usableGoAgentIps from the GoAgent list.
void collectUsableIps(app::Program& program);
void copyAllIps(app::Program& program);
void pingSelectedIp(app::Program& program);
void traceSelectedIp(app::Program& program);

void registerListMenuHandlers(app::Program& program);

}  // namespace korvane::workbench
