/*
 * Collects the names of handlers that may still lack real work and gives each one that is
 * unregistered a handler that shows a message. The list joins eleven fixed names with five from
 * each source page. Registration skips names the program already has, so it has to come after the
 * subsystems have added theirs.
 */
#include "main/handlers_to_come.h"

#include "app/handler_names.h"
#include "app/source_pages.h"

namespace korvane {

const std::vector<Text>& handlersToCome() {
  // Built once, on the first call; later calls return the same list.
  static const std::vector<Text> names = [] {
    namespace h = app::handler;
    std::vector<Text> n{h::startUpdateCheck,     h::showAbout,
                        h::openHelpPage,         h::pingSelectedIp,
                        h::copyCurrentIp,        h::copyPingResult,
                        h::copyAllIps,           h::traceSelectedIp,
                        h::onTraceTargetChanged, h::toggleRouteTrace,
                        h::clearTraceList};
    for (const auto& page : app::sourcePages()) {
      for (const auto* name : {&page.reloadHandler, &page.closeHandler, &page.openFolderHandler,
                               &page.headerClickHandler, &page.menuHandler})
        n.push_back(*name);
    }
    return n;
  }();
  return names;
}

void registerHandlersToCome(app::Program& program) {
  for (const auto& name : handlersToCome()) {
    if (program.hasHandler(name)) continue;
    // The handler keeps a reference to the program, which must outlive it.
    program.addHandler(name, [&program](const platform::EventArgs&) {
      program.platform.boxes.show(kNotYetBuiltMessage);
      return true;
    });
  }
}

}  // namespace korvane
