/*
 * Describes the whole main window as data: units with their starting geometry, two popup menus,
 * and bindings from events to handler names. Page functions add the units of a tab page, and
 * addBindings adds the events that no source page owns. The result is built once, and programEntry
 * passes it to the window runtime, which calls back with the bound names. A name bound here must
 * be registered in Program by the time its event arrives. layoutWindow later moves and resizes
 * many of these units.
 */
#include "app/main_window.h"

#include "app/handler_names.h"
#include "app/source_pages.h"
#include "app/unit_names.h"

namespace korvane::app {
namespace {

using platform::Binding;
using platform::ColumnDefinition;
using platform::Event;
using platform::MenuDefinition;
using platform::UnitDefinition;
using platform::UnitKind;
using platform::WindowDefinition;

const Text kLocationProvider = "Korvane 地址库";

// An empty parent puts a unit directly on the main window. page is the tab page's number for units
// whose parent is the tab control, and -1 for the others.
UnitDefinition unit(const Text& name, UnitKind kind, const Text& parent, int page,
                    platform::Rect geometry, const Text& caption = "") {
  UnitDefinition u;
  u.name = name;
  u.kind = kind;
  u.parent = parent;
  u.page = page;
  u.geometry = geometry;
  u.caption = caption;
  return u;
}

UnitDefinition disabled(UnitDefinition u) {
  u.enabled = false;
  return u;
}

// headerClickable is true just for the source lists, the ones that also bind a HeaderClick
// handler.
UnitDefinition listView(const Text& name, const Text& parent, int page, platform::Rect geometry,
                        std::vector<ColumnDefinition> columns, bool headerClickable) {
  auto u = unit(name, UnitKind::ListView, parent, page, geometry);
  u.columns = std::move(columns);
  u.headerClickable = headerClickable;
  return u;
}

// The four source pages share this geometry and differ in names and columns. The names come from
// SourcePage, so the layout and the bindings refer to the same strings.
void addSourcePage(WindowDefinition& w, const SourcePage& p, std::vector<ColumnDefinition> columns) {
  const int page = p.tabIndex();
  w.units.push_back(unit(p.openButton, UnitKind::Button, kTabs, page, {427, 29, 65, 30}, "打开"));
  w.units.push_back(unit(p.pathLabel, UnitKind::Label, kTabs, page, {8, 32, 412, 24}));
  w.units.push_back(listView(p.list, kTabs, page, {8, 64, 412, 256}, std::move(columns), true));
  // Ping, reload, close and open-folder start disabled, which leaves open as the page's one usable
  // button, in step with a count of 0.
  w.units.push_back(disabled(unit(p.pingButton, UnitKind::Button, kTabs, page, {427, 64, 65, 30}, "Ping")));
  w.units.push_back(disabled(unit(p.reloadButton, UnitKind::Button, kTabs, page, {427, 104, 65, 30}, "重载")));
  w.units.push_back(disabled(unit(p.closeButton, UnitKind::Button, kTabs, page, {427, 144, 65, 30}, "关闭")));
  w.units.push_back(unit(p.countLabel, UnitKind::TransparentLabel, kTabs, page, {427, 181, 65, 24}, "共0个IP"));
  w.units.push_back(disabled(unit(p.openFolderButton, UnitKind::Button, kTabs, page, {427, 208, 65, 30}, "打开目录")));

  w.bindings.push_back({p.openButton, Event::Click, p.openHandler});
  // The four pages bind ping to one shared handler; the other buttons use handler names of their
  // own page, built in source_pages.cpp.
  w.bindings.push_back({p.pingButton, Event::Click, handler::toggleListPing});
  w.bindings.push_back({p.reloadButton, Event::Click, p.reloadHandler});
  w.bindings.push_back({p.closeButton, Event::Click, p.closeHandler});
  w.bindings.push_back({p.openFolderButton, Event::Click, p.openFolderHandler});
  w.bindings.push_back({p.list, Event::HeaderClick, p.headerClickHandler});
  w.bindings.push_back({p.list, Event::RightClick, p.menuHandler});
}

void addOtherPage(WindowDefinition& w) {
  const int page = static_cast<int>(Page::Other);
  const Text& single = kSinglePingBox;
  w.units.push_back(unit(single, UnitKind::GroupBox, kTabs, page, {12, 24, 480, 160}, "单独Ping"));
  // Units in a group box are placed relative to the box, not the tab: this label's top is 16 while
  // the box itself starts at 24.
  w.units.push_back(unit(kSinglePingIpLabel, UnitKind::Label, single, -1, {17, 16, 31, 24}, "IP："));
  w.units.push_back(unit(kSinglePingIpEdit, UnitKind::EditBox, single, -1, {48, 16, 160, 24}));
  w.units.push_back(disabled(unit(kSinglePingButton, UnitKind::Button, single, -1, {216, 16, 56, 24}, "Ping")));
  w.units.push_back(unit(kSinglePingCountLabel, UnitKind::Label, single, -1, {288, 16, 40, 24}, "次数："));
  auto count = unit(kSinglePingCountEdit, UnitKind::EditBox, single, -1, {328, 16, 64, 24});
  count.digitsAndMinusOnly = true;
  w.units.push_back(count);
  w.units.push_back(unit(kSinglePingClearButton, UnitKind::Button, single, -1, {408, 16, 64, 24}, "清空记录"));
  // Columns and starting widths match kSinglePingColumns in layout.cpp by position. A column added
  // here without an entry there keeps its starting width when the window is resized.
  w.units.push_back(listView(kSinglePingList, single, -1, {8, 48, 464, 104},
                             {{"IP", 100}, {"地址(国家/省会/地区/运营商)", 180}, {"延迟(ms)", 60},
                              {"丢包", 50}, {"丢包率", 50}, {"总次数", 50}},
                             false));
  // Starting size only: when layoutWindow runs at outer height 392, both boxes become 144 high and
  // this one moves to 176.
  w.units.push_back(unit(kBatchBox, UnitKind::GroupBox, kTabs, page, {12, 192, 480, 128}, "批量Ping"));
  auto batchBox = unit(kBatchEdit, UnitKind::EditBox, kBatchBox, -1, {8, 16, 400, 104});
  batchBox.multiLine = true;
  w.units.push_back(batchBox);
  w.units.push_back(unit(kBatchStartButton, UnitKind::Button, kBatchBox, -1, {416, 24, 56, 30}, "检测"));
  w.units.push_back(unit(kBatchClearButton, UnitKind::Button, kBatchBox, -1, {416, 80, 56, 30}, "清空"));
}

void addTracePage(WindowDefinition& w) {
  const int page = static_cast<int>(Page::RouteTrace);
  w.units.push_back(unit(kTraceLabel, UnitKind::TransparentLabel, kTabs, page, {12, 32, 40, 24}, "域名："));
  w.units.push_back(unit(kTraceEdit, UnitKind::EditBox, kTabs, page, {52, 32, 152, 24}));
  w.units.push_back(unit(kTraceIpLabel, UnitKind::TransparentLabel, kTabs, page, {228, 32, 136, 24}, "IP："));
  w.units.push_back(disabled(unit(kTraceStartButton, UnitKind::Button, kTabs, page, {372, 32, 56, 24}, "开始")));
  w.units.push_back(disabled(unit(kTraceClearButton, UnitKind::Button, kTabs, page, {432, 32, 56, 24}, "清空")));
  w.units.push_back(listView(kTraceList, kTabs, page, {8, 64, 484, 256},
                             {{"#", 40}, {"IP", 140}, {"时间(ms)", 100}, {"地址", 180}}, false));
}

void addBindings(WindowDefinition& w) {
  namespace h = handler;
  auto& b = w.bindings;
  b.push_back({kMainWindow, Event::Created, h::onStartUp});
  // A close request goes to hideToTray, while EndRequested goes to exitAndSaveSettings, which the
  // tray menu's last item uses too.
  b.push_back({kMainWindow, Event::CloseRequested, h::hideToTray});
  b.push_back({kMainWindow, Event::SizeChanged, h::layoutWindow});
  b.push_back({kMainWindow, Event::TrayIcon, h::onTrayEvent});
  b.push_back({kMainWindow, Event::EndRequested, h::exitAndSaveSettings});
  b.push_back({kTabs, Event::PageChanged, h::onTabChanged});
  b.push_back({kUpdateButton, Event::Click, h::startUpdateCheck});
  b.push_back({kAboutButton, Event::Click, h::showAbout});
  b.push_back({kHintLabel, Event::LeftButtonDown, h::openHelpPage});
  b.push_back({kDropTarget, Event::FilesDropped, h::openSourceFile});
  b.push_back({kSinglePingIpEdit, Event::ContentChanged, h::onSinglePingTargetChanged});
  b.push_back({kSinglePingButton, Event::Click, h::toggleSinglePing});
  b.push_back({kSinglePingClearButton, Event::Click, h::clearSinglePingHistory});
  b.push_back({kSinglePingList, Event::Click, h::onSinglePingListClick});
  b.push_back({kBatchEdit, Event::ContentChanged, h::onBatchTextChanged});
  b.push_back({kBatchStartButton, Event::Click, h::startBatchPing});
  b.push_back({kBatchClearButton, Event::Click, h::clearBatchText});
  b.push_back({kTraceEdit, Event::ContentChanged, h::onTraceTargetChanged});
  b.push_back({kTraceStartButton, Event::Click, h::toggleRouteTrace});
  b.push_back({kTraceClearButton, Event::Click, h::clearTraceList});

  // 应用可用IP (item 5) is never shown, and has no handler.
  const Text* listItemHandlers[] = {&h::repingSelectedRow, &h::pingSelectedIp, &h::copyCurrentIp,
                                    &h::copyPingResult,    &h::copyAllIps,     nullptr,
                                    &h::traceSelectedIp};
  // The array position is the menu item's index, so the null entry has to stay to keep the route
  // trace at 6. The loop skips it and binds the other six.
  for (int i = 0; i < 7; ++i)
    if (listItemHandlers[i]) b.push_back({kListMenu, Event::Click, *listItemHandlers[i], i});
  // Index 1 is the entry without a caption between the two, so exit is item 2.
  b.push_back({kTrayMenu, Event::Click, h::showMainWindow, 0});
  b.push_back({kTrayMenu, Event::Click, h::exitAndSaveSettings, 2});
}

WindowDefinition build() {
  WindowDefinition w;
  w.name = kMainWindow;
  w.caption = "Korvane";
  // The same numbers as kMinWidth and kMinHeight in layout.cpp, so the window is defined at the
  // smallest size layoutWindow accepts.
  w.outerWidth = 522;
  w.outerHeight = 392;

  auto tabs = unit(kTabs, UnitKind::TabControl, "", -1, {4, 8, 500, 328});
  // Units choose their page by number, so these captions must stay in the order of the Page
  // values.
  tabs.pages = {"ShadowSocks", "Hosts", "GoAgent", "自定义", "其他", "路由追踪"};
  w.units.push_back(tabs);
  w.units.push_back(unit(kUpdateButton, UnitKind::Button, "", -1, {431, 256, 65, 30}, "检测更新"));
  w.units.push_back(unit(kAboutButton, UnitKind::Button, "", -1, {431, 288, 65, 30}, "关于"));
  // One label holds both the hint and the provider's name, so a press on either half runs
  // openHelpPage.
  auto hint = unit(kHintLabel, UnitKind::TransparentLabel, "", -1, {8, 332, 496, 24},
                   "拖入打开文件，使用方法点我查看！" + Text(20, ' ') + "地址数据信息由 " +
                       kLocationProvider + " 提供！");
  hint.fontFace = "宋体";
  hint.fontPixelHeight = 12;
  w.units.push_back(hint);
  w.units.push_back(unit(kDropTarget, UnitKind::DropTarget, "", -1, {416, 0, 40, 24}));
  w.units.push_back(unit(kFileDialog, UnitKind::FileDialog, "", -1, {8, 8, 24, 16}));

  // The three Ping columns must sit at the positions that pingColumns gives in source_pages.cpp: 2
  // to 4 here, but 1 to 3 for GoAgent, which has one text column before them.
  addSourcePage(w, sourcePage(ListId::ShadowSocks),
                {{"IP(注意打码)", 160}, {"备注", 80}, {"Ping", 50}, {"Ping", 50}, {"Ping", 50}});
  addSourcePage(w, sourcePage(ListId::Hosts),
                {{"IP", 160}, {"域名", 80}, {"Ping", 50}, {"Ping", 50}, {"Ping", 50}});
  addSourcePage(w, sourcePage(ListId::GoAgent), {{"IP", 240}, {"Ping", 50}, {"Ping", 50}, {"Ping", 50}});
  addSourcePage(w, sourcePage(ListId::Custom),
                {{"IP", 160}, {"地址(国家/省会/地区/运营商)", 80}, {"Ping", 50}, {"Ping", 50}, {"Ping", 50}});
  addOtherPage(w);
  addTracePage(w);

  w.menus.push_back(MenuDefinition{kListMenu,
                                   {{"Ping"},
                                    {"单独Ping"},
                                    {"复制当前IP"},
                                    {"复制Ping结果"},
                                    {"复制全部IP"},
                                    {"应用可用IP"},
                                    {"路由追踪"}}});
  w.menus.push_back(MenuDefinition{kTrayMenu, {{"显示"}, {"", true}, {"退出"}}});

  addBindings(w);
  return w;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference. The language lets one thread run the initialiser while others wait.
const platform::WindowDefinition& mainWindowDefinition() {
  static const WindowDefinition definition = build();
  return definition;
}

}  // namespace korvane::app
