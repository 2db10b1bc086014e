/*
 * Checks the menu that a right click on a list opens: when it opens, which items it shows and
 * enables, and what its copy items put on the clipboard. Opening the menu records the list in
 * popupListId, and the copies take their text from the right-clicked list. The copy items' states
 * follow column 2 of the current row, which is the first Ping column on three lists and the second
 * on the GoAgent list. Menus and clipboard entries add up in the harness, so the tests look at the
 * last entry or compare counts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "tests/workbench/list_menu_fixture.h"

namespace korvane {
namespace {

using platform::headless::ShownMenu;
using testing::fillPage;
using testing::ProgramHarness;
using testing::rightClickList;
using testing::setPingCells;
using testing::sourcePage;

using Items = std::vector<Text>;
using Cells = std::vector<Text>;

const Items kFiveItems{"Ping", "单独Ping", "复制当前IP", "复制Ping结果", "路由追踪"};
// Comparisons include the order: the extra item comes fifth, before 路由追踪.
const Items kSixItems{"Ping", "单独Ping", "复制当前IP", "复制Ping结果",
                      "复制全部IP", "路由追踪"};

const app::SourcePage& ssPage() { return sourcePage(1); }
const app::SourcePage& hostsPage() { return sourcePage(2); }
const app::SourcePage& goAgentPage() { return sourcePage(3); }

// Keeps the order of the rest and ignores names that are not in `items`: {Ping, 单独Ping} without
// {单独Ping, 复制全部IP} is {Ping}.
Items without(Items items, const std::set<Text>& gone) {
  std::erase_if(items, [&](const Text& item) { return gone.count(item) != 0; });
  return items;
}

// If the last right click opened no menu, this returns an earlier one, so a test that expects no
// menu has to check the count instead.
std::optional<ShownMenu> lastMenu(ProgramHarness& h) {
  const auto menus = h.ui().menus();
  if (menus.empty()) return std::nullopt;
  return menus.back();
}

// The placeholder tells no copy at all from a copy of an empty text, which several cases expect.
Text lastCopy(ProgramHarness& h) {
  const auto history = h.ui().clipboardHistory();
  return history.empty() ? Text("<nothing copied>") : history.back();
}

TEST(ListMenu, FiveItemsOnThreeListsAndSixOnTheGoAgentListBesideTheCursor) {
  ProgramHarness h;
  h.start();
  // The menu's corner is expected 3 to the right of the cursor and 3 below it: 200 + 3 and 150 +
  // 3.
  h.ui().setCursor({200, 150});
  for (const auto& page : app::sourcePages()) {
    SCOPED_TRACE(page.key);
    fillPage(h, page, {"10.0.0.1"});
    // Non-zero results in the row leave no copy item disabled.
    setPingCells(h, page, 0, {"5ms", "6ms", "7ms"});
    ASSERT_TRUE(rightClickList(h, page, 0));
    const auto menu = lastMenu(h);
    ASSERT_TRUE(menu);
    const Items expected = page.listId == app::ListId::GoAgent ? kSixItems : kFiveItems;
    EXPECT_EQ(menu->menu, "列表框右键");
    EXPECT_EQ(menu->visibleItems, expected);
    EXPECT_EQ(menu->enabledItems, expected);
    EXPECT_EQ(menu->corner.x, 203);
    EXPECT_EQ(menu->corner.y, 153);
    EXPECT_EQ(menu->anchor, platform::MenuAnchor::TopLeft);
    EXPECT_EQ(h.program.state.popupListId, page.listId);
  }
  // One menu per list, and each was dismissed, so nothing was copied.
  EXPECT_EQ(h.ui().menus().size(), 4u);
  EXPECT_TRUE(h.ui().clipboardHistory().empty());
}

// One program through every case: each showing sets its own states, whatever the one
// before it left.
TEST(ListMenu, CopyItemsAreEnabledByColumnTwoOfTheCurrentRow) {
  struct Case {
    const char* name;
    int listId;
    Cells pings;  // first to third Ping cell of the row
    int row;
    std::set<Text> disabled;
  };
  const std::set<Text> both{"复制Ping结果", "复制全部IP"};
  // A "0" in column 2 disables, while "*" counts as a result. For {"12ms", "0", "0"} that column
  // holds 12ms on the ss list but 0 on the GoAgent list, which therefore loses both copy items.
  const Case cases[] = {
      {"ss not yet pinged", 1, {"0", "0", "0"}, 0, {"复制Ping结果"}},
      {"ss a time", 1, {"12ms", "0", "0"}, 0, {}},
      {"ss only later columns", 1, {"0", "12ms", "*"}, 0, {"复制Ping结果"}},
      {"hosts no reply", 2, {"*", "0", "0"}, 0, {}},
      {"hosts not yet pinged", 2, {"0", "*", "*"}, 0, {"复制Ping结果"}},
      {"custom not yet pinged", 4, {"0", "0", "0"}, 0, {"复制Ping结果"}},
      {"custom a time", 4, {"1ms", "0", "0"}, 0, {}},
      // Column 2 of the GoAgent list is its second Ping column.
      {"goagent first column only", 3, {"12ms", "0", "0"}, 0, both},
      {"goagent second column", 3, {"0", "*", "0"}, 0, {}},
      {"goagent not yet pinged", 3, {"0", "0", "0"}, 0, both},
      {"ss after goagent", 1, {"3ms", "0", "0"}, 0, {}},
      // No current row: column 2 reads as empty, not as "0".
      {"goagent empty area", 3, {"0", "0", "0"}, -1, {}},
      {"ss empty area", 1, {"0", "0", "0"}, -1, {}},
  };
  ProgramHarness h;
  h.start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& page = sourcePage(c.listId);
    fillPage(h, page, {"10.0.0.1", "10.0.0.2"});
    // Row 1 keeps the zeros from fillPage, so reading the wrong row would show in the cases with
    // results.
    setPingCells(h, page, 0, c.pings);
    ASSERT_TRUE(rightClickList(h, page, c.row));
    const auto menu = lastMenu(h);
    ASSERT_TRUE(menu);
    const Items shown = c.listId == 3 ? kSixItems : kFiveItems;
    EXPECT_EQ(menu->visibleItems, shown);
    EXPECT_EQ(menu->enabledItems, without(shown, c.disabled));
  }
}

TEST(ListMenu, OpensOnlyWhileThePagesPingButtonIsEnabled) {
  ProgramHarness h;
  h.start();
  // Keeps the run below going while its menu is checked.
  h.ping.hold();
  const auto& page = hostsPage();
  // Nothing loaded: the list is there but its Ping button is not.
  ASSERT_TRUE(rightClickList(h, page, -1));
  EXPECT_TRUE(h.ui().menus().empty());
  // The value stays None until a first menu has opened.
  EXPECT_EQ(h.program.state.popupListId, app::ListId::None);

  // A whole-list ping keeps the button as its stop control, and the menu with it.
  fillPage(h, page, {"10.0.0.1"});
  ASSERT_TRUE(testing::pressPing(h, page));
  ASSERT_EQ(h.ui().caption(page.pingButton), "停止");
  ASSERT_TRUE(rightClickList(h, page, 0));
  ASSERT_EQ(h.ui().menus().size(), 1u);
  EXPECT_EQ(h.ui().menus()[0].visibleItems, kFiveItems);
  EXPECT_EQ(h.program.state.popupListId, app::ListId::Hosts);

  // Disabling the button by hand during the run shows that the menu follows the button, not the
  // run.
  h.ui().sync([&] { h.ui().setEnabled(page.pingButton, false); });
  ASSERT_TRUE(rightClickList(h, ssPage(), -1));  // nothing loaded there either
  ASSERT_TRUE(rightClickList(h, page, 0, Text("复制当前IP")));
  EXPECT_EQ(h.ui().menus().size(), 1u);
  EXPECT_TRUE(h.ui().clipboardHistory().empty());
  // A refused right click, even on another list, leaves the last value in place.
  EXPECT_EQ(h.program.state.popupListId, app::ListId::Hosts);
}

// Each list holds its own rows, so a copy that read another list would show.
void fillEveryList(ProgramHarness& h) {
  for (const auto& page : app::sourcePages()) {
    const Text net = "10." + std::to_string(static_cast<int>(page.listId)) + ".0.";
    fillPage(h, page, {net + "1", net + "2"}, page.key + " 第二");
    setPingCells(h, page, 1, {"12ms", "*", "0"});
  }
}

TEST(ListMenu, CopiesTheCurrentRowOfTheRightClickedList) {
  struct Case {
    int listId;
    int row;
    Text address;
    Text result;
  };
  // With no current row the labels and slashes stay and the values are empty. The GoAgent list has
  // no text column, so its result has no middle line.
  const Case cases[] = {
      {1, 1, "10.1.0.2", "IP：10.1.0.2\r\n备注：ss 第二\r\nPing：12ms/*/0"},
      {2, 1, "10.2.0.2", "IP：10.2.0.2\r\n域名：hosts 第二\r\nPing：12ms/*/0"},
      {3, 1, "10.3.0.2", "IP：10.3.0.2\r\nPing：12ms/*/0"},
      {4, 1, "10.4.0.2", "IP：10.4.0.2\r\n地址：自定义 第二\r\nPing：12ms/*/0"},
      {1, -1, "", "IP：\r\n备注：\r\nPing：//"},
      {2, -1, "", "IP：\r\n域名：\r\nPing：//"},
      {3, -1, "", "IP：\r\nPing：//"},
      {4, -1, "", "IP：\r\n地址：\r\nPing：//"},
  };
  ProgramHarness h;
  h.start();
  fillEveryList(h);
  for (const auto& c : cases) {
    const auto& page = sourcePage(c.listId);
    SCOPED_TRACE(page.key + " row " + std::to_string(c.row));
    const auto before = h.ui().clipboardHistory().size();
    ASSERT_TRUE(rightClickList(h, page, c.row, Text("复制当前IP")));
    EXPECT_EQ(lastCopy(h), c.address);
    ASSERT_TRUE(rightClickList(h, page, c.row, Text("复制Ping结果")));
    EXPECT_EQ(lastCopy(h), c.result);
    // One entry per pick, even when the address is empty.
    EXPECT_EQ(h.ui().clipboardHistory().size(), before + 2);
  }
  // The colon of the labels is the full-width one of code page 936, the lines end in CR LF.
  ASSERT_TRUE(rightClickList(h, goAgentPage(), 1, Text("复制Ping结果")));
  // Spelled as bytes, so the check does not depend on the encoding of this source. The literals
  // are split because a hex escape would swallow the digits that follow it.
  EXPECT_EQ(lastCopy(h), "IP\xA3\xBA" "10.3.0.2\x0D\x0APing\xA3\xBA" "12ms/*/0");
}

