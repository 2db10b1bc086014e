#include "workbench/goagent_loader.h"

#include "app/source_pages.h"
#include "workbench/load_tail.h"
#include "workbench/split.h"

namespace korvane::workbench {

void loadGoAgentList(app::Program& program) {
  const auto& page = *app::sourcePageById(3);
  auto& ui = program.ui;
  ui.deleteAllRows(page.list);
  const Text value =
      program.platform.ini.read(ui.caption(page.pathLabel), kGoAgentSection, kGoAgentKey, "");
  for (const auto& address : splitText(value, "|")) {
    const int row = ui.appendRow(page.list);
    if (row >= 0) ui.setCell(page.list, row, 0, address);
  }
  runLoadTail(program, page);
}

}  // namespace korvane::workbench
