/*
 * Keeps one table of the four source pages, from which the window definition and the layout take
 * their names. makePage derives those names by joining fixed parts with a page's key and handler
 * suffix, and the lookups find a page by its list id.
 */
#include "app/source_pages.h"

namespace korvane::app {
namespace {

// With key ss and suffix Ss, the open button is 按钮_ss_打开 and its handler openSsFile.
SourcePage makePage(ListId listId, Page tab, const Text& key, const Text& handlerSuffix,
                    const Text& configKey, const Text& loader, std::array<int, 3> pingColumns) {
  SourcePage p;
  p.listId = listId;
  p.tab = tab;
  p.key = key;
  p.pathLabel = "标签_" + key;
  p.list = "超级列表框_" + key;
  p.countLabel = "透明标签_" + key + "_ip数";
  p.openButton = "按钮_" + key + "_打开";
  p.pingButton = "按钮_" + key + "_ping";
  p.reloadButton = "按钮_" + key + "_重载";
  p.closeButton = "按钮_" + key + "_关闭";
  p.openFolderButton = "按钮_" + key + "_打开目录";
  p.configKey = configKey;
  p.loader = loader;
  p.openHandler = "open" + handlerSuffix + "File";
  p.reloadHandler = "reload" + handlerSuffix + "List";
  p.closeHandler = "close" + handlerSuffix + "List";
  p.openFolderHandler = "open" + handlerSuffix + "Folder";
  p.headerClickHandler = "on" + handlerSuffix + "HeaderClick";
  p.menuHandler = "show" + handlerSuffix + "ListMenu";
  p.pingColumns = pingColumns;
  return p;
}

}  // namespace

const std::array<SourcePage, 4>& sourcePages() {
  // The order matters: layoutColumns indexes this array directly and expects GoAgent at position
  // 2.
  static const std::array<SourcePage, 4> pages{
      makePage(ListId::ShadowSocks, Page::ShadowSocks, "ss", "Ss", "SS文件名", "loadShadowSocksList",
               {2, 3, 4}),
      makePage(ListId::Hosts, Page::Hosts, "hosts", "Hosts", "Host文件名", "loadHostsList", {2, 3, 4}),
      makePage(ListId::GoAgent, Page::GoAgent, "goagent", "GoAgent", "Goagent文件名", "loadGoAgentList",
               {1, 2, 3}),
      makePage(ListId::Custom, Page::Custom, "自定义", "Custom", "自定义文件名", "loadCustomList",
               {2, 3, 4}),
  };
  return pages;
}

const SourcePage* sourcePageById(ListId listId) {
  const auto index = static_cast<std::int32_t>(listId);
  // Ids outside 1 to 4 have no source page and give null.
  if (index < 1 || index > 4) return nullptr;
  return &sourcePages()[listIndex(listId)];
}

// Needs an id from 1 to 4, since the pointer is dereferenced unchecked.
const SourcePage& sourcePage(ListId listId) { return *sourcePageById(listId); }

}  // namespace korvane::app
