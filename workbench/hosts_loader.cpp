#include "workbench/hosts_loader.h"

#include <utility>

#include "app/source_pages.h"
#include "workbench/load_tail.h"
#include "workbench/loader_rows.h"
#include "workbench/loader_text.h"
#include "workbench/split.h"

namespace korvane::workbench {

std::vector<HostsEntry> parseHostsText(const Text& text) {
  std::vector<HostsEntry> entries;
  for (const auto& line : splitText(text, "\r\n")) {
    if (line.empty() || line.front() == '#') continue;
    const auto fields = splitText(line, " ");
    if (fields.size() < 2) continue;
    if (fields.size() == 2) {
      entries.push_back({fields[0], fields[1]});
      continue;
    }
    for (std::size_t i = 1; i < fields.size(); ++i) {
      if (!fields[i].empty()) {
        entries.push_back({fields[0], fields[i]});
        break;
      }
    }
  }
  return entries;
}

void loadHostsList(app::Program& program) {
  const auto& page = app::sourcePage(app::ListId::Hosts);
  auto& ui = program.ui;
  ui.deleteAllRows(page.list);
  const Text text = readLocalText(program.platform.files, ui.caption(page.pathLabel));
  if (text.empty()) {
    program.platform.boxes.show(kReadFailedMessage);
    runLoadTail(program, page, LoadTail::WithoutCells);
    return;
  }
  LoaderRows rows(ui, page.list);
  for (auto& entry : parseHostsText(text)) rows.append({std::move(entry.address), std::move(entry.hostName)});
  const int last = rows.flush();
  // Selecting each appended row in turn ends the same way as selecting the last one,
  // and a selection that walks the whole list per row would make a load quadratic.
  if (last >= 0) ui.setCurrentRow(page.list, last);
  runLoadTail(program, page);
}

}  // namespace korvane::workbench
