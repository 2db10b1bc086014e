#include "workbench/load_tail.h"

#include <string>

#include "workbench/list_ping.h"
#include "workbench/loader_rows.h"

namespace korvane::workbench {

Text countLabelText(int rows) { return "共" + std::to_string(rows) + "个IP"; }

void runLoadTail(app::Program& program, const app::SourcePage& page, LoadTail tail) {
  auto& ui = program.ui;
  const int rows = ui.rowCount(page.list);
  if (tail == LoadTail::Full) {
    forRowsInSteps(ui, rows, [&](int first, int end) {
      for (int row = first; row < end; ++row)
        for (const int column : page.pingColumns) ui.setCell(page.list, row, column, kUnpingedCell);
    });
  }
  ui.setCaption(page.countLabel, countLabelText(rows));
  ui.setEnabled(page.closeButton, true);
  ui.setEnabled(page.pingButton, true);
  ui.setEnabled(page.reloadButton, true);
  ui.setEnabled(page.openFolderButton, true);
  // Read again now: the label is the path's only store and the opener may have changed it.
  program.writeSetting(page.configKey, ui.caption(page.pathLabel));
}

}  // namespace korvane::workbench
