/*
 * Runs the program's start-up against a config that remembers file paths, then reads the window
 * back. Each test writes its files and the config before start, because start-up works from both,
 * and calls joinWorkers before it checks; without the join the checks would race the loader
 * threads. The tests cover files that load, a missing file, an empty file and a later opening by
 * the user.
 */
#include <gtest/gtest.h>

#include "app/unit_names.h"
#include "tests/workbench/source_test_support.h"

namespace korvane {
namespace {

using testing::ProgramHarness;

TEST(StartUpReopen, EveryRememberedFileIsLoadedOnItsOwnThread) {
  ProgramHarness h;
  const Text hosts = h.file("hosts");
  const Text proxy = h.file("proxy.ini");
  const Text custom = h.file("servers.txt");
  h.writeFile(hosts, testing::testData("etc/hosts"));
  h.writeFile(proxy, testing::testData("proxy.ini"));
  h.writeFile(custom, testing::testData("custom_tricky.txt"));
  h.writeConfig({{"Host文件名", hosts}, {"Goagent文件名", proxy}, {"自定义文件名", custom}});
  h.start();
  h.joinWorkers();
  auto& ui = h.ui();

  struct Expect {
    const app::SourcePage& page;
    Text path;
    int rows;
  };
  for (const auto& e : {Expect{testing::hostsPage(), hosts, 8}, Expect{testing::goAgentPage(), proxy, 4},
                        Expect{testing::customPage(), custom, 10}}) {
    SCOPED_TRACE(e.page.key);
    EXPECT_EQ(ui.caption(e.page.pathLabel), e.path);
    EXPECT_EQ(ui.rowCount(e.page.list), e.rows);
    EXPECT_EQ(ui.caption(e.page.countLabel), "共" + std::to_string(e.rows) + "个IP");
    EXPECT_TRUE(testing::pageButtonsEnabled(ui, e.page));
    EXPECT_EQ(h.config(e.page.configKey), e.path);
    // A non-zero value shows that a loader thread was recorded for this list, and the zero flag
    // below that its load has ended.
    EXPECT_NE(h.program.state.loaderThreads[app::listIndex(e.page.listId)].load(), 0u);
    EXPECT_EQ(h.program.state.list(e.page.listId).loading.load(), 0);
  }
  EXPECT_EQ(testing::listRows(ui, testing::goAgentPage().list, 1)[0][0], "203.208.46.131");
  // The config names no file for this page, so its path stays blank.
  EXPECT_EQ(ui.caption(testing::ssPage().pathLabel), "");
  EXPECT_TRUE(ui.boxes().empty());
  // Only an opening switches the page.
  EXPECT_EQ(ui.currentPage(app::kTabs), 0);
}

TEST(StartUpReopen, AMissingFileLeavesThePageEmptyWithReloadDisabled) {
  ProgramHarness h;
  const Text proxy = h.file("proxy.ini");
  h.writeFile(proxy, "[iplist]\r\ngoogle_cn=1.1.1.1\r\n");
  // The hosts path is never written, so there is nothing to load for it; the proxy file shows that
  // another page still loads.
  h.writeConfig({{"Host文件名", h.file("deleted/hosts")}, {"Goagent文件名", proxy}});
  h.start();
  h.joinWorkers();
  auto& ui = h.ui();
  const auto& hosts = testing::hostsPage();
  EXPECT_EQ(ui.caption(hosts.pathLabel), "");
  EXPECT_FALSE(ui.isEnabled(hosts.reloadButton));
  EXPECT_EQ(ui.rowCount(hosts.list), 0);
  EXPECT_EQ(h.program.state.loaderThreads[1].load(), 0u);
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_EQ(ui.rowCount(testing::goAgentPage().list), 1);
}

TEST(StartUpReopen, AFailedStartUpReadIsReportedFromTheLoaderThread) {
  ProgramHarness h;
  const Text hosts = h.file("hosts");
  // The file exists but holds nothing, which counts as a failed read and shows a box, unlike the
  // missing file above.
  h.writeFile(hosts, "");
  h.writeConfig({{"Host文件名", hosts}});
  h.start();
  h.joinWorkers();
  auto& ui = h.ui();
  // Ends the test here when there is no box, since the next lines index the first one.
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, "读入文件失败！");
  EXPECT_FALSE(ui.boxes()[0].fromWindowThread);
  EXPECT_EQ(ui.caption(testing::hostsPage().countLabel), "共0个IP");
  EXPECT_TRUE(testing::pageButtonsEnabled(ui, testing::hostsPage()));
}

TEST(StartUpReopen, AfterTheStartUpLoadTheUserCanOpenAFileOfTheSameKind) {
  ProgramHarness h;
  const Text first = h.file("a.txt");
  const Text second = h.file("b.txt");
  h.writeFile(first, "1.1.1.1");
  h.writeFile(second, "2.2.2.2 3.3.3.3");
  h.writeConfig({{"自定义文件名", first}});
  h.start();
  h.joinWorkers();
  auto& ui = h.ui();
  ASSERT_TRUE(ui.dropFiles({second}));
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_EQ(testing::listRows(ui, testing::customPage().list, 1), (testing::Rows{{"2.2.2.2"}, {"3.3.3.3"}}));
  EXPECT_EQ(h.config("自定义文件名"), second);
}

}  // namespace
}  // namespace korvane
