#include "workbench/page_buttons.h"

#include "app/settings.h"
#include "platform/text_rules.h"
#include "workbench/page_guard.h"

namespace korvane::workbench {

namespace rules = platform::text;

// Every page cuts at the last separator. Cutting a fixed name's length off the end, as
// for a file named exactly gui-config.json, hosts or proxy.ini, would turn
// /home/u/myhosts into /home/u/my, a folder that is not there.
Text folderOfPath(const Text& path) {
  std::size_t end = 0;
  for (std::size_t at = 0; at < path.size(); at += rules::characterLength(path, at))
    if (path[at] == '/') end = at + 1;
  return path.substr(0, end);
}

void reloadList(app::Program& program, const app::SourcePage& page) {
  const Text path = program.ui.caption(page.pathLabel);
  if (path.empty()) {
    program.platform.boxes.show(kNeverOpenedMessage);
    return;
  }
  if (!program.platform.files.exists(path)) {
    program.platform.boxes.show(kFileMissingMessage);
    return;
  }
  runPageLoader(program, page);
}

void closeList(app::Program& program, const app::SourcePage& page) {
  // The buttons keep a close away from the page's workers, and this keeps it away from a
  // loader that has given them back but not yet ended.
  LoadMark mark(program, page);
  if (!mark) return;
  auto& ui = program.ui;
  ui.deleteAllRows(page.list);
  // The exit removes the same leftover; the batch ping's own file stays for the next batch.
  if (page.isCustom()) program.platform.files.remove(program.programFile(app::kBatchLeftoverFile));
  for (const auto* button : {&page.openFolderButton, &page.reloadButton, &page.pingButton,
                             &page.closeButton})
    ui.setEnabled(*button, false);
  ui.setCaption(page.pathLabel, "");
}

void openFolder(app::Program& program, const app::SourcePage& page) {
  const Text path = program.ui.caption(page.pathLabel);
  if (path.empty()) return;
  program.platform.shell.exploreFolder(folderOfPath(path));
}

void registerPageButtonHandlers(app::Program& program) {
  for (const auto& page : app::sourcePages()) {
    auto add = [&program, &page](const Text& name, void (*body)(app::Program&, const app::SourcePage&)) {
      program.addAction(name, [&program, &page, body] { body(program, page); });
    };
    add(page.reloadHandler, reloadList);
    add(page.closeHandler, closeList);
    add(page.openFolderHandler, openFolder);
  }
}

}  // namespace korvane::workbench
