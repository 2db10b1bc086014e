#pragma once

#include "app/program.h"
#include "app/source_pages.h"

namespace korvane::workbench {

inline const Text kSsFileFilter = "ShadowSocks配置文件（*.json）|*.json";
inline const Text kHostsFileFilter = "";
inline const Text kGoAgentFileFilter = "GoAgent配置文件(*.ini)|*.ini";
inline const Text kCustomFileFilter = "自定义文件(*.*)";

// The page of the kind that the end of `path` names, compared byte by byte and with case:
// "proxy.ini" GoAgent, "hosts" Hosts, "gui-config.json" ShadowSocks, anything else custom.
const app::SourcePage& sourcePageForPath(const Text& path);

// `openSourceFile`: loads `path` into the page of its kind on this thread, then shows
// that page and enables its open-folder button. "" changes nothing, and so does a load
// that the page guard refuses.
void openSourceFile(app::Program& program, const Text& path);

// The open buttons' handler: the shared dialog with `filter`, starting on the desktop.
void openSourceFileWithDialog(app::Program& program, const Text& filter);

}  // namespace korvane::workbench
