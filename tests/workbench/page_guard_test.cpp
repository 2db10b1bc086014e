/*
 * Checks that a page refuses to open a file while pings or another load are still at work on its
 * list. Each test runs its own ProgramHarness, brings a page's shared state into a busy condition,
 * drops a file on the window or calls runPageLoader, and compares boxes, labels, rows and stored
 * keys. Ping activity is imitated by writing the state fields inside ui.sync, while loads are kept
 * going for real by a message box scripted to stay open. Such a box has to be released before the
 * thread behind it is joined, or the join would not return.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/unit_names.h"
#include "tests/workbench/source_test_support.h"
#include "workbench/page_guard.h"

namespace korvane {
namespace {

using testing::ProgramHarness;

// makeBusy is applied only after a first file has loaded, so a refusal has contents to preserve.
// message is the one box the second open may raise.
struct BusyCase {
  const char* name;
  app::ListId listId;
  std::function<void(app::State&)> makeBusy;
  Text message;
};

// Expected while running or rowReping is set. Worker fields that are nonzero with both of those at
// 0 give kStopping instead.
const Text kPinging = "该列表正在Ping，请先停止Ping！";
const Text kStopping = "该列表正在停止Ping，请稍后再试！";

// A refused open leaves the page as it was: label, rows, count, page shown, stored key.
TEST(PageGuard, AnOpenIsRefusedWhileThePagesWorkersRun) {
  using enum app::ListId;
  // The stopped run on Hosts fills column slot 1 alone, so a guard that looked only at slot 0
  // would let that open through. The location worker has a field of its own outside the list,
  // hence its separate cases.
  const std::vector<BusyCase> cases = {
      {"column worker 1", Hosts,
       [](app::State& s) { s.list(Hosts).running = 1; s.list(Hosts).columnThreads[0] = 0x501; }, kPinging},
      {"column worker 3 alone", GoAgent,
       [](app::State& s) { s.list(GoAgent).running = 1; s.list(GoAgent).columnThreads[2] = 0x502; }, kPinging},
      {"location worker", Custom,
       [](app::State& s) { s.list(Custom).running = 1; s.customLocationThread = 0x503; }, kPinging},
      {"row re-ping", Custom, [](app::State& s) { s.list(Custom).rowReping = 1; }, kPinging},
      // Stopped by the user, its workers still finishing their last echo.
      {"stopped run's worker", Hosts, [](app::State& s) { s.list(Hosts).columnThreads[1] = 0x504; }, kStopping},
      {"stopped run's location worker", Custom, [](app::State& s) { s.customLocationThread = 0x505; },
       kStopping},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    h.start();
    auto& ui = h.ui();
    const auto& page = *app::sourcePageById(c.listId);
    // Prefixes keep the name's end intact, so before-hosts and after-hosts both route to Hosts and
    // the second drop meets the page made busy.
    const Text name = c.listId == app::ListId::Hosts ? "hosts" : c.listId == app::ListId::GoAgent ? "proxy.ini" : "a.txt";
    const Text before = h.file("before-" + name);
    const Text after = h.file("after-" + name);
    const Bytes content = c.listId == app::ListId::Hosts   ? "1.1.1.1 a\r\n"
                          : c.listId == app::ListId::GoAgent ? "[iplist]\r\ngoogle_cn=1.1.1.1\r\n"
                                          : "1.1.1.1";
    h.writeFile(before, content);
    // For Hosts and Custom a load that slipped through would give 2 rows instead of 1. The GoAgent
    // files are identical, so there the path label and the marked cell have to reveal it.
    h.writeFile(after, content + (c.listId == app::ListId::GoAgent ? "" : "\r\n2.2.2.2 b\r\n"));
    ASSERT_TRUE(ui.dropFiles({before}));
    // Opening switches to the file's page, so leaving for tab 5 first makes an unwanted switch
    // visible.
    ASSERT_TRUE(ui.pickTab(app::kTabs, 5));
    ui.sync([&] {
      c.makeBusy(h.program.state);
      // Marks the loaded row: a reload would build a fresh row without this text.
      ui.setCell(page.list, 0, page.pingColumns[0], "12ms");
    });

    ASSERT_TRUE(ui.dropFiles({after}));
    EXPECT_EQ(testing::boxTexts(ui), std::vector<Text>{c.message});
    EXPECT_EQ(ui.boxes()[0].title, "信息：");
    EXPECT_EQ(ui.caption(page.pathLabel), before);
    EXPECT_EQ(ui.rowCount(page.list), 1);
    EXPECT_EQ(ui.cell(page.list, 0, page.pingColumns[0]), "12ms");
    EXPECT_EQ(ui.currentPage(app::kTabs), 5);
    EXPECT_EQ(h.config(page.configKey), before);
    // A refusal that left loading set would block later opens of this list too.
    EXPECT_EQ(h.program.state.list(c.listId).loading.load(), 0);
  }
}

TEST(PageGuard, OtherPagesStillOpenWhileOnePageIsBusy) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  // Only GoAgent's state is busy, and a hosts file must still open without a box, so the guard has
  // to look at the list being opened and not at the program as a whole.
  ui.sync([&] { h.program.state.list(app::ListId::GoAgent).columnThreads[0] = 0x501; });
  const Text path = h.file("hosts");
  h.writeFile(path, "1.1.1.1 a\r\n");
  ASSERT_TRUE(ui.dropFiles({path}));
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_EQ(ui.caption(testing::hostsPage().pathLabel), path);
  EXPECT_EQ(ui.rowCount(testing::hostsPage().list), 1);
}

TEST(PageGuard, AnOpenIsRefusedWhileAStartUpLoadOfThePageRuns) {
  ProgramHarness h;
  // An empty file makes the loader report a failed read, which supplies the box that holds the
  // load open. The config has to be written before start, which is when the remembered path is
  // read.
  const Text remembered = h.file("empty.txt");
  h.writeFile(remembered, "");
  h.writeConfig({{"自定义文件名", remembered}});
  // The start-up loader's failure box stays open, so its load is still under way.
  h.ui().scriptBoxAnswers({{platform::Answer::Ok, true}});
  h.start();
  auto& ui = h.ui();
  ASSERT_TRUE(ui.waitForBoxes(1));
  // The loader waits on a worker thread, so the window thread stays free to take the drop below.
  EXPECT_FALSE(ui.boxes()[0].fromWindowThread);

  const Text dropped = h.file("list.txt");
  h.writeFile(dropped, "1.1.1.1");
  ASSERT_TRUE(ui.dropFiles({dropped}));
  ASSERT_EQ(ui.boxes().size(), 2u);
  EXPECT_EQ(ui.boxes()[1].text, "该列表正在载入，请稍后再试！");
  EXPECT_TRUE(ui.boxes()[1].fromWindowThread);
  EXPECT_EQ(ui.caption(testing::customPage().pathLabel), remembered);

  // The box must be answered before joinWorkers, because the loader cannot end inside it.
  // Afterwards the same file opens and the box count stays at 2, which shows that the refusal did
  // not outlast the load.
  ui.release(platform::Answer::Ok);
  h.joinWorkers();
  ASSERT_TRUE(ui.dropFiles({dropped}));
  EXPECT_EQ(ui.boxes().size(), 2u);
  EXPECT_EQ(ui.caption(testing::customPage().pathLabel), dropped);
  EXPECT_EQ(ui.rowCount(testing::customPage().list), 1);
}

TEST(PageGuard, ADropDuringALoadsMessageBoxIsRefused) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  // The folder gone is not created, so the read fails, yet the name still routes to Hosts like the
  // second file.
  const Text missing = h.file("gone/hosts");
  const Text other = h.file("hosts");
  h.writeFile(other, "1.1.1.1 a\r\n");
  ui.scriptBoxAnswers({{platform::Answer::Ok, true}});
  // This drop does not return until its box is answered, so it needs a thread of its own while the
  // test goes on to drop the second file.
  std::thread user([&] { ui.dropFiles({missing}); });
  ASSERT_TRUE(ui.waitForBoxes(1));
  // The window goes on inside the box; a second drop of the same kind must not load
  // into the list under the first.
  ASSERT_TRUE(ui.dropFiles({other}));
  ui.release(platform::Answer::Ok);
  user.join();
  EXPECT_EQ(testing::boxTexts(ui),
            (std::vector<Text>{"读入文件失败！", "该列表正在载入，请稍后再试！"}));
  // The first drop keeps the page although its read failed; the refused one must not replace its
  // path.
  EXPECT_EQ(ui.caption(testing::hostsPage().pathLabel), missing);
  EXPECT_EQ(h.program.state.list(app::ListId::Hosts).loading.load(), 0);
}

TEST(PageGuard, RunPageLoaderTellsWhetherTheLoadRan) {
  ProgramHarness h;
  h.start();
  auto& ui = h.ui();
  const auto& page = testing::customPage();
  const Text path = h.file("list.txt");
  // Two addresses on one line become two rows on the custom page.
  h.writeFile(path, "1.1.1.1 2.2.2.2");
  bool ran = false;
  ui.sync([&] { ran = workbench::runPageLoader(h.program, page, path); });
  EXPECT_TRUE(ran);
  EXPECT_EQ(ui.rowCount(page.list), 2);

  ui.sync([&] {
    h.program.state.list(app::ListId::Custom).running = 1;
    h.program.state.list(app::ListId::Custom).columnThreads[1] = 0x600;
    // other.txt is never written, so a loader that ran anyway would add a failed-read box to the
    // single refusal expected below.
    ran = workbench::runPageLoader(h.program, page, h.file("other.txt"));
  });
  EXPECT_FALSE(ran);
  EXPECT_EQ(ui.caption(page.pathLabel), path);
  EXPECT_EQ(testing::boxTexts(ui), std::vector<Text>{"该列表正在Ping，请先停止Ping！"});
}

}  // namespace
}  // namespace korvane
