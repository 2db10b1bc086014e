#pragma once

#include "app/program.h"
#include "app/source_pages.h"

namespace korvane::workbench {

enum class LoadTail {
  Full,           // rows were read: their Ping cells are reset first
  WithoutCells,   // a failed read: count label, buttons and the stored path only
};

// The end of every load: Ping cells "0", the count label, the four page buttons enabled,
// and the path label's caption stored as the page's key in config.ini.
void runLoadTail(app::Program& program, const app::SourcePage& page, LoadTail tail = LoadTail::Full);

// "共" + count + "个IP".
Text countLabelText(int rows);

}  // namespace korvane::workbench
