/*
 * Compares the main window's definition, which is plain data, with the design tables of the
 * contract header; no window is built. Units and bindings are turned into one text line each, so
 * that a mismatch shows every value at once. Units are compared position by position because their
 * order matters, while bindings are sorted first because theirs does not. A deliberate change to
 * the window therefore has to be made in both the definition and the tables.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "tests/contract/main_window_table.h"

namespace korvane::app {
namespace {

namespace design = testing::main_window;
using platform::UnitKind;

TEST(MainWindowDefinition, EveryBindingNamesAUnitOrMenuOfTheWindow) {
  const auto& w = mainWindowDefinition();
  // Starting with the window's own name means that no unit may reuse it. Names are the only way to
  // address a unit, so a duplicate would be ambiguous.
  std::set<Text> names{w.name};
  for (const auto& u : w.units) EXPECT_TRUE(names.insert(u.name).second) << "twice: " << u.name;
  // Menu names belong in the set because a menu item's binding carries the menu's name as its
  // unit.
  for (const auto& m : w.menus) names.insert(m.name);
  for (const auto& b : w.bindings) EXPECT_TRUE(names.count(b.unit)) << b.unit << " -> " << b.handler;
  for (const auto& u : w.units) {
    // An empty parent stands for the window's client area and has no unit to look up.
    if (!u.parent.empty()) {
      EXPECT_TRUE(names.count(u.parent)) << u.name;
    }
  }
}

// The names must stay distinct: the unit lines are compared as text, so two kinds sharing a name
// would pass for each other.
Text kindName(UnitKind kind) {
  switch (kind) {
    case UnitKind::Window: return "window";
    case UnitKind::TabControl: return "tabs";
    case UnitKind::Label: return "label";
    case UnitKind::TransparentLabel: return "transparent label";
    case UnitKind::Button: return "button";
    case UnitKind::EditBox: return "edit box";
    case UnitKind::GroupBox: return "group box";
    case UnitKind::ListView: return "list view";
    case UnitKind::DropTarget: return "drop target";
    case UnitKind::FileDialog: return "file dialog";
  }
  return "?";
}

// One line per unit, so that a difference names the unit and shows every value.
Text line(const Text& name, UnitKind kind, const Text& parent, int page, const platform::Rect& g,
          const Text& caption, bool enabled, bool visible) {
  // A button on page 0 of T reads: name | button | T 0 | 427,64,65,30 | "caption" | enabled
  // visible.
  return name + " | " + kindName(kind) + " | " + parent + " " + std::to_string(page) + " | " +
         std::to_string(g.left) + "," + std::to_string(g.top) + "," + std::to_string(g.width) + "," +
         std::to_string(g.height) + " | \"" + caption + "\" | " + (enabled ? "enabled" : "disabled") + " " +
         (visible ? "visible" : "hidden");
}

TEST(MainWindowDefinition, TheWindowAndEveryUnitInBuildingOrderAreAsDesigned) {
  const auto& w = mainWindowDefinition();
  EXPECT_EQ(w.name, design::kName);
  EXPECT_EQ(w.caption, design::kCaption);
  EXPECT_EQ(w.outerWidth, design::kOuterWidth);
  EXPECT_EQ(w.outerHeight, design::kOuterHeight);
  std::vector<Text> expected, actual;
  for (const auto& r : design::kUnits)
    expected.push_back(line(r.name, r.kind, r.parent, r.page, r.geometry, r.caption, r.enabled, r.visible));
  // A parent comes before its units, so the order is part of the design.
  for (const auto& u : w.units)
    actual.push_back(line(u.name, u.kind, u.parent, u.page, u.geometry, u.caption, u.enabled, u.visible));
  // Runs to the longer of the two lists, so a missing or surplus unit shows up against "(none)". A
  // unit left out in the middle shifts the rest, so the first reported index is the one to look
  // at.
  for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i)
    EXPECT_EQ(i < actual.size() ? actual[i] : "(none)", i < expected.size() ? expected[i] : "(none)")
        << "unit " << i;
}

TEST(MainWindowDefinition, TabPagesListColumnsAndStylesAreAsDesigned) {
  const auto& w = mainWindowDefinition();
  const auto* tabs = w.find("选择夹1");
  // find returns null for an unknown name, and the next line dereferences the result.
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->pages, std::vector<Text>(design::kPages.begin(), design::kPages.end()));

  // Remembers which units have a row in the list table, so that the loop over all units can demand
  // that the others have no columns and no clickable header.
  std::set<Text> lists;
  for (const auto& row : design::kLists) {
    SCOPED_TRACE(row.list);
    lists.insert(row.list);
    const auto* u = w.find(row.list);
    ASSERT_NE(u, nullptr);
    // The loop below indexes both column vectors with one counter, so their sizes must agree
    // first.
    ASSERT_EQ(u->columns.size(), row.columns.size());
    for (std::size_t c = 0; c < row.columns.size(); ++c) {
      EXPECT_EQ(u->columns[c].title, row.columns[c].title) << c;
      EXPECT_EQ(u->columns[c].width, row.columns[c].width) << c;
    }
    EXPECT_EQ(u->headerClickable, row.headerClickable);
  }
  for (const auto& u : w.units) {
    SCOPED_TRACE(u.name);
    const auto style = std::find_if(design::kStyles.begin(), design::kStyles.end(),
                                    [&](const design::StyleRow& s) { return u.name == s.unit; });
    // A unit without a row in the style table must have no special style: both flags false, no
    // font face and height 0. Giving a unit a style therefore also needs a row there.
    const design::StyleRow plain{"", false, false, "", 0};
    const auto& s = style == design::kStyles.end() ? plain : *style;
    EXPECT_EQ(u.multiLine, s.multiLine);
    EXPECT_EQ(u.digitsAndMinusOnly, s.digitsAndMinusOnly);
    EXPECT_EQ(u.fontFace, s.fontFace);
    EXPECT_EQ(u.fontPixelHeight, s.fontPixelHeight);
    if (!lists.count(u.name)) {
      EXPECT_TRUE(u.columns.empty());
      EXPECT_FALSE(u.headerClickable);
    }
    if (u.kind != UnitKind::TabControl) {
      EXPECT_TRUE(u.pages.empty());
    }
  }
}

TEST(MainWindowDefinition, TheMenusHoldTheirItemsInOrder) {
  const auto& w = mainWindowDefinition();
  // Checked before the loop, which uses one index for both menu lists.
  ASSERT_EQ(w.menus.size(), design::kMenus.size());
  for (std::size_t m = 0; m < design::kMenus.size(); ++m) {
    SCOPED_TRACE(design::kMenus[m].menu);
    EXPECT_EQ(w.menus[m].name, design::kMenus[m].menu);
    std::vector<Text> items;
    // The tables write a separator as "-", so the definition's separators are put in that form
    // before the comparison.
    for (const auto& item : w.menus[m].items) items.push_back(item.separator ? "-" : item.caption);
    EXPECT_EQ(items, std::vector<Text>(design::kMenus[m].items.begin(), design::kMenus[m].items.end()));
    for (const auto& item : w.menus[m].items)
      if (item.separator) {
        // The "-" above hides whatever caption a separator has, so its emptiness needs a check of
        // its own.
        EXPECT_EQ(item.caption, "");
      }
  }
}

// As with the kinds, two events sharing a name would make different bindings look equal.
Text eventName(platform::Event event) {
  using platform::Event;
  switch (event) {
    case Event::Created: return "created";
    case Event::CloseRequested: return "close requested";
    case Event::SizeChanged: return "size changed";
    case Event::TrayIcon: return "tray icon";
    case Event::EndRequested: return "end requested";
    case Event::PageChanged: return "page changed";
    case Event::Click: return "click";
    case Event::ContentChanged: return "content changed";
    case Event::HeaderClick: return "header click";
    case Event::RightClick: return "right click";
    case Event::LeftButtonDown: return "left button down";
    case Event::FilesDropped: return "files dropped";
  }
  return "?";
}

Text bindingLine(const Text& unit, platform::Event event, int item, const Text& handler) {
  // Item 2 of menu M reads "M click item 2 -> handler". An index of -1 means no menu item, and
  // that part is left out; index 0 is a real item and is shown.
  return unit + " " + eventName(event) + (item >= 0 ? " item " + std::to_string(item) : "") + " -> " + handler;
}

TEST(MainWindowDefinition, EveryEventAndMenuItemIsBoundToItsHandlerAndNothingElseIs) {
  std::vector<Text> expected, actual;
  for (const auto& b : design::kBindings) expected.push_back(bindingLine(b.unit, b.event, b.item, b.handler));
  for (const auto& b : mainWindowDefinition().bindings)
    actual.push_back(bindingLine(b.unit, b.event, b.item, b.handler));
  // set_difference needs both ranges sorted. Sorting also makes the order of the bindings
  // irrelevant.
  std::sort(expected.begin(), expected.end());
  std::sort(actual.begin(), actual.end());
  std::vector<Text> missing, extra;
  // Repeats are counted: a line expected once but bound twice leaves one copy in `extra`.
  std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(), std::back_inserter(missing));
  std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(), std::back_inserter(extra));
  EXPECT_EQ(missing, std::vector<Text>{});
  EXPECT_EQ(extra, std::vector<Text>{});
  EXPECT_EQ(actual.size(), expected.size()) << "a binding made twice";
}

}  // namespace
}  // namespace korvane::app
