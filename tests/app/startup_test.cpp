/*
 * Runs the program from start to exit in a harness and checks what it restores from config.ini and
 * what it writes back. Settings and files are put in place before start, because the program reads
 * them while starting. An exit through the tray scripts the menu choice first and then raises the
 * event that opens the menu. The saved file is read only after waitEnded has confirmed the end.
 */
#include <gtest/gtest.h>

#include <functional>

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
  // The window is centred on a screen 1920 pixels wide: (1920 - 522) / 2 = 699.
  EXPECT_EQ(outer.left, (1920 - 522) / 2);
  EXPECT_TRUE(ui.isVisible(app::kMainWindow));
  EXPECT_EQ(ui.currentPage(app::kTabs), 0);
  for (const auto& page : app::sourcePages()) {
    SCOPED_TRACE(page.key);
    EXPECT_TRUE(ui.isEnabled(page.openButton));
    // These four act on an opened file, so they stay disabled while the page has none.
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

namespace korvane {
namespace {

using testing::ProgramHarness;

TEST(StartUp, RestoresTheRememberedSize) {
  struct Case {
    const char* name;
    std::map<Text, Text> config;
    int width;
    int height;
  };
  // Each dimension is read and raised to its minimum separately: a height of 100 becomes 392 while
  // the width of 700 is kept. A missing or unreadable number also ends at the minimum, and " ４００"
  // reads as 400.
  const Case cases[] = {
      {"no config.ini", {}, 522, 392},
      {"800 x 600", {{"窗口高度", "600"}, {"窗口宽度", "800"}}, 800, 600},
      {"a width that is no number becomes the minimum", {{"窗口宽度", "abc"}}, 522, 392},
      {"a height below the minimum", {{"窗口高度", "100"}, {"窗口宽度", "700"}}, 700, 392},
      {"leading blanks and full-width digits", {{"窗口高度", " ４００"}}, 522, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    h.writeConfig(c.config);
    h.start();
    const auto outer = h.ui().geometry(app::kMainWindow);
    EXPECT_EQ(outer.width, c.width);
    EXPECT_EQ(outer.height, c.height);
    // The layout ran for the restored size.
    EXPECT_EQ(h.ui().geometry(app::kTabs).width, c.width - 22);
  }
}

TEST(StartUp, AForgottenFileLeavesItsPageEmptyAndIsSavedEmptyAtExit) {
  ProgramHarness h;
  // The path lies in a folder that this test never creates, so the remembered file does not exist.
  h.writeConfig({{"Host文件名", h.file("gone/hosts")}, {"Goagent文件名", ""}});
  h.start();
  const auto& hosts = app::sourcePages()[1];
  EXPECT_EQ(h.ui().caption(hosts.pathLabel), "");
  EXPECT_FALSE(h.ui().isEnabled(hosts.reloadButton));
  h.ui().scriptMenuChoice(Text("退出"));
  h.ui().trayEvent(3);
  ASSERT_TRUE(h.ui().waitEnded());
  // The key itself remains, but the stale path is gone, so the next start does not look for it
  // again.
  EXPECT_EQ(h.config("Host文件名"), "");
}

TEST(StartUp, ARememberedFileIsShownAndLoadedOnAThreadOfItsOwn) {
  ProgramHarness h;
  const Text path = h.file("proxy.ini");
  h.writeFile(path, "[iplist]\r\ngoogle_cn=1.1.1.1\r\n");
  h.writeConfig({{"Goagent文件名", path}});
  int loaderThreadRuns = 0;
  std::thread::id loaderThread;
  h.program.replaceHandler("loadGoAgentList", [&](const platform::EventArgs&) {
    ++loaderThreadRuns;
    loaderThread = std::this_thread::get_id();
    return true;
  });
  h.start();
  const auto& goagent = app::sourcePages()[2];
  EXPECT_EQ(h.ui().caption(goagent.pathLabel), path);
  // The counter and the thread id are plain variables written by the worker. They may be read only
  // after this join.
  h.joinWorkers();
  EXPECT_EQ(loaderThreadRuns, 1);
  EXPECT_NE(loaderThread, std::this_thread::get_id());
  // A handle of 0 would mean that no thread could be created.
  EXPECT_NE(h.program.state.loaderThreads[2].load(), 0u);
  // The replaced handler does not touch this counter, so whatever surrounds it must have brought
  // it back to 0.
  EXPECT_EQ(h.program.state.list(app::ListId::GoAgent).loading.load(), 0);
}

// Every way the program ends goes through the one exit: the tray menu's 退出, a signal or
// the end of the desktop session, and a close where the desktop has no tray to hide in.
struct EndRoute {
  const char* name;
  // Triggers the end only. An ASSERT that fails inside it leaves just the lambda, and the test
  // goes on to the checks that follow the call.
  std::function<void(platform::headless::HeadlessWindow&)> end;
};

TEST(Exit, SavesTheSettingsInOrderAndEndsWithCodeZero) {
  const EndRoute routes[] = {
      {"退出 in the tray menu",
       [](auto& ui) {
         ui.scriptMenuChoice(Text("退出"));
         ASSERT_TRUE(ui.trayEvent(3));
       }},
      {"a signal or the session's end", [](auto& ui) { ui.requestEnd(); }},
      {"closing on a desktop without a tray",
       [](auto& ui) {
         ui.setTrayAvailable(false);
         // Both outcomes count: the close is accepted, or the program has already ended when the
         // call returns.
         EXPECT_TRUE(ui.requestClose() || ui.ended());
       }},
  };
  for (const auto& route : routes) {
    SCOPED_TRACE(route.name);
    ProgramHarness h;
    // Two leftover files with similar names: the exit must delete this one and keep ping.txt.
    h.writeFile(h.file("批量ping.txt"), "1.1.1.1");
    h.writeFile(h.file("ping.txt"), "2.2.2.2");
    h.start();
    auto& ui = h.ui();
    const auto& pages = app::sourcePages();
    // The exit saves what the path labels show, so setting them is enough and no file has to be
    // opened. Page 2 is left out on purpose and must be saved as an empty value.
    ui.sync([&] {
      ui.setCaption(pages[0].pathLabel, "/d/gui-config.json");
      ui.setCaption(pages[1].pathLabel, "/etc/hosts");
      ui.setCaption(pages[3].pathLabel, "/d/list.txt");
    });
    ui.resize(640, 480);
    route.end(ui);
    ASSERT_TRUE(ui.waitEnded());
    EXPECT_EQ(ui.exitCode(), 0);
    EXPECT_FALSE(ui.trayInstalled());
    // Compares the whole file, which also fixes the section, the order of the keys (height before
    // width) and the CRLF line ends.
    EXPECT_EQ(h.readFile(h.file("config.ini")),
              Bytes("[设置]\r\nSS文件名=/d/gui-config.json\r\nHost文件名=/etc/hosts\r\nGoagent文件名=\r\n"
                    "自定义文件名=\r\n窗口高度=480\r\n窗口宽度=640\r\n"));
    EXPECT_FALSE(h.files.exists(h.file("批量ping.txt")));
    EXPECT_TRUE(h.files.exists(h.file("ping.txt")));
    EXPECT_TRUE(h.program.state.appVersion.empty());
  }
}

TEST(Exit, WhileHiddenSavesTheSizeTheWindowHad) {
  ProgramHarness h;
  h.writeConfig({{"窗口宽度", "700"}, {"窗口高度", "500"}, {"其他", "kept"}});
  h.start();
  // False means the close was refused: with a tray available the window only hides and the program
  // keeps running.
  EXPECT_FALSE(h.ui().requestClose());
  EXPECT_FALSE(h.ui().isVisible(app::kMainWindow));
  h.ui().scriptMenuChoice(Text("退出"));
  h.ui().trayEvent(3);
  ASSERT_TRUE(h.ui().waitEnded());
  // Hiding must not affect the saved size, which is still 700 x 500.
  EXPECT_EQ(h.config("窗口宽度"), "700");
  EXPECT_EQ(h.config("窗口高度"), "500");
  // A key the exit does not write itself has to survive the saving.
  EXPECT_EQ(h.config("其他"), "kept");
}

}  // namespace
}  // namespace korvane