TEST(ListMenu, CopyAllIpsTakesTheRowsWhoseFirstPingColumnIsNotZero) {
  struct Case {
    const char* name;
    std::vector<Cells> pings;  // per row A, B, C
    Text copied;
  };
  // Row A needs a non-zero second Ping column in each case, since the right click is on it and the
  // item would be disabled otherwise.
  const Case cases[] = {
      {"a time, not yet and no reply", {{"12ms", "12ms", "0"}, {"0", "0", "0"}, {"*", "*", "*"}}, "A|C"},
      // The menu enables the item by the row's second Ping column; the copy looks at the
      // first column of every row.
      {"none usable", {{"0", "5ms", "5ms"}, {"0", "0", "0"}, {"0", "*", "0"}}, ""},
      {"every row", {{"1ms", "*", "0"}, {"*", "0", "0"}, {"2ms", "0", "0"}}, "A|B|C"},
  };
  ProgramHarness h;
  h.start();
  fillEveryList(h);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fillPage(h, goAgentPage(), {"A", "B", "C"});
    for (int row = 0; row < 3; ++row) setPingCells(h, goAgentPage(), row, c.pings[row]);
    const auto before = h.ui().clipboardHistory().size();
    ASSERT_TRUE(rightClickList(h, goAgentPage(), 0, Text("复制全部IP")));
    // An empty result still makes a clipboard entry.
    ASSERT_EQ(h.ui().clipboardHistory().size(), before + 1);
    EXPECT_EQ(lastCopy(h), c.copied);
    Text kept;
    h.ui().sync([&] { kept = h.program.state.usableGoAgentIps; });
    // The state keeps a separator after each address, and the clipboard text drops the last one:
    // "A|C|" is copied as "A|C".
    EXPECT_EQ(kept, c.copied.empty() ? Text() : c.copied + "|");
  }
}

}  // namespace
}  // namespace korvane
