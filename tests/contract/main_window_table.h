/*
 * Gives the expected design of the main window as plain tables: its units, tab pages, list
 * columns, styles, menus and event bindings. The tables refer to one another by name, so a unit
 * renamed in kUnits must also be renamed wherever it appears as a parent, in kLists, kStyles or
 * kBindings. Menu bindings point into kMenus by position, so adding or moving an item shifts the
 * indexes in kBindings. Everything is inline, which lets several test files include the header and
 * share one copy of each table.
 */
#pragma once

#include <vector>

#include "platform/window_definition.h"

// The main window's design, written out value by value, so that a slip in the code that
// builds the definition shows as a difference here rather than being copied into the
// expectation. The definition's tests and the Qt window's tests both hold to it.
namespace korvane::testing::main_window {

using platform::Event;
using platform::Rect;
using platform::UnitKind;

// The window's own events are listed in kBindings under this name, next to those of ordinary
// units.
inline constexpr const char* kName = "主窗口";
inline constexpr const char* kCaption = "Korvane";
// Outer sizes take in the window's frame, while the geometry in kUnits starts at the client area.
// They are therefore larger than the units need: the tab control ends at x = 4 + 500 = 504, and
// the hint label below it at y = 332 + 24 = 356.
inline constexpr int kOuterWidth = 522;
inline constexpr int kOuterHeight = 392;

// One unit as the definition should describe it before any handler has run. In kUnits a parent is
// listed before the units inside it, and names are unique, so a name is enough to find a row.
struct UnitRow {
  const char* name;
  UnitKind kind;
  // Either the tab control or a group box when not empty. Nesting goes two deep at most: tab
  // control, group box, unit.
  const char* parent;  // "" for the client area
  // Counts from 0 in the order of kPages, so 3 is 自定义. A unit inside a group box has -1 even
  // though the box itself sits on page 4; its page follows from its parent.
  int page;            // of the tab control; -1 elsewhere
  // Left, top, width and height, counted from the parent's corner. 按钮_检测更新 has no parent but is
  // placed over the tab control: its x of 431 is 4 + 427, which lines it up with the column of
  // buttons that the first four pages keep at x = 427.
  Rect geometry;
  // Compared as text, so the full-width colon in "IP：" matters. It is empty for units that start
  // without a text, such as edit boxes and lists.
  const char* caption;
  // False for the buttons that have nothing to act on at the start: Ping, reload, close and open
  // folder on each of the four list pages, the single Ping button, and both buttons of the route
  // trace page.
  bool enabled;
  // True in every row, including units on pages other than the first: it is the unit's own
  // setting, not whether its page is showing.
  bool visible;
};

// The adjacent literals join into one string, so the blanks belong to the caption and a different
// number of them would count as a difference.
inline constexpr const char* kHint =
    "拖入打开文件，使用方法点我查看！"
    "                    "  // 20 blanks
    "地址数据信息由 Korvane 地址库 提供！";

// clang-format off
inline const std::vector<UnitRow> kUnits = {
    {"选择夹1",               UnitKind::TabControl,       "", -1, {4, 8, 500, 328},     "",           true,  true},
    {"按钮_检测更新",          UnitKind::Button,           "", -1, {431, 256, 65, 30},   "检测更新",    true,  true},
    {"按钮_关于",             UnitKind::Button,           "", -1, {431, 288, 65, 30},   "关于",       true,  true},
    {"透明标签4",             UnitKind::TransparentLabel, "", -1, {8, 332, 496, 24},    kHint,        true,  true},
    {"拖放对象1",             UnitKind::DropTarget,       "", -1, {416, 0, 40, 24},     "",           true,  true},
    {"通用对话框1",            UnitKind::FileDialog,       "", -1, {8, 8, 24, 16},       "",           true,  true},

    {"按钮_ss_打开",          UnitKind::Button,           "选择夹1", 0, {427, 29, 65, 30},  "打开",     true,  true},
    {"标签_ss",              UnitKind::Label,            "选择夹1", 0, {8, 32, 412, 24},   "",         true,  true},
    {"超级列表框_ss",          UnitKind::ListView,         "选择夹1", 0, {8, 64, 412, 256},  "",         true,  true},
    {"按钮_ss_ping",         UnitKind::Button,           "选择夹1", 0, {427, 64, 65, 30},  "Ping",     false, true},
    {"按钮_ss_重载",          UnitKind::Button,           "选择夹1", 0, {427, 104, 65, 30}, "重载",     false, true},
    {"按钮_ss_关闭",          UnitKind::Button,           "选择夹1", 0, {427, 144, 65, 30}, "关闭",     false, true},
    {"透明标签_ss_ip数",       UnitKind::TransparentLabel, "选择夹1", 0, {427, 181, 65, 24}, "共0个IP",  true,  true},
    {"按钮_ss_打开目录",       UnitKind::Button,           "选择夹1", 0, {427, 208, 65, 30}, "打开目录",  false, true},

    {"按钮_hosts_打开",       UnitKind::Button,           "选择夹1", 1, {427, 29, 65, 30},  "打开",     true,  true},
    {"标签_hosts",           UnitKind::Label,            "选择夹1", 1, {8, 32, 412, 24},   "",         true,  true},
    {"超级列表框_hosts",       UnitKind::ListView,         "选择夹1", 1, {8, 64, 412, 256},  "",         true,  true},
    {"按钮_hosts_ping",      UnitKind::Button,           "选择夹1", 1, {427, 64, 65, 30},  "Ping",     false, true},
    {"按钮_hosts_重载",       UnitKind::Button,           "选择夹1", 1, {427, 104, 65, 30}, "重载",     false, true},
    {"按钮_hosts_关闭",       UnitKind::Button,           "选择夹1", 1, {427, 144, 65, 30}, "关闭",     false, true},
    {"透明标签_hosts_ip数",    UnitKind::TransparentLabel, "选择夹1", 1, {427, 181, 65, 24}, "共0个IP",  true,  true},
    {"按钮_hosts_打开目录",    UnitKind::Button,           "选择夹1", 1, {427, 208, 65, 30}, "打开目录",  false, true},

    {"按钮_goagent_打开",     UnitKind::Button,           "选择夹1", 2, {427, 29, 65, 30},  "打开",     true,  true},
    {"标签_goagent",         UnitKind::Label,            "选择夹1", 2, {8, 32, 412, 24},   "",         true,  true},
    {"超级列表框_goagent",     UnitKind::ListView,         "选择夹1", 2, {8, 64, 412, 256},  "",         true,  true},
    {"按钮_goagent_ping",    UnitKind::Button,           "选择夹1", 2, {427, 64, 65, 30},  "Ping",     false, true},
    {"按钮_goagent_重载",     UnitKind::Button,           "选择夹1", 2, {427, 104, 65, 30}, "重载",     false, true},
    {"按钮_goagent_关闭",     UnitKind::Button,           "选择夹1", 2, {427, 144, 65, 30}, "关闭",     false, true},
    {"透明标签_goagent_ip数",  UnitKind::TransparentLabel, "选择夹1", 2, {427, 181, 65, 24}, "共0个IP",  true,  true},
    {"按钮_goagent_打开目录",  UnitKind::Button,           "选择夹1", 2, {427, 208, 65, 30}, "打开目录",  false, true},

    {"按钮_自定义_打开",       UnitKind::Button,           "选择夹1", 3, {427, 29, 65, 30},  "打开",     true,  true},
    {"标签_自定义",           UnitKind::Label,            "选择夹1", 3, {8, 32, 412, 24},   "",         true,  true},
    {"超级列表框_自定义",       UnitKind::ListView,         "选择夹1", 3, {8, 64, 412, 256},  "",         true,  true},
    {"按钮_自定义_ping",      UnitKind::Button,           "选择夹1", 3, {427, 64, 65, 30},  "Ping",     false, true},
    {"按钮_自定义_重载",       UnitKind::Button,           "选择夹1", 3, {427, 104, 65, 30}, "重载",     false, true},
    {"按钮_自定义_关闭",       UnitKind::Button,           "选择夹1", 3, {427, 144, 65, 30}, "关闭",     false, true},
    {"透明标签_自定义_ip数",    UnitKind::TransparentLabel, "选择夹1", 3, {427, 181, 65, 24}, "共0个IP",  true,  true},
    {"按钮_自定义_打开目录",    UnitKind::Button,           "选择夹1", 3, {427, 208, 65, 30}, "打开目录",  false, true},

    {"分组框_其他_单独ping",   UnitKind::GroupBox,         "选择夹1", 4, {12, 24, 480, 160},  "单独Ping",  true,  true},
    {"标签_其他_ip",          UnitKind::Label,            "分组框_其他_单独ping", -1, {17, 16, 31, 24},   "IP：",     true,  true},
    {"编辑框_其他_ip",         UnitKind::EditBox,          "分组框_其他_单独ping", -1, {48, 16, 160, 24},  "",         true,  true},
    {"按钮_其他_ping",        UnitKind::Button,           "分组框_其他_单独ping", -1, {216, 16, 56, 24},  "Ping",     false, true},
    {"标签_其他_次数",         UnitKind::Label,            "分组框_其他_单独ping", -1, {288, 16, 40, 24},  "次数：",    true,  true},
    {"编辑框_其他_次数",       UnitKind::EditBox,          "分组框_其他_单独ping", -1, {328, 16, 64, 24},  "",         true,  true},
    {"按钮_其他_清空记录",      UnitKind::Button,           "分组框_其他_单独ping", -1, {408, 16, 64, 24},  "清空记录",  true,  true},
    {"超级列表框_其他_ping",    UnitKind::ListView,         "分组框_其他_单独ping", -1, {8, 48, 464, 104},  "",         true,  true},
    {"分组框_其他_批量ping",   UnitKind::GroupBox,         "选择夹1", 4, {12, 192, 480, 128}, "批量Ping",  true,  true},
    {"编辑框_其他_批量ping",   UnitKind::EditBox,          "分组框_其他_批量ping", -1, {8, 16, 400, 104},  "",         true,  true},
    {"按钮_其他_检测",         UnitKind::Button,           "分组框_其他_批量ping", -1, {416, 24, 56, 30},  "检测",     true,  true},
    {"按钮_其他_清空",         UnitKind::Button,           "分组框_其他_批量ping", -1, {416, 80, 56, 30},  "清空",     true,  true},

    {"标签_路由追踪",          UnitKind::TransparentLabel, "选择夹1", 5, {12, 32, 40, 24},   "域名：",   true,  true},
    {"编辑框_路由追踪",        UnitKind::EditBox,          "选择夹1", 5, {52, 32, 152, 24},  "",         true,  true},
    {"标签_路由追踪_ip",       UnitKind::TransparentLabel, "选择夹1", 5, {228, 32, 136, 24}, "IP：",     true,  true},
    {"按钮_路由追踪_开始",      UnitKind::Button,           "选择夹1", 5, {372, 32, 56, 24},  "开始",     false, true},
    {"按钮_路由追踪_清空",      UnitKind::Button,           "选择夹1", 5, {432, 32, 56, 24},  "清空",     false, true},
    {"超级列表框_路由追踪",     UnitKind::ListView,         "选择夹1", 5, {8, 64, 484, 256},  "",         true,  true},
};
// clang-format on

inline const std::vector<const char*> kPages = {"ShadowSocks", "Hosts", "GoAgent",
                                                "自定义",      "其他",  "路由追踪"};

// The columns of one list view. Each of the six ListView units in kUnits has exactly one row in
// kLists.
struct ListRow {
  const char* list;
  // Title and width, from left to right. Titles may repeat, as the three Ping columns do, so a
  // column is told apart by its position and not by its title.
  std::vector<platform::ColumnDefinition> columns;
  // True for exactly the four lists that have a HeaderClick binding in kBindings; the single Ping
  // and route trace lists have none.
  bool headerClickable;
};

// The widths need not fill the list: 超级列表框_ss adds up to 160 + 80 + 3 * 50 = 390 of its 412, while
// 超级列表框_其他_ping comes to 490 and is wider than its 464. Like the other vectors here, this one is
// filled during start-up, so read it from a test body and not from another file's static
// initialiser.
inline const std::vector<ListRow> kLists = {
    {"超级列表框_ss", {{"IP(注意打码)", 160}, {"备注", 80}, {"Ping", 50}, {"Ping", 50}, {"Ping", 50}}, true},
    {"超级列表框_hosts", {{"IP", 160}, {"域名", 80}, {"Ping", 50}, {"Ping", 50}, {"Ping", 50}}, true},
    {"超级列表框_goagent", {{"IP", 240}, {"Ping", 50}, {"Ping", 50}, {"Ping", 50}}, true},
    {"超级列表框_自定义",
     {{"IP", 160}, {"地址(国家/省会/地区/运营商)", 80}, {"Ping", 50}, {"Ping", 50}, {"Ping", 50}},
     true},
    {"超级列表框_其他_ping",
     {{"IP", 100}, {"地址(国家/省会/地区/运营商)", 180}, {"延迟(ms)", 60}, {"丢包", 50}, {"丢包率", 50},
      {"总次数", 50}},
     false},
    {"超级列表框_路由追踪", {{"#", 40}, {"IP", 140}, {"时间(ms)", 100}, {"地址", 180}}, false},
};

// Units whose edit style or font differs from the defaults; every other unit keeps them.
struct StyleRow {
  // A row states all four values, including those left at their defaults, so a unit listed for its
  // font also fixes its edit style.
  const char* unit;
  bool multiLine;
  bool digitsAndMinusOnly;
  // An empty face together with a height of 0 stands for the default font; the two edit boxes in
  // kStyles are listed for their edit style alone.
  const char* fontFace;
  int fontPixelHeight;
};

// One row for each kind of difference: a font, a restricted input and a multi-line box. A unit
// given a style of its own needs a row here, since being absent means it has the defaults.
inline const std::vector<StyleRow> kStyles = {
    {"透明标签4", false, false, "宋体", 12},
    {"编辑框_其他_次数", false, true, "", 0},
    {"编辑框_其他_批量ping", true, false, "", 0},
};

// Menu items in order; "-" is a separator.
struct MenuRow {
  // Also the name that kBindings uses in its unit field for this menu's items.
  const char* menu;
  // A separator takes up an index like any other item: in 托盘菜单 the items are 0 显示, 1 the separator
  // and 2 退出, which is why the exit binding uses 2.
  std::vector<const char*> items;
};

// Inserting an item anywhere but at the end moves the ones after it, and their indexes in
// kBindings must follow.
inline const std::vector<MenuRow> kMenus = {
    {"列表框右键", {"Ping", "单独Ping", "复制当前IP", "复制Ping结果", "复制全部IP", "应用可用IP", "路由追踪"}},
    {"托盘菜单", {"显示", "-", "退出"}},
};

// Every binding of the window; item is the menu item's index, -1 for a unit's event.
struct BindingRow {
  // A unit's name, the window's name, or a menu's name when item is 0 or more.
  const char* unit;
  // Menu items use Click just as buttons do, so a binding is identified by unit, event and item
  // together.
  Event event;
  int item;
  // Kept as text, so the table does not depend on the handlers themselves. Several bindings may
  // share a handler: toggleListPing serves the Ping buttons of four pages, and exitAndSaveSettings
  // serves both EndRequested and the tray menu's exit item.
  const char* handler;
};

// clang-format off
inline const std::vector<BindingRow> kBindings = {
    {"主窗口", Event::Created,        -1, "onStartUp"},
    {"主窗口", Event::CloseRequested, -1, "hideToTray"},
    {"主窗口", Event::SizeChanged,    -1, "layoutWindow"},
    {"主窗口", Event::TrayIcon,       -1, "onTrayEvent"},
    {"主窗口", Event::EndRequested,   -1, "exitAndSaveSettings"},
    {"选择夹1", Event::PageChanged,   -1, "onTabChanged"},
    {"按钮_检测更新", Event::Click,   -1, "startUpdateCheck"},
    {"按钮_关于", Event::Click,       -1, "showAbout"},
    {"透明标签4", Event::LeftButtonDown, -1, "openHelpPage"},
    {"拖放对象1", Event::FilesDropped, -1, "openSourceFile"},

    {"按钮_ss_打开",        Event::Click,       -1, "openSsFile"},
    {"按钮_ss_ping",       Event::Click,       -1, "toggleListPing"},
    {"按钮_ss_重载",        Event::Click,       -1, "reloadSsList"},
    {"按钮_ss_关闭",        Event::Click,       -1, "closeSsList"},
    {"按钮_ss_打开目录",     Event::Click,       -1, "openSsFolder"},
    {"超级列表框_ss",        Event::HeaderClick, -1, "onSsHeaderClick"},
    {"超级列表框_ss",        Event::RightClick,  -1, "showSsListMenu"},

    {"按钮_hosts_打开",     Event::Click,       -1, "openHostsFile"},
    {"按钮_hosts_ping",    Event::Click,       -1, "toggleListPing"},
    {"按钮_hosts_重载",     Event::Click,       -1, "reloadHostsList"},
    {"按钮_hosts_关闭",     Event::Click,       -1, "closeHostsList"},
    {"按钮_hosts_打开目录",  Event::Click,       -1, "openHostsFolder"},
    {"超级列表框_hosts",     Event::HeaderClick, -1, "onHostsHeaderClick"},
    {"超级列表框_hosts",     Event::RightClick,  -1, "showHostsListMenu"},

    {"按钮_goagent_打开",   Event::Click,       -1, "openGoAgentFile"},
    {"按钮_goagent_ping",  Event::Click,       -1, "toggleListPing"},
    {"按钮_goagent_重载",   Event::Click,       -1, "reloadGoAgentList"},
    {"按钮_goagent_关闭",   Event::Click,       -1, "closeGoAgentList"},
    {"按钮_goagent_打开目录", Event::Click,      -1, "openGoAgentFolder"},
    {"超级列表框_goagent",   Event::HeaderClick, -1, "onGoAgentHeaderClick"},
    {"超级列表框_goagent",   Event::RightClick,  -1, "showGoAgentListMenu"},

    {"按钮_自定义_打开",     Event::Click,       -1, "openCustomFile"},
    {"按钮_自定义_ping",    Event::Click,       -1, "toggleListPing"},
    {"按钮_自定义_重载",     Event::Click,       -1, "reloadCustomList"},
    {"按钮_自定义_关闭",     Event::Click,       -1, "closeCustomList"},
    {"按钮_自定义_打开目录",  Event::Click,       -1, "openCustomFolder"},
    {"超级列表框_自定义",     Event::HeaderClick, -1, "onCustomHeaderClick"},
    {"超级列表框_自定义",     Event::RightClick,  -1, "showCustomListMenu"},

    {"编辑框_其他_ip",       Event::ContentChanged, -1, "onSinglePingTargetChanged"},
    {"按钮_其他_ping",      Event::Click,          -1, "toggleSinglePing"},
    {"按钮_其他_清空记录",    Event::Click,          -1, "clearSinglePingHistory"},
    {"超级列表框_其他_ping",  Event::Click,          -1, "onSinglePingListClick"},
    {"编辑框_其他_批量ping",  Event::ContentChanged, -1, "onBatchTextChanged"},
    {"按钮_其他_检测",       Event::Click,          -1, "startBatchPing"},
    {"按钮_其他_清空",       Event::Click,          -1, "clearBatchText"},

    {"编辑框_路由追踪",      Event::ContentChanged, -1, "onTraceTargetChanged"},
    {"按钮_路由追踪_开始",    Event::Click,          -1, "toggleRouteTrace"},
    {"按钮_路由追踪_清空",    Event::Click,          -1, "clearTraceList"},

    // Item 5, 应用可用IP, has no handler.
    {"列表框右键", Event::Click, 0, "repingSelectedRow"},
    {"列表框右键", Event::Click, 1, "pingSelectedIp"},
    {"列表框右键", Event::Click, 2, "copyCurrentIp"},
    {"列表框右键", Event::Click, 3, "copyPingResult"},
    {"列表框右键", Event::Click, 4, "copyAllIps"},
    {"列表框右键", Event::Click, 6, "traceSelectedIp"},
    {"托盘菜单",   Event::Click, 0, "showMainWindow"},
    {"托盘菜单",   Event::Click, 2, "exitAndSaveSettings"},
};
// clang-format on

}  // namespace korvane::testing::main_window
