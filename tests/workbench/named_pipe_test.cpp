#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/unit_names.h"
#include "tests/workbench/source_test_support.h"

namespace korvane {
namespace {

using testing::ProgramHarness;

// A named pipe has no writer: opening it the usual way would block the window's thread for
// good. Each is refused as an unreadable file.
void makePipe(ProgramHarness& h, const Text& path) {
  ASSERT_EQ(::mkfifo(h.codePage.toUtf8(path).c_str(), 0600), 0);
}

TEST(NamedPipe, DroppedOnTheWindowIsAnUnreadableFile) {
  for (const Text name : {"hosts", "proxy.ini", "gui-config.json", "list.txt"}) {
    SCOPED_TRACE(name);
    ProgramHarness h;
    h.start();
    const Text path = h.file(name);
    makePipe(h, path);
    ASSERT_TRUE(h.ui().dropFiles({path}));
    const auto boxes = testing::boxTexts(h.ui());
    if (name == "proxy.ini") {
      // GoAgent values come from the ini layer, which reads a pipe as no file at all.
      EXPECT_TRUE(boxes.empty());
      EXPECT_EQ(h.ui().rowCount(testing::goAgentPage().list), 0);
    } else {
      EXPECT_EQ(boxes, std::vector<Text>{"读入文件失败！"});
    }
  }
}

TEST(NamedPipe, RememberedAsASourceOrInThePlaceOfTheSettingsStartsAsUsual) {
  ProgramHarness h;
  const Text hosts = h.file("hosts");
  makePipe(h, hosts);
  h.writeConfig({{"Host文件名", hosts}, {"窗口宽度", "640"}});
  h.start();
  h.joinWorkers();
  // Only a regular file counts as there: the page stays empty as for a missing file.
  EXPECT_TRUE(h.ui().boxes().empty());
  EXPECT_EQ(h.ui().caption(testing::hostsPage().pathLabel), "");
  EXPECT_FALSE(h.ui().isEnabled(testing::hostsPage().reloadButton));
  EXPECT_EQ(h.ui().geometry(app::kMainWindow).width, 640);

  ProgramHarness pipedSettings;
  makePipe(pipedSettings, pipedSettings.file("config.ini"));
  pipedSettings.start();
  EXPECT_EQ(pipedSettings.ui().geometry(app::kMainWindow).width, 522);
  pipedSettings.ui().scriptMenuChoice(Text("退出"));
  ASSERT_TRUE(pipedSettings.ui().trayEvent(3));
  ASSERT_TRUE(pipedSettings.ui().waitEnded());
  struct stat st {};
  ASSERT_EQ(::stat(pipedSettings.codePage.toUtf8(pipedSettings.file("config.ini")).c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
}  // namespace korvane
