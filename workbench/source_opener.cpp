#include "workbench/source_opener.h"

#include <array>
#include <utility>

#include "app/shell.h"
#include "app/unit_names.h"
#include "workbench/page_guard.h"

namespace korvane::workbench {

const app::SourcePage& sourcePageForPath(const Text& path) {
  static const std::array<std::pair<Text, int>, 3> nameEnds{{
      {"proxy.ini", 3},
      {"hosts", 2},
      {"gui-config.json", 1},
  }};
  for (const auto& [nameEnd, listId] : nameEnds)
    if (path.ends_with(nameEnd)) return *app::sourcePageById(listId);
  return *app::sourcePageById(4);
}

void openSourceFile(app::Program& program, const Text& path) {
  if (path.empty()) return;
  const auto& page = sourcePageForPath(path);
  if (!runPageLoader(program, page, path)) return;
  program.ui.setCurrentPage(app::kTabs, page.tabIndex);
  app::onTabChanged(program);
  program.ui.setEnabled(page.openFolderButton, true);
}

void openSourceFileWithDialog(app::Program& program, const Text& filter) {
  const auto chosen = program.ui.showOpenFileDialog(app::kFileDialog, filter,
                                                    program.platform.files.desktopFolder());
  if (chosen && !chosen->empty()) openSourceFile(program, *chosen);
}

}  // namespace korvane::workbench
