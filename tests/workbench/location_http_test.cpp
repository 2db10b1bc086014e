/*
 * Runs location lookups through the real curl client against servers on loopback, so that status
 * codes, size caps, time-outs and parallel requests are covered. Each test starts its server
 * first, because the port has to be in the settings before the program starts. The first two tests
 * then ping the custom page, wait until it is restored and read the location column. The last one
 * calls queryIpLocation directly from many threads.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/linux/curl_http.h"
#include "tests/platform/loopback_server.h"
#include "tests/workbench/list_fixture.h"
#include "tests/workbench/source_test_support.h"
#include "workbench/location_lookup.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;
using testing::ProgramHarness;

// Short enough that the silent rows cost a second each.
const platform::HttpLimits kLimits{500, 1000, 4 * 1024 * 1024};

struct Row {
  Text address;
  Text location;  // what the location cell shows once the run has ended
};

// The list-location service on loopback: each address answers in its own way.
void serveLocations(LoopbackServer& server) {
  server.routes().Get("/ip/ip.php", [&server](const httplib::Request& req, httplib::Response& res) {
    const std::string ip = req.get_param_value("ip");
    static const std::map<std::string, std::string> bodies = {
        {"10.6.0.1", "[\"\xE4\xB8\xAD\xE5\x9B\xBD\",\"\xE5\xB9\xBF\xE4\xB8\x9C\",\"\xE6\xB7\xB1\xE5\x9C\xB3\","
                     "\"\xE7\x94\xB5\xE4\xBF\xA1\"]"},
        {"10.6.0.2", R"(["A","B","C"])"},
        {"10.6.0.3", R"(["","","C","D"])"},
        {"10.6.0.4", R"(["A","","C","D"])"},
        {"10.6.0.5", R"(["A","B","C",""])"},
        {"10.6.0.6", R"(["A,B","C","D"])"},
    };
    if (const auto it = bodies.find(ip); it != bodies.end()) {
      res.set_content(it->second, "application/json");
    } else if (ip == "10.6.0.7") {
      // The body has four strings although the status is 404. The test expects "N O T F", so the
      // status does not keep a body from being used.
      res.status = 404;
      res.set_content(R"(["N","O","T","F"])", "text/html");
    } else if (ip == "10.6.0.8") {  // far above the 4 MiB cap
      // Static because the provider runs after this handler has returned. The client's cap of
      // 4194304 bytes equals 64 of these pieces, so it is passed with the 65th.
      static const std::string piece(64 * 1024, '"');
      res.set_chunked_content_provider("application/json", [](std::size_t offset, httplib::DataSink& sink) {
        // An end for the case that the client keeps reading; a client that respects its cap hangs
        // up long before.
        if (offset >= 100'000'000) {
          sink.done();
          return true;
        }
        return sink.write(piece.data(), piece.size());
      });
    } else if (ip == "10.6.0.9") {  // accepts and never answers within the time-out
      server.pause(5s);
      res.set_content(R"(["L","A","T","E"])", "application/json");
    } else if (ip == "10.6.0.10") {  // a byte a second
      // The text is 17 characters and three spaces, which makes up the announced 20 bytes.
      res.set_content_provider(20, "application/json",
                               [&server](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 // The first byte goes out at once and the others after a second
                                 // each, so the whole reply would take 19 seconds. Data keeps
                                 // arriving, but the lookup must still give up.
                                 return (offset == 0 || server.pause(1s)) &&
                                        sink.write(R"(["a","b","c","d"]   )" + offset, 1);
                               });
    }
  });
  server.start();
}

TEST(LocationsOverHttp, EveryKindOfReplyShowsInTheCustomList) {
  // The order of declaration matters: the program is destroyed first, then the client it uses,
  // then the server.
  LoopbackServer server;
  serveLocations(server);
  platform::linux_host::CurlHttpClient web(kLimits);
  ProgramHarness h(web);
  h.writeConfig({{"地址库主机", "127.0.0.1:" + std::to_string(server.port())}});
  h.start();
  const std::vector<Row> rows = {
      {"10.6.0.1", "中国 广东 深圳 电信"}, {"10.6.0.2", ""},   {"10.6.0.3", "C D"},
      {"10.6.0.4", "A  C D"},            {"10.6.0.5", "A B C "}, {"10.6.0.6", "C D"},
      {"10.6.0.7", "N O T F"},           {"10.6.0.8", ""},   {"10.6.0.9", ""},
      {"10.6.0.10", ""},                 {"10.6.0.11", ""},
  };
  std::vector<Text> addresses;
  for (const auto& row : rows) addresses.push_back(row.address);
  const auto& page = testing::customPage();
  // The location cells start as "old", so an empty cell at the end shows that the run cleared it.
  testing::fillPage(h, page, addresses, "old");
  ASSERT_TRUE(testing::pressPing(h, page));
  // The silent and the trickling rows hold the page running for their time-outs only.
  ASSERT_TRUE(h.ui().waitUntil([&] { return h.ui().caption(page.pingButton) == "Ping"; }, 60s));
  ASSERT_TRUE(testing::waitRestored(h, page));
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(h.ui().cell(page.list, static_cast<int>(i), 1), rows[i].location) << rows[i].address;
}

TEST(LocationsOverHttp, AServiceThatRefusesLeavesTheColumnEmptyAndGivesThePageBack) {
  testing::RawPort refusing(testing::RawPort::Mode::refusing);
  platform::linux_host::CurlHttpClient web(kLimits);
  ProgramHarness h(web);
  h.writeConfig({{"地址库主机", refusing.url("").substr(7)}});
  h.start();
  const auto& page = testing::customPage();
  testing::fillPage(h, page, {"10.6.0.1", "10.6.0.2"});
  ASSERT_TRUE(testing::pressPing(h, page));
  ASSERT_TRUE(testing::waitRestored(h, page));
  EXPECT_EQ(h.ui().cell(page.list, 0, 1), "");
  EXPECT_EQ(h.ui().cell(page.list, 1, 1), "");
}

// Each reply repeats the address asked for, so an answer handed to the wrong caller shows up as a
// mismatch.
TEST(LocationsOverHttp, SixtyFourLookupsAtOnceEachGetTheirOwnAnswer) {
  LoopbackServer server;
  server.routes().Get("/ip/ip.php", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content("[\"" + req.get_param_value("ip") + "\",\"b\",\"c\",\"d\"]", "application/json");
  });
  server.start();
  platform::linux_host::CurlHttpClient web(kLimits);
  ProgramHarness h(web);
  h.writeConfig({{"地址库主机", "127.0.0.1:" + std::to_string(server.port())}});
  h.start();
  std::vector<std::future<Text>> lookups;
  for (int i = 0; i < 64; ++i) {
    // std::launch::async gives each lookup a thread of its own, and i is copied because the loop
    // moves on. The futures are destroyed before h, and their destructors wait for the threads.
    lookups.push_back(std::async(std::launch::async, [&h, i] {
      return workbench::queryIpLocation(h.program, "10.7.0." + std::to_string(i));
    }));
  }
  for (int i = 0; i < 64; ++i)
    EXPECT_EQ(lookups[i].get(), "[\"10.7.0." + std::to_string(i) + "\",\"b\",\"c\",\"d\"]");
}

}  // namespace
}  // namespace korvane
