#pragma once

#include "platform/text.h"

// The names of the main window's units, shared by the window definition, the layout and
// the handlers. The four source pages' units are named in source_pages.h.
namespace korvane::app {

inline const Text kMainWindow = "主窗口";
inline const Text kTabs = "选择夹1";
inline const Text kUpdateButton = "按钮_检测更新";
inline const Text kAboutButton = "按钮_关于";
inline const Text kHintLabel = "透明标签4";
inline const Text kDropTarget = "拖放对象1";
inline const Text kFileDialog = "通用对话框1";
inline const Text kListMenu = "列表框右键";
inline const Text kTrayMenu = "托盘菜单";

// Page 4, 其他: the single ping and the batch ping.
inline const Text kSinglePingBox = "分组框_其他_单独ping";
inline const Text kSinglePingIpLabel = "标签_其他_ip";
inline const Text kSinglePingIpEdit = "编辑框_其他_ip";
inline const Text kSinglePingButton = "按钮_其他_ping";
inline const Text kSinglePingCountLabel = "标签_其他_次数";
inline const Text kSinglePingCountEdit = "编辑框_其他_次数";
inline const Text kSinglePingClearButton = "按钮_其他_清空记录";
inline const Text kSinglePingList = "超级列表框_其他_ping";
inline const Text kBatchBox = "分组框_其他_批量ping";
inline const Text kBatchEdit = "编辑框_其他_批量ping";
inline const Text kBatchStartButton = "按钮_其他_检测";
inline const Text kBatchClearButton = "按钮_其他_清空";

// Page 5, 路由追踪.
inline const Text kTraceLabel = "标签_路由追踪";
inline const Text kTraceEdit = "编辑框_路由追踪";
inline const Text kTraceIpLabel = "标签_路由追踪_ip";
inline const Text kTraceStartButton = "按钮_路由追踪_开始";
inline const Text kTraceClearButton = "按钮_路由追踪_清空";
inline const Text kTraceList = "超级列表框_路由追踪";

// The pages of 选择夹1, by index.
enum class Page : int { ShadowSocks = 0, Hosts = 1, GoAgent = 2, Custom = 3, Other = 4, RouteTrace = 5 };

}  // namespace korvane::app
