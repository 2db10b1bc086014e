/*
 * Binds the handler names of opening and loading to their functions. An open button leads through
 * the dialog to openSourceFile, which picks the page from the path and has the page guard invoke
 * that page's loader by name. The loaders therefore have to be registered under the same
 * page.loader names the guard uses.
 */
#include "workbench/source_files.h"

#include "app/handler_names.h"
#include "app/source_pages.h"

#include "workbench/custom_loader.h"
#include "workbench/goagent_loader.h"
#include "workbench/hosts_loader.h"
#include "workbench/shadowsocks_loader.h"
#include "workbench/source_opener.h"

namespace korvane::workbench {

void registerSourceHandlers(app::Program& program) {
  auto add = [&program](const Text& name, void (*body)(app::Program&)) {
    program.addAction(name, [&program, body] { body(program); });
  };
  auto addOpen = [&program](const Text& name, const Text& filter) {
    // The filter is copied into the handler, which runs long after this call has returned; the
    // program is held by reference and must outlive its handlers.
    program.addAction(name, [&program, filter] { openSourceFileWithDialog(program, filter); });
  };
  // This one needs the event's text, the path to open, so it cannot go through the helpers above.
  program.addHandler(app::handler::openSourceFile, [&program](const platform::EventArgs& args) {
    openSourceFile(program, args.text);
    return true;
  });
  using app::ListId;
  const auto& ss = app::sourcePage(ListId::ShadowSocks);
  const auto& hosts = app::sourcePage(ListId::Hosts);
  const auto& goAgent = app::sourcePage(ListId::GoAgent);
  const auto& custom = app::sourcePage(ListId::Custom);
  addOpen(ss.openHandler, kSsFileFilter);
  addOpen(hosts.openHandler, kHostsFileFilter);
  addOpen(goAgent.openHandler, kGoAgentFileFilter);
  addOpen(custom.openHandler, kCustomFileFilter);
  add(ss.loader, loadShadowSocksList);
  add(hosts.loader, loadHostsList);
  add(goAgent.loader, loadGoAgentList);
  add(custom.loader, loadCustomList);
}

}  // namespace korvane::workbench
