/*
 * Checks the two steps by which RouteAndPageNetworkTest decides that the machine is online: a
 * usable default route in the route tables, then an answer from a test page. The tables are files
 * written by the fixture in the kernel's text layout, and the page comes from a loopback server,
 * so neither the real routes nor the outside network matter. A visit counter shows whether the
 * page was asked at all.
 */
#include "platform/linux/network_test.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/linux/curl_http.h"
#include "tests/platform/loopback_server.h"
#include "tests/support/temp_folder.h"

namespace korvane::platform::linux_host {
namespace {

using korvane::testing::LoopbackServer;
using korvane::testing::RawPort;
using korvane::testing::TempFolder;

constexpr HttpLimits kShort{500, 1000, 4 * 1024 * 1024};

const std::string kIpv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// Destination and mask are both zero, which makes this a default route. The subnet line below has
// a destination and a mask of its own and so must not count as one.
const std::string kIpv4Default = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
const std::string kIpv4Subnet = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
const std::string kZero = "00000000000000000000000000000000";
const std::string kIpv6Default =
    kZero + " 00 " + kZero + " 00 fd000000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n";
// The kernel's own unreachable default on the loopback device.
const std::string kIpv6LoopbackReject =
    kZero + " 00 " + kZero + " 00 " + kZero + " ffffffff 00000001 00000000 00200200       lo\n";
const std::string kIpv6Subnet = "fd000000000000000000000000000000 40 " + kZero + " 00 " + kZero +
                                " 00000100 00000001 00000000 00000001     eth0\n";

// Shares the loopback server, its visit counter and a folder for the route tables. The server
// listens only once servePage is called, so a test that needs no page can leave it out.
class NetworkTestTest : public ::testing::Test {
 protected:
  // The client honours proxies named in the environment, and none may carry these
  // loopback requests elsewhere. Runs before any of the suite's threads exists.
  static void SetUpTestSuite() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                             "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
      ::unsetenv(name);
  }

  // Route tables of the test's own; "" leaves that table missing.
  RouteTables tables(const std::string& ipv4, const std::string& ipv6) {
    // The missing paths have names that write() is never given here. A test may call this
    // repeatedly in one folder, and an empty text must not pick up the table left by an earlier
    // call.
    RouteTables t{folder_.path() + "/missing-route", folder_.path() + "/missing-ipv6_route"};
    if (!ipv4.empty()) t.ipv4 = write("route", ipv4);
    if (!ipv6.empty()) t.ipv6 = write("ipv6_route", ipv6);
    return t;
  }

  // A test page that answers "ok" and counts its visitors.
  void servePage() {
    server_.routes().Get("/connecttest.txt", [this](const httplib::Request&, httplib::Response& res) {
      // The handler runs on a thread of the server while the test reads the count from its own,
      // hence the atomic.
      ++visits_;
      res.set_content("ok", "text/plain");
    });
    server_.start();
  }

  std::string page() const { return server_.url("/connecttest.txt"); }

  LoopbackServer server_;
  std::atomic<int> visits_{0};

 private:
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = folder_.path() + "/" + name;
    std::ofstream(path) << text;
    return path;
  }

  TempFolder folder_;
};

TEST_F(NetworkTestTest, OnlyAUsableDefaultRouteLetsThePageBeAsked) {
  struct Case {
    const char* name;
    std::string ipv4;
    std::string ipv6;
    bool online;
  };
  // Several rows differ from a working default in one point. The one that is down has flags 0002
  // in place of 0003, and the one with a mask has 000000FF in place of zeros. The torn line stops
  // after the gateway, so the fields that would decide are absent and it must count for nothing.
  const Case cases[] = {
      {"an IPv4 default route", kIpv4Header + kIpv4Subnet + kIpv4Default, "", true},
      {"an IPv6 default route only", kIpv4Header + kIpv4Subnet, kIpv6Subnet + kIpv6Default, true},
      {"subnets only", kIpv4Header + kIpv4Subnet, kIpv6Subnet + kIpv6LoopbackReject, false},
      {"a default that is down", kIpv4Header + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", "",
       false},
      {"an unreachable default", kIpv4Header + "*\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n", "",
       false},
      {"a default on the loopback device", kIpv4Header + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n",
       "", false},
      {"a zero destination with a mask is no default",
       kIpv4Header + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t000000FF\t0\t0\t0\n", "", false},
      {"only the header", kIpv4Header, "", false},
      {"no tables at all", "", "", false},
      {"a torn line", kIpv4Header + "eth0\t00000000\t010200C0\n", "", false},
  };
  servePage();
  CurlHttpClient http(kShort);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    visits_ = 0;
    RouteAndPageNetworkTest test(http, page(), tables(c.ipv4, c.ipv6));
    EXPECT_EQ(test.online(), c.online);
    // Exactly one request is made when a route exists and none without one, so a missing route is
    // settled without touching the network.
    EXPECT_EQ(visits_, c.online ? 1 : 0);
  }
}

TEST_F(NetworkTestTest, WithARouteThePageMustAnswerWithinTheLimits) {
  servePage();
  CurlHttpClient http(kShort);
  const auto routed = tables(kIpv4Header + kIpv4Default, "");
  // Both ports stay bound for the whole test. The refusing one fails the connection at once; the
  // silent one completes it and sends nothing, so that call ends only through the client's time
  // limit.
  RawPort refusing(RawPort::Mode::refusing);
  RawPort silent(RawPort::Mode::silent);
  EXPECT_TRUE(RouteAndPageNetworkTest(http, page(), routed).online());
  EXPECT_FALSE(RouteAndPageNetworkTest(http, server_.url("/elsewhere"), routed).online())
      << "a 404 without a body is no page";
  EXPECT_FALSE(RouteAndPageNetworkTest(http, refusing.url("/connecttest.txt"), routed).online());
  EXPECT_FALSE(RouteAndPageNetworkTest(http, silent.url("/connecttest.txt"), routed).online());
}

// No page is served here. With an empty address a default route alone means online, and a table
// with just a subnet still means offline.
TEST_F(NetworkTestTest, AnEmptyTestPageLeavesTheRouteToDecide) {
  CurlHttpClient http(kShort);
  EXPECT_TRUE(RouteAndPageNetworkTest(http, "", tables(kIpv4Header + kIpv4Default, "")).online());
  EXPECT_FALSE(RouteAndPageNetworkTest(http, "", tables(kIpv4Header + kIpv4Subnet, "")).online());
}

}  // namespace
}  // namespace korvane::platform::linux_host
