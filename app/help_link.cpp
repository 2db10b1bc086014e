#include "app/help_link.h"

#include "app/handler_names.h"

namespace korvane::app {
namespace {

// The hint label invites a click, so a click with no help host set says why nothing opens.
const Text kNoHelpHostMessage = "帮助页面尚未设置：请在 config.ini 中填写“帮助主机”。";

}  // namespace

void registerHelpLinkHandlers(Program& program) {
  program.addAction(handler::openHelpPage, [&program] {
    const Text& host = program.state.endpoints.helpHost;
    if (host.empty()) {
      program.platform.boxes.show(kNoHelpHostMessage);
    } else {
      program.platform.shell.openUrl("https://" + host + kHelpPath);
    }
  });
}

}  // namespace korvane::app
