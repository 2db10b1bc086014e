#include "workbench/location_lookup.h"

#include <vector>

#include "app/endpoints.h"
#include "app/text_helpers.h"
#include "workbench/list_ping.h"
#include "workbench/page_state.h"
#include "workbench/split.h"

namespace korvane::workbench {

std::optional<Text> parseLocation(const Text& reply) {
  const auto pieces = splitText(reply, ",");
  if (pieces.size() < 4) return std::nullopt;
  Text location;
  for (const auto& piece : pieces) {
    const Text inner = app::textBetween(piece, "\"", "\"", 1, false);
    location = location.empty() ? inner : location + " " + inner;
  }
  return location;
}

Text queryIpLocation(app::Program& program, const Text& address) {
  if (address.empty() || address == "*") return {};
  const Text url = app::httpUrl(program.state.endpoints.listLocationHost, kListLocationPath + address);
  if (url.empty()) return {};
  return app::utf8ToLocalText(program.platform.codePage, program.platform.http.get(url));
}

void locateCustomListIps(app::Program& program, const app::SourcePage& page, std::uint32_t run) {
  auto& ui = program.ui;
  auto& flags = flagsOf(program, page);
  // Column 0 stays as it is while the run's markers are set, as for the column workers.
  std::vector<Text> addresses;
  ui.runOnWindowThread([&] {
    const int rows = ui.rowCount(page.list);
    for (int row = 0; row < rows; ++row) addresses.push_back(ui.cell(page.list, row, 0));
  });
  for (std::size_t row = 0; row < addresses.size(); ++row) {
    if (flags.running == 0 || flags.pingRun != run) break;
    if (addresses[row].empty()) continue;
    const Text reply = queryIpLocation(program, addresses[row]);
    if (reply.empty()) continue;
    const auto location = parseLocation(reply);
    if (!location) continue;
    // A lookup under way when the run was stopped still fills its row; one that a later
    // run overtook writes nothing into that run's rows.
    ui.runOnWindowThread([&] {
      if (flags.pingRun == run) ui.setCell(page.list, static_cast<int>(row), 1, *location);
    });
  }
  endListPingWorker(program, page, run, program.state.customLocationThread);
}

}  // namespace korvane::workbench
