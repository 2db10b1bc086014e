#pragma once

#include "app/program.h"
#include "app/source_pages.h"

namespace korvane::workbench {

inline const Text kNeverOpenedMessage = "未打开过文件！";
inline const Text kFileMissingMessage = "文件不存在！";

// The folder that 打开目录 opens for a page's path: the path up to its last "/", found by
// characters so that no byte inside one counts; "" where there is none.
Text folderOfPath(const Text& path);

// 重载: reads the page's file again through its loader on this thread. Window thread.
void reloadList(app::Program& program, const app::SourcePage& page);

// 关闭: empties the list and the path label and disables the buttons that work on a file.
// The count label keeps the closed file's count. Window thread.
void closeList(app::Program& program, const app::SourcePage& page);

// 打开目录: hands the folder of the page's file to the desktop's opener; an empty path
// label opens nothing. Window thread.
void openFolder(app::Program& program, const app::SourcePage& page);

// The reload, close and open-folder handlers of the four source pages.
void registerPageButtonHandlers(app::Program& program);

}  // namespace korvane::workbench
