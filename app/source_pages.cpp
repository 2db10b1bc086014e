#include "app/source_pages.h"

namespace korvane::app {
namespace {

SourcePage makePage(int listId, const Text& key, const Text& configKey, const Text& loader,
                    std::array<int, 3> pingColumns) {
  SourcePage p;
  p.listId = listId;
  p.tabIndex = listId - 1;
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
  p.pingColumns = pingColumns;
  return p;
}

}  // namespace

const std::array<SourcePage, 4>& sourcePages() {
  static const std::array<SourcePage, 4> pages{
      makePage(1, "ss", "SS文件名", "loadShadowSocksList", {2, 3, 4}),
      makePage(2, "hosts", "Host文件名", "loadHostsList", {2, 3, 4}),
      makePage(3, "goagent", "Goagent文件名", "loadGoAgentList", {1, 2, 3}),
      makePage(4, "自定义", "自定义文件名", "loadCustomList", {2, 3, 4}),
  };
  return pages;
}

const SourcePage* sourcePageById(int listId) {
  if (listId < 1 || listId > 4) return nullptr;
  return &sourcePages()[listId - 1];
}

}  // namespace korvane::app
