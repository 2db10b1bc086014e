#include "workbench/shadowsocks_loader.h"

#include <string>

#include "app/source_pages.h"
#include "app/text_helpers.h"
#include "json/json_wrapper.h"
#include "workbench/load_tail.h"
#include "workbench/loader_rows.h"
#include "workbench/loader_text.h"

namespace korvane::workbench {
namespace {

const Bytes kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

void loadShadowSocksList(app::Program& program) {
  const auto& page = app::sourcePage(app::ListId::ShadowSocks);
  auto& ui = program.ui;
  auto document = json::setUpJsonWrapper(program.platform.codePage);
  ui.deleteAllRows(page.list);
  auto bytes = program.platform.files.readWhole(ui.caption(page.pathLabel));
  // Editors that save UTF-8 with a byte-order mark would otherwise make the file no JSON.
  if (bytes && bytes->starts_with(kUtf8Bom)) bytes->erase(0, kUtf8Bom.size());
  const Text text = bytes ? app::utf8ToLocalText(program.platform.codePage, *bytes) : Text();
  if (text.empty()) {
    program.platform.boxes.show(kReadFailedMessage);
    runLoadTail(program, page, LoadTail::WithoutCells);
    return;
  }
  document.parse(text);
  const std::int32_t servers = document.count("configs");
  // The document is read on this thread only; the window gets the texts.
  LoaderRows rows(ui, page.list);
  for (std::int32_t i = 0; i < servers; ++i) {
    const Text element = "configs[" + std::to_string(i) + "]";
    rows.append({document.getText(element + ".server"), document.getText(element + ".remarks")});
  }
  rows.flush();
  runLoadTail(program, page);
}

}  // namespace korvane::workbench
