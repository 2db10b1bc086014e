/*
 * Resizes the running program's window and compares the geometry of its units with worked values.
 * The minimum outer size, 522 x 392, has fixed values of its own, while larger sizes follow
 * formulas based on the outer width and height. Most tests read the result back through the window
 * runtime. The last one calls the layout functions directly, because the order of their changes
 * cannot be seen in the final geometry.
 */
#include "app/layout.h"

#include <gtest/gtest.h>

#include "app/source_pages.h"
#include "app/unit_names.h"
#include "tests/support/program_harness.h"

namespace korvane::app {
namespace {

using testing::ProgramHarness;

struct UnitExpectation {
  Text unit;
  platform::Rect geometry;
};

// Uses EXPECT, so one run reports every unit that is off, with the trace naming it.
void expectGeometry(platform::WindowRuntime& ui, const std::vector<UnitExpectation>& expected) {
  for (const auto& e : expected) {
    SCOPED_TRACE(e.unit);
    EXPECT_EQ(ui.geometry(e.unit), e.geometry);
  }
}

// Gathers the first `count` widths in column order, so that a failed comparison prints them all
// together.
std::vector<int> columns(platform::WindowRuntime& ui, const Text& list, int count) {
  std::vector<int> widths;
  for (int c = 0; c < count; ++c) widths.push_back(ui.columnWidth(list, c));
  return widths;
}

TEST(Layout, AtTheDesignSizeEveryUnitHasItsFixedValue) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  const auto& ss = sourcePages()[0];
  expectGeometry(ui, {
                         {kTabs, {4, 8, 500, 328}},
                         {ss.list, {8, 64, 412, 256}},
                         {ss.pathLabel, {8, 32, 412, 24}},
                         {ss.pingButton, {427, 64, 65, 30}},
                         {ss.countLabel, {427, 181, 65, 24}},
                         {kUpdateButton, {430, 256, 65, 30}},
                         {kAboutButton, {430, 288, 65, 30}},
                         {kHintLabel, {8, 332, 496, 24}},
                         {"分组框_其他_单独ping", {12, 24, 480, 144}},
                         {"分组框_其他_批量ping", {12, 176, 480, 144}},
                         {kSinglePingList, {8, 48, 464, 88}},
                         {"编辑框_其他_批量ping", {8, 16, 400, 120}},
                         {"按钮_其他_检测", {416, 24, 56, 30}},
                         {"编辑框_路由追踪", {52, 32, 152, 24}},
                         {"按钮_路由追踪_清空", {432, 32, 56, 24}},
                         {kTraceList, {8, 64, 484, 256}},
                     });
  EXPECT_EQ(columns(ui, ss.list, 5), (std::vector<int>{160, 80, 50, 50, 50}));
  EXPECT_EQ(columns(ui, sourcePages()[2].list, 4), (std::vector<int>{240, 50, 50, 50}));
  EXPECT_EQ(columns(ui, kSinglePingList, 6), (std::vector<int>{100, 180, 60, 50, 50, 50}));
  EXPECT_EQ(columns(ui, kTraceList, 4), (std::vector<int>{40, 140, 100, 180}));
}

TEST(Layout, OnePixelWiderUsesTheFormulas) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  // One pixel above the minimum width is the smallest step that leaves the fixed values. The list
  // gets 523 - 110 = 413 and the tab control 523 - 22 = 501.
  ui.resize(523, 392);
  const auto& hosts = sourcePages()[1];
  EXPECT_EQ(ui.geometry(hosts.list).width, 413);
  // 523 - 96 = 427, the same rule that gives 822 - 96 = 726 for a page button in the next test.
  EXPECT_EQ(ui.geometry(hosts.reloadButton).left, 427);
  EXPECT_EQ(ui.geometry(kUpdateButton).left, 431);
  EXPECT_EQ(ui.geometry(kTabs).width, 501);
  // A single extra pixel is too little to widen any column, so the design widths stay.
  EXPECT_EQ(columns(ui, hosts.list, 5), (std::vector<int>{160, 80, 50, 50, 50}));
}

