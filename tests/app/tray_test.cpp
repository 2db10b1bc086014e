/*
 * Drives the started program through its user interface and checks when the main window is hidden,
 * shown or closed for good, and which tab pages show the update and about buttons. With a tray
 * present, a close request is refused and hides the window; icon events then bring it back or open
 * the menu. The tests build their own harness, so no window or tray state passes from one to
 * another.
 */
#include <gtest/gtest.h>

#include "app/shell.h"
#include "app/source_pages.h"
#include "app/unit_names.h"
#include "tests/support/program_harness.h"

namespace korvane::app {
namespace {

using testing::ProgramHarness;

TEST(Tray, ClosingHidesTheWindowAndTheIconBringsItBack) {
  // Kinds 1 and 2 both restore the window; kind 3, tested further down, opens the menu instead.
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    ProgramHarness h;
    h.start();
    auto& ui = h.ui();
    // False means that the close was turned down: the window is hidden but the program goes on.
    EXPECT_FALSE(ui.requestClose());
    EXPECT_FALSE(ui.isVisible(kMainWindow));
    EXPECT_FALSE(ui.ended());
    EXPECT_TRUE(ui.trayInstalled());
    EXPECT_EQ(ui.trayTip(), "Korvane v2.3.10");
    ASSERT_TRUE(ui.trayEvent(kind));
    EXPECT_TRUE(ui.isVisible(kMainWindow));
  }
}

// The desktop may drop the icon (its tray host restarted); hiding puts it back, so the
// hidden window can always be reached.
TEST(Tray, HidingInstallsTheIconAgain) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  ui.removeTrayIcon();
  ASSERT_FALSE(ui.trayInstalled());
  EXPECT_FALSE(ui.requestClose());
  EXPECT_TRUE(ui.trayInstalled());
  EXPECT_EQ(ui.trayTip(), "Korvane v2.3.10");
  ASSERT_TRUE(ui.trayEvent(1));
  EXPECT_TRUE(ui.isVisible(kMainWindow));
}

// Without a notification area a hidden window could never come back: closing ends the
// program, and a tray that appears later lets closing hide again.
TEST(Tray, WithoutATrayClosingEndsTheProgram) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  ui.setTrayAvailable(false);
  ui.requestClose();
  ASSERT_TRUE(ui.waitEnded());
  EXPECT_EQ(ui.exitCode(), 0);
  // The width is in the configuration after this exit, so ending through the close request must
  // store the settings too.
  EXPECT_EQ(h.config("窗口宽度"), "522");

  // The first program has ended, so the return of the tray needs a second one.
  ProgramHarness later;
  later.start();
  later.ui().setTrayAvailable(false);
  later.ui().setTrayAvailable(true);
  EXPECT_FALSE(later.ui().requestClose());
  EXPECT_FALSE(later.ui().ended());
}

TEST(Tray, OtherKindsOfIconEventDoNothing) {
  ProgramHarness h;
  h.start();
  h.ui().requestClose();
  // These values lie outside the handled kinds 1 to 3. The window is hidden first, so that an
  // event wrongly taken for a click would show it.
  for (int kind : {0, 4, -1, 512}) h.ui().trayEvent(kind);
  EXPECT_FALSE(h.ui().isVisible(kMainWindow));
  EXPECT_TRUE(h.ui().menus().empty());
}

TEST(Tray, TheMenuOpensUpAndLeftOfTheCursorAndShowBringsTheWindowBack) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  ui.requestClose();
  ui.setCursor({1800, 1060});
  // The choice is scripted before the event, because opening the menu is what consumes it.
  ui.scriptMenuChoice(Text("显示"));
  ASSERT_TRUE(ui.trayEvent(3));
  const auto menus = ui.menus();
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].menu, kTrayMenu);
  // The corner is the cursor moved by 5 on both axes: 1800 - 5 = 1795 and 1060 - 5 = 1055.
  EXPECT_EQ(menus[0].corner, (platform::Point{1795, 1055}));
  EXPECT_EQ(menus[0].anchor, platform::MenuAnchor::TopRight);
  EXPECT_EQ(menus[0].visibleItems, (std::vector<Text>{"显示", "退出"}));
  EXPECT_TRUE(ui.isVisible(kMainWindow));

  // 显示 on a visible window changes nothing.
  ui.scriptMenuChoice(Text("显示"));
  ui.trayEvent(3);
  EXPECT_TRUE(ui.isVisible(kMainWindow));
  EXPECT_FALSE(ui.ended());
}

TEST(PageRule, TheUpdateAndAboutButtonsShowOnlyOnTheSourcePages) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  struct Case {
    int page;
    bool visible;
  };
  // Pages 0 to 3 show both buttons, 4 and 5 hide them. The order mixes the two groups so that the
  // buttons must change in both directions, and 3 followed by 1 must leave them shown.
  for (const auto c : {Case{4, false}, Case{0, true}, Case{5, false}, Case{3, true}, Case{1, true},
                       Case{4, false}, Case{2, true}}) {
    SCOPED_TRACE(c.page);
    ASSERT_TRUE(ui.pickTab(kTabs, c.page));
    EXPECT_EQ(ui.isVisible(kUpdateButton), c.visible);
    EXPECT_EQ(ui.isVisible(kAboutButton), c.visible);
  }
}

TEST(PageRule, APageSetFromCodeRunsNoRuleUntilTheCodeAppliesIt) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  // Setting the page from code raises no page event, so the buttons keep the state they had on the
  // start page.
  ui.setCurrentPage(kTabs, 5);
  EXPECT_TRUE(ui.isVisible(kUpdateButton));
  // Calls the rule by hand, in place of the event that a user's pick would raise; it must go by
  // the page that is current now.
  ui.sync([&] { onTabChanged(h.program); });
  EXPECT_FALSE(ui.isVisible(kUpdateButton));
  EXPECT_FALSE(ui.isVisible(kAboutButton));
}

}  // namespace
}  // namespace korvane::app
