#include "workbench/custom_loader.h"

#include <algorithm>

#include "app/source_pages.h"
#include "platform/text_rules.h"
#include "workbench/load_tail.h"
#include "workbench/loader_rows.h"
#include "workbench/loader_text.h"

namespace korvane::workbench {
namespace {

constexpr std::size_t kBytesPerAddressGuess = 16;

}  // namespace

std::vector<platform::RegexMatch> findAddressRanges(const platform::CompiledPattern& pattern,
                                                    std::string_view text) {
  std::vector<platform::RegexMatch> found;
  // About an address a line: growing by doubling from nothing would copy and fault in
  // twice the memory.
  found.reserve(text.size() / kBytesPerAddressGuess);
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
    found.push_back(*match);
    // An empty match where the search began would find itself forever.
    from = match->end > from ? match->end
                             : from + std::max<std::size_t>(1, platform::text::characterLength(text, from));
  }
  return found;
}

std::vector<Text> findAddresses(const platform::CompiledPattern& pattern, const Text& text) {
  std::vector<Text> found;
  for (const auto& match : findAddressRanges(pattern, text))
    found.push_back(text.substr(match.begin, match.end - match.begin));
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
  std::vector<platform::RegexMatch> addresses;
  if (const auto pattern = program.platform.regex.compile(kAddressPattern))
    addresses = findAddressRanges(*pattern, text);
  // Each address becomes a text only when its row is made.
  forItemsInSteps(ui, addresses.size(), [&](std::size_t i) {
    const int row = ui.appendRow(page.list);
    if (row < 0) return false;
    const auto& match = addresses[i];
    ui.setCell(page.list, row, 0, text.substr(match.begin, match.end - match.begin));
    return true;
  });
  runLoadTail(program, page);
}

}  // namespace korvane::workbench
