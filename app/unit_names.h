#pragma once

#include "platform/text.h"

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

inline const Text kSinglePingList = "超级列表框_其他_ping";
inline const Text kTraceList = "超级列表框_路由追踪";

}  // namespace korvane::app
