#include "app/main_window.h"

#include <gtest/gtest.h>

#include <set>

#include "app/source_pages.h"
#include "app/unit_names.h"

namespace korvane::app {
namespace {

using platform::UnitKind;

TEST(MainWindowDefinition, EveryBindingNamesAUnitOrMenuOfTheWindow) {
  const auto& w = mainWindowDefinition();
  std::set<Text> names{w.name};
  for (const auto& u : w.units) EXPECT_TRUE(names.insert(u.name).second) << "twice: " << u.name;
  for (const auto& m : w.menus) names.insert(m.name);
  for (const auto& b : w.bindings) EXPECT_TRUE(names.count(b.unit)) << b.unit << " -> " << b.handler;
  for (const auto& u : w.units) {
    if (!u.parent.empty()) {
      EXPECT_TRUE(names.count(u.parent)) << u.name;
    }
  }
}

TEST(MainWindowDefinition, SourcePagesShareOneLayoutAndTheirHandlers) {
  const auto& w = mainWindowDefinition();
  const std::vector<std::pair<Text, Text>> handlers = {
      {"ss", "Ss"}, {"hosts", "Hosts"}, {"goagent", "GoAgent"}, {"自定义", "Custom"}};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& page = sourcePages()[i];
    SCOPED_TRACE(page.key);
    struct Expected {
      Text unit;
      UnitKind kind;
      platform::Rect geometry;
      Text caption;
      bool enabled;
    };
    const Expected units[] = {
        {page.openButton, UnitKind::Button, {427, 29, 65, 30}, "打开", true},
        {page.pathLabel, UnitKind::Label, {8, 32, 412, 24}, "", true},
        {page.list, UnitKind::ListView, {8, 64, 412, 256}, "", true},
        {page.pingButton, UnitKind::Button, {427, 64, 65, 30}, "Ping", false},
        {page.reloadButton, UnitKind::Button, {427, 104, 65, 30}, "重载", false},
        {page.closeButton, UnitKind::Button, {427, 144, 65, 30}, "关闭", false},
        {page.countLabel, UnitKind::TransparentLabel, {427, 181, 65, 24}, "共0个IP", true},
        {page.openFolderButton, UnitKind::Button, {427, 208, 65, 30}, "打开目录", false},
    };
    for (const auto& e : units) {
      const auto* u = w.find(e.unit);
      ASSERT_NE(u, nullptr) << e.unit;
      EXPECT_EQ(u->kind, e.kind) << e.unit;
      EXPECT_EQ(u->parent, kTabs) << e.unit;
      EXPECT_EQ(u->page, page.tabIndex) << e.unit;
      EXPECT_EQ(u->geometry, e.geometry) << e.unit;
      EXPECT_EQ(u->caption, e.caption) << e.unit;
      EXPECT_EQ(u->enabled, e.enabled) << e.unit;
    }
    EXPECT_TRUE(w.find(page.list)->headerClickable);
    std::set<Text> bound;
    for (const auto& b : w.bindings)
      if (b.unit.find(page.key) != Text::npos) bound.insert(b.handler);
    const Text& suffix = handlers[i].second;
    for (const Text& h : {"open" + suffix + "File", Text("toggleListPing"), "reload" + suffix + "List",
                          "close" + suffix + "List", "open" + suffix + "Folder",
                          "on" + suffix + "HeaderClick", "show" + suffix + "ListMenu"})
      EXPECT_TRUE(bound.count(h)) << h;
  }
}

TEST(MainWindowDefinition, ListColumnsAndTheMenus) {
  const auto& w = mainWindowDefinition();
  auto titles = [&](const Text& list) {
    Text joined;
    for (const auto& c : w.find(list)->columns) joined += c.title + ":" + std::to_string(c.width) + " ";
    return joined;
  };
  EXPECT_EQ(titles("超级列表框_ss"), "IP(注意打码):160 备注:80 Ping:50 Ping:50 Ping:50 ");
  EXPECT_EQ(titles("超级列表框_goagent"), "IP:240 Ping:50 Ping:50 Ping:50 ");
  EXPECT_EQ(titles("超级列表框_自定义"), "IP:160 地址(国家/省会/地区/运营商):80 Ping:50 Ping:50 Ping:50 ");
  EXPECT_EQ(titles(kSinglePingList),
            "IP:100 地址(国家/省会/地区/运营商):180 延迟(ms):60 丢包:50 丢包率:50 总次数:50 ");
  EXPECT_EQ(titles(kTraceList), "#:40 IP:140 时间(ms):100 地址:180 ");
  EXPECT_FALSE(w.find(kSinglePingList)->headerClickable);
  EXPECT_FALSE(w.find(kTraceList)->headerClickable);
  ASSERT_EQ(w.menus.size(), 2u);
  Text items;
  for (const auto& i : w.menus[0].items) items += i.caption + "|";
  EXPECT_EQ(items, "Ping|单独Ping|复制当前IP|复制Ping结果|复制全部IP|应用可用IP|路由追踪|");
  EXPECT_TRUE(w.menus[1].items[1].separator);
  const auto* hint = w.find(kHintLabel);
  EXPECT_EQ(hint->caption.rfind("拖入打开文件，使用方法点我查看！" + Text(20, ' ') + "地址数据信息由 ", 0), 0u);
  EXPECT_EQ(hint->fontFace, "宋体");
  EXPECT_EQ(hint->fontPixelHeight, 12);
  EXPECT_TRUE(w.find("编辑框_其他_次数")->digitsAndMinusOnly);
  EXPECT_TRUE(w.find("编辑框_其他_批量ping")->multiLine);
  EXPECT_EQ(w.find("分组框_其他_批量ping")->geometry, (platform::Rect{12, 192, 480, 128}));
  EXPECT_EQ(w.find("编辑框_其他_ip")->parent, "分组框_其他_单独ping");
}

}  // namespace
}  // namespace korvane::app
