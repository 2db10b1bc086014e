#include "workbench/page_guard.h"

namespace korvane::workbench {

bool listWorkersRunning(app::Program& program, const app::SourcePage& page) {
  auto& flags = program.state.lists[page.listId - 1];
  for (const auto& marker : flags.columnThreads)
    if (marker != 0) return true;
  if (page.listId == 4 && program.state.customLocationThread != 0) return true;
  return flags.rowReping != 0;
}

bool tryBeginLoad(app::Program& program, const app::SourcePage& page) {
  auto& flags = program.state.lists[page.listId - 1];
  if (listWorkersRunning(program, page)) {
    program.platform.boxes.show(kListPingingMessage);
    return false;
  }
  std::int32_t idle = 0;
  if (!flags.loading.compare_exchange_strong(idle, 1)) {
    program.platform.boxes.show(kListLoadingMessage);
    return false;
  }
  return true;
}

void endLoad(app::Program& program, const app::SourcePage& page) {
  program.state.lists[page.listId - 1].loading = 0;
}

bool runPageLoader(app::Program& program, const app::SourcePage& page,
                   const std::optional<Text>& path) {
  LoadMark mark(program, page);
  if (!mark) return false;
  if (path) program.ui.setCaption(page.pathLabel, *path);
  program.invoke(page.loader);
  return true;
}

}  // namespace korvane::workbench
