/*
 * Opens a source file in the page that fits its name. Both the dialog and the registered open
 * handler end in openSourceFile, which loads first and switches the tab only afterwards.
 */
#include "workbench/source_opener.h"

#include <array>
#include <utility>

#include "app/shell.h"
#include "app/unit_names.h"
#include "workbench/page_guard.h"

namespace korvane::workbench {

const app::SourcePage& sourcePageForPath(const Text& path) {
  static const std::array<std::pair<Text, app::ListId>, 3> nameEnds{{
      {"proxy.ini", app::ListId::GoAgent},
      {"hosts", app::ListId::Hosts},
      {"gui-config.json", app::ListId::ShadowSocks},
  }};
  // Only the end of the whole path is compared, not the file name: /home/u/myhosts goes to Hosts,
  // while hosts.txt matches no entry and falls through to Custom.
  for (const auto& [nameEnd, listId] : nameEnds)
    if (path.ends_with(nameEnd)) return app::sourcePage(listId);
  return app::sourcePage(app::ListId::Custom);
}

void openSourceFile(app::Program& program, const Text& path) {
  if (path.empty()) return;
  const auto& page = sourcePageForPath(path);
  // True means the loader ran, not that it could read the file; the page is shown either way.
  if (!runPageLoader(program, page, path)) return;
  program.ui.setCurrentPage(app::kTabs, page.tabIndex());
  app::onTabChanged(program);
  program.ui.setEnabled(page.openFolderButton, true);
}

void openSourceFileWithDialog(app::Program& program, const Text& filter) {
  const auto chosen = program.ui.showOpenFileDialog(app::kFileDialog, filter,
                                                    program.platform.files.desktopFolder());
  if (chosen && !chosen->empty()) openSourceFile(program, *chosen);
}

}  // namespace korvane::workbench
