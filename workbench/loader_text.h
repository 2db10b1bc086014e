#pragma once

#include "platform/files.h"
#include "platform/text.h"

namespace korvane::workbench {

inline const Text kReadFailedMessage = "读入文件失败！";

// A file's bytes taken as local text, ending at the first zero byte; "" when the file
// cannot be read.
Text readLocalText(platform::Files& files, const Text& path);

}  // namespace korvane::workbench