TEST(Layout, ExtraWidthIsSharedByTheColumns) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  ui.resize(822, 392);
  const auto& pages = sourcePages();
  EXPECT_EQ(ui.geometry(pages[0].list).width, 712);
  // Of the 300 extra pixels the columns take 120, 60 and three times 39, together 297. The shares
  // are whole pixels and need not use up the whole gain.
  EXPECT_EQ(columns(ui, pages[0].list, 5), (std::vector<int>{280, 140, 89, 89, 89}));
  // The wide first column gains 180, as much as the first two columns of the five-column list
  // together.
  EXPECT_EQ(columns(ui, pages[2].list, 4), (std::vector<int>{420, 89, 89, 89}));
  EXPECT_EQ(ui.geometry(pages[3].openFolderButton).left, 726);
  EXPECT_EQ(ui.geometry(kUpdateButton).left, 730);
  // Single-ping list: 800 - 20 - 16 = 764 wide, X = 300; the last column grows as well.
  EXPECT_EQ(ui.geometry(kSinglePingList).width, 764);
  EXPECT_EQ(columns(ui, kSinglePingList, 6), (std::vector<int>{160, 285, 96, 80, 80, 80}));
  EXPECT_EQ(ui.geometry(kTraceList).width, 784);
  // The gains are 25, 90, 64 and 116, which is 295 of the 300 pixels.
  EXPECT_EQ(columns(ui, kTraceList, 4), (std::vector<int>{65, 230, 164, 296}));
  EXPECT_EQ(ui.geometry("编辑框_路由追踪").width, 452);
  EXPECT_EQ(ui.geometry("按钮_路由追踪_开始").left, 672);
  EXPECT_EQ(ui.geometry("编辑框_其他_ip").width, 460);
  EXPECT_EQ(ui.geometry("按钮_其他_清空记录").left, 708);
  EXPECT_EQ(ui.geometry("编辑框_其他_批量ping").width, 700);
  EXPECT_EQ(ui.geometry("按钮_其他_清空").left, 716);
}

TEST(Layout, ExtraHeightGoesToTheTabControlListsAndGroupBoxes) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  // 600 - 392 = 208 extra pixels. The tab control and the page lists gain all of them.
  ui.resize(522, 600);
  EXPECT_EQ(ui.geometry(kTabs).height, 536);
  for (const auto& page : sourcePages()) EXPECT_EQ(ui.geometry(page.list).height, 464) << page.key;
  EXPECT_EQ(ui.geometry(kTraceList).height, 464);
  EXPECT_EQ(ui.geometry(kHintLabel).top, 540);
  // The two stacked group boxes halve the 208 pixels: each grows by 104, from 144 to 248, and the
  // lower one also moves down by 104, from 176 to 280.
  EXPECT_EQ(ui.geometry("分组框_其他_单独ping").height, 248);
  EXPECT_EQ(ui.geometry("分组框_其他_批量ping"), (platform::Rect{12, 280, 480, 248}));
  EXPECT_EQ(ui.geometry(kSinglePingList).height, 192);
  EXPECT_EQ(ui.geometry("编辑框_其他_批量ping").height, 224);
}

TEST(Layout, TooSmallSizesSnapBackToTheMinimum) {
  struct Case {
    int width;
    int height;
  };
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  // Each dimension is raised on its own: 521 x 600 becomes 522 x 600 and 900 x 100 becomes 900 x
  // 392. The window is shared by the cases, so each starts from the size the one before left
  // behind.
  for (const auto c : {Case{300, 200}, Case{521, 600}, Case{900, 100}, Case{0, 0}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ui.resize(c.width, c.height);
    const auto outer = ui.geometry(kMainWindow);
    EXPECT_EQ(outer.width, std::max(c.width, 522));
    EXPECT_EQ(outer.height, std::max(c.height, 392));
    EXPECT_EQ(ui.geometry(kTabs).width, outer.width - 22);
    EXPECT_EQ(ui.geometry(kTabs).height, outer.height == 392 ? 328 : outer.height - 64);
  }
}

TEST(LayoutRules, TheFixedBranchSetsTheSourcePagesFirst) {
  const auto fixed = layoutWidths(522);
  // front() on an empty vector is undefined, so an empty result has to stop the test.
  ASSERT_FALSE(fixed.empty());
  EXPECT_EQ(fixed.front(), (UnitChange{sourcePages()[0].list, Property::Width, 412}));
  // Above the minimum the tab control comes first instead, with 600 - 22 = 578.
  const auto wide = layoutWidths(600);
  EXPECT_EQ(wide.front(), (UnitChange{kTabs, Property::Width, 578}));
  const auto low = layoutHeights(392);
  EXPECT_EQ(low.front().property, Property::Height);
  EXPECT_EQ(low.front().value, 256);
  EXPECT_EQ(layoutHeights(600).front(), (UnitChange{kTabs, Property::Height, 536}));
}

}  // namespace
}  // namespace korvane::app
