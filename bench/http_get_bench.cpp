#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/linux/curl_http.h"
#include "tests/platform/loopback_server.h"
#include "tests/support/program_harness.h"
#include "tests/workbench/list_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace korvane;
constexpr int kCalls = 1000;

double microsecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The bare request loop: each call opens its own connection, so the figure is a whole
// request: handle, connect, exchange and close.
double bareLoop(platform::HttpClient& client, const std::string& url, const std::string& reply) {
  for (int i = 0; i < 10; ++i) client.get(url);
  int wrong = 0;
  const auto start = Clock::now();
  for (int i = 0; i < kCalls; ++i)
    if (client.get(url) != reply) ++wrong;
  const double us = microsecondsSince(start) / kCalls;
  std::printf("http get 127.0.0.1, %d sequential calls: %.1f us per call, %d wrong replies\n",
              kCalls, us, wrong);
  return us;
}

// The custom list's location pass over the same service, from the Ping press to the page
// given back; the echoes answer at once, so the lookups are the whole cost.
double locationPass(platform::HttpClient& client, int port) {
  testing::ProgramHarness h(client);
  h.writeConfig({{"地址库主机", "127.0.0.1:" + std::to_string(port)}});
  h.start();
  const auto& page = app::sourcePage(app::ListId::Custom);
  std::vector<Text> addresses;
  for (int i = 0; i < kCalls; ++i) addresses.push_back("10.8." + std::to_string(i / 256) + "." + std::to_string(i % 256));
  testing::fillPage(h, page, addresses);
  const auto start = Clock::now();
  testing::pressPing(h, page);
  testing::waitRestored(h, page);
  const double us = microsecondsSince(start) / kCalls;
  const bool filled = h.ui().cell(page.list, kCalls - 1, 1) == "country province region operator  ";
  std::printf("location pass over %d custom rows: %.1f us per row%s\n", kCalls, us,
              filled ? "" : " (last row NOT filled)");
  return us;
}

}  // namespace

int main() {
  testing::LoopbackServer server;
  const std::string reply = R"(["country","province","region","operator","",""])";
  server.routes().Get("/ip/ip.php", [&reply](const httplib::Request&, httplib::Response& res) {
    res.set_content(reply, "application/json");
  });
  server.start();
  platform::linux_host::CurlHttpClient client;
  const double bare = bareLoop(client, server.url("/ip/ip.php?ip=127.0.0.1"), reply);
  const double pass = locationPass(client, server.port());
  std::printf("location pass / bare loop: %.2f\n", pass / bare);
  return 0;
}
