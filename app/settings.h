/*
 * Holds the version and the file, section and key names; a renamed key leaves saved values unread.
 */
#pragma once

#include "platform/text.h"

namespace korvane::app {

inline const Text kConfigFile = "config.ini";
inline const Text kSettingsSection = "设置";
inline const Text kHeightKey = "窗口高度";
inline const Text kWidthKey = "窗口宽度";
inline const Text kAppVersion = "2.3.10";
inline const Text kBatchLeftoverFile = "批量ping.txt";

}  // namespace korvane::app
