#include "workbench/custom_loader.h"

#include <algorithm>
#include <utility>

#include "app/source_pages.h"
#include "platform/text_rules.h"
#include "workbench/load_tail.h"
#include "workbench/loader_rows.h"
#include "workbench/loader_text.h"

namespace korvane::workbench {

std::vector<Text> findAddresses(const platform::CompiledPattern& pattern, const Text& text) {
  std::vector<Text> found;
  std::size_t from = 0;  // always where a character begins
  while (from <= text.size()) {
    const auto match = pattern.find(text, from);
    if (!match) break;
    // The pattern sees bytes: the digits inside a four-byte character are no address's
    // start. Such a match is searched again from the character after it.
    const std::size_t start = platform::text::characterStartAtOrAfter(text, from, match->begin);
    if (start != match->begin) {
      from = start;
      continue;
    }
    found.push_back(text.substr(match->begin, match->end - match->begin));
    // An empty match where the search began would find itself forever.
    from = match->end > from ? match->end
                             : from + std::max<std::size_t>(1, platform::text::characterLength(text, from));
  }
  return found;
}

void loadCustomList(app::Program& program) {
  const auto& page = app::sourcePage(app::ListId::Custom);
  auto& ui = program.ui;
  const Text path = ui.caption(page.pathLabel);
  if (path.empty()) return;
  ui.deleteAllRows(page.list);
  const Text text = readLocalText(program.platform.files, path);
  if (text.empty()) {
    program.platform.boxes.show(kReadFailedMessage);
    return;
  }
  std::vector<Text> addresses;
  if (const auto pattern = program.platform.regex.compile(kAddressPattern))
    addresses = findAddresses(*pattern, text);
  LoaderRows rows(ui, page.list);
  for (auto& address : addresses) rows.append({std::move(address)});
  rows.flush();
  runLoadTail(program, page);
}

}  // namespace korvane::workbench
