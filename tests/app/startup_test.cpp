#include <gtest/gtest.h>

#include "app/source_pages.h"
#include "app/unit_names.h"
#include "tests/support/program_harness.h"

namespace korvane {
namespace {

using testing::ProgramHarness;

TEST(StartUp, FirstStartShowsTheDesignState) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  const auto outer = ui.geometry(app::kMainWindow);
  EXPECT_EQ(outer.width, 522);
  EXPECT_EQ(outer.height, 392);
  EXPECT_EQ(outer.left, (1920 - 522) / 2);
  EXPECT_TRUE(ui.isVisible(app::kMainWindow));
  EXPECT_EQ(ui.currentPage(app::kTabs), 0);
  for (const auto& page : app::sourcePages()) {
    SCOPED_TRACE(page.key);
    EXPECT_TRUE(ui.isEnabled(page.openButton));
    for (const auto& button : {page.pingButton, page.reloadButton, page.closeButton, page.openFolderButton})
      EXPECT_FALSE(ui.isEnabled(button)) << button;
    EXPECT_EQ(ui.caption(page.countLabel), "共0个IP");
    EXPECT_EQ(ui.caption(page.pathLabel), "");
    EXPECT_EQ(ui.rowCount(page.list), 0);
  }
  EXPECT_TRUE(ui.trayInstalled());
  EXPECT_EQ(ui.trayTip(), "Korvane v2.3.10");
  EXPECT_TRUE(ui.dropTargetRegistered());
}

}  // namespace
}  // namespace korvane
