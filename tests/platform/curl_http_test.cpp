/*
 * Runs CurlHttpClient against servers on the loopback interface and checks what get returns. A
 * complete reply gives its body whatever the status; a refused connection, a time-out, a body over
 * the cap or a scheme other than http and https gives an empty result. An empty body looks the
 * same as a failure, so callers cannot tell the two apart. Requests that might hang go through
 * getWithin, which waits on another thread.
 */
#include "platform/linux/curl_http.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <future>
#include <latch>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/platform/loopback_server.h"

namespace korvane::platform::linux_host {
namespace {

using korvane::testing::LoopbackServer;
using korvane::testing::RawPort;
using namespace std::chrono_literals;

constexpr std::size_t kFourMebibytes = 4 * 1024 * 1024;
// Small time-outs, so that a silent server costs the suite about a second.
constexpr HttpLimits kShort{500, 1000, kFourMebibytes};

// A u8 literal consists of char8_t, which does not convert to std::string, so its units are copied
// one by one.
std::string utf8(std::u8string_view text) { return {text.begin(), text.end()}; }

// Every byte value in turn, so that a lost, cut or converted byte shows.
std::string pattern(std::size_t length) {
  // The period of 251 divides no power of two: byte 256 holds 5 where byte 0 holds 0, so losing a
  // whole buffer shifts what follows and shows up.
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

// The call on a thread of its own, or nothing when it still runs after a generous while,
// so that a client that waits for ever fails its test instead of hanging the suite.
std::optional<Bytes> getWithin(HttpLimits limits, const std::string& url) {
  // The thread may outlive this function when the call hangs. The task therefore owns a share of
  // the client and a copy of the url; references would dangle.
  auto client = std::make_shared<CurlHttpClient>(limits);
  std::packaged_task<Bytes()> call([client, url] { return client->get(url); });
  auto reply = call.get_future();
  // A future from a packaged_task does not wait in its destructor, unlike one from std::async, so
  // the function can return while the detached call is still stuck.
  std::thread(std::move(call)).detach();
  if (reply.wait_for(20s) != std::future_status::ready) return std::nullopt;
  return reply.get();
}

// Linux reports the highest resident size so far in KiB. It does not fall when memory is freed, so
// a difference of two readings shows growth beyond the earlier peak.
long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class CurlHttpClientTest : public ::testing::Test {
 protected:
  // The client honours proxies named in the environment, and none may carry these
  // loopback requests elsewhere. Runs before any of the suite's threads exists.
  static void SetUpTestSuite() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                             "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
      ::unsetenv(name);
  }
};

struct Page {
  std::string path;
  int status;
  std::string body;
};

TEST_F(CurlHttpClientTest, GivesTheBodyByteForByteWhateverTheStatus) {
  const std::vector<Page> pages = {
      {"/ip/ip.php", 200, utf8(u8R"(["中国","广东","深圳","电信","","113.88.0.0"])")},
      {"/missing", 404, "<html><body><h1>404 Not Found</h1></body></html>"},
      {"/broken", 500, "internal error, try later"},
      {"/moved", 302, "moved to /elsewhere"},
      {"/bytes", 200, pattern(10'000)},
      {"/empty", 200, ""},
  };
  LoopbackServer server;
  for (const Page& page : pages) {
    server.routes().Get(page.path, [page](const httplib::Request&, httplib::Response& res) {
      res.status = page.status;
      if (page.status == 302) res.set_header("Location", "/elsewhere");
      res.set_content(page.body, "application/json; charset=utf-8");
    });
  }
  // A client that followed the 302 from /moved would return this text instead of the body sent
  // with the redirect.
  server.routes().Get("/elsewhere", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("the redirect's target", "text/plain");
  });
  server.start();
  CurlHttpClient client;
  for (const Page& page : pages)
    EXPECT_EQ(client.get(server.url(page.path)), page.body) << page.path;
}

struct Unanswered {
  std::string name;
  std::string url;
  HttpLimits limits;
};

TEST_F(CurlHttpClientTest, GivesNothingWhenNoWholeReplyComesWithinTheTimeOuts) {
  RawPort refusing(RawPort::Mode::refusing);
  RawPort silent(RawPort::Mode::silent);
  // With its queue filled the port completes no further handshake, so the client is stuck in
  // connecting, whereas the other silent port accepts and then says nothing.
  RawPort full(RawPort::Mode::silent, 0);
  ASSERT_TRUE(full.fillQueue());
  LoopbackServer server;
  server.routes().Get("/late", [&server](const httplib::Request&, httplib::Response& res) {
    server.pause(5s);
    res.set_content("late", "text/plain");
  });
  server.routes().Get("/trickle", [&server](const httplib::Request&, httplib::Response& res) {
    // Five bytes are declared, the first sent at once and the others a second apart, so the reply
    // would need about four seconds. Data keeps arriving, so the limit of one second has to cover
    // the whole transfer, and the bytes already received must not be returned.
    res.set_content_provider(5, "text/plain",
                             [&server](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               return (offset == 0 || server.pause(1s)) &&
                                      sink.write("abcde" + offset, 1);
                             });
  });
  server.start();
  const std::vector<Unanswered> cases = {
      {"nothing listens on the port", refusing.url("/"), kShort},
      {"accepts and never answers", silent.url("/"), kShort},
      {"answers after the total time-out", server.url("/late"), kShort},
      {"trickles a byte a second", server.url("/trickle"), kShort},
      // The total time-out alone would outlast the guard: only the connect time-out ends it.
      {"handshake never completes", full.url("/"), {500, 60'000, kFourMebibytes}},
  };
  for (const Unanswered& c : cases) {
    const std::optional<Bytes> got = getWithin(c.limits, c.url);
    // This has to be an assertion, as the next line reads the optional.
    ASSERT_TRUE(got.has_value()) << c.name << ": still waiting";
    EXPECT_EQ(*got, "") << c.name;
  }
}

// An empty body stands for a reply that must fail.
struct Capped {
  std::string path;
  std::string body;
};

// Sized replies declare their length up front; chunked ones cross the cap in mid-chunk.
TEST_F(CurlHttpClientTest, AReplyOverTheCapFailsAsAWhole) {
  LoopbackServer server;
  server.routes().Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(pattern(std::stoul(req.matches[1])), "application/octet-stream");
  });
  server.routes().Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    const std::string body = pattern(std::stoul(req.matches[1]));
    res.set_chunked_content_provider(
        "application/octet-stream", [body](std::size_t offset, httplib::DataSink& sink) {
          const std::size_t left = body.size() - offset;
          // Chunks hold at most 300 bytes, so a body of 1001 bytes stands at 900 before its last
          // chunk of 101 crosses the cap of 1000.
          if (left > 0) return sink.write(body.data() + offset, std::min<std::size_t>(300, left));
          sink.done();
          return true;
        });
  });
  server.start();
  // The cap is inclusive: 1000 bytes pass, while 1001 give nothing at all rather than the first
  // 1000.
  const std::vector<Capped> cases = {
      {"/sized/999", pattern(999)},   {"/sized/1000", pattern(1000)}, {"/sized/1001", ""},
      {"/chunked/1000", pattern(1000)}, {"/chunked/1001", ""},        {"/chunked/5000", ""},
  };
  // The limits are the connect time-out and the total time-out in milliseconds, then the cap in
  // bytes.
  CurlHttpClient client({500, 5000, 1000});
  for (const Capped& c : cases) {
    const Bytes got = client.get(server.url(c.path));
    // Sizes are compared first and contents as a plain bool, so a failure does not print a
    // kilobyte of binary data.
    ASSERT_EQ(got.size(), c.body.size()) << c.path;
    EXPECT_TRUE(got == c.body) << c.path;
  }
}

TEST_F(CurlHttpClientTest, AHundredMegabyteReplyIsNeitherHeldNorReadToItsEnd) {
  constexpr std::size_t kHundredMegabytes = 100'000'000;
  static const std::string piece(64 * 1024, 'z');
  // The counter is atomic because a server thread adds to it, and it is declared outside the block
  // below so that it outlives the server.
  std::atomic<std::size_t> sentChunked{0};
  // Starting with a text that is not empty makes the later size checks prove that get really
  // returned nothing.
  Bytes sized = "unset";
  Bytes chunked = "unset";
  const long before = peakKilobytes();
  {
    LoopbackServer server;
    server.routes().Get("/sized", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(kHundredMegabytes, "application/octet-stream",
                               [](std::size_t, std::size_t length, httplib::DataSink& sink) {
                                 return sink.write(piece.data(), std::min(length, piece.size()));
                               });
    });
    server.routes().Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider(
          "application/octet-stream", [&](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= kHundredMegabytes) {
              sink.done();
              return true;
            }
            const std::size_t length = std::min(piece.size(), kHundredMegabytes - offset);
            // Once the client has hung up the write fails, and returning false ends the reply.
            // Bytes are counted after a successful write, so the total covers what was really
            // passed on.
            if (!sink.write(piece.data(), length)) return false;
            sentChunked += length;
            return true;
          });
    });
    server.start();
    CurlHttpClient client;
    sized = client.get(server.url("/sized"));
    chunked = client.get(server.url("/chunked"));
  }
  EXPECT_EQ(sized.size(), 0u);
  EXPECT_EQ(chunked.size(), 0u);
  // The limit is 65536 KiB, while a body of 100,000,000 bytes takes about 97656 KiB, so holding
  // even one of them in full would normally break it.
  EXPECT_LT(peakKilobytes() - before, 64 * 1024) << "peak memory grew in KiB";
  // Past the cap only what the loopback sockets' buffers take in gets sent.
  EXPECT_LT(sentChunked.load(), 32u * 1024 * 1024);
}

