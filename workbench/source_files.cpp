#include "workbench/source_files.h"

#include "workbench/custom_loader.h"
#include "workbench/goagent_loader.h"
#include "workbench/hosts_loader.h"
#include "workbench/shadowsocks_loader.h"
#include "workbench/source_opener.h"

namespace korvane::workbench {

void registerSourceHandlers(app::Program& program) {
  auto add = [&program](const Text& name, void (*body)(app::Program&)) {
    program.addHandler(name, [&program, body](const platform::EventArgs&) {
      body(program);
      return true;
    });
  };
  auto addOpen = [&program](const Text& name, const Text& filter) {
    program.addHandler(name, [&program, filter](const platform::EventArgs&) {
      openSourceFileWithDialog(program, filter);
      return true;
    });
  };
  program.addHandler("openSourceFile", [&program](const platform::EventArgs& args) {
    openSourceFile(program, args.text);
    return true;
  });
  addOpen("openSsFile", kSsFileFilter);
  addOpen("openHostsFile", kHostsFileFilter);
  addOpen("openGoAgentFile", kGoAgentFileFilter);
  addOpen("openCustomFile", kCustomFileFilter);
  add("loadGoAgentList", loadGoAgentList);
  add("loadHostsList", loadHostsList);
  add("loadShadowSocksList", loadShadowSocksList);
  add("loadCustomList", loadCustomList);
}

}  // namespace korvane::workbench
