/*
 * Decides whether a page's list may be loaded now, and runs its loader if so. A load first has to
 * pass the check for workers that use the rows by number, then takes the page's loading flag; a
 * refusal at either point shows its own message. The flag goes back to 0 through endLoad, which
 * LoadMark calls at the end of its scope only if it got the mark.
 */
#include "workbench/page_guard.h"

#include "workbench/page_state.h"

namespace korvane::workbench {
namespace {

// Why the page's workers keep a load away, or nullptr when none runs.
const Text* busyReason(app::Program& program, const app::SourcePage& page) {
  auto& flags = flagsOf(program, page);
  if (flags.rowReping != 0) return &kListPingingMessage;
  if (!listPingWorkersRunning(program, page)) return nullptr;
  return flags.running != 0 ? &kListPingingMessage : &kListStoppingMessage;
}

}  // namespace

bool tryBeginLoad(app::Program& program, const app::SourcePage& page) {
  auto& flags = flagsOf(program, page);
  if (const Text* reason = busyReason(program, page)) {
    program.platform.boxes.show(*reason);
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
  flagsOf(program, page).loading = 0;
}

bool runPageLoader(app::Program& program, const app::SourcePage& page,
                   const std::optional<Text>& path) {
  LoadMark mark(program, page);
  if (!mark) return false;
  // Set after the mark is held, so a refusal keeps the old path, and before the loader, since
  // loadShadowSocksList reads its path from this label.
  if (path) program.ui.setCaption(page.pathLabel, *path);
  program.invoke(page.loader);
  return true;
}

}  // namespace korvane::workbench
