/*
 * Checks how the network settings of config.ini turn into hosts, URLs and limits. The read
 * functions get the harness's ini and files directly, so those tests never start the program. Only
 * the last test runs it, to see what the exit leaves in the file.
 */
#include "app/endpoints.h"

#include <gtest/gtest.h>

#include "tests/support/program_harness.h"

namespace korvane::app {
namespace {

using testing::ProgramHarness;

TEST(Endpoints, DefaultsAndSettingsOfConfigIni) {
  ProgramHarness defaults;
  const auto e = readEndpoints(defaults.ini, defaults.files);
  EXPECT_EQ(e.listLocationHost, "");
  EXPECT_EQ(e.publicLocationHost, "freeapi.ipip.net");
  EXPECT_EQ(e.updateHost, "");
  EXPECT_EQ(e.helpHost, "");
  EXPECT_EQ(e.networkTestPage, "http://www.msftconnecttest.com/connecttest.txt");

  // A key that is present but blank is kept as "": the public location host does not fall back to
  // its default here.
  ProgramHarness set;
  set.writeConfig({{"地址库主机", "127.0.0.1:8080"}, {"公共地址库主机", ""}, {"更新主机", "u.test"},
                   {"帮助主机", "h.test"}, {"网络测试页面", "http://n.test/"}});
  const auto s = readEndpoints(set.ini, set.files);
  EXPECT_EQ(s.listLocationHost, "127.0.0.1:8080");
  EXPECT_EQ(s.publicLocationHost, "");
  EXPECT_EQ(s.updateHost, "u.test");
  EXPECT_EQ(s.helpHost, "h.test");
  EXPECT_EQ(s.networkTestPage, "http://n.test/");
}

TEST(Endpoints, TimeOutsAreWholeSecondsOfAtLeastOne) {
  struct Case {
    const char* connect;
    const char* total;
    int connectMs;
    int totalMs;
  };
  // Zero, negative, non-numeric and blank values give the defaults of 10 s and 30 s. A full-width
  // digit counts, so "２" gives 2,000 ms, and 99999999 s is cut to 86,400 s, one day.
  const Case cases[] = {
      {nullptr, nullptr, 10'000, 30'000}, {"3", "7", 3'000, 7'000}, {"0", "-5", 10'000, 30'000},
      {"abc", "", 10'000, 30'000},        {"２", "99999999", 2'000, 86'400'000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.connect ? c.connect : "unset");
    ProgramHarness h;
    // A null `connect` leaves config.ini unwritten, which tests the defaults.
    if (c.connect) h.writeConfig({{"HTTP连接超时", c.connect}, {"HTTP总超时", c.total}});
    const auto limits = readHttpLimits(h.ini, h.files);
    EXPECT_EQ(limits.connectTimeoutMs, c.connectMs);
    EXPECT_EQ(limits.totalTimeoutMs, c.totalMs);
    EXPECT_EQ(limits.maxBodyBytes, 4u * 1024 * 1024);
  }
}

TEST(Endpoints, UrlsOnlyForAHost) {
  EXPECT_EQ(httpUrl("a.test:81", "/ip/ip.php?ip=1.2.3.4"), "http://a.test:81/ip/ip.php?ip=1.2.3.4");
  // An empty host gives no URL at all, rather than one without a host.
  EXPECT_EQ(httpUrl("", "/1.2.3.4"), "");
}

TEST(Endpoints, ExitLeavesTheUsersHostsAsTheyAre) {
  ProgramHarness h;
  h.writeConfig({{"地址库主机", "loc.test"}, {"HTTP总超时", "12"}});
  h.start();
  // The choice is scripted first, because the tray event 3 (MenuRequest) opens the menu that uses
  // it.
  h.ui().scriptMenuChoice(Text("退出"));
  ASSERT_TRUE(h.ui().trayEvent(3));
  ASSERT_TRUE(h.ui().waitEnded());
  EXPECT_EQ(h.config("地址库主机"), "loc.test");
  EXPECT_EQ(h.config("HTTP总超时"), "12");
  // The exit must not write a default for a key the user never set.
  EXPECT_EQ(h.config("公共地址库主机"), "<missing>");
}

}  // namespace
}  // namespace korvane::app