TEST_F(CurlHttpClientTest, SixtyFourThreadsAtOnceEachGetTheirOwnBody) {
  LoopbackServer server;
  server.routes().Get(R"(/echo/\d+)", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content("you asked for " + req.target, "text/plain");
  });
  server.start();
  constexpr int kThreads = 64;
  // All threads share this one client, so any state it kept between calls could mix up their
  // replies.
  CurlHttpClient client;
  // The vector has its full size before the threads start. Each writes its own element and nothing
  // reallocates, so no lock is needed, and the results are read after the joins.
  std::vector<Bytes> bodies(kThreads);
  std::latch together(kThreads);
  std::vector<std::thread> workers;
  for (int i = 0; i < kThreads; ++i) {
    workers.emplace_back([&, i] {
      const std::string n = std::to_string(i);
      // No thread goes on until all 64 have arrived, so the requests overlap instead of running
      // one after another.
      together.arrive_and_wait();
      bodies[i] = client.get(server.url("/echo/" + n + "?ip=10.0.0." + n));
    });
  }
  for (std::thread& worker : workers) worker.join();
  for (int i = 0; i < kThreads; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(bodies[i], "you asked for /echo/" + n + "?ip=10.0.0." + n);
  }
}

struct Address {
  std::string url;
  std::string body;
};

