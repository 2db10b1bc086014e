#include "workbench/goagent_loader.h"

#include <utility>

#include "app/source_pages.h"
#include "workbench/load_tail.h"
#include "workbench/loader_rows.h"
#include "workbench/split.h"

namespace korvane::workbench {

void loadGoAgentList(app::Program& program) {
  const auto& page = app::sourcePage(app::ListId::GoAgent);
  auto& ui = program.ui;
  ui.deleteAllRows(page.list);
  // The whole value: a cut would end the list with a shortened address that looks real.
  const Text value =
      program.platform.ini.readUncut(ui.caption(page.pathLabel), kGoAgentSection, kGoAgentKey, "");
  LoaderRows rows(ui, page.list);
  for (auto& address : splitText(value, "|")) rows.append({std::move(address)});
  rows.flush();
  runLoadTail(program, page);
}

}  // namespace korvane::workbench
