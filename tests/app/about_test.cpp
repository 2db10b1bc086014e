/*
 * Starts the whole program in a harness, presses the about button or the hint label, and checks
 * what then reaches the user: a message box, or a URL handed to the desktop.
 */
#include <gtest/gtest.h>

#include "app/unit_names.h"
#include "tests/support/program_harness.h"

namespace korvane {
namespace {

using testing::ProgramHarness;

TEST(AboutBox, ShowsTheVersionAndThreeLinesOnWhatTheProgramDoes) {
  ProgramHarness h;
  h.start();
  ASSERT_TRUE(h.ui().click(app::kAboutButton));
  const auto boxes = h.ui().boxes();
  // Any other count ends the test here, since boxes[0] is read below.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "当前版本：v2.3.10"
            "\r\nKorvane 为代理服务器的地址测速：三列同时 Ping，找出响应最快的服务器。"
            "\r\n打开或拖入客户端配置、hosts 文件或任意文本，即可列出其中的地址及所在地。"
            "\r\n在“其他”页可连续 Ping 一个地址，在“路由追踪”页可逐跳查看去往它的路由。");
  EXPECT_EQ(boxes[0].title, "信息：");
  EXPECT_EQ(boxes[0].buttons, platform::Buttons::Ok);
  EXPECT_TRUE(boxes[0].fromWindowThread);
}

TEST(HelpLink, HandsTheHelpHostsPageToTheDesktopsOpener) {
  struct Case {
    const char* name;
    Text host;
    Text url;
  };
  const Case cases[] = {
      {"a host", "help.example.org", "https://help.example.org/korvane/"},
      {"a host with a port", "127.0.0.1:8443", "https://127.0.0.1:8443/korvane/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness h;
    // Written before start, so that the setting is in place when the program runs.
    h.writeConfig({{"帮助主机", c.host}});
    h.start();
    ASSERT_TRUE(h.ui().leftButtonDown(app::kHintLabel));
    // The second press must open the page again, so the same URL is expected twice.
    ASSERT_TRUE(h.ui().leftButtonDown(app::kHintLabel));
    EXPECT_EQ(h.ui().openedUrls(), (std::vector<Text>{c.url, c.url}));
    EXPECT_TRUE(h.ui().boxes().empty());
  }
}

TEST(HelpLink, WithoutAHelpHostItSaysWhyNothingOpens) {
  ProgramHarness h;
  h.start();
  ASSERT_TRUE(h.ui().leftButtonDown(app::kHintLabel));
  // With no host there is no URL to open, so the press leads to a box that names the setting to
  // fill in.
  EXPECT_TRUE(h.ui().openedUrls().empty());
  const auto boxes = h.ui().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "帮助页面尚未设置：请在 config.ini 中填写“帮助主机”。");
  EXPECT_EQ(boxes[0].title, "信息：");
}

}  // namespace
}  // namespace korvane
