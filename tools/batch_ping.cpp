#include "tools/batch_ping.h"

#include "app/handler_names.h"
#include "app/shell.h"
#include "app/source_pages.h"
#include "app/unit_names.h"
#include "workbench/list_ping.h"
#include "workbench/page_guard.h"

namespace korvane::tools {
namespace {

void writeBatchFile(app::Program& program, const Text& path, const Text& text) {
  auto& files = program.platform.files;
  // Neither result matters: a file that cannot be written reads as empty, and the loader
  // says so.
  if (files.exists(path)) files.remove(path);
  files.writeWhole(path, text);
}

}  // namespace

void startBatchPing(app::Program& program) {
  auto& ui = program.ui;
  const Text text = ui.caption(app::kBatchEdit);
  if (text.empty()) return;
  const auto& custom = app::sourcePage(app::ListId::Custom);
  if (ui.caption(custom.pingButton) != workbench::kPingCaption) {
    program.platform.boxes.show(kStopCustomPingFirstMessage);
    return;
  }
  // The load guard is asked before the file is touched, so that a batch refused under a
  // row re-ping or a stopping run leaves the previous batch file as the list shows it.
  // Nothing can take the list between this test and the load: both run on this thread,
  // with no message box between them.
  {
    workbench::LoadMark mark(program, custom);
    if (!mark) return;
  }
  const Text path = program.programFile(kBatchFileName);
  writeBatchFile(program, path, text);
  if (!workbench::runPageLoader(program, custom, path)) return;
  // The window goes on inside a message box of the loader, where the user may have
  // started the custom ping already.
  if (ui.caption(custom.pingButton) == workbench::kPingCaption) workbench::toggleListPing(program, custom);
  ui.setCurrentPage(app::kTabs, custom.tabIndex());
  app::onTabChanged(program);
}

void registerBatchPingHandlers(app::Program& program) {
  namespace h = app::handler;
  program.addAction(h::onBatchTextChanged, [&program] {
    program.ui.setEnabled(app::kBatchStartButton, !program.ui.caption(app::kBatchEdit).empty());
  });
  program.addAction(h::clearBatchText, [&program] { program.ui.setCaption(app::kBatchEdit, ""); });
  program.addAction(h::startBatchPing, [&program] { startBatchPing(program); });
}

}  // namespace korvane::tools
