#include "app/settings.h"
#include "app/shell.h"
#include "app/source_pages.h"
#include "app/text_helpers.h"
#include "app/unit_names.h"

namespace korvane::app {

int runStartUpRoutine() { return 0; }

Text trayTip(const Program& program) { return "Korvane v" + program.state.appVersion; }

void onStartUp(Program& program) {
  auto& ui = program.ui;
  auto& state = program.state;
  state.appVersion = kAppVersion;
  program.startWorker("checkForUpdate", 0, &state.updateThread);
  ui.registerDropTarget(kDropTarget);
  ui.setTrayIcon(trayTip(program));
  for (int id = 0; id < 3; ++id) state.lists[id].finished = 0;

  const auto& pages = sourcePages();
  std::array<Text, 4> paths;
  for (std::size_t i = 0; i < pages.size(); ++i) paths[i] = program.readSetting(pages[i].configKey, "");

  ui.setHeight(kMainWindow, textToInteger(program.readSetting(kHeightKey, "392")));
  ui.setWidth(kMainWindow, textToInteger(program.readSetting(kWidthKey, "522")));

  for (std::size_t i = 0; i < pages.size(); ++i) {
    const auto& page = pages[i];
    if (paths[i].empty()) continue;
    if (program.platform.files.exists(paths[i])) {
      ui.setCaption(page.pathLabel, paths[i]);
      // The page counts as loading until its loader thread ends, so that an opened or
      // dropped file of the same kind cannot load beside it.
      auto& loading = state.lists[i].loading;
      loading = 1;
      const Text loader = page.loader;
      program.platform.threads.start(
          [&program, &loading, loader](std::uint32_t) {
            program.invoke(loader);
            loading = 0;
          },
          0, &state.loaderThreads[i]);
      if (state.loaderThreads[i] == 0) loading = 0;
    } else {
      ui.setEnabled(page.reloadButton, false);
    }
  }
}

void exitAndSaveSettings(Program& program) {
  auto& ui = program.ui;
  ui.removeTrayIcon();
  program.platform.files.remove(program.programFile(kBatchLeftoverFile));
  ui.setCaption(sourcePages()[3].pathLabel, "");
  for (const auto& page : sourcePages()) program.writeSetting(page.configKey, ui.caption(page.pathLabel));
  const auto outer = ui.geometry(kMainWindow);
  program.writeSetting(kHeightKey, std::to_string(outer.height));
  program.writeSetting(kWidthKey, std::to_string(outer.width));
  ui.endProgram(0);
}

void freeGlobalsAtExit(Program& program) {
  program.state.usableGoAgentIps.clear();
  program.state.usableGoAgentIps.shrink_to_fit();
  program.state.appVersion.clear();
  program.state.appVersion.shrink_to_fit();
}

void registerShellHandlers(Program& program) {
  auto add = [&program](const Text& name, auto body) {
    program.addHandler(name, [&program, body](const platform::EventArgs& args) {
      return body(program, args);
    });
  };
  add("onStartUp", [](Program& p, const platform::EventArgs&) { onStartUp(p); return true; });
  add("exitAndSaveSettings", [](Program& p, const platform::EventArgs&) { exitAndSaveSettings(p); return true; });
  add("layoutWindow", [](Program& p, const platform::EventArgs&) { layoutWindow(p); return true; });
  add("hideToTray", [](Program& p, const platform::EventArgs&) { return hideToTray(p); });
  add("onTrayEvent", [](Program& p, const platform::EventArgs& a) { onTrayEvent(p, a.number); return true; });
  add("showMainWindow", [](Program& p, const platform::EventArgs&) { showMainWindow(p); return true; });
  add("onTabChanged", [](Program& p, const platform::EventArgs&) { onTabChanged(p); return true; });
}

}  // namespace korvane::app