// The loopback server answers any bytes with an HTTP error page, so a dict or gopher
// request that were made at all would bring back a body.
TEST_F(CurlHttpClientTest, SpeaksNoSchemeButHttpAndHttps) {
  LoopbackServer server;
  server.routes().Get("/a", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("page a", "text/plain");
  });
  server.start();
  const std::string hostAndPort = "127.0.0.1:" + std::to_string(server.port());
  // The first row proves that the server answers, so the empty results mean something. The url
  // with a zero byte has an explicit length: cut at the zero it would fetch /a and return "page
  // a", so it has to be refused as a whole.
  const std::vector<Address> cases = {
      {"http://" + hostAndPort + "/a", "page a"},
      {"file:///etc/passwd", ""},
      {"FILE:///etc/hostname", ""},
      {"dict://" + hostAndPort + "/d:a", ""},
      {"gopher://" + hostAndPort + "/a", ""},
      {"http://" + hostAndPort + std::string("/a\0/b", 5), ""},
      {"", ""},
  };
  for (const Address& c : cases) {
    const std::optional<Bytes> got = getWithin(kShort, c.url);
    ASSERT_TRUE(got.has_value()) << c.url << ": still waiting";
    EXPECT_EQ(*got, c.body) << c.url;
  }
}

}  // namespace
}  // namespace korvane::platform::linux_host
