#pragma once

#include <cstdint>
#include <vector>

#include "platform/text.h"

namespace korvane::platform {

enum class UnitKind : std::uint8_t {
  Window,
  TabControl,
  Label,
  TransparentLabel,
  Button,
  EditBox,
  GroupBox,
  ListView,
  DropTarget,
  FileDialog,
};

enum class Event : std::uint8_t {
  Created,         // the window, once while it is loaded
  CloseRequested,  // the window; a handler result of false refuses the close
  SizeChanged,     // the window, after every change of its outer size
  TrayIcon,        // the window; number = a TrayEventKind
  EndRequested,    // the window: a signal to end, or the desktop session ends
  PageChanged,     // tab control, only when the user picks a tab
  Click,           // button, list view, menu item
  ContentChanged,  // edit box
  HeaderClick,     // list view; number = 0-based column
  RightClick,      // list view
  LeftButtonDown,  // label
  FilesDropped,    // drop target; text = the dropped paths
};

// What the notification-area icon reports, carried as the TrayIcon event's number.
enum class TrayEventKind : int {
  LeftClick = 1,    // the left button released over the icon
  DoubleClick = 2,  // a double click with the left button
  MenuRequest = 3,  // the right button released, or the context menu asked for by key
};

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct ColumnDefinition {
  Text title;
  int width = 0;
};

struct UnitDefinition {
  Text name;
  UnitKind kind = UnitKind::Label;
  // "" for the window's client area; a tab control (with `page`) or a group box otherwise.
  Text parent;
  int page = -1;
  Rect geometry;
  Text caption;
  bool enabled = true;
  bool visible = true;
  std::vector<Text> pages;                // tab control
  std::vector<ColumnDefinition> columns;  // list view
  bool headerClickable = false;           // list view
  bool multiLine = false;                 // edit box
  bool digitsAndMinusOnly = false;        // edit box: other typed characters are dropped
  Text fontFace;                          // "" keeps the platform's default font
  int fontPixelHeight = 0;
};

struct MenuItemDefinition {
  Text caption;  // "" with separator
  bool separator = false;
};

struct MenuDefinition {
  Text name;
  std::vector<MenuItemDefinition> items;
};

// One (unit, event) pair bound to a handler by the handler's name. For a menu item the
// unit is the menu's name and `item` the item's index.
struct Binding {
  Text unit;
  Event event = Event::Click;
  Text handler;
  int item = -1;
};

struct WindowDefinition {
  Text name;
  Text caption;
  int outerWidth = 0;
  int outerHeight = 0;
  std::vector<UnitDefinition> units;
  std::vector<MenuDefinition> menus;
  std::vector<Binding> bindings;

  const UnitDefinition* find(const Text& unit) const {
    for (const auto& u : units)
      if (u.name == unit) return &u;
    return nullptr;
  }
};

}  // namespace korvane::platform
