/*
 * Runs the shell's start-up and exit and binds both, with the tray and tab handlers, to the names
 * by which they are invoked. Start-up fills the shared state, starts the update check, restores
 * the window size and gives each stored source file that still exists a loader thread. Exit writes
 * the paths shown in the labels and the window size back under the same keys, so what the labels
 * hold at exit is what the next start loads.
 */
#include "app/about.h"
#include "app/endpoints.h"
#include "app/handler_names.h"
#include "app/help_link.h"
#include "app/settings.h"
#include "app/shell.h"
#include "app/source_pages.h"
#include "app/text_helpers.h"
#include "app/unit_names.h"
#include "app/update_check.h"

namespace korvane::app {

int runStartUpRoutine() { return 0; }

Text trayTip(const Program& program) { return "Korvane v" + program.state.appVersion; }

void onStartUp(Program& program) {
  auto& ui = program.ui;
  auto& state = program.state;
  // The version comes first: the update check copies it when invoked below, and the tray tip is
  // built from it.
  state.appVersion = kAppVersion;
  // Read before the update check starts, whose worker reads the update host.
  state.endpoints = readEndpoints(program.platform.ini, program.platform.files);
  program.invoke(handler::startUpdateCheck);
  ui.registerDropTarget(kDropTarget);
  ui.setTrayIcon(trayTip(program));
  for (const auto id : {ListId::ShadowSocks, ListId::Hosts, ListId::GoAgent}) state.list(id).finished = 0;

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
      auto& loading = state.list(page).loading;
      loading = 1;
      // The lambda runs after this pass of the loop, so it owns a copy of the name; `loading`
      // refers into program.state, which outlasts the loop.
      const Text loader = page.loader;
      program.platform.threads.start(
          [&program, &loading, loader](std::uint32_t) {
            program.invoke(loader);
            loading = 0;
          },
          0, &state.loaderThreads[i]);
      // Without a thread nobody would reset the flag, and the page would count as loading for
      // good.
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
  // Must come before the loop, which stores whatever each label shows at that moment.
  ui.setCaption(sourcePage(ListId::Custom).pathLabel, "");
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

// Must run before start-up, which invokes startUpdateCheck and the page loaders by name. The
// lambdas hold `program` by reference, so it must outlive them.
void registerShellHandlers(Program& program) {
  auto add = [&program](const Text& name, void (*body)(Program&)) {
    program.addAction(name, [&program, body] { body(program); });
  };
  add(handler::onStartUp, onStartUp);
  add(handler::exitAndSaveSettings, exitAndSaveSettings);
  add(handler::layoutWindow, layoutWindow);
  add(handler::showMainWindow, showMainWindow);
  add(handler::onTabChanged, onTabChanged);
  // These two cannot go through `add`: one passes on its own result, the other needs the event's
  // number.
  program.addHandler(handler::hideToTray, [&program](const platform::EventArgs&) { return hideToTray(program); });
  program.addHandler(handler::onTrayEvent, [&program](const platform::EventArgs& args) {
    onTrayEvent(program, args.number);
    return true;
  });
  registerUpdateCheckHandlers(program);
  registerAboutHandlers(program);
  registerHelpLinkHandlers(program);
}

}  // namespace korvane::app
